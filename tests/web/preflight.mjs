// Whether the browser tests can start at all: this node runs the test packages, and the
// browsers are there. Prints the first reason they cannot and exits 1.
import { browsers } from "./harness.mjs";
import "puppeteer-core";

const [major] = process.versions.node.split(".").map(Number);
const { engines } = JSON.parse(await (await import("node:fs/promises")).readFile(new URL("package.json", import.meta.url), "utf8"));
const wanted = Number(/(\d+)/.exec(engines.node)[1]);
if (major < wanted) {
  console.error(`node ${process.versions.node} is older than the ${wanted} the test packages need`);
  process.exit(1);
}
for (const b of browsers()) {
  if (!b.path) {
    console.error(`no ${b.name} on PATH (set ${b.variable})`);
    process.exit(1);
  }
}
