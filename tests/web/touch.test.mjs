// The game played by real touches on a phone-sized page (the DevTools protocol's touch dispatch,
// touch emulation on): what the game does, as its trace tells, is what a native headless run of
// the same steps does. Frame numbers and times differ (the page runs on real time) and so does
// the banner polling of every frame. The rest must be the same events, touch by touch: what a
// touch sets off (from its start to the next touch's) may come a frame sooner or later against
// its own end in the page, where the browser decides when the finger's lift arrives.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { DESKTOP, Finger, nodeCentre, openPage, parseTrace, PHONE, query, readFileSync, readPageFile, start, toPage, waitForScene } from "./harness.mjs";
import { assertSameAsNative, JOURNEYS } from "./tour.mjs";

describe("touch in the browser", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  for (const { name, steps } of JOURNEYS) {
    test(name, async () => {
      // The phone's share sheet, as a page sees it: what it is handed is kept.
      const shareSheet = (page) => page.addInitScript(() => {
        window.sharedFiles = [];
        navigator.canShare = (data) => Boolean(data && data.files);
        navigator.share = async (data) => {
          for (const f of data.files || []) window.sharedFiles.push([f.name, f.type, Array.from(new Uint8Array(await f.arrayBuffer()))]);
        };
      });
      const { page, context, errors } = await openPage(env, "?trace=1&lang=en", PHONE, null, false, shareSheet);
      try {
        await waitForScene(page, "HelloWorld", 60000);
        await page.waitForTimeout(1000);
        const finger = await Finger.on(page);
        const points = [];
        const canvasBox = async () => page.locator("#canvas").boundingBox();
        for (const [verb, what, seconds, scene] of steps) {
          if (what === "facebook_button") {
            // The photo's link, on its screen only, below the game.
            await page.waitForFunction(() => !document.getElementById("photo").hidden);
            const [link, game] = [await page.locator("#photo").boundingBox(), await canvasBox()];
            assert.ok(link.y >= game.y + game.height && link.y + link.height <= PHONE.viewport.height,
              `the link ${JSON.stringify(link)} lies outside the game ${JSON.stringify(game)}`);
          }
          const stepStart = (await query(page)).time;
          if (verb === "tap") {
            points.push(await finger.tap(what));
          } else if (verb === "two-fingers") {
            const [first, second] = [await nodeCentre(page, what[0]), await nodeCentre(page, what[1])];
            await finger.twoFingers(first, second);
            points.push(first);
          } else if (verb === "escape") {
            await page.keyboard.press("Escape");
            points.push(null);
          } else {
            await page.goBack();
            points.push(null);
          }
          await page.waitForTimeout(seconds * 1000);
          // The replay waits in game time: on a busy machine the page's frames fall behind the
          // clock, so the step lasts until the game too has run its seconds.
          while ((await query(page)).time - stepStart < seconds) await page.waitForTimeout(50);
          if (scene) assert.equal((await query(page)).scene, scene, `after ${verb} ${what}`);
          if (scene === "level_screen") assert.equal(await page.locator("#photo").isHidden(), true, "no link off the photo screen");
        }
        const web = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"));
        assertSameAsNative(web, steps, points);
        if (steps.some(([, what]) => what === "camera_button")) {
          assert.ok(web.some((e) => e.ev === "file" && e.name === "Image_Save.png"));
          // The link offers the picture the game saved.
          const offered = await page.evaluate(async () =>
            Array.from(new Uint8Array(await (await fetch(document.getElementById("photo").href)).arrayBuffer())));
          assert.deepEqual(Buffer.from(offered), await readPageFile(page, "/data/Image_Save.png"));
          await page.waitForFunction(() => window.quillane.persisted > 0);
          // The share sheet had the photo the game saved.
          const shared = await page.evaluate(() => window.sharedFiles);
          assert.equal(shared.length, 1);
          assert.deepEqual(shared[0].slice(0, 2), ["Image_Save.png", "image/png"]);
          assert.deepEqual(Buffer.from(shared[0][2]), await readPageFile(page, "/data/Image_Save.png"));
          // The shutter's full-screen advertisement is the stand-in activity's line in the
          // trace, not a note to the player.
          const { notes, activity } = await page.evaluate(() => window.quillane);
          assert.ok(activity.some((n) => n.includes("advertisement")), activity.join("\n"));
          assert.ok(!notes.some((n) => n.startsWith("[activity]")), notes.join("\n"));
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test("without a share sheet the photo is downloaded; the activity's lines are notes with ?dev=1", async () => {
    const { page, context, errors } = await openPage(env, "?lang=en&dev=1", PHONE, null, false,
      (p) => p.addInitScript(() => { delete Navigator.prototype.share; delete Navigator.prototype.canShare; }));
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(1000);
      const finger = await Finger.on(page);
      for (const [verb, what, seconds] of JOURNEYS[1].steps.filter(([verb]) => verb === "tap")) {
        if (what === "facebook_button") break;
        await finger.tap(what);
        await page.waitForTimeout(seconds * 1000);
      }
      const download = page.waitForEvent("download");
      await finger.tap("facebook_button");
      const file = await (await download).path();
      assert.deepEqual(readFileSync(file), await readPageFile(page, "/data/Image_Save.png"));
      const notes = await page.evaluate(() => window.quillane.notes);
      assert.ok(notes.some((n) => n.startsWith("[activity]") && n.includes("advertisement")), notes.join("\n"));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("the mouse is the finger too, on a desktop page", async () => {
    const { page, context, errors } = await openPage(env, "?trace=1&lang=en", DESKTOP);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(1000);
      const play = await nodeCentre(page, "play_button");
      const at = await toPage(page, play);
      await page.mouse.click(at.x, at.y);
      await waitForScene(page, "level_screen", 5000);
      const touches = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"))
        .filter((e) => e.ev === "touch");
      assert.deepEqual(touches.map((e) => e.phase), ["began", "ended"]);
      assert.ok(Math.abs(touches[0].x - play.x) <= 1 && Math.abs(touches[0].y - play.y) <= 1);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
