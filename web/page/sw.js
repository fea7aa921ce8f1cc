// Keeps every file of the game in the browser, so it starts and plays without a network once it
// has been loaded. The build fills in the version and the file lists.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
// The teacher page's files: kept once the teacher page has fetched them, not before, so the
// game's first visit does not download them.
const LATER = new Set(@LATER@.map((f) => new URL(f, self.location).href));
const CACHE = 'zubrix-' + VERSION;

// The page has just fetched these (the program's files under the version), so they mostly
// come from the browser's own cache.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys
      .filter((k) => k.startsWith('zubrix-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page asks a newer version to take over while no game is running.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache
    .match(request, { ignoreSearch: true })
    .then((hit) => hit || fetch(request).then((response) => {
      if (response.ok && LATER.has(request.url)) cache.put(request, response.clone());
      return response;
    }))));
});
