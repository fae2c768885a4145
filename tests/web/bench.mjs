// Figures of the web build against the native headless binary (a benchmark, not a test):
// download sizes (as served, and uncompressed), navigation to the loading screen's first frame
// and to the main menu (on 127.0.0.1, on the throttled link from a cold cache, and from the
// offline cache), and the steady frame time on the hub and the heaviest play areas.
//
//   node tests/web/bench.mjs [--native build/release/app/quillane] [--runs 3] [--site build/web]
//                            [--starts-only]
//
// The page's frame interval is what headless Chromium manages (SwiftShader draws WebGL on the
// CPU here); its frame cost is the part the game's code takes (events, frame, WebGL calls).
import { spawnSync } from "node:child_process";
import { readFileSync, statSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { existsSync } from "node:fs";
import { DESKTOP, Finger, PHONE, nativeAssets, openPage, path, query, root, scratchDir, start, throttle, waitForScene, webDir as builtSite } from "./harness.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf("--" + name);
  return i >= 0 ? argv[i + 1] : fallback;
};
const native = path.resolve(option("native", path.join(root, "build/release/app/quillane")));
const runs = Number(option("runs", 3));
const webDir = path.resolve(option("site", builtSite));
const startsOnly = argv.includes("--starts-only");
const MEASURE_SECONDS = 3;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(0) + " KiB";

const SITE = ["quillane.wasm", "quillane.js", "quillane.data", "quillane-more.data", "index.html", "page.js", "page.css", "sw.js", "manifest.webmanifest"];

