// What can go wrong around the game in the page: no IndexedDB (private windows), the storage
// full, an address with parameters the game does not take. Each is said to the player, and the
// game plays where it can.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { DESKTOP, Finger, openPage, query, start, waitForScene } from "./harness.mjs";

async function chooseLanguage(page, choice) {
  const finger = await Finger.on(page);
  await finger.tap("language_button");
  await page.waitForTimeout(2100);
  await finger.tap(`choice_button[${choice}]`);
  await page.waitForTimeout(1500);
}

const notesOf = (page) => page.evaluate(() => window.quillane.notes);

// [name, the address's parameters, what the message says]
const BAD_ADDRESSES = [
  { name: "an option pasted after the seed", search: "?seed=1%20--trace%20/data/quillane.store", says: /\?seed=1 --trace \/data\/quillane\.store is not a whole number/ },
  { name: "a seed that is not a number", search: "?seed=abc", says: /\?seed=abc is not a whole number/ },
  { name: "a seed beyond 32 bits", search: "?seed=4294967296", says: /\?seed=4294967296 is not a whole number/ },
  { name: "a banner factor above 1", search: "?banner=2", says: /\?banner=2 is not a number above 0 and at most 1/ },
  { name: "a banner factor of 0", search: "?banner=0", says: /\?banner=0 is not a number above 0/ },
  { name: "a language that is not a code", search: "?lang=english", says: /\?lang=english is not a two-letter language code/ },
  { name: "a parameter given twice", search: "?lang=en&lang=de", says: /\?lang is given twice/ },
];

describe("faults around the page", () => {
  let env;
  before(async () => (env = await start()));
  after(async () => env && (await env.close()));

  test("without IndexedDB the game plays without saving and says so once", async () => {
    const { page, context, errors } = await openPage(env, "?lang=en", DESKTOP, null, false,
      (p) => p.addInitScript(() => Object.defineProperty(window, "indexedDB", { get: () => undefined })));
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(500);
      await chooseLanguage(page, 5);
      assert.equal(await query(page, "store set_language"), 5, "the choice holds for the visit");
      const notes = (await notesOf(page)).filter((n) => n.includes("nothing is saved"));
      assert.equal(notes.length, 1, (await notesOf(page)).join("\n"));
      assert.equal(await page.evaluate(() => window.quillane.saving), false);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("with the storage full the game says so and plays on, and saves once there is room", async () => {
    // A full quota as browsers meet it: the write is taken, and its transaction aborts at commit
    // with a QuotaExceededError (and no error event).
    const fullQuota = (p) => p.addInitScript(() => {
      window.storageFull = false;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        const t = this.transaction;
        if (window.storageFull && !t.quotaHit) {
          t.quotaHit = true;
          Object.defineProperty(t, "error", { get: () => new DOMException("The quota has been exceeded.", "QuotaExceededError") });
          setTimeout(() => t.abort(), 0);
        }
        return request;
      };
    });
    const { page, context, errors } = await openPage(env, "?lang=en", DESKTOP, null, false, fullQuota);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      await page.waitForTimeout(500);
      await page.evaluate(() => (window.storageFull = true));
      const persisted = await page.evaluate(() => window.quillane.persisted);
      await chooseLanguage(page, 5);
      await page.waitForFunction(() => window.quillane.notes.some((n) => n.includes("full")), null, { timeout: 10000 });
      assert.equal(await page.evaluate(() => window.quillane.persisted), persisted, "nothing was kept");
      // The game goes on.
      await (await Finger.on(page)).tap("play_button");
      await waitForScene(page, "level_screen", 5000);
      // Room again: the next write is kept (the failed sync did not stay in flight).
      await page.evaluate(() => (window.storageFull = false));
      await page.keyboard.press("Escape");
      await waitForScene(page, "HelloWorld", 5000);
      await page.waitForTimeout(1500);
      await chooseLanguage(page, 3);
      await page.waitForFunction((n) => window.quillane.persisted > n, persisted, { timeout: 10000 });
      assert.equal((await notesOf(page)).filter((n) => n.includes("full")).length, 1, "said once");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  for (const { name, search, says } of BAD_ADDRESSES) {
    test(`a bad address is a message that stays, and starts nothing: ${name}`, async () => {
      const { page, context } = await openPage(env, search, DESKTOP);
      try {
        await page.waitForSelector("#problem:not([hidden])");
        assert.match(await page.locator("#problem").textContent(), says);
        assert.equal(await page.evaluate(() => typeof window.Module.ccall), "undefined", "the game did not load");
        if (name === BAD_ADDRESSES[0].name) {
          await page.waitForTimeout(4500);
          assert.equal(await page.locator("#problem").isVisible(), true, "still there");
        }
      } finally {
        await context.close();
      }
    });
  }

  test("parameters the game does not know are left alone", async () => {
    const { page, context, errors } = await openPage(env, "?utm_source=share&lang=en&fbclid=x1", DESKTOP);
    try {
      await waitForScene(page, "HelloWorld", 60000);
      assert.equal(await page.locator("#problem").isHidden(), true);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
