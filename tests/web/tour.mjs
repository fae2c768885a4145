// The touch tour and the screenshots every browser is tried on: the steps, and how a page's
// trace is compared with a native headless run of the same steps.
import assert from "node:assert/strict";
import { PHONE, runNative } from "./harness.mjs";

// Design points a touch may land off: the browser gives touches in whole CSS pixels, and one is
// 768 / 390 (about 2) design points on this phone.
export const TOUCH_SLACK = 768 / PHONE.viewport.width + 0.01;
// Per-frame noise: the banner polling and the debug log.
const perFrame = (e) => e.ev === "log" || (e.ev === "bridge" && e.op === "getScale_View");

// The events as texts without frame, time and touch positions, in runs that each start at a
// touch's start, each run sorted.
export function project(trace) {
  const runs = [[]];
  for (const e of trace.filter((e) => !perFrame(e))) {
    if (e.ev === "touch" && e.phase === "began") runs.push([]);
    const { frame, t, ...rest } = e;
    // Where a touch lands is checked apart; a burst shows where a touch landed.
    if (e.ev === "touch" || e.ev === "particle") {
      delete rest.x;
      delete rest.y;
    }
    runs[runs.length - 1].push(JSON.stringify(rest));
  }
  return runs.map((r) => r.sort());
}

export function touchesOf(trace) {
  return trace.filter((e) => e.ev === "touch").map((e) => [e.phase, e.x, e.y]);
}

// Steps: [verb, argument, seconds to wait after, scene expected then].
export const next6 = Array.from({ length: 6 }, () => ["tap", "next_button", 0.6]);
export const JOURNEYS = [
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
    name: "the photo shoot: a picture, shared, offered for download on its screen only, kept in the browser",
    steps: [
      ["tap", "play_button", 1.2, "level_screen"],
      ...next6,
      ["tap", "next_button", 0.6],
      ["tap", "activity_button[7]", 1.5, "photo_view_playarea"],
      ["tap", "camera_button", 2.0],
      ["tap", "facebook_button", 1.0],
      ["browser-back", null, 1.5, "level_screen"],
    ],
  },
];

export function nativeScript(steps, points) {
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

// The screenshots a script takes in the page, against the native software renderer's of the same
// moments: mean difference per channel, out of 255, and the share of pixels off by more than 48
// in some channel, each pixel matched within one pixel (seen: at most 2.7 and 2 %, the language
// popup's many small letters; two different screens differ by about 90 and 95 %).
export const MAX_MEAN = 3.5;
export const MAX_DIFFERING = 0.025;

export const SHOTS = [
  { script: "front_screenshots", shot: "shots/menu.png", what: "the main menu" },
  { script: "front_screenshots", shot: "shots/menu_popup.png", what: "the language popup" },
  { script: "front_screenshots", shot: "shots/hub_page_1.png", what: "the hub" },
  { script: "front_screenshots", shot: "shots/playarea_panel_open.png", what: "the hair spa" },
  { script: "photo_capture", shot: "shots/photo_screen.png", what: "the photo shoot" },
  { script: "photo_capture", shot: "shots/photo_popup.png", what: "the photo taken" },
];

// The page's trace of a journey equals a native headless run of the same steps: the same events,
// and every touch where the native run had it within a page pixel.
export function assertSameAsNative(web, steps, points) {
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
  return native;
}
