// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page and its manifest, so that the installed app opens with no
// network. A new page comes with a new name and replaces the old copy.
const CACHE = "quotalix-%%IMPRONTA%%";
const FILE = ["quotalix.html", "quotalix.webmanifest"];

self.addEventListener("install", (evento) => {
  evento.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (evento) => {
  evento.waitUntil(
    caches
      .keys()
      .then((nomi) => Promise.all(nomi.filter((nome) => nome.startsWith("quotalix-") && nome !== CACHE).map((nome) => caches.delete(nome))))
      .then(() => self.clients.claim()),
  );
});

// The page's own files from the copy; the quote services, on other origins,
// are never kept.
self.addEventListener("fetch", (evento) => {
  const indirizzo = new URL(evento.request.url);
  if (evento.request.method !== "GET" || indirizzo.origin !== self.location.origin) return;
  evento.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(evento.request, { ignoreSearch: true }).then((copia) => copia || fetch(evento.request)),
    ),
  );
});
