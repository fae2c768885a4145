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

  // [name, how the game's page is reached, the answer, where the player ends up]
  const LEAVING = [
    { name: "no: the menu stays", before: true, answer: false, ends: "menu" },
    { name: "yes: back to the page before the game", before: true, answer: true, ends: "page before" },
    { name: "yes, the game opened alone: the page closes", before: false, answer: true, ends: "closed" },
  ];
  for (const { name, before, answer, ends } of LEAVING) {
    test(`the back key on the main menu asks; ${name}`, async () => {
      const context = await env.browser.newContext(PHONE);
      try {
        let page;
        const dialogs = [];
        if (before) {
          page = await context.newPage();
          await page.goto(env.url + "manifest.webmanifest");
          await page.goto(env.url + "?lang=en");
        } else {
          // A window of its own, as a link that opens a new tab makes it.
          const opener = await context.newPage();
          await opener.goto(env.url + "manifest.webmanifest");
          [page] = await Promise.all([context.waitForEvent("page"), opener.evaluate((u) => window.open(u), env.url + "?lang=en")]);
        }
        page.on("dialog", (d) => {
          dialogs.push(d.message());
          return answer ? d.accept() : d.dismiss();
        });
        await waitForScene(page, "HelloWorld", 60000);
        await page.waitForTimeout(1500);
        const entries = await page.evaluate(() => history.length);
        await (await Finger.on(page)).tap({ x: 20, y: 20 });  // a gesture, for the back guard
        await page.waitForFunction((n) => history.length > n, entries);
        const closed = new Promise((done) => page.once("close", () => done(true)));
        await page.evaluate(() => history.back());
        for (let i = 0; i < 50 && !dialogs.length; i++) await new Promise((done) => setTimeout(done, 100));
        assert.deepEqual(dialogs, ["Quit the game?"]);
        if (ends === "menu") {
          await page.waitForTimeout(500);
          assert.equal((await query(page)).scene, "HelloWorld");
          assert.equal(await page.evaluate(() => window.quillane.quit), false);
        } else if (ends === "page before") {
          await page.waitForURL(/manifest\.webmanifest$/);
        } else {
          assert.equal(await Promise.race([closed, new Promise((done) => setTimeout(() => done(false), 3000))]), true);
        }
      } finally {
        await context.close();
      }
    });
  }

  test("the back key in the hub is the game's: it goes to the main menu, the page stays", async () => {
    const { page, context, dialogs } = await openPage(env, "?lang=en", PHONE);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(1500);
      const finger = await Finger.on(page);
      await finger.tap("play_button");
      await waitForScene(page, "level_screen", 5000);
      const url = page.url();
      for (let i = 0; i < 2; i++) {
        await page.waitForTimeout(1200);
        await page.evaluate(() => history.back());
        await waitForScene(page, i === 0 ? "HelloWorld" : "HelloWorld", 5000);
      }
      assert.equal(page.url(), url);
      assert.equal(dialogs.length, 1, "the second back, on the menu, asks");
    } finally {
      await context.close();
    }
  });
});
