// Serves the web build's folder over HTTP: the files with the types browsers want
// (application/wasm for streaming compilation), a precompressed copy beside a file (FILE.br,
// FILE.gz) sent in its place to a browser that takes that encoding, revalidated on every visit
// (the service worker keeps the offline copy), nothing outside the folder (symlinks included).
// A file that cannot be read is an error status for that request; the server stays up.
//
//   node scripts/web_serve.mjs --root build/web [--host 127.0.0.1] [--port 8080]
//
// Prints "serving http://HOST:PORT/" once it listens (the tests wait for that line). Port 0
// picks a free port.
import { constants, promises as fs, realpathSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".qs": "text/plain; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
// Best first.
const ENCODINGS = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

function option(name, fallback) {
  const i = process.argv.indexOf("--" + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

function accepts(req, encoding) {
  const header = String(req.headers["accept-encoding"] || "");
  return header.split(",").some((part) => {
    const [name, ...params] = part.trim().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return name.trim() === encoding && !(q && Number(q.slice(2)) === 0);
  });
}

const statusOf = (error) =>
  ({ ENOENT: 404, ENOTDIR: 404, ELOOP: 404, EACCES: 403, EPERM: 403 })[error.code] || 500;

// `open(file)`: how files are opened (tests give one that fails); a FileHandle.
export function serve({ root, host = "127.0.0.1", port = 0, open = (f) => fs.open(f, constants.O_RDONLY | constants.O_NONBLOCK) }) {
  const base = realpathSync(path.resolve(root));
  const inside = (p) => p === base || p.startsWith(base + path.sep);

  // The real file for a request path, or an error with a code.
  async function locate(name) {
    const file = path.resolve(base, "." + name);
    if (!inside(file)) throw Object.assign(new Error("outside"), { code: "EPERM" });
    const real = await fs.realpath(file);
    if (!inside(real)) throw Object.assign(new Error("outside"), { code: "EPERM" });
    return real;
  }

  async function openRegular(file) {
    const handle = await open(file);
    try {
      const stat = await handle.stat();
      if (!stat.isFile()) throw Object.assign(new Error("not a file"), { code: "ENOENT" });
      return { handle, stat };
    } catch (e) {
      await handle.close().catch(() => {});
      throw e;
    }
  }

  const server = createServer(async (req, res) => {
    res.on("error", () => {});
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (name.includes("\0")) throw new Error("nul");
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    let opened = null;
    let encoding = null;
    try {
      const file = await locate(name);
      for (const e of ENCODINGS) {
        if (!accepts(req, e.name)) continue;
        try {
          opened = await openRegular(await locate(name + e.suffix));
          encoding = e.name;
          break;
        } catch {
          // no such copy: the next, or the file itself
        }
      }
      opened = opened || (await openRegular(file));
    } catch (e) {
      const status = statusOf(e);
      res.writeHead(status, { "Content-Type": "text/plain" }).end(status === 404 ? "not found\n" : "cannot read\n");
      return;
    }
    const { handle, stat } = opened;
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": TYPES[path.extname(name)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      Vary: "Accept-Encoding",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (req.headers["if-none-match"] === tag) {
      await handle.close().catch(() => {});
      res.writeHead(304, headers).end();
      return;
    }
    res.writeHead(200, { ...headers, "Content-Length": stat.size });
    if (req.method === "HEAD") {
      await handle.close().catch(() => {});
      res.end();
      return;
    }
    const stream = handle.createReadStream();
    // A read that fails half way cuts the response short: the browser sees it incomplete.
    stream.on("error", () => res.destroy());
    stream.pipe(res);
  });
  server.on("clientError", (_, socket) => socket.destroy());
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(Number(port), host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const host = option("host", "127.0.0.1");
  const server = await serve({ root: option("root", "build/web"), host, port: option("port", 8080) });
  console.log(`serving http://${host}:${server.address().port}/`);
}
