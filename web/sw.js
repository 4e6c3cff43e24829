// Keeps the game's files so that it starts without a network once it has loaded. The cache's
// name carries the build's fingerprint: a new build fills a new cache and drops the old one.
'use strict';
const CACHE = 'velmora-@BUILD@';
const FILES = ['./', 'index.html', 'velmora.js', 'velmora.wasm', 'velmora.data',
               'velmora-later.js', 'velmora-later.data', 'velmora-audio.js', 'velmora-audio.data',
               'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's files never change within a build: the cache first, the network for the rest.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
