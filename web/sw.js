// Offline play: every file of the game is kept after the first visit.
// The network comes first, so a new build is picked up as soon as it is
// online; the kept copy answers when there is no network.
'use strict';
const CACHE = 'frosting';
const FILES = ['./', 'index.html', 'frosting.js', 'frosting.wasm', 'frosting.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'turn-phone.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(req)
      .then((res) => {
        if (res.ok) {
          const copy = res.clone();
          caches.open(CACHE).then((c) => c.put(req, copy));
        }
        return res;
      })
      .catch(() => caches.match(req, { ignoreSearch: true })));
});
