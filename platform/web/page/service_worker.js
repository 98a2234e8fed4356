// The service worker: the page's files of one build in a cache named after it, so the game loads and plays offline.
"use strict";

const BUILD = "@BUILD@";
const CACHE = `kestrano-${BUILD}`;
const FILES = ["@FILES@"];

// The whole build is cached at once, or the worker is not installed: a page never mixes two builds.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" })))));
});

// A new build's worker takes over only once no page of the old build is open (no skipWaiting), and then
// removes the old build's cache.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("kestrano-") && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's files come from its cache; anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
