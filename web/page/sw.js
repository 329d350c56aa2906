// The page's service worker: keeps the whole page (the build writes the list below) so it plays
// offline after one visit. Files whose names carry their content's hash come from the cache and
// never from the network once kept; the page itself is asked of the network first, so a new
// build reaches the player, and comes from the cache when the network fails or is slow.
"use strict";
const VERSION = "%VERSION%";
const PRECACHE = ["%PRECACHE%"];
const CACHE = "vantor-" + VERSION;
const PAGE_WAIT_MS = 3000;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("vantor-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

function fromNetworkFirst(request, key) {
  const network = fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(key, copy));
    }
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS));
  const cached = () => caches.match(key, { cacheName: CACHE });
  return Promise.race([network.catch(() => null), late.then(() => null)])
    .then((response) => response || cached().then((hit) => hit || network));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
  if (request.mode === "navigate" || name === "" || name === "index.html") {
    // Any query of the page (?scene=, ?script=) is the same page.
    event.respondWith(fromNetworkFirst(request, "index.html"));
    return;
  }
  if (HASHED.test(name) || PRECACHE.includes(name))
    event.respondWith(caches.match(name, { cacheName: CACHE, ignoreSearch: true }).then((hit) => hit || fetch(request)));
});
