// The page's service worker: after the first visit the game starts with no network. scripts/web
// writes the build's version (a hash of every file) into the cache's name, so a new build is a new
// worker: it fetches the new files into a cache of its own, takes over, and drops the old ones.
'use strict';
const VERSION = '@SPIRE_VERSION@';
const CACHE = 'spire-' + VERSION;
const FILES = ['./', 'index.html', 'spire.js', 'spire.wasm', 'spire.data', 'favicon.svg',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  // Fetched fresh (no HTTP cache), whole or not at all: a half-cached game would not start offline.
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('spire-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options (?scene=...) do not change the file: match without them.
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(request, { ignoreSearch: true }))
    .then(hit => hit || fetch(request)));
});
