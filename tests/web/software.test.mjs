// Without WebGL the game draws with SDL's software renderer into the canvas: it plays, and what
// the canvas shows is the game, not a black page.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Finger, PHONE, openPage, query, start, waitForScene } from "./harness.mjs";

describe("a browser without WebGL", () => {
  let env;
  before(async () => (env = await start({ args: ["--disable-webgl", "--disable-webgl2", "--disable-3d-apis"] })));
  after(async () => env && (await env.close()));

  test("the game draws on the canvas and plays", async () => {
    const { page, context, errors } = await openPage(env, "?lang=en", PHONE);
    try {
      assert.equal(await page.evaluate(() => Boolean(document.createElement("canvas").getContext("webgl"))), false, "WebGL is off");
      await waitForScene(page, "HelloWorld", 60000);
      assert.equal(await page.evaluate(() => window.quillane.renderer), "software");
      assert.equal(await page.locator("#problem").isHidden(), true);
      await page.waitForTimeout(1500);
      // The menu's colours on the canvas: many, not one black.
      const colours = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        const copy = document.createElement("canvas");
        [copy.width, copy.height] = [c.width, c.height];
        const g = copy.getContext("2d");
        g.drawImage(c, 0, 0);
        const px = g.getImageData(0, 0, copy.width, copy.height).data;
        const seen = new Set();
        for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
        return seen.size;
      });
      assert.ok(colours > 50, `${colours} colours on the canvas`);
      // Drawn on the processor: no more pixels than the design's.
      assert.ok(await page.evaluate(() => document.getElementById("canvas").width) <= 768);
      await (await Finger.on(page)).tap("play_button");
      await waitForScene(page, "level_screen", 5000);
      assert.ok((await query(page)).frame > 0);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
