// Scripts of tests/scripts played inside the browser build, at least one of each screen group:
// each passes there, and its trace is the native headless run's, line for line.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { parseTrace, path, readFileSync, readPageFile, root, runNative, runScriptInPage, start } from "./harness.mjs";

const SCRIPTS = [
  { name: "front_language_popup", group: "front" },
  { name: "lang", group: "front" },
  { name: "second_run", group: "front", dataFrom: true },
  { name: "hairspa_cream", group: "care" },
  { name: "facespa_rinse", group: "care" },
  { name: "dressup_items", group: "choice" },
  { name: "handmehendi_items", group: "choice" },
  { name: "photo_capture", group: "photo" },
  { name: "failing_expectation", group: "player" },
];

function headerArgs(text) {
  const args = [];
  for (const line of text.split("\n")) {
    if (!line.trim()) continue;
    if (!line.trim().startsWith("#")) break;
    const m = line.match(/^\s*#\s*args:\s*(.*)$/);
    if (m) args.push(...m[1].trim().split(/\s+/));
  }
  return args;
}

// The data folder's path shows in some lines; the rest must match.
const normalise = (lines, dataDir) => lines.map((l) => JSON.stringify(l).split(dataDir).join("<data>"));

describe("scripts in the browser", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  for (const { name, group, dataFrom } of SCRIPTS) {
    test(`${group}: ${name}`, async () => {
      const { page, context, result, errors } = await runScriptInPage(env, name);
      try {
        assert.ok(result.passed, `${name} in the browser:\n${result.output}`);
        assert.deepEqual(errors, []);
        if (dataFrom) return;  // the native run would need the first script too
        const text = readFileSync(path.join(root, "tests/scripts", name + ".qs"), "utf8");
        const native = runNative(text, { args: headerArgs(text) });
        const web = parseTrace((await readPageFile(page, `/runs/${name}/trace.jsonl`)).toString("utf8"));
        assert.ok(web.length > 10, "the browser run wrote a trace");
        assert.deepEqual(normalise(web, `/runs/${name}/data`), normalise(native.trace, path.join(native.dir, "data")));
      } finally {
        await context.close();
      }
    });
  }
});
