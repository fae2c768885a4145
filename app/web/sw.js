// The game offline: every file of one build kept under that build's version (the build writes
// the version and the list in). A new build's worker fills its own cache beside the old one and
// takes over once no page of the old build is open (or the one page open asks it to, before it
// starts), then drops the old cache: a page is always served by one build, never a mix.
"use strict";
const VERSION = "@VERSION@";
const FILES = ["@FILES@"];
const PREFIX = "quillane-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  // Revalidated, not fetched again, when the page has just loaded them.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // One copy of each file, whatever encoding it came in.
    const kept = request.mode === "navigate"
      ? await cache.match("./", { ignoreVary: true })
      : await cache.match(request, { ignoreSearch: true, ignoreVary: true });
    return kept || fetch(request);
  })());
});

// A page that finds this build waiting asks it to take over before it starts the game; only
// when that page is the one open (a page just closed may take a moment to leave the list), so
// that no other page of the old build is left mixing. The page hears which, since taking over
// waits for the old build's requests in flight.
const LEAVING_CHECKS = 4;
const LEAVING_PAUSE_MS = 250;
self.addEventListener("message", (event) => {
  if (event.data !== "take over") return;
  event.waitUntil((async () => {
    let alone = false;
    for (let i = 0; i < LEAVING_CHECKS && !alone; ++i) {
      if (i) await new Promise((done) => setTimeout(done, LEAVING_PAUSE_MS));
      const open = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
      alone = open.length <= 1;
    }
    if (event.source) event.source.postMessage(alone ? "taking over" : "staying");
    if (alone) await self.skipWaiting();
  })());
});
