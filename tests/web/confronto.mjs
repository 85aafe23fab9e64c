// SPDX-License-Identifier: GPL-3.0-or-later
// Both builds give identical texts: every question the desktop's build
// answered (web_confronto_desktop: a table of figures, the seeded random
// trades, seeded keystroke sessions, the ETF split, the price steps, the
// shorter forms, the chart's curve) is asked of the WebAssembly build under
// Node.js, and every text and every bit is compared.
//   node confronto.mjs <web_confronto_desktop> <quotalix_modulo.js>
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import { createRequire } from "node:module";

const [desktop, modulo] = process.argv.slice(2);
if (!existsSync(modulo)) {
  console.log(`no WebAssembly build at ${modulo} (scripts/web builds it): skipped`);
  process.exit(77);
}
const uscita = spawnSync(desktop, ["casi"], { encoding: "utf8", maxBuffer: 1 << 30 });
if (uscita.status !== 0) {
  console.error(uscita.stderr);
  process.exit(1);
}
// The WebAssembly handed over as the page hands it, from beside the script.
const m = await createRequire(import.meta.url)(resolve(modulo))({ wasmBinary: readFileSync(resolve(modulo).replace(/\.js$/, ".wasm")) });

const vista = new DataView(new ArrayBuffer(8));
const numero = (bit) => {
  vista.setBigUint64(0, BigInt(bit));
  return vista.getFloat64(0);
};
const bit = (x) => {
  vista.setFloat64(0, x);
  return "0x" + vista.getBigUint64(0).toString(16).padStart(16, "0");
};

const calcolatrici = new Map();
function Calcolatrice(tariffa, formato, sessione = "") {
  const chiave = JSON.stringify([tariffa, formato, sessione]);
  if (!calcolatrici.has(chiave)) {
    if (calcolatrici.size > 64 && sessione === "") {
      for (const [k, c] of calcolatrici) {
        if (!JSON.parse(k)[2]) {
          c.delete();
          calcolatrici.delete(k);
        }
      }
    }
    const t = tariffa ? tariffa.map(numero) : [0, 0, 0, 0];
    calcolatrici.set(chiave, new m.Calcolatrice(t[0], t[1], t[2], t[3], formato[0], formato[1]));
  }
  return calcolatrici.get(chiave);
}

const uguali = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const colore = (c) => (c === null ? null : c.perdita ? "perdita" : "guadagno");
let passati = 0;
let falliti = 0;
function Confronta(caso, ottenuto, atteso) {
  if (uguali(ottenuto, atteso)) {
    passati += 1;
    return;
  }
  falliti += 1;
  if (falliti <= 20) console.log(`FAIL ${caso.tipo}: ${JSON.stringify(caso)}\n  WebAssembly: ${JSON.stringify(ottenuto)}\n  desktop:     ${JSON.stringify(atteso)}`);
}

for (const riga of uscita.stdout.split("\n")) {
  if (riga === "") continue;
  const caso = JSON.parse(riga);
  switch (caso.tipo) {
    case "numero":
      Confronta(caso, Calcolatrice(null, caso.formato).Testo(numero(caso.x)), caso.atteso);
      break;
    case "lettura": {
      const valore = Calcolatrice(null, caso.formato).Valore(caso.testo);
      Confronta(caso, valore === null ? null : bit(valore), caso.atteso);
      break;
    }
    case "calcolo": {
      const [q, p, o, qv, pv] = caso.ingressi;
      const esito = Calcolatrice(caso.tariffa, caso.formato, caso.sessione).Calcola(q, p, o, qv, pv, caso.lordo, false);
      Confronta(caso, [esito.testi, colore(esito.coloreLordo), colore(esito.coloreNetto)], [caso.testi, caso.coloreLordo, caso.coloreNetto]);
      break;
    }
    case "passo":
      Confronta(caso, Calcolatrice(caso.tariffa, caso.formato).PrezzoAlPasso(caso.prezzo, caso.verso), caso.atteso);
      break;
    case "etf": {
      const [q, p, o, qv, pv] = caso.ingressi;
      const c = Calcolatrice(caso.tariffa, caso.formato);
      c.Calcola(q, p, o, qv, pv, caso.lordo, false);
      const e = c.TassazioneETF(...caso.nav);
      Confronta(caso, e === null ? null : [e.capitali, e.diversi], caso.atteso);
      break;
    }
    case "forme": {
      const f = Calcolatrice(null, caso.formato).Forme(caso.testo);
      Confronta(caso, [f.figura, Array.from(f.troncate), Array.from(f.esponenziali)], [caso.figura, caso.troncate, caso.esponenziali]);
      break;
    }
    case "curva": {
      const [q, p, o, qv, pv] = caso.ingressi;
      const calcolatrice = Calcolatrice(caso.tariffa, caso.formato);
      calcolatrice.Calcola(q, p, o, qv, pv, caso.lordo, false);
      const c = m.CurvaOperazione(calcolatrice);
      const punti = c.valida ? Array.from(c.punti, bit) : [];
      const segni = c.valida ? Array.from(c.segni, (s) => [bit(s.prezzo), bit(s.lordo), bit(s.netto)]) : [];
      Confronta(caso, [punti, segni], [caso.punti, caso.segni]);
      break;
    }
    case "quotazione": {
      // The page's lookup: the feed and the code first, then the answer.
      const ricerca = new m.RicercaPagina(caso.chiavi, "", caso.testo, ",", ".");
      let esito = ricerca.Inizio(1);
      if (esito.indirizzo !== undefined) esito = ricerca.Risposta(caso.stato, caso.corpo, caso.adesso, { giorno: "dd/MM/yy", ora: "HH:mm", am: "AM", pm: "PM" }, caso.acquisto, 1);
      ricerca.delete();
      Confronta(caso, esito, caso.atteso);
      break;
    }
    default:
      throw new Error("unknown case " + caso.tipo);
  }
}
console.log(`web_Confronto: ${passati} passed, ${falliti} failed`);
process.exit(falliti === 0 && passati > 0 ? 0 : 1);
