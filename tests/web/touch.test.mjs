// The game played by real touches on a phone-sized page (the DevTools protocol's touch dispatch,
// touch emulation on): what the game does, as its trace tells, is what a native headless run of
// the same steps does. Frame numbers and times differ (the page runs on real time) and so does
// the banner polling of every frame. The rest must be the same events, touch by touch: what a
// touch sets off (from its start to the next touch's) may come a frame sooner or later against
// its own end in the page, where the browser decides when the finger's lift arrives.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { DESKTOP, Finger, PHONE, nodeCentre, openPage, parseTrace, query, readPageFile, runNative, start, toPage, waitForScene } from "./harness.mjs";

// Design points a touch may land off: the browser gives touches in whole CSS pixels, and one is
// 768 / 390 (about 2) design points on this phone.
const TOUCH_SLACK = 768 / PHONE.viewport.width + 0.01;
// Per-frame noise: the banner polling and the debug log.
const perFrame = (e) => e.ev === "log" || (e.ev === "bridge" && e.op === "getScale_View");

// The events as texts without frame, time and touch positions, in runs that each start at a
// touch's start, each run sorted.
function project(trace) {
  const runs = [[]];
  for (const e of trace.filter((e) => !perFrame(e))) {
    if (e.ev === "touch" && e.phase === "began") runs.push([]);
    const { frame, t, ...rest } = e;
    // Where a touch lands is checked below; a burst shows where a touch landed.
    if (e.ev === "touch" || e.ev === "particle") {
      delete rest.x;
      delete rest.y;
    }
    runs[runs.length - 1].push(JSON.stringify(rest));
  }
  return runs.map((r) => r.sort());
}

function touchesOf(trace) {
  return trace.filter((e) => e.ev === "touch").map((e) => [e.phase, e.x, e.y]);
}

// Steps: [verb, argument, seconds to wait after, scene expected then].
const next6 = Array.from({ length: 6 }, () => ["tap", "next_button", 0.6]);
const JOURNEYS = [
  {
    name: "play, page the hub, dress the boy, back",
    steps: [
      ["tap", "play_button", 1.2, "level_screen"],
      ...next6,
      ["tap", "activity_button[6]", 2.5, "boy_dressup_screen_playarea"],  // the panel slides in
      ["tap", "item[2]", 1.0],
      ["two-fingers", ["item[3]", "item[4]"], 1.0],
      ["escape", null, 1.5, "level_screen"],
    ],
  },
  {
    name: "the photo shoot: a picture, offered for download, kept in the browser",
    steps: [
      ["tap", "play_button", 1.2, "level_screen"],
      ...next6,
      ["tap", "next_button", 0.6],
      ["tap", "activity_button[7]", 1.5, "photo_view_playarea"],
      ["tap", "camera_button", 2.0],
      ["browser-back", null, 1.5, "level_screen"],
    ],
  },
];

function nativeScript(steps, points) {
  const lines = ["wait 10.2", "expect scene HelloWorld", "wait 1"];
  steps.forEach(([verb, , seconds, scene], i) => {
    const p = points[i];
    if (verb === "tap") lines.push(`tap ${p.x} ${p.y}`);
    else if (verb === "two-fingers") lines.push(`tap ${p.x} ${p.y}`);  // the second finger is not seen
    else lines.push("key back");
    lines.push(`wait ${seconds}`);
    if (scene) lines.push(`expect scene ${scene}`);
  });
  return lines.join("\n") + "\n";
}

describe("touch in the browser", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  for (const { name, steps } of JOURNEYS) {
    test(name, async () => {
      const { page, context, errors } = await openPage(env, "?trace=1&lang=en", PHONE);
      try {
        await waitForScene(page, "HelloWorld", 60000);
        await page.waitForTimeout(1000);
        const finger = await Finger.on(page);
        const points = [];
        for (const [verb, what, seconds, scene] of steps) {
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
        }
        const web = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"));
        const native = runNative(nativeScript(steps, points), { args: ["--lang", "en"] });
        assert.equal(native.status, 0, native.output);

        assert.deepEqual(project(web), project(native.trace));
        const [wt, nt] = [touchesOf(web), touchesOf(native.trace)];
        assert.equal(wt.length, nt.length);
        wt.forEach(([phase, x, y], i) => {
          assert.equal(phase, nt[i][0]);
          assert.ok(Math.abs(x - nt[i][1]) <= TOUCH_SLACK && Math.abs(y - nt[i][2]) <= TOUCH_SLACK,
            `touch ${i}: (${x}, ${y}) in the page, (${nt[i][1]}, ${nt[i][2]}) native`);
        });
        if (steps.some(([, what]) => what === "camera_button")) {
          assert.ok(web.some((e) => e.ev === "file" && e.name === "Image_Save.png"));
          await page.waitForFunction(() => !document.getElementById("photo").hidden);
          // The link offers the picture the game saved.
          const offered = await page.evaluate(async () =>
            Array.from(new Uint8Array(await (await fetch(document.getElementById("photo").href)).arrayBuffer())));
          assert.deepEqual(Buffer.from(offered), await readPageFile(page, "/data/Image_Save.png"));
          await page.waitForFunction(() => window.quillane.persisted > 0);
          // The shutter's full-screen advertisement, as the stand-in activity shows it.
          const notes = await page.evaluate(() => window.quillane.notes);
          assert.ok(notes.some((n) => n.startsWith("[activity]")), notes.join("\n"));
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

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
