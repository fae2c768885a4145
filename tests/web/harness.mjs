// What the browser tests share: the web build served from 127.0.0.1, Debian's Chromium driven
// by playwright-core, real touches through the DevTools protocol, the game's state read from the
// page, and native headless runs of the same steps to compare with.
//
// Settings (environment): QUILLANE_WEB_DIR, the web build (build/web); QUILLANE_NATIVE, the native
// quillane binary (build/ci/app/quillane); QUILLANE_ASSETS_DIR, its assets
// (build/ci/assets); CHROMIUM, the browser (chromium on PATH).
import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../scripts/web_serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const webDir = process.env.QUILLANE_WEB_DIR || path.join(root, "build/web");
export const nativeBinary = process.env.QUILLANE_NATIVE || path.join(root, "build/ci/app/quillane");
export const nativeAssets = process.env.QUILLANE_ASSETS_DIR || path.join(root, "build/ci/assets");

export const DESIGN = { width: 768, height: 1024 };
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 };

function onPath(names) {
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  return null;
}

// The browsers the tests drive, where they are.
export function browsers() {
  return [
    { name: "chromium", variable: "CHROMIUM", path: process.env.CHROMIUM || onPath(["chromium", "chromium-browser"]) },
    { name: "firefox-esr", variable: "FIREFOX", path: process.env.FIREFOX || onPath(["firefox-esr", "firefox"]) },
  ];
}

function findChromium() {
  const found = browsers()[0].path;
  if (!found) throw new Error("no chromium on PATH (set CHROMIUM)");
  return found;
}

export function findFirefox() {
  const found = browsers()[1].path;
  if (!found) throw new Error("no firefox-esr on PATH (set FIREFOX)");
  return found;
}

// The link of the quick-start goals: 9 Mbit/s down, 60 ms there and back (DevTools' throttling).
export const THROTTLED = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

export async function throttle(page, conditions = THROTTLED) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", conditions);
  return cdp;
}

// One server and one browser for a test file; each test opens its own context (fresh storage).
export async function start({ args = [], root: site = webDir } = {}) {
  if (!existsSync(path.join(site, "quillane.wasm")))
    throw new Error(`no web build in ${site} (scripts/web.sh --build-only)`);
  const server = await serve({ root: site, host: "127.0.0.1", port: 0 });
  const browser = await chromium.launch({
    executablePath: findChromium(),
    // This machine's network is closed: no background connections.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--disable-quic", "--no-first-run", "--disable-renderer-backgrounding", ...args],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A page of the game in a context of its own; `errors` collects page errors and console errors.
// `answer`: how the exit dialog's question is answered (false: stay).
// `before(page)` runs before the page is opened (init scripts, throttling).
export async function openPage(env, query = "", device = DESKTOP, context = null, answer = false, before = null) {
  const ctx = context || (await env.browser.newContext(device));
  const page = await ctx.newPage();
  if (before) await before(page);
  const log = [];
  const errors = [];
  page.on("console", (m) => {
    log.push(m.text());
    if (m.type() === "error" && !/Failed to load resource/.test(m.text())) errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  const dialogs = [];
  page.on("dialog", (d) => {
    dialogs.push(d.message());
    return answer ? d.accept() : d.dismiss();
  });
  await page.goto(env.url + query);
  return { page, context: ctx, log, errors, dialogs };
}

export async function query(page, what = "state") {
  return page.evaluate((w) => window.quillane.query(w), what);
}

// Polls an async page function until its answer is truthy, through reloads (Playwright's
// waitForFunction takes the promise itself for a truthy answer).
export async function until(page, fn, arg, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const answer = await page.evaluate(fn, arg).catch(() => false);
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`not so within ${timeout} ms: ${fn}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

export async function waitForScene(page, scene, timeout = 30000) {
  await page.waitForFunction(
    (s) => {
      try {
        return window.quillane.query()?.scene === s;
      } catch {
        return false;
      }
    },
    scene,
    { timeout },
  );
}

export const nextFrame = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

// Design points (origin bottom left) to the page's CSS pixels through the canvas's place.
export async function toPage(page, design) {
  const box = await page.locator("#canvas").boundingBox();
  return {
    x: box.x + (design.x / DESIGN.width) * box.width,
    y: box.y + ((DESIGN.height - design.y) / DESIGN.height) * box.height,
  };
}

export async function nodeCentre(page, name) {
  const box = await query(page, "node " + name);
  if (!box) throw new Error(`no node ${name} on ${(await query(page)).scene}`);
  return { x: box.x + box.w / 2, y: box.y + box.h / 2 };
}

// Real touches, through the DevTools protocol's touch dispatch.
export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }
  async send(type, design) {
    const points = design ? [{ ...(await toPage(this.page, design)), id: 1 }] : [];
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  }
  // Down, a frame, up, a frame: what the scripted player's `tap` does.
  async tap(target) {
    const at = typeof target === "string" ? await nodeCentre(this.page, target) : target;
    await this.send("touchStart", at);
    await nextFrame(this.page);
    await this.send("touchEnd", null);
    await nextFrame(this.page);
    return at;
  }
  // A second finger while the first is down: the game must not see it.
  async twoFingers(first, second) {
    const a = { ...(await toPage(this.page, first)), id: 1 };
    const b = { ...(await toPage(this.page, second)), id: 2 };
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [a] });
    await nextFrame(this.page);
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [a, b] });
    await nextFrame(this.page);
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [a] });
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await nextFrame(this.page);
  }
}

export async function readPageFile(page, file) {
  const bytes = await page.evaluate((f) => {
    if (!FS.analyzePath(f).exists) return null;
    return Array.from(FS.readFile(f));
  }, file);
  return bytes ? Buffer.from(bytes) : null;
}

// Runs tests/scripts/NAME.qs inside the page; resolves to the page's result.
export async function runScriptInPage(env, name, timeout = 120000) {
  const opened = await openPage(env, "?script=" + name);
  await opened.page.waitForFunction(() => window.quillane && window.quillane.result, null, { timeout });
  const result = await opened.page.evaluate(() => window.quillane.result);
  return { ...opened, result };
}

export function scratchDir(prefix) {
  const base = path.join(root, "build/web-tests");
  mkdirSync(base, { recursive: true });
  return mkdtempSync(path.join(base, prefix + "-"));
}

// The native headless binary on a script; `args` as a script's "# args:" would give them.
export function runNative(scriptText, { args = [], dir = scratchDir("native") } = {}) {
  if (!existsSync(nativeBinary)) throw new Error(`no native build at ${nativeBinary}`);
  const script = path.join(dir, "steps.qs");
  writeFileSync(script, scriptText);
  // What the steps include is found beside them, as beside the scripts of tests/scripts.
  cpSync(path.join(root, "tests/scripts/include"), path.join(dir, "include"), { recursive: true });
  const run = spawnSync(nativeBinary,
    ["--headless", "--script", script, "--data-dir", path.join(dir, "data"), "--assets", nativeAssets,
      "--trace", path.join(dir, "trace.jsonl"), ...args],
    { cwd: dir, encoding: "utf8", env: { ...process.env, QUILLANE_ASSETS: nativeAssets } });
  return { status: run.status, output: run.stdout + run.stderr, dir, trace: readTrace(path.join(dir, "trace.jsonl")) };
}

export function readTrace(file) {
  if (!existsSync(file)) return [];
  return readFileSync(file, "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));
}

export function parseTrace(text) {
  return text.split("\n").filter(Boolean).map((l) => JSON.parse(l));
}

export { execFileSync, os, path, readFileSync, writeFileSync, existsSync };
