// The service worker of the browser build: keeps every file of one version of the game, so
// that after one visit the game starts with no network.
//
// One cache per version ("evcilik-" + VERSION). Installing fetches every file of the
// version, revalidated with the server, and checks each against its SHA-256, so a server
// updated half-way gives no cache at all rather than a mix of two versions; the old version
// keeps serving whole until this one takes over, and its cache is deleted then. A new version
// takes over in the standard way: once no page of the old one is open.
//
// VERSION and FILES are written in by stamp.py when the build is made.
const VERSION = "__EVC_VERSION__";
const FILES = __EVC_FILES__;
const PREFIX = "evcilik-";
const CACHE = PREFIX + VERSION;
const SCOPE = new URL(self.registration.scope);

async function sha256Hex(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function fetchChecked(path, sha) {
  const url = new URL(path, SCOPE);
  // Revalidated with the server (a 304 costs nothing after the page's own first load); a
  // stale file from the HTTP cache would fail its hash below.
  const response = await fetch(url, { cache: "no-cache", credentials: "same-origin" });
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  const body = await response.clone().arrayBuffer();
  const got = await sha256Hex(body);
  if (got !== sha) throw new Error(`${path}: not the file of version ${VERSION}`);
  return [url, response];
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // Everything is fetched and checked before anything is stored: a cache either holds
    // the whole version or does not exist.
    const entries = await Promise.all(Object.entries(FILES).map(([p, sha]) => fetchChecked(p, sha)));
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(entries.map(([url, response]) => cache.put(url, response)));
    } catch (e) {
      await caches.delete(CACHE); // storage full: no half version left behind
      throw e;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
  })());
});

function cacheKey(url) {
  // The page is asked for as "./" or "./index.html", with or without a query.
  const key = new URL(url.pathname, url.origin);
  if (key.pathname === SCOPE.pathname) key.pathname += "index.html";
  return key;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(cacheKey(url));
    return hit || fetch(request);
  })());
});
