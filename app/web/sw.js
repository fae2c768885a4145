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
// when it is the one page open, so that no other page of the old build is left mixing.
self.addEventListener("message", (event) => {
  if (event.data !== "take over") return;
  event.waitUntil(self.clients.matchAll({ type: "window" }).then((open) => {
    if (open.length <= 1) return self.skipWaiting();
  }));
});
