// The browser draws the screens as the native headless build does: the pictures a script takes
// in the page (WebGL) against the native software renderer's of the same moments, within a small
// tolerance (the two renderers filter scaled pictures differently along their edges).
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { comparePictures, decodePng } from "./png.mjs";
import { path, readFileSync, readPageFile, root, runNative, runScriptInPage, scratchDir, start } from "./harness.mjs";
import { MAX_DIFFERING, MAX_MEAN, SHOTS } from "./tour.mjs";

describe("screens in the browser", () => {
  let env;
  const runs = new Map();
  before(async () => (env = await start()));
  after(async () => {
    for (const run of runs.values()) await run.context.close();
    if (env) await env.close();
  });

  async function run(script) {
    if (!runs.has(script)) {
      const web = await runScriptInPage(env, script);
      assert.ok(web.result.passed, web.result.output);
      const text = readFileSync(path.join(root, "tests/scripts", script + ".qs"), "utf8");
      const native = runNative(text);
      assert.equal(native.status, 0, native.output);
      runs.set(script, { ...web, native });
    }
    return runs.get(script);
  }

  for (const { script, shot, what } of SHOTS) {
    test(what, async () => {
      const r = await run(script);
      const webPng = await readPageFile(r.page, `/runs/${script}/${shot}`);
      assert.ok(webPng, `the page wrote ${shot}`);
      const web = decodePng(webPng);
      const native = decodePng(readFileSync(path.join(r.native.dir, shot)));
      const diff = comparePictures(web, native);
      // Kept for a look when the comparison fails.
      const keep = scratchDir("screens");
      writeFileSync(path.join(keep, "web-" + path.basename(shot)), webPng);
      assert.ok(diff.sameSize, `${web.width}x${web.height} against ${native.width}x${native.height}`);
      assert.ok(diff.mean <= MAX_MEAN && diff.differing <= MAX_DIFFERING,
        `${what}: mean difference ${diff.mean.toFixed(2)}, ${(100 * diff.differing).toFixed(2)} % of pixels off (${keep})`);
    });
  }
});
