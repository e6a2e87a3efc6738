// Keeps every file of the game so that a later visit plays without a network. The cache is
// named after the site's version, so a new build replaces it whole.
'use strict';
var CACHE = 'yulefind-__VERSION__';

self.addEventListener('install', function (event) {
  event.waitUntil(fetch('files.json', {cache: 'no-cache'}).then(function (r) {
    return r.json();
  }).then(function (files) {
    var all = files.site.concat(files.boot.concat(files.rest).map(function (n) {
      return 'assets/' + n;
    }));
    // Each file is asked of the server again: a copy the browser's HTTP cache still holds
    // from the previous build must not end up in this build's cache.
    return caches.open(CACHE).then(function (cache) {
      return cache.addAll(all.map(function (name) { return new Request(name, {cache: 'no-cache'}); }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('yulefind-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page with any query (?replay=) is the same page.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