// What a visit fetches: each file's bytes, and what the server sends of it (its brotli copy
// where there is one).
function sizes() {
  const rows = [];
  for (const f of SITE.filter((f) => existsSync(path.join(webDir, f)))) {
    const bytes = readFileSync(path.join(webDir, f));
    const br = path.join(webDir, f + ".br");
    rows.push({ file: f, size: bytes.length, sent: existsSync(br) ? statSync(br).size : bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  return rows;
}

// Cold cache on the throttled link, then (where the site has a worker) offline from its cache.
async function startFigures(env) {
  const cold = [], offline = [];
  for (let i = 0; i < runs; i++) {
    const { page, context } = await openPage(env, "?lang=en", PHONE, null, false, (p) => throttle(p));
    await page.waitForFunction(() => window.quillane.times.menu, null, { timeout: 120000 });
    cold.push(await page.evaluate(() => window.quillane.times));
    const worker = await page.evaluate(() => "serviceWorker" in navigator && navigator.serviceWorker.getRegistration().then((r) => Boolean(r)));
    if (worker) {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.quillane.times.menu, null, { timeout: 120000 });
      offline.push(await page.evaluate(() => window.quillane.times));
    }
    await context.close();
  }
  const pick = (xs, k) => (xs.length ? median(xs.map((t) => t[k])) : NaN);
  return { coldFirst: pick(cold, "firstFrame"), coldMenu: pick(cold, "menu"), offFirst: pick(offline, "firstFrame"), offMenu: pick(offline, "menu") };
}

// [screen, steps from the main menu]
const next = (n) => Array.from({ length: n }, () => "next_button");
const SCREENS = [
  ["level_screen", ["play_button"]],
  ["dressup_screen_playarea", ["play_button", ...next(5), "activity_button[5]"]],
  ["makeup_screen_playarea", ["play_button", ...next(2), "activity_button[2]"]],
  ["photo_view_playarea", ["play_button", ...next(7), "activity_button[7]"]],
];

async function frameFigures(page) {
  return page.evaluate(async (seconds) => {
    const intervals = [];
    let last = performance.now();
    const end = last + seconds * 1000;
    await new Promise((done) => {
      const tick = (now) => {
        intervals.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick);
        else done();
      };
      requestAnimationFrame(tick);
    });
    const state = window.quillane.query();
    intervals.sort((a, b) => a - b);
    return {
      interval: intervals[Math.floor(intervals.length / 2)],
      worst: intervals[Math.floor(intervals.length * 0.95)],
      cost: state.frame_cost_ms,
    };
  }, MEASURE_SECONDS);
}

async function browserFigures(env) {
  const first = [], menu = [];
  for (let i = 0; i < runs; i++) {
    const { page, context } = await openPage(env, "?lang=en", DESKTOP);
    await page.waitForFunction(() => window.quillane.times.menu, null, { timeout: 60000 });
    const t = await page.evaluate(() => window.quillane.times);
    first.push(t.firstFrame);
    menu.push(t.menu);
    await context.close();
  }
  const frames = [];
  for (const [screen, steps] of SCREENS) {
    const { page, context } = await openPage(env, "?lang=en", DESKTOP);
    await waitForScene(page, "HelloWorld", 60000);
    await page.waitForTimeout(1000);
    const finger = await Finger.on(page);
    for (const step of steps) {
      await finger.tap(step);
      await page.waitForTimeout(700);
    }
    await waitForScene(page, screen, 10000);
    await page.waitForTimeout(2500);
    frames.push({ screen, ...(await frameFigures(page)) });
    await context.close();
  }
  return { first: median(first), menu: median(menu), frames };
}

function nativeRun(script, env = {}) {
  const dir = scratchDir("bench");
  writeFileSync(path.join(dir, "b.qs"), script);
  const started = process.hrtime.bigint();
  const r = spawnSync(native, ["--headless", "--script", path.join(dir, "b.qs"), "--data-dir", path.join(dir, "data"),
    "--assets", nativeAssets, "--lang", "en"], { encoding: "utf8", env: { ...process.env, ...env } });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  if (r.status !== 0) throw new Error(`native run: ${r.status ?? r.signal} ${r.error ?? ""}\n${r.stdout}${r.stderr}`);
  return ms;
}

function nativeFigures() {
  const first = median(Array.from({ length: runs }, () => nativeRun("frames 1\n")));
  const menu = median(Array.from({ length: runs }, () => nativeRun("wait 10.2\nexpect scene HelloWorld\n")));
  const every = { QUILLANE_DRAW_EVERY_FRAME: "1" };
  const FRAMES = 600;
  const frames = SCREENS.map(([screen, steps]) => {
    const reach = ["wait 10.2", ...steps.map((s) => `tap @${s}\nwait 0.7`), `wait 2.5\nexpect scene ${screen}`].join("\n") + "\n";
    const base = median(Array.from({ length: runs }, () => nativeRun(reach, every)));
    const more = median(Array.from({ length: runs }, () => nativeRun(reach + `frames ${FRAMES}\n`, every)));
    return { screen, frame: (more - base) / FRAMES };
  });
  return { first, menu, frames };
}

const env = await start({ root: webDir });
try {
  console.log(`Download (${path.relative(root, webDir) || webDir}):`);
  let total = 0, totalSent = 0;
  for (const r of sizes()) {
    total += r.size;
    totalSent += r.sent;
    console.log(`  ${r.file.padEnd(20)} ${kb(r.size).padStart(10)}  sent ${kb(r.sent).padStart(9)}  (gzip ${kb(r.gzip)})`);
  }
  console.log(`  ${"total".padEnd(20)} ${kb(total).padStart(10)}  sent ${kb(totalSent).padStart(9)}`);
  const starts = await startFigures(env);
  const ms = (x) => (Number.isNaN(x) ? "-" : x.toFixed(0) + " ms");
  console.log(`\nMedian of ${runs} starts on a phone page, 9 Mbit/s and 60 ms, cold cache: first frame ${ms(starts.coldFirst)}, main menu ${ms(starts.coldMenu)}`);
  console.log(`  offline, from the worker's cache: first frame ${ms(starts.offFirst)}, main menu ${ms(starts.offMenu)}`);
  if (startsOnly) process.exit(0);
  console.log(`  native binary  ${kb(statSync(native).size).padStart(10)}`);

  const web = await browserFigures(env);
  const nat = nativeFigures();
  console.log(`\nMedian of ${runs} runs; the page served from 127.0.0.1, headless Chromium:`);
  console.log(`  navigation -> loading screen's first frame: ${web.first.toFixed(0)} ms   (native headless, start -> first frame: ${nat.first.toFixed(0)} ms)`);
  console.log(`  navigation -> main menu:                    ${web.menu.toFixed(0)} ms   (native headless: ${nat.menu.toFixed(0)} ms; the loading screen lasts 10 s of game time, which headless runs as fast as it can)`);
  console.log("\nSteady frames (page: median and 95th percentile frame interval, the game's own cost; native: a headless frame drawn every frame):");
  for (let i = 0; i < SCREENS.length; i++) {
    const w = web.frames[i], n = nat.frames[i];
    console.log(`  ${w.screen.padEnd(26)} page ${w.interval.toFixed(1)} ms (${(1000 / w.interval).toFixed(0)} fps, p95 ${w.worst.toFixed(1)} ms), game code ${w.cost.toFixed(2)} ms;  native ${n.frame.toFixed(2)} ms`);
  }
} finally {
  await env.close();
}
