// Puts the web build's site together around what Emscripten links:
//
//   node scripts/web_site.mjs split ASSETS FRONT STREAM
//       the pictures and sounds the loading screen shows are copied into FRONT (Emscripten packs
//       them into quillane.data, there before the first frame); the rest goes into STREAM, one
//       file the page reads while the loading screen runs: a little-endian 32-bit length, that
//       many bytes of JSON [[name, size], ...], then the files' bytes in that order, the menu's
//       first, so that each can be used as soon as its last byte has arrived.
//   node scripts/web_site.mjs finish ASSETS OUT
//       the app's icons made from the game's own art, the service worker with the build's
//       version and the files it keeps, and compressed copies (FILE.br, FILE.gz) for the server.
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants as zlib, gzipSync } from "node:zlib";
import { decodePng, encodePng } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

// What the loading screen shows and the music that starts with it: the first frame waits for these.
const FRONT = [
  /^Loading[-_]/, /^(Bird|Cloud|Tree)-\d+\.png$/, /^(boy|girl)\d+\.png$/, /_Title\.png$/, /^indian\.mp3$/,
];
// The order of the rest: what the main menu and its popups show first, then the hub, then the rest.
const STREAM_ORDER = [
  /\.(mp3|wav|ogg|plist)$/, /^(main_|Main_|Play-|More|Rate-|Setting-|Sound-|Description|video_ads)/,
  /^(Language_|Multi_Button|PopUp_|popup_|black_bg)/, /^(Level|level|Home|next|Next|activity)/i,
];
// The asset generator's build files, which are not assets.
const NOT_ASSETS = /^(CMakeFiles|Makefile|cmake_install\.cmake|\.generated|.*\.cmake)$/;

// The app's icons: [file, side, share of the side the character fills] (maskable icons keep
// their picture within the middle 80 %).
const ICONS = [
  { file: "icon-192.png", side: 192, fill: 0.86 },
  { file: "icon-512.png", side: 512, fill: 0.86 },
  { file: "icon-maskable-512.png", side: 512, fill: 0.62 },
  { file: "apple-touch-icon.png", side: 180, fill: 0.8 },
];
const ICON_BACKGROUND = "main_bg.png";
const ICON_FIGURE = "Main_char.png";

// What the service worker keeps for an offline start, beside the icons.
const SITE_FILES = ["./", "index.html", "page.js", "page.css", "manifest.webmanifest", "quillane.js", "quillane.wasm", "quillane.data", "quillane-more.data"];
const COMPRESSED = /\.(html|js|css|wasm|webmanifest|json)$/;

function assetNames(dir) {
  return readdirSync(dir).filter((n) => !NOT_ASSETS.test(n) && statSync(path.join(dir, n)).isFile()).sort();
}

const rank = (name) => {
  const i = STREAM_ORDER.findIndex((p) => p.test(name));
  return i < 0 ? STREAM_ORDER.length : i;
};

function split(assets, front, stream) {
  const names = assetNames(assets);
  rmSync(front, { recursive: true, force: true });
  mkdirSync(front, { recursive: true });
  const rest = [];
  for (const n of names) {
    if (FRONT.some((p) => p.test(n))) copyFileSync(path.join(assets, n), path.join(front, n));
    else rest.push(n);
  }
  rest.sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : 1));
  const files = rest.map((n) => readFileSync(path.join(assets, n)));
  const index = Buffer.from(JSON.stringify(rest.map((n, i) => [n, files[i].length])));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  mkdirSync(path.dirname(stream), { recursive: true });
  writeFileSync(stream, Buffer.concat([length, index, ...files]));
}

