// The page as a phone's app: installable (manifest, icons from the game's art), quick on a
// throttled link from a cold cache (the loading screen's pictures first, the rest streamed in
// behind it), started from the offline cache on later visits, replaced whole by a new build;
// held sideways it asks to be turned.
import assert from "node:assert/strict";
import { cpSync, readFileSync as read, rmSync, writeFileSync as write } from "node:fs";
import { after, before, describe, test } from "node:test";
import { decodePng } from "./png.mjs";
import { DESKTOP, Finger, PHONE, openPage, parseTrace, path, readPageFile, scratchDir, start, throttle, until, waitForScene, webDir } from "./harness.mjs";

// The quick-start goals, from navigation on the throttled link.
const FIRST_FRAME_MS = 2000;
// The loading screen's 10 s, and what a frame or two and the page's own work may add.
const LOADING_SECONDS = 10;
const MENU_SLACK_MS = 700;

const ICONS = [
  { src: "icon-192.png", sizes: "192x192", purpose: "any" },
  { src: "icon-512.png", sizes: "512x512", purpose: "any" },
  { src: "icon-maskable-512.png", sizes: "512x512", purpose: "maskable" },
];

const workerReady = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.ready;
  return Boolean(r.active);
});

const cacheNames = (page) => page.evaluate(() => caches.keys());

describe("the page as an app", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  test("installable: a manifest, and icons made from the game's art", async () => {
    const manifest = JSON.parse(read(path.join(webDir, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "Quillane");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.deepEqual(manifest.icons.map(({ src, sizes, purpose }) => ({ src, sizes, purpose })), ICONS);
    for (const { src, sizes } of [...ICONS, { src: "apple-touch-icon.png", sizes: "180x180" }]) {
      const png = decodePng(read(path.join(webDir, src)));
      assert.equal(`${png.width}x${png.height}`, sizes, src);
      // Opaque, and the game's colours: many of them.
      const colours = new Set();
      for (let i = 0; i < png.rgba.length; i += 4) {
        assert.equal(png.rgba[i + 3], 255, `${src} is opaque`);
        colours.add(png.rgba.readUInt32BE(i));
      }
      assert.ok(colours.size > 100, `${src}: ${colours.size} colours`);
    }
    const { page, context } = await openPage(env, "?lang=en", PHONE);
    try {
      assert.equal(await page.evaluate(() => document.querySelector('link[rel="manifest"]').href.endsWith("manifest.webmanifest")), true);
      const served = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.headers.get("content-type")));
      assert.equal(served, "application/manifest+json");
    } finally {
      await context.close();
    }
  });

  test("a cold start on a throttled link: the first frame soon, the menu after its 10 s, no picture missing", async () => {
    const { page, context, errors } = await openPage(env, "?lang=en&trace=1", PHONE, null, false, (p) => throttle(p));
    try {
      await waitForScene(page, "HelloWorld", 60000);
      const times = await page.evaluate(() => window.quillane.times);
      assert.ok(times.firstFrame < FIRST_FRAME_MS, `first frame at ${times.firstFrame.toFixed(0)} ms`);
      assert.ok(times.menu - times.firstFrame < LOADING_SECONDS * 1000 + MENU_SLACK_MS,
        `the menu ${(times.menu - times.firstFrame).toFixed(0)} ms after the first frame`);
      assert.ok(times.streamed <= times.menu, "every picture was there before the menu");
      const missing = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"))
        .filter((e) => e.ev === "log" && /missing/.test(e.text));
      assert.deepEqual(missing, []);
      // Compressed on the way.
      const encoding = await page.evaluate(() => performance.getEntriesByType("resource")
        .filter((r) => r.name.endsWith("quillane.wasm")).map((r) => r.encodedBodySize < r.decodedBodySize));
      assert.deepEqual(encoding.slice(0, 1), [true]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the second visit, and one offline, start from the cache", async () => {
    const { page, context, errors } = await openPage(env, "?lang=en", PHONE);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      assert.equal(await workerReady(page), true);
      await page.reload();
      await waitForScene(page, "Loading_Screen", 30000);
      assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true, "served by the worker");
      await context.setOffline(true);
      await page.reload();
      await waitForScene(page, "HelloWorld", 60000);
      const times = await page.evaluate(() => window.quillane.times);
      assert.ok(times.firstFrame < FIRST_FRAME_MS, `offline first frame at ${times.firstFrame.toFixed(0)} ms`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("a new build is kept beside the old one and takes over whole at the next visit, not under an open page", async () => {
    const site = scratchDir("site");
    cpSync(webDir, site, { recursive: true });
    const own = await start({ root: site });
    const context = await own.browser.newContext(PHONE);
    try {
      const visit = async () => {
        const page = await context.newPage();
        await page.goto(own.url + "?lang=en");
        await waitForScene(page, "Loading_Screen", 30000);
        return page;
      };
      let page = await visit();
      await workerReady(page);
      const [oldCache] = await cacheNames(page);
      await page.close();

      // The next build: another page and another version.
      const html = read(path.join(site, "index.html"), "utf8").replace("<title>", '<meta name="build" content="next"><title>');
      write(path.join(site, "index.html"), html);
      const worker = read(path.join(site, "sw.js"), "utf8").replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1next"');
      write(path.join(site, "sw.js"), worker);
      for (const f of ["index.html", "sw.js"]) for (const s of [".gz", ".br"]) rmSync(path.join(site, f + s), { force: true });

      // Still the old build, whole, while the new one waits.
      page = await visit();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')), null);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await until(page, () => navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting)));
      assert.deepEqual(await cacheNames(page), [oldCache, oldCache + "next"].sort(), "the new build kept beside the old");
      // A second page opened meanwhile starts the old build too: taking over now would leave the
      // first page running without its files.
      const beside = await visit();
      assert.equal(await beside.evaluate(() => document.querySelector('meta[name="build"]')), null);
      assert.deepEqual(await cacheNames(beside), [oldCache, oldCache + "next"].sort(), "the old build kept for the open pages");
      await beside.close();
      await page.close();

      page = await visit();
      await page.waitForFunction(() => Boolean(document.querySelector('meta[name="build"]')), null, { timeout: 30000 });
      await until(page, (old) => caches.keys().then((k) => k.length === 1 && k[0] !== old), oldCache);
      const [newCache] = await cacheNames(page);
      assert.equal(newCache, oldCache + "next");
      await page.close();
    } finally {
      await context.close();
      await own.close();
    }
  });

  test("a phone's first touch asks for the whole screen; a mouse's does not", async () => {
    for (const [device, whole] of [[PHONE, true], [DESKTOP, false]]) {
      const { page, context } = await openPage(env, "?lang=en", device);
      try {
        await waitForScene(page, "Loading_Screen", 30000);
        if (device.hasTouch) await (await Finger.on(page)).tap({ x: 384, y: 512 });
        else await page.mouse.click(200, 200);
        await page.waitForTimeout(500);
        assert.equal(await page.evaluate(() => Boolean(document.fullscreenElement)), whole);
      } finally {
        await context.close();
      }
    }
  });

  test("held sideways, the phone is asked to be turned", async () => {
    const sideways = { ...PHONE, viewport: { width: PHONE.viewport.height, height: PHONE.viewport.width } };
    const { page, context } = await openPage(env, "?lang=en", sideways);
    try {
      await waitForScene(page, "Loading_Screen", 30000);
      assert.equal(await page.locator("#turn").isVisible(), true);
      await page.setViewportSize(PHONE.viewport);
      await page.waitForFunction(() => document.getElementById("turn").hidden);
    } finally {
      await context.close();
    }
  });
});
