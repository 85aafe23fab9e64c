// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's size and speed, in Debian's Chromium (headless,
// driven by puppeteer-core from tests/web): the file's size; from the start
// of the navigation to the first figures (module ready, then one trade
// computed and written), over fresh openings; a keystroke to its updated
// fields (from the key's event to the end of the page's handlers, which
// write every field), over typed trades. A benchmark, not a test: it prints
// figures and judges nothing.
//   node bench/pagina/bench_pagina.mjs <build/web>
import { accessSync, constants, mkdtempSync, rmSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const qui = dirname(fileURLToPath(import.meta.url));
const richiedi = createRequire(join(qui, "../../tests/web/package.json"));
const puppeteer = (await import(pathToFileURL(richiedi.resolve("puppeteer-core")).href)).default;
const cartella = resolve(process.argv[2] || "build/web");
const file = join(cartella, "quotalix.html");
const temporanea = mkdtempSync(join(tmpdir(), "quotalix-bench-"));
const argomenti = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync", `--user-data-dir=${join(temporanea, "p")}`];
if (process.getuid?.() === 0) argomenti.push("--no-sandbox");
const chromium = (process.env.PATH || "").split(delimiter).map((d) => join(d, "chromium")).find((p) => {
  try {
    accessSync(p, constants.X_OK);
    return true;
  } catch {
    return false;
  }
});
const browser = await puppeteer.launch({ executablePath: chromium, args: argomenti, headless: true, env: { ...process.env, HOME: temporanea, XDG_CONFIG_HOME: join(temporanea, "config"), XDG_CACHE_HOME: join(temporanea, "cache") } });
const INI = "[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\nmassimo=19\n[TASSAZIONE]\naliquota=26\n";

const quantile = (valori, q) => {
  const ordinati = [...valori].sort((a, b) => a - b);
  return ordinati[Math.min(ordinati.length - 1, Math.floor(q * ordinati.length))];
};
const riga = (nome, valori, unita = "ms") => console.log(`${nome.padEnd(44)} median ${quantile(valori, 0.5).toFixed(2)} ${unita}, p90 ${quantile(valori, 0.9).toFixed(2)}, max ${Math.max(...valori).toFixed(2)} (${valori.length} runs)`);

async function Pagina() {
  const contesto = await browser.createBrowserContext();
  const pagina = await contesto.newPage();
  await pagina.evaluateOnNewDocument((ini) => {
    localStorage.setItem("quotalix.impostazioni", ini);
    localStorage.setItem("quotalix.formato", "virgola");
    // The first figures: as soon as the page is ready, one trade typed in
    // at once, and the time its fields are written.
    const osserva = new MutationObserver(() => {
      if (document.body && document.body.dataset.pronta === "1") {
        osserva.disconnect();
        const pronta = performance.now();
        for (const [id, testo] of [["txtQuantitaAcquisto", "1000"], ["txtPrezzoAcquisto", "5,2"], ["txtImportoObiettivo", "150"], ["txtPrezzoVendita", "5,435"]]) {
          const campo = document.getElementById(id);
          campo.value = testo;
          campo.dispatchEvent(new Event("input", { bubbles: true }));
        }
        window.__tempi = { pronta, cifre: performance.now(), risultato: document.getElementById("txtRisultatoAssolutoPerc").value };
      }
    });
    osserva.observe(document, { attributes: true, subtree: true, attributeFilter: ["data-pronta"] });
  }, INI);
  return { pagina, contesto };
}

console.log(`File ${file}: ${statSync(file).size} bytes (${(statSync(file).size / 1024).toFixed(0)} KiB)`);
const pronte = [];
const cifre = [];
for (let giro = 0; giro < 25; giro++) {
  const { pagina, contesto } = await Pagina();
  await pagina.goto(pathToFileURL(file).href);
  await pagina.waitForFunction(() => window.__tempi);
  const tempi = await pagina.evaluate(() => window.__tempi);
  if (tempi.risultato !== "4,52%") throw new Error("the first figures are not the trade's: " + tempi.risultato);
  // The first opening warms the browser's own caches: not counted.
  if (giro > 0) {
    pronte.push(tempi.pronta);
    cifre.push(tempi.cifre);
  }
  await contesto.close();
}
riga("opening to the page ready (module compiled)", pronte);
riga("opening to the first figures written", cifre);

const { pagina, contesto } = await Pagina();
await pagina.goto(pathToFileURL(file).href);
await pagina.waitForFunction(() => window.__tempi);
await pagina.evaluate(() => {
  window.__tasti = [];
  let inizio = 0;
  window.addEventListener("keydown", () => (inizio = performance.now()), true);
  // After the field's own handlers, which recalculate and write.
  document.addEventListener("input", () => window.__tasti.push(performance.now() - inizio));
});
for (let giro = 0; giro < 20; giro++) {
  for (const [id, testo] of [["txtQuantitaAcquisto", "1000"], ["txtPrezzoAcquisto", "5.2"], ["txtImportoObiettivo", "150"], ["txtPrezzoVendita", "5.435"]]) {
    await pagina.click("#" + id, { count: 3 });
    await pagina.keyboard.press("Backspace");
    await pagina.keyboard.type(testo);
  }
}
const tasti = await pagina.evaluate(() => window.__tasti);
riga("keystroke to its updated fields", tasti);
await contesto.close();
await browser.close();
rmSync(temporanea, { recursive: true, force: true });
