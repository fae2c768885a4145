// The store in the browser's storage: the language chosen survives a reload, and a store that
// IndexedDB holds corrupt reads as empty with a message, as on the desktop.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { DESKTOP, Finger, openPage, query, start, waitForScene } from "./harness.mjs";

const STORE = "/data/quillane.store";

// The stored copy of the store file, as the page's IndexedDB file system keeps it.
function storedStore(page, replacement = null) {
  return page.evaluate(
    ([path, bytes]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/data");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const files = db.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
          const get = files.get(path);
          get.onsuccess = () => {
            const entry = get.result;
            if (!entry || !bytes) return resolve(entry ? Array.from(entry.contents) : null);
            entry.contents = new Uint8Array(bytes);
            entry.timestamp = new Date();
            const put = files.put(entry, path);
            put.onsuccess = () => resolve(bytes);
            put.onerror = () => reject(put.error);
          };
        };
      }),
    [STORE, replacement],
  );
}

async function chooseLanguage(page, choice) {
  const finger = await Finger.on(page);
  await finger.tap("language_button");
  await page.waitForTimeout(2100);
  const persisted = await page.evaluate(() => window.quillane.persisted);
  await finger.tap(`choice_button[${choice}]`);
  await page.waitForFunction((n) => window.quillane.persisted > n, persisted);
}

describe("storage in the browser", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  test("a reload keeps the language chosen", async () => {
    const { page, context, errors } = await openPage(env, "?lang=en", DESKTOP);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(500);
      assert.equal(await query(page, "store set_language"), 0);
      await chooseLanguage(page, 5);
      assert.equal(await query(page, "store set_language"), 5);
      assert.ok(await storedStore(page), "the store reached IndexedDB");

      await page.reload();
      await waitForScene(page, "HelloWorld", 60000);
      assert.equal(await query(page, "store set_language"), 5);
      assert.equal((await query(page, "node title")).texture, "Language_title_5.png");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("a corrupt stored store reads as empty, with a note", async () => {
    const { page, context } = await openPage(env, "?lang=en", DESKTOP);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(500);
      await chooseLanguage(page, 5);
      const good = await storedStore(page);
      // The same length, every byte flipped: no longer a store.
      await storedStore(page, good.map((b) => b ^ 0xa5));

      await page.reload();
      await page.waitForFunction(() => window.quillane.notes.some((n) => n.includes("corrupt")));
      const note = await page.evaluate(() => window.quillane.notes.find((n) => n.includes("corrupt")));
      assert.match(note, /quillane\.store.*corrupt; starting empty/);
      await waitForScene(page, "HelloWorld", 60000);
      assert.equal(await query(page, "store set_language"), 0, "the choice went with the store");
      // The next flush writes the store whole again.
      await page.waitForFunction(() => window.quillane.persisted > 0);
      assert.notDeepEqual(await storedStore(page), good.map((b) => b ^ 0xa5));
    } finally {
      await context.close();
    }
  });
});