// The mean of the source pixels under each target pixel of `box` scaled to w x h.
function resample(img, box, w, h) {
  const out = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++) {
    const y0 = box.y + (y * box.h) / h, y1 = box.y + ((y + 1) * box.h) / h;
    for (let x = 0; x < w; x++) {
      const x0 = box.x + (x * box.w) / w, x1 = box.x + ((x + 1) * box.w) / w;
      const sum = [0, 0, 0, 0];
      let n = 0;
      for (let sy = Math.floor(y0); sy < Math.max(Math.ceil(y1), Math.floor(y0) + 1); sy++)
        for (let sx = Math.floor(x0); sx < Math.max(Math.ceil(x1), Math.floor(x0) + 1); sx++) {
          const i = (Math.min(sy, img.height - 1) * img.width + Math.min(sx, img.width - 1)) * 4;
          const a = img.rgba[i + 3];
          sum[0] += img.rgba[i] * a;
          sum[1] += img.rgba[i + 1] * a;
          sum[2] += img.rgba[i + 2] * a;
          sum[3] += a;
          n++;
        }
      const o = (y * w + x) * 4;
      for (let c = 0; c < 3; c++) out[o + c] = sum[3] ? Math.round(sum[c] / sum[3]) : 0;
      out[o + 3] = Math.round(sum[3] / n);
    }
  }
  return { width: w, height: h, rgba: out };
}

function over(bottom, top, left, upper) {
  for (let y = 0; y < top.height; y++)
    for (let x = 0; x < top.width; x++) {
      const t = (y * top.width + x) * 4, b = ((y + upper) * bottom.width + x + left) * 4;
      const a = top.rgba[t + 3] / 255;
      for (let c = 0; c < 3; c++) bottom.rgba[b + c] = Math.round(top.rgba[t + c] * a + bottom.rgba[b + c] * (1 - a));
      bottom.rgba[b + 3] = 255;
    }
}

function icon(assets, side, fill) {
  const read = (n) => (existsSync(path.join(assets, n)) ? decodePng(readFileSync(path.join(assets, n))) : null);
  const bg = read(ICON_BACKGROUND), figure = read(ICON_FIGURE);
  let out;
  if (bg) {
    const s = Math.min(bg.width, bg.height);
    out = resample(bg, { x: (bg.width - s) / 2, y: (bg.height - s) / 2, w: s, h: s }, side, side);
  } else {
    out = { width: side, height: side, rgba: Buffer.alloc(side * side * 4, 0xff) };
  }
  for (let i = 3; i < out.rgba.length; i += 4) out.rgba[i] = 255;
  if (figure) {
    const h = Math.round(side * fill);
    const w = Math.max(1, Math.round((figure.width * h) / figure.height));
    over(out, resample(figure, { x: 0, y: 0, w: figure.width, h: figure.height }, w, h), Math.round((side - w) / 2), Math.round((side - h) / 2));
  }
  return encodePng(out);
}

function compress(file) {
  for (const suffix of [".gz", ".br"]) rmSync(file + suffix, { force: true });
  if (!COMPRESSED.test(file)) return;
  const bytes = readFileSync(file);
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  // Not worth a second copy when it saves little.
  if (gz.length < bytes.length * 0.9) writeFileSync(file + ".gz", gz);
  if (br.length < bytes.length * 0.9) writeFileSync(file + ".br", br);
}

function finish(assets, out) {
  for (const { file, side, fill } of ICONS) writeFileSync(path.join(out, file), icon(assets, side, fill));
  const files = [...SITE_FILES, ...ICONS.map((i) => i.file)];
  const hash = createHash("sha256");
  for (const f of files.filter((f) => f !== "./")) {
    hash.update(f + "\0");
    hash.update(readFileSync(path.join(out, f)));
  }
  const version = hash.digest("hex").slice(0, 16);
  const worker = readFileSync(path.join(here, "../app/web/sw.js"), "utf8")
    .replace('"@VERSION@"', JSON.stringify(version))
    .replace('["@FILES@"]', JSON.stringify(files));
  writeFileSync(path.join(out, "sw.js"), worker);
  for (const f of [...files.filter((f) => f !== "./"), "sw.js"]) compress(path.join(out, f));
  console.log(`web site: version ${version}`);
}

const [command, ...args] = process.argv.slice(2);
if (command === "split" && args.length === 3) split(...args);
else if (command === "finish" && args.length === 2) finish(...args);
else {
  console.error("usage: web_site.mjs split ASSETS FRONT STREAM | finish ASSETS OUT");
  process.exit(2);
}
