// The page's own life: hidden is the background (no frame runs, game time stands still) and
// shown again the foreground; the sound starts with the first touch, as browsers require.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Finger, PHONE, openPage, parseTrace, query, readPageFile, start, waitForScene } from "./harness.mjs";

function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

describe("the page's life", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  test("hidden sends the game to the background, shown brings it back", async () => {
    const { page, context, errors } = await openPage(env, "?trace=1&lang=en", PHONE);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await setHidden(page, true);
      const hidden = await query(page);
      assert.equal(hidden.background, true);
      await page.waitForTimeout(1000);
      const still = await query(page);
      assert.equal(still.frame, hidden.frame, "no frame runs in the background");
      assert.equal(still.time, hidden.time);
      await setHidden(page, false);
      await page.waitForTimeout(500);
      const back = await query(page);
      assert.equal(back.background, false);
      assert.ok(back.frame > still.frame);
      assert.ok(back.time - still.time < 0.7, "the time away is not played");
      const states = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"))
        .filter((e) => e.ev === "lifecycle").map((e) => e.state);
      assert.deepEqual(states, ["launch", "background", "foreground"]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the sound starts with the first touch", async () => {
    const { page, context } = await openPage(env, "?lang=en", PHONE);
    try {
      await waitForScene(page, "Loading_Screen", 60000);
      // Headless Chromium lets audio start by itself; a phone's browser holds it suspended.
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
      await (await Finger.on(page)).tap({ x: 384, y: 512 });
      await page.waitForFunction(() => Module.SDL2.audioContext.state === "running");
    } finally {
      await context.close();
    }
  });

  test("the back key on the main menu asks; yes closes the game", async () => {
    for (const answer of [false, true]) {
      const { page, context, dialogs } = await openPage(env, "?lang=en", PHONE, null, answer);
      try {
        await waitForScene(page, "HelloWorld", 60000);
        await page.waitForTimeout(1500);
        const entries = await page.evaluate(() => history.length);
        await (await Finger.on(page)).tap({ x: 20, y: 20 });  // a gesture, for the back guard
        await page.waitForFunction((n) => history.length > n, entries);
        await page.goBack();
        for (let i = 0; i < 50 && !dialogs.length; i++) await page.waitForTimeout(100);
        assert.deepEqual(dialogs, ["Quit the game?"]);
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => window.quillane.quit), answer);
        if (answer) {
          const frame = (await query(page)).frame;
          await page.waitForTimeout(300);
          assert.equal((await query(page)).frame, frame, "no frame runs once closed");
          assert.match(await page.locator("#result").textContent(), /closed/);
        } else {
          assert.equal((await query(page)).scene, "HelloWorld");
        }
      } finally {
        await context.close();
      }
    }
  });
});
