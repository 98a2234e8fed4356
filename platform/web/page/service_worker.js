// The service worker: the page's files of one build in a cache named after it, so the game loads and plays offline.
"use strict";

const BUILD = "@BUILD@";
const CACHE = `kestrano-${BUILD}`;
const FILES = ["@FILES@"];  // [name, the SHA-256 of its bytes in hex] of every file of the build

async function isOfThisBuild(response, digest) {
  if (!response || !response.ok) return false;
  const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.arrayBuffer()));
  return Array.from(hash, (byte) => byte.toString(16).padStart(2, "0")).join("") === digest;
}

// The bytes of one build's file, each moved over the network once: what the page fetched a moment ago is
// in the browser's HTTP cache; only a file missing there, or held there from another build, is fetched again.
async function fetchOnce(name, digest) {
  for (const cache of ["force-cache", "reload"]) {
    const response = await fetch(new Request(name, { cache }));
    if (await isOfThisBuild(response.clone(), digest)) return response;
  }
  throw new Error(`${name} is not the file of build ${BUILD}`);
}

// Files of the same bytes (the root and index.html) are fetched once and kept under each name.
async function fillCache(cache) {
  const names = new Map();
  for (const [name, digest] of FILES) names.set(digest, [...(names.get(digest) || []), name]);
  await Promise.all([...names].map(async ([digest, [first, ...others]]) => {
    const response = await fetchOnce(first, digest);
    await Promise.all(others.map((name) => cache.put(name, response.clone())));
    await cache.put(first, response);
  }));
}

// The whole build is cached at once, or the worker is not installed: a page never mixes two builds.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then(fillCache));
});

// A new build's worker takes over only once no page of the old build is open (no skipWaiting), and then
// removes the old build's cache.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("kestrano-") && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's files come from its cache; anything else from the network. A navigation to the page, under
// whatever name it is served (the folder itself, or any .html file directly in it: index.html, kestrano.html),
// with whatever query a link or a host adds, is answered with the page the cache keeps for the folder.
const SCOPE = new URL("./", self.location).href;

function isPageNavigation(request, url) {
  if (request.mode !== "navigate" || !url.href.startsWith(SCOPE)) return false;
  const name = url.pathname.slice(new URL(SCOPE).pathname.length);
  return name === "" || (/^[^/]+\.html$/.test(name));
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const asked = isPageNavigation(event.request, url) ? SCOPE : event.request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(asked, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
