// The touch tour and the screenshots in Debian's Firefox ESR, driven by puppeteer-core over
// WebDriver BiDi: the same events as a native headless run, touch by touch, and the same
// pictures. Headless Firefox has no WebGL here, so this is also the software renderer's tour.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import puppeteer from "puppeteer-core";
import { comparePictures, decodePng } from "./png.mjs";
import { DESIGN, PHONE, findFirefox, parseTrace, path, readFileSync, root, runNative, scratchDir, start } from "./harness.mjs";
import { assertSameAsNative, JOURNEYS, MAX_DIFFERING, MAX_MEAN, SHOTS } from "./tour.mjs";

const ask = (page, what) => page.evaluate((w) => window.quillane.query(w), what);
const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitForScene(page, scene, timeout = 60000) {
  await page.waitForFunction((s) => {
    try {
      return window.quillane.query()?.scene === s;
    } catch {
      return false;
    }
  }, { timeout, polling: 100 }, scene);
}

async function toPage(page, design) {
  const box = await page.$eval("#canvas", (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  return {
    x: box.x + (design.x / DESIGN.width) * box.width,
    y: box.y + ((DESIGN.height - design.y) / DESIGN.height) * box.height,
  };
}

async function centre(page, name) {
  const box = await ask(page, "node " + name);
  if (!box) throw new Error(`no node ${name}`);
  return { x: box.x + box.w / 2, y: box.y + box.h / 2 };
}

async function readPageFile(page, file) {
  const bytes = await page.evaluate((f) => (FS.analyzePath(f).exists ? Array.from(FS.readFile(f)) : null), file);
  return bytes ? Buffer.from(bytes) : null;
}

// Down, a frame, up, a frame, as the Chromium tour's finger.
async function tap(page, design) {
  const at = await toPage(page, design);
  const touch = await page.touchscreen.touchStart(at.x, at.y);
  await nextFrame(page);
  await touch.end();
  await nextFrame(page);
}

async function twoFingers(page, first, second) {
  const [a, b] = [await toPage(page, first), await toPage(page, second)];
  const one = await page.touchscreen.touchStart(a.x, a.y);
  await nextFrame(page);
  const two = await page.touchscreen.touchStart(b.x, b.y);
  await nextFrame(page);
  await one.end();
  await two.end();
  await nextFrame(page);
}

describe("Firefox ESR", () => {
  let env, browser;
  before(async () => {
    env = await start();
    await env.browser.close();  // the server only
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: findFirefox(),
      headless: true,
      protocol: "webDriverBiDi",
      // Touch events as a phone's browser has them; no background connections.
      extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1, "network.connectivity-service.enabled": false },
    });
  });
  after(async () => {
    if (browser) await browser.close();
    if (env) await new Promise((done) => env.close().then(done, done));
  });

  async function phonePage(query) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.setViewport({ width: PHONE.viewport.width, height: PHONE.viewport.height, deviceScaleFactor: PHONE.deviceScaleFactor, hasTouch: true, isMobile: true });
    await page.goto(env.url + query);
    return { page, context, errors };
  }

  test(`the touch tour: ${JOURNEYS[0].name}`, async () => {
    const { steps } = JOURNEYS[0];
    const { page, context, errors } = await phonePage("?trace=1&lang=en");
    try {
      await waitForScene(page, "HelloWorld");
      await pause(1000);
      const points = [];
      for (const [verb, what, seconds, scene] of steps) {
        if (verb === "tap") {
          const at = await centre(page, what);
          await tap(page, at);
          points.push(at);
        } else if (verb === "two-fingers") {
          const [first, second] = [await centre(page, what[0]), await centre(page, what[1])];
          await twoFingers(page, first, second);
          points.push(first);
        } else {
          // The browser's back (the page's way to the game's back key): headless Firefox does
          // not pass BiDi key presses to the page here.
          await page.evaluate(() => history.back());
          points.push(null);
        }
        await pause(seconds * 1000);
        if (scene) assert.equal((await ask(page, "state")).scene, scene, `after ${verb} ${what}`);
      }
      const web = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"));
      assertSameAsNative(web, steps, points);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  const runs = new Map();
  async function run(script) {
    if (!runs.has(script)) {
      const { page, context } = await phonePage("?script=" + script);
      await page.waitForFunction(() => window.quillane && window.quillane.result, { timeout: 180000, polling: 200 });
      const result = await page.evaluate(() => window.quillane.result);
      assert.ok(result.passed, result.output);
      const native = runNative(readFileSync(path.join(root, "tests/scripts", script + ".qs"), "utf8"));
      assert.equal(native.status, 0, native.output);
      const shots = {};
      for (const { shot } of SHOTS.filter((s) => s.script === script)) shots[shot] = await readPageFile(page, `/runs/${script}/${shot}`);
      await context.close();
      runs.set(script, { shots, native });
    }
    return runs.get(script);
  }

  for (const { script, shot, what } of SHOTS) {
    test(`the screenshots: ${what}`, async () => {
      const r = await run(script);
      const webPng = r.shots[shot];
      assert.ok(webPng, `the page wrote ${shot}`);
      const keep = scratchDir("firefox-screens");
      writeFileSync(path.join(keep, "web-" + path.basename(shot)), webPng);
      const diff = comparePictures(decodePng(webPng), decodePng(readFileSync(path.join(r.native.dir, shot))));
      assert.ok(diff.sameSize);
      assert.ok(diff.mean <= MAX_MEAN && diff.differing <= MAX_DIFFERING,
        `${what}: mean difference ${diff.mean.toFixed(2)}, ${(100 * diff.differing).toFixed(2)} % of pixels off (${keep})`);
    });
  }
});
