// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the page together into one file that opens from the disk: the
// markup with its styles, the texts of both languages from the desktop's
// translation, the example settings, the page's scripts and the
// WebAssembly module (already inside its script). Beside it, the two files
// that make it an app when it is served over HTTPS: its manifest and its
// service worker. Node.js's own library only: the build needs no package.
//   node componi.mjs --modulo M.js --wasm M.wasm --pagina DIR --traduzioni X.ts
//        --impostazioni Quotalix.ini --versione V --uscita DIR
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { createHash } from "node:crypto";
import { traduzioni } from "./traduzioni.mjs";

const argomenti = {};
for (let i = 2; i < process.argv.length; i += 2) {
  argomenti[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
}
const leggi = (percorso) => readFileSync(percorso, "utf8");

// Inside a <script>, no text may close it.
const nelloScript = (testo) => testo.replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
const json = (valore) => JSON.stringify(valore).replace(/</g, "\\u003c");

const pagina = argomenti.pagina;
const icona = leggi(join(pagina, "icona.svg"));
const iconaDati = "data:image/svg+xml," + encodeURIComponent(icona);
const dati = {
  versione: argomenti.versione,
  inglese: traduzioni(leggi(argomenti.traduzioni)),
  impostazioniEsempio: leggi(argomenti.impostazioni),
};
const script = ["quotalix.js", "grafico.js", "impostazioni.js", "quotazioni.js"]
  .map((nome) => leggi(join(pagina, nome)))
  .join("\n");
let html = leggi(join(pagina, "quotalix.html"));
const sostituzioni = {
  "<!--STILE-->": () => "<style>\n" + leggi(join(pagina, "quotalix.css")) + "</style>",
  "<!--DATI-->": () => '<script type="application/json" id="dati">' + json(dati) + "</script>",
  // Base64 holds no "<": the text of a script of no known type, never run.
  "<!--WASM-->": () => '<script type="application/octet-stream" id="wasm">' + readFileSync(argomenti.wasm).toString("base64") + "</script>",
  "<!--MODULO-->": () => "<script>\n" + nelloScript(leggi(argomenti.modulo)) + "\n</script>",
  "<!--SCRIPT-->": () => "<script>\n" + nelloScript(script) + "\n</script>",
  "%%ICONA%%": () => iconaDati,
  "%%VERSIONE%%": () => argomenti.versione,
};
for (const [segnaposto, testo] of Object.entries(sostituzioni)) {
  if (!html.includes(segnaposto)) throw new Error("no " + segnaposto + " in the page");
  html = html.split(segnaposto).join(testo());
}
writeFileSync(join(argomenti.uscita, "quotalix.html"), html);

// The worker keeps this very page: its name changes with the page's bytes.
const impronta = createHash("sha256").update(html).digest("hex").slice(0, 16);
writeFileSync(
  join(argomenti.uscita, "quotalix-sw.js"),
  leggi(join(pagina, "sw.js")).split("%%IMPRONTA%%").join(impronta),
);
writeFileSync(
  join(argomenti.uscita, "quotalix.webmanifest"),
  JSON.stringify(
    {
      name: "Quotalix",
      short_name: "Quotalix",
      description: "Calcolatrice di un'operazione di compravendita di titoli",
      lang: "it",
      start_url: "quotalix.html",
      scope: "./",
      display: "standalone",
      background_color: "#ece9d8",
      theme_color: "#0a246a",
      icons: [{ src: iconaDati, sizes: "any", type: "image/svg+xml", purpose: "any" }],
    },
    null,
    2,
  ) + "\n",
);
console.log(join(argomenti.uscita, "quotalix.html"));
