// The page's server: precompressed copies for browsers that take them, error statuses for what
// cannot be read (and up for the next request), nothing outside its folder, symlinks included.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { constants, mkdirSync, mkdtempSync, promises as fs, symlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { gzipSync, brotliCompressSync } from "node:zlib";
import { serve } from "../../scripts/web_serve.mjs";

const PLAIN = Buffer.from("the wasm itself ".repeat(64));
const GZ = gzipSync(PLAIN);
const BR = brotliCompressSync(PLAIN);

function get(port, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path: target, headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts), complete: res.complete }));
      res.on("error", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts), complete: false }));
    });
    req.on("error", reject);
    req.end();
  });
}

// A real handle whose reads fail after the first chunk, as a file that goes away under a read.
async function failingReads(file) {
  const handle = await fs.open(file, "r");
  const stream = handle.createReadStream.bind(handle);
  handle.createReadStream = () => {
    const s = stream({ highWaterMark: 16 });
    let chunks = 0;
    s.on("data", () => ++chunks === 1 && s.destroy(Object.assign(new Error("EIO"), { code: "EIO" })));
    return s;
  };
  return handle;
}

const OPEN_FAULTS = {
  "denied.wasm": () => Promise.reject(Object.assign(new Error("denied"), { code: "EACCES" })),
  "broken.wasm": () => Promise.reject(Object.assign(new Error("io"), { code: "EIO" })),
};

// [name, path, request headers, status, what the body is, encoding sent]
const CASES = [
  { name: "a file as it is", path: "/game.wasm", status: 200, body: PLAIN, encoding: undefined },
  { name: "the folder's page", path: "/", status: 200, body: Buffer.from("<!doctype html>\n") },
  { name: "gzip to a browser that takes it", path: "/game.wasm", headers: { "accept-encoding": "gzip, deflate" }, status: 200, body: GZ, encoding: "gzip" },
  { name: "brotli before gzip", path: "/game.wasm", headers: { "accept-encoding": "gzip, br" }, status: 200, body: BR, encoding: "br" },
  { name: "brotli refused by q=0", path: "/game.wasm", headers: { "accept-encoding": "br;q=0, gzip" }, status: 200, body: GZ, encoding: "gzip" },
  { name: "no copy: the file itself", path: "/only.js", headers: { "accept-encoding": "gzip, br" }, status: 200, body: Buffer.from("plain") },
  { name: "a missing file", path: "/nothing.data", status: 404 },
  { name: "a folder", path: "/sub", status: 404 },
  { name: "a FIFO does not hang the server", path: "/pipe.data", status: 404 },
  { name: "dot-dots out of the folder", path: "/sub/..%2f..%2fsecret.txt", status: 403 },
  { name: "a symlink to a file outside", path: "/out.txt", status: 403 },
  { name: "a symlink to a folder outside", path: "/outdir/secret.txt", status: 403 },
  { name: "a compressed copy linked from outside is not sent", path: "/linked.js", headers: { "accept-encoding": "gzip" }, status: 200, body: Buffer.from("inside") },
  { name: "a symlink within the folder", path: "/alias.wasm", status: 200, body: PLAIN },
  { name: "a dangling symlink", path: "/dangling.png", status: 404 },
  { name: "a file the server may not open", path: "/denied.wasm", status: 403 },
  { name: "a file that fails to open", path: "/broken.wasm", status: 500 },
  { name: "a nul byte", path: "/game.wasm%00.png", status: 400 },
];

describe("the page's server", () => {
  let server, port, dir;
  before(async () => {
    const top = mkdtempSync(path.join(os.tmpdir(), "serve-"));
    dir = path.join(top, "site");
    mkdirSync(path.join(dir, "sub"), { recursive: true });
    mkdirSync(path.join(top, "elsewhere"));
    writeFileSync(path.join(top, "secret.txt"), "secret");
    writeFileSync(path.join(top, "elsewhere", "secret.txt"), "secret");
    writeFileSync(path.join(top, "linked.js.gz"), gzipSync("outside"));
    writeFileSync(path.join(dir, "index.html"), "<!doctype html>\n");
    writeFileSync(path.join(dir, "game.wasm"), PLAIN);
    writeFileSync(path.join(dir, "game.wasm.gz"), GZ);
    writeFileSync(path.join(dir, "game.wasm.br"), BR);
    writeFileSync(path.join(dir, "only.js"), "plain");
    writeFileSync(path.join(dir, "linked.js"), "inside");
    writeFileSync(path.join(dir, "cut.data"), Buffer.alloc(4096, 7));
    for (const f of Object.keys(OPEN_FAULTS)) writeFileSync(path.join(dir, f), "x");
    execFileSync("mkfifo", [path.join(dir, "pipe.data")]);
    symlinkSync(path.join(top, "secret.txt"), path.join(dir, "out.txt"));
    symlinkSync(path.join(top, "elsewhere"), path.join(dir, "outdir"));
    symlinkSync(path.join(top, "linked.js.gz"), path.join(dir, "linked.js.gz"));
    symlinkSync("game.wasm", path.join(dir, "alias.wasm"));
    symlinkSync(path.join(dir, "gone.png"), path.join(dir, "dangling.png"));
    const open = (file) => {
      const fault = OPEN_FAULTS[path.basename(file)];
      if (fault) return fault();
      if (path.basename(file) === "cut.data") return failingReads(file);
      return fs.open(file, constants.O_RDONLY | constants.O_NONBLOCK);
    };
    server = await serve({ root: dir, port: 0, open });
    port = server.address().port;
  });
  after(() => new Promise((done) => server.close(done)));

  for (const c of CASES) {
    test(c.name, async () => {
      const r = await get(port, c.path, c.headers);
      assert.equal(r.status, c.status);
      if (c.body) assert.deepEqual(r.body, c.body);
      if (c.status === 200) {
        assert.equal(r.headers["content-encoding"], c.encoding);
        assert.equal(r.headers.vary, "Accept-Encoding");
      }
      // Whatever went wrong, the next request is served.
      assert.equal((await get(port, "/only.js")).status, 200);
    });
  }

  test("a read that fails half way cuts the answer short and the server stays up", async () => {
    const r = await get(port, "/cut.data").catch(() => ({ complete: false, body: Buffer.alloc(0) }));
    assert.ok(!r.complete || r.body.length < 4096, "the answer is cut short");
    assert.equal((await get(port, "/only.js")).status, 200);
  });

  test("a copy the browser holds is not sent again", async () => {
    const first = await get(port, "/game.wasm", { "accept-encoding": "gzip" });
    const again = await get(port, "/game.wasm", { "accept-encoding": "gzip", "if-none-match": first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const other = await get(port, "/game.wasm", { "if-none-match": first.headers.etag });
    assert.equal(other.status, 200, "the plain file is another copy");
  });
});
