// SPDX-License-Identifier: GPL-3.0-or-later
// The English of a Qt Linguist file: every finished entry, keyed by its
// context and its Italian source ("context\u0004source"), as the page looks
// its texts up. Unfinished and vanished entries are left out: the page then
// shows the Italian, as Qt does.

const ENTITA = { lt: "<", gt: ">", amp: "&", apos: "'", quot: '"' };
const entita = (testo) =>
  testo.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|lt|gt|amp|apos|quot);/g, (_, e) =>
    e in ENTITA ? ENTITA[e] : String.fromCodePoint(e[1] === "x" ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10)),
  );

/** Every entry of the file, finished or not: [{contesto, sorgente, traduzione, finita}]. */
export function voci(ts) {
  const elenco = [];
  for (const contesto of ts.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const nome = entita(/<name>([\s\S]*?)<\/name>/.exec(contesto[1])[1]);
    for (const messaggio of contesto[1].matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
      const sorgente = /<source>([\s\S]*?)<\/source>/.exec(messaggio[1]);
      const traduzione = /<translation( type="[^"]*")?>([\s\S]*?)<\/translation>/.exec(messaggio[1]);
      if (!sorgente) continue;
      elenco.push({
        contesto: nome,
        sorgente: entita(sorgente[1]),
        traduzione: traduzione ? entita(traduzione[2]) : "",
        finita: !!traduzione && !traduzione[1] && traduzione[2] !== "",
      });
    }
  }
  return elenco;
}

export function traduzioni(ts) {
  const tabella = {};
  for (const voce of voci(ts)) {
    if (voce.finita) tabella[voce.contesto + "\u0004" + voce.sorgente] = voce.traduzione;
  }
  return tabella;
}
