// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: Debian's Chromium (found on PATH), headless,
// driven by puppeteer-core; the page opened from the disk. Trades typed
// into it with the keyboard, every field compared with what the desktop's
// model gives (web_confronto_desktop pagina), in both number formats; the
// ETF panel, the price-step arrows, the chart's points and cursor, imports
// of good and bad files, both languages, the Tab order, the figures too
// wide for their fields, a phone's width, the high-contrast colours, the
// quotes off by default and then a table of answers from a service on
// 127.0.0.1 that speaks CORS, each shown as the desktop's own quote code
// shows it (web_confronto_desktop quotazioni), in both languages; the
// install as an app over HTTP on 127.0.0.1 that works offline, and axe-core
// with no violation. The page must ask nothing of the network.
//   node prova_pagina.mjs <web_confronto_desktop> <build/web>
import { spawn, spawnSync } from "node:child_process";
import { accessSync, constants, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { voci } from "../../web/strumenti/traduzioni.mjs";

const qui = dirname(fileURLToPath(import.meta.url));
const [desktop, cartellaWeb] = process.argv.slice(2, 4).map((p) => resolve(p));
// The program's version, as CMake has it, which the About box must show.
const versione = process.argv[4];
const fileHtml = join(cartellaWeb, "quotalix.html");
const richiedi = createRequire(import.meta.url);
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  console.log("no puppeteer-core (npm ci in tests/web installs it): skipped");
  process.exit(77);
}
// The first of these programs on PATH.
function Eseguibile(nomi) {
  return nomi
    .flatMap((nome) => (process.env.PATH || "").split(delimiter).map((d) => join(d, nome)))
    .find((p) => {
      try {
        accessSync(p, constants.X_OK);
        return true;
      } catch {
        return false;
      }
    });
}
const chromium = Eseguibile(["chromium", "chromium-browser"]);
if (!existsSync(fileHtml) || !chromium) {
  console.log(`no page at ${fileHtml} (scripts/web) or no chromium on PATH: skipped`);
  process.exit(77);
}

const uscita = spawnSync(desktop, ["pagina"], { encoding: "utf8", maxBuffer: 1 << 28 });
if (uscita.status !== 0) throw new Error("web_confronto_desktop pagina failed: " + uscita.stderr);
const righe = uscita.stdout.split("\n").filter(Boolean).map((r) => JSON.parse(r));
const COLORI = righe.find((r) => r.tipo === "colori");
const CASI = righe.filter((r) => r.tipo === "pagina");
const FILE_IMPOSTAZIONI = righe.filter((r) => r.tipo === "impostazioni");
const FILE_LISTE = righe.filter((r) => r.tipo === "lista");
const TS = voci(readFileSync(join(qui, "../../traduzioni/quotalix_en.ts"), "utf8"));
const inglese = (contesto, sorgente) => {
  const voce = TS.find((v) => v.contesto === contesto && v.sorgente === sorgente);
  return voce && voce.finita ? voce.traduzione : undefined;
};
const AXE = readFileSync(richiedi.resolve("axe-core/axe.min.js"), "utf8");

const CALCOLATI = ["txtCommissioniAcquisto", "txtControvaloreAcquisto", "txtValoreParita", "txtPrezzoObiettivo", "txtCommissioniVendita", "txtControvaloreVendita", "txtRisultatoLordo", "txtRisultatoLordoPerc", "txtRisultatoNetto", "txtRisultatoNettoPerc", "txtTassazione", "txtRisultatoAssolutoPerc"];
const vista = new DataView(new ArrayBuffer(8));
const numero = (bit) => {
  vista.setBigUint64(0, BigInt(bit));
  return vista.getFloat64(0);
};

const temporanea = mkdtempSync(join(tmpdir(), "quotalix-pagina-"));
const argomenti = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic", `--user-data-dir=${join(temporanea, "profilo")}`];
// Chromium will not start as root without it; the users are not root.
if (process.getuid?.() === 0) argomenti.push("--no-sandbox");
let browser = null;
let motore = "chromium";

let passati = 0;
let falliti = 0;
const fallimenti = [];
function Controlla(nome, condizione, dettaglio = "") {
  if (condizione) passati += 1;
  else {
    falliti += 1;
    fallimenti.push(`FAIL [${motore}] ${nome}${dettaglio ? ": " + dettaglio : ""}`);
  }
}
function Uguale(nome, ottenuto, atteso) {
  const uguali = JSON.stringify(ottenuto) === JSON.stringify(atteso);
  const corto = (x) => {
    const testo = JSON.stringify(x);
    return testo.length > 600 ? testo.slice(0, 600) + "…" : testo;
  };
  Controlla(nome, uguali, uguali ? "" : `got ${corto(ottenuto)}, expected ${corto(atteso)}`);
}

// A fresh page in a context of its own (its own storage), with the choices
// the test makes kept as the page keeps them; every request it makes is
// recorded, and downloads are caught with their content.
const richiesteDiRete = [];
async function Apri({ formato = "virgola", lingua = "it", impostazioni = null, larghezza = 1000, benvenuto = false, indirizzo = pathToFileURL(fileHtml).href, predefinito = false } = {}) {
  // An app installs only from a context that is not incognito: the
  // browser's own, used by that test alone.
  const proprio = predefinito ? null : await browser.createBrowserContext();
  const pagina = await (proprio ?? browser.defaultBrowserContext()).newPage();
  const contesto = proprio ?? { close: () => pagina.close() };
  await pagina.setViewport({ width: larghezza, height: 700 });
  pagina.on("request", (r) => {
    if (!/^(file|data|blob):/.test(r.url()) && !r.url().startsWith("http://127.0.0.1")) richiesteDiRete.push(r.url());
  });
  pagina.on("pageerror", (e) => Controlla("no script error", false, String(e.stack || e)));
  if (process.env.QUOTALIX_PROVA_CONSOLE) pagina.on("console", (m) => console.log("console:", m.text()));
  await pagina.evaluateOnNewDocument(
    (formato, lingua, impostazioni, benvenuto) => {
      // Firefox runs this in the first blank document too, which has no storage.
      if (!/^(file|https?):$/.test(location.protocol)) return;
      // Once for the page's storage, so that a reload keeps what the page kept.
      if (!localStorage.getItem("prova.preparata")) {
        localStorage.setItem("prova.preparata", "1");
        localStorage.setItem("quotalix.formato", formato);
        localStorage.setItem("quotalix.lingua", lingua);
        if (impostazioni !== null) localStorage.setItem("quotalix.impostazioni", impostazioni);
        else if (!benvenuto) localStorage.removeItem("quotalix.impostazioni");
      }
      window.__scaricati = [];
      const clic = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (!this.download) return clic.call(this);
        const nome = this.download;
        fetch(this.href).then((r) => r.text()).then((testo) => window.__scaricati.push({ nome, testo }));
      };
    },
    formato,
    lingua,
    impostazioni,
    benvenuto,
  );
  await pagina.goto(indirizzo);
  // The keys go to the window in front, as they would for a user.
  await pagina.bringToFront();
  await pagina.waitForFunction(() => document.body.dataset.pronta === "1");
  if (!benvenuto && impostazioni === null) {
    // The first opening says that the fees are examples: closed here.
    await Chiudi(pagina, "#dlgMessaggioOk");
  }
  return { pagina, contesto };
}

// A button that closes a dialog, then the dialog's close event, which
// gives the focus back, before the next key.
async function Chiudi(pagina, pulsante) {
  await pagina.click(pulsante);
  await Calma(pagina);
}

// The tasks the page has queued (a dialog's close event among them) run.
const Calma = (pagina) => pagina.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
const valore = (pagina, id) => pagina.$eval("#" + id, (e) => e.value);
// Clicked, as a user would: a field the page focused while it loaded takes
// the keys of a driven browser only once focused anew.
async function Svuota(pagina, id) {
  await pagina.click("#" + id);
  await pagina.keyboard.down("Control");
  await pagina.keyboard.press("KeyA");
  await pagina.keyboard.up("Control");
  await pagina.keyboard.press("Backspace");
}
// Typed with "." as the README writes it: the decimal key makes it the
// format's separator.
async function Digita(pagina, id, testo) {
  await Svuota(pagina, id);
  if (testo !== "") await pagina.type("#" + id, testo.replace(",", "."));
}

async function Axe(pagina, nome) {
  if (!(await pagina.evaluate(() => typeof axe !== "undefined"))) await pagina.addScriptTag({ content: AXE });
  const esito = await pagina.evaluate(() => axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] } }));
  Uguale(`axe ${nome}`, esito.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`), []);
}

async function Scambi() {
  // ---- trades typed in, both formats ----
  for (const [formato, decimale] of [["virgola", ","], ["punto", "."]]) {
    const { pagina, contesto } = await Apri({ formato });
    for (const caso of CASI.filter((c) => c.formato[0] === decimale)) {
      const [q, pa, obiettivo, pv, navA, navV] = caso.ingressi;
      await Digita(pagina, "txtQuantitaAcquisto", q);
      await Digita(pagina, "txtPrezzoAcquisto", pa);
      await Digita(pagina, "txtImportoObiettivo", obiettivo);
      await pagina.click(caso.lordo ? "#optLordo" : "#optNetto");
      await Digita(pagina, "txtPrezzoVendita", pv);
      const nome = `${caso.nome} (${formato})`;
      Uguale(`${nome}: typed inputs`, [await valore(pagina, "txtQuantitaAcquisto"), await valore(pagina, "txtPrezzoAcquisto"), await valore(pagina, "txtPrezzoVendita")], [q, pa, pv]);
      Uguale(`${nome}: sale quantity`, await valore(pagina, "txtQuantitaVendita"), q);
      const testi = [];
      for (const id of CALCOLATI) testi.push(await valore(pagina, id));
      Uguale(`${nome}: the twelve fields the model reaches`, testi.map((t, i) => (caso.testi[i] === null ? null : t)), caso.testi);
      const colori = await pagina.evaluate(() => ["txtRisultatoLordo", "txtRisultatoNetto"].map((id) => [getComputedStyle(document.getElementById(id)).backgroundColor, document.getElementById(id).style.color]));
      Uguale(`${nome}: result colours`, colori, [COLORI[caso.coloreLordo], COLORI[caso.coloreNetto]]);
      // The figures too wide for their fields: the shorter form the C++
      // gives, the whole figure kept as the value and the tooltip.
      const ridotte = await pagina.evaluate(() =>
        Array.from(document.querySelectorAll(".cifra.ridotta > input"), (campo) => {
          const forme = Q.calcolatrice.Forme(campo.value);
          const vista = campo.nextElementSibling;
          return { id: campo.id, valore: campo.value, vista: vista.textContent, visibile: getComputedStyle(vista).color === campo.style.color || (campo.style.color === "" && getComputedStyle(vista).color !== "rgba(0, 0, 0, 0)"), titolo: campo.title, forme: [...forme.troncate, ...forme.esponenziali] };
        }),
      );
      for (const r of ridotte) {
        Controlla(`${nome}: ${r.id} shows a shorter form of ${r.valore}`, r.forme.includes(r.vista) && r.titolo === r.valore && r.visibile, `${r.vista}, visible ${r.visibile}`);
        const intero = r.valore.match(/^-?\d+/)[0];
        Controlla(`${nome}: ${r.id} keeps its integer part or takes an exponent`, r.vista.startsWith(intero) || /E[+-]\d+%?$/.test(r.vista), r.vista);
      }
      const rimpicciolite = await pagina.$$eval(".cifra > input", (campi) => campi.filter((c) => c.style.fontSize !== "").length);
      if (caso.nome === "larga") Controlla(`${nome}: figures drawn smaller`, rimpicciolite > 0);
      if (caso.nome === "miliardo") Controlla(`${nome}: figures in a shorter form`, ridotte.length > 0);

      // The price-step arrows: Up three times, Down once.
      await pagina.focus("#txtPrezzoVendita");
      const passi = [];
      for (const tasto of ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowDown"]) {
        await pagina.keyboard.press(tasto);
        passi.push(await valore(pagina, "txtPrezzoVendita"));
      }
      Uguale(`${nome}: price steps`, passi, caso.passi);
      await Digita(pagina, "txtPrezzoVendita", pv);

      // The ETF panel.
      await pagina.keyboard.down("Alt");
      await pagina.keyboard.press("KeyT");
      await pagina.keyboard.up("Alt");
      Uguale(`${nome}: the panel opens on the first NAV`, await pagina.evaluate(() => [document.getElementById("pannelloETF").hidden, document.activeElement.id]), [false, "txtNAVAcquisto"]);
      await Digita(pagina, "txtNAVAcquisto", navA);
      await Digita(pagina, "txtNAVVendita", navV);
      await pagina.click("#btnCalcolaETF");
      Uguale(`${nome}: ETF split`, [await valore(pagina, "txtTassazioneRedditiCapitali"), await valore(pagina, "txtTassazioneRedditiDiversi")], caso.etf);
      Uguale(`${nome}: the split's first figure has the focus`, await pagina.evaluate(() => document.activeElement.id), "txtTassazioneRedditiCapitali");
      await pagina.keyboard.press("Tab");
      Uguale(`${nome}: Tab goes on from it to Chiudi`, await pagina.evaluate(() => document.activeElement.id), "btnChiudiETF");
      await pagina.click("#btnChiudiETF");
      Uguale(`${nome}: the panel closes empty`, await pagina.evaluate(() => [document.getElementById("pannelloETF").hidden, document.getElementById("txtNAVAcquisto").value]), [true, ""]);

      // The chart: the model's points, to the bit, and its cursor.
      await pagina.click("#btnGrafico");
      const curva = await pagina.evaluate(() => {
        const c = Grafico.Curva();
        return { punti: Array.from(c.punti), linee: Array.from(document.querySelectorAll("#vistaGrafico polyline"), (p) => p.getAttribute("points").trim().split(/\s+/).length) };
      });
      Uguale(`${nome}: chart points`, curva.punti, caso.punti.map(numero));
      Uguale(`${nome}: both curves drawn through every point`, curva.linee, [caso.punti.length / 3, caso.punti.length / 3]);
      if (caso.nome === "readme") {
        await Axe(pagina, `chart (${formato})`);
        const prima = await pagina.$eval("#lblCursore", (e) => e.textContent);
        await pagina.keyboard.press("ArrowRight");
        const dopo = await pagina.$eval("#lblCursore", (e) => e.textContent);
        Controlla(`${nome}: the cursor moves on the grid`, prima !== dopo && dopo.includes(pv === "5,435" || pv === "5.435" ? (decimale === "," ? "5,44" : "5.44") : ""), `${prima} → ${dopo}`);
        await pagina.keyboard.press("Enter");
        Uguale(`${nome}: Enter writes the cursor's price`, await valore(pagina, "txtPrezzoVendita"), decimale === "," ? "5,44" : "5.44");
        await pagina.click("#cmdEsportaCSV");
        await pagina.click("#cmdEsportaSVG");
        await pagina.waitForFunction(() => window.__scaricati.length >= 2);
        const [csv, svg] = await pagina.evaluate(() => window.__scaricati);
        const righeCsv = csv.testo.trim().split("\n");
        Uguale(`${nome}: CSV has the curve's points`, [csv.nome, righeCsv.length - 1], ["grafico.csv", (await pagina.evaluate(() => Grafico.Curva().punti.length)) / 3]);
        Controlla(`${nome}: CSV in the format`, decimale === "," ? righeCsv[1].split(";").length === 3 : righeCsv[1].split(",").length === 3, righeCsv[1]);
        Controlla(`${nome}: SVG export`, svg.nome === "grafico.svg" && svg.testo.startsWith("<?xml") && svg.testo.includes("<polyline"));
      }
      if (caso.nome === "readme") {
        await pagina.keyboard.down("Alt");
        await pagina.keyboard.press("KeyH");
        await pagina.keyboard.up("Alt");
      } else {
        await pagina.keyboard.press("Escape");
      }
      // Closed (Alt+H or Escape), it gives the keyboard back to the window, at "Grafico".
      await pagina.waitForFunction(() => !document.getElementById("dlgGrafico").open && document.activeElement.id === "btnGrafico");
      await Calma(pagina);
    }
    await contesto.close();
  }
}

async function OrdineTab() {
  // ---- the Tab order, the desktop's, with the panel open ----
  {
    const { pagina, contesto } = await Apri();
    await Digita(pagina, "txtQuantitaAcquisto", "100");
    await Digita(pagina, "txtPrezzoAcquisto", "10");
    await Digita(pagina, "txtPrezzoVendita", "11");
    await pagina.click("#lnkTassazione");
    await pagina.focus("#txtQuantitaAcquisto");
    const ordine = ["txtQuantitaAcquisto"];
    for (let i = 0; i < 18; i++) {
      await pagina.keyboard.press("Tab");
      ordine.push(await pagina.evaluate(() => document.activeElement.id));
    }
    Uguale("Tab order", ordine, ["txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtPrezzoVendita", "txtRisultatoLordo", "txtRisultatoNetto", "cbxTitoli", "txtNAVAcquisto", "txtNAVVendita", "btnCalcolaETF", "btnChiudiETF", "imgScaricaQuotazione", "btnTitoli", "btnAbout", "txtRisultatoLordoPerc", "txtRisultatoNettoPerc", "txtRisultatoAssolutoPerc", "txtImportoObiettivo", "optLordo", "spnPassoPrezzo"]);
    // The step control takes Up and Down too.
    await pagina.keyboard.press("ArrowUp");
    Uguale("Up on the step control", await valore(pagina, "txtPrezzoVendita"), "11,01");
    // Arrow keys choose inside the option group, which is one stop.
    await pagina.focus("#optLordo");
    await pagina.keyboard.press("ArrowDown");
    Uguale("arrows choose Netto", await pagina.evaluate(() => document.getElementById("optNetto").checked), true);
    await Axe(pagina, "window with the ETF panel (it)");
    // "Modifica lista titoli" (Alt+M): the list's text, read as the desktop
    // reads the file, and the selector follows.
    await pagina.keyboard.down("Alt");
    await pagina.keyboard.press("KeyM");
    await pagina.keyboard.up("Alt");
    Uguale("Alt+M opens the list", await pagina.evaluate(() => document.activeElement.id), "txtLista");
    await pagina.keyboard.type("ENI.MI;Eni\r\rXYZ");
    await Axe(pagina, "list editor");
    await Chiudi(pagina, "#listaSalva");
    Uguale("the selector's entries", await pagina.$$eval("#elencoTitoli option", (o) => o.map((e) => e.value)), ["ENI.MI;Eni", "", "XYZ"]);
    await pagina.keyboard.down("Alt");
    await pagina.keyboard.press("KeyI");
    await pagina.keyboard.up("Alt");
    Controlla("Alt+I: the version", (await pagina.$eval("#dlgMessaggioTesto", (e) => e.textContent)).includes(`Versione ${versione}`));
    await contesto.close();
  }
}

async function FileEImpostazioni() {
  // ---- the first opening; settings and files ----
  {
    const { pagina, contesto } = await Apri({ benvenuto: true });
    const testo = await pagina.$eval("#dlgMessaggioTesto", (e) => e.textContent);
    Controlla("the first opening says the fees are examples", (await pagina.$eval("#dlgMessaggio", (e) => e.open)) && testo.includes("solo un esempio"), testo);
    // Closed from the keyboard, the box gives the keys back to the field.
    await pagina.keyboard.press("Enter");
    await pagina.keyboard.type("100");
    Uguale("after the first box, typing goes into the quantity", await valore(pagina, "txtQuantitaAcquisto"), "100");
    await Digita(pagina, "txtPrezzoAcquisto", "10");
    await Digita(pagina, "txtPrezzoVendita", "9");
    await pagina.click("#btnImpostazioni");
    await Axe(pagina, "settings (it)");
    const importa = async (bottone, percorso) => {
      const [scelta] = await Promise.all([pagina.waitForFileChooser(), pagina.click(bottone)]);
      await scelta.accept([percorso]);
      await pagina.waitForFunction(() => document.getElementById("impErrori").textContent !== "");
      const errori = await pagina.$eval("#impErrori", (e) => e.textContent);
      await pagina.$eval("#impErrori", (e) => (e.textContent = ""));
      return errori;
    };
    for (const file of FILE_IMPOSTAZIONI) {
      const percorso = join(temporanea, file.nome);
      writeFileSync(percorso, file.ripeti ? Buffer.alloc(file.ripeti, ";") : Buffer.from(file.byte, "hex"));
      const prima = await valore(pagina, "txtCommissioniAcquisto");
      const errori = await importa("#impImportaIni", percorso);
      if (file.problemi.length > 0) {
        Uguale(`bad settings ${file.nome}: the desktop's message`, errori, `Il file ${file.nome} non è stato importato:\n` + file.problemi.join("\n"));
        Uguale(`bad settings ${file.nome}: nothing changes`, await valore(pagina, "txtCommissioniAcquisto"), prima);
      } else {
        Uguale(`settings ${file.nome} imported`, errori, `Importato: ${file.nome}`);
        const t = file.tariffa.map(numero);
        Uguale(`settings ${file.nome}: the fields show them`, await pagina.evaluate(() => ["impPercentuale", "impMinimo", "impMassimo", "impAliquota"].map((id) => document.getElementById(id).value)), ["0,5", "1", "10", "20"]);
        Uguale(`settings ${file.nome}: the fees follow (${t})`, await valore(pagina, "txtCommissioniAcquisto"), "5");
        Uguale(`settings ${file.nome}: high contrast (sì in Windows-1252)`, await pagina.evaluate(() => getComputedStyle(document.getElementById("txtRisultatoLordo")).backgroundColor), COLORI.perditaAlto[0]);
      }
    }
    for (const file of FILE_LISTE) {
      const percorso = join(temporanea, file.nome);
      writeFileSync(percorso, Buffer.from(file.byte, "hex"));
      const errori = await importa("#impImportaLista", percorso);
      const opzioni = await pagina.$$eval("#elencoTitoli option", (o) => o.map((e) => e.value));
      if (file.messaggio) Uguale(`bad list ${file.nome}: the desktop's message`, errori, file.messaggio);
      else Uguale(`list ${file.nome}: its entries`, opzioni, file.voci);
    }
    // The settings typed in the panel, read back by the desktop's reader.
    await pagina.$eval("#impMinimo", (e) => (e.value = "x"));
    await Chiudi(pagina, "#impSalva");
    Uguale("a value that is no number is refused", await pagina.$eval("#impErrori", (e) => e.textContent), "[COMMISSIONI] minimo: valore «x» non numerico");
    await pagina.$eval("#impMinimo", (e) => (e.value = "7,5"));
    await Chiudi(pagina, "#impSalva");
    Uguale("a saved value applies", [await pagina.$eval("#dlgImpostazioni", (e) => e.open), await valore(pagina, "txtCommissioniAcquisto")], [false, "7,5"]);
    await pagina.click("#btnImpostazioni");
    await pagina.click("#impEsportaIni");
    await pagina.click("#impEsportaLista");
    await pagina.waitForFunction(() => window.__scaricati.length >= 2);
    const [ini, lista] = await pagina.evaluate(() => window.__scaricati);
    Controlla("exported Quotalix.ini holds the saved value", ini.nome === "Quotalix.ini" && /^minimo=7,5\r?$/m.test(ini.testo), ini.testo.slice(0, 200));
    Uguale("exported list", [lista.nome, lista.testo], ["listatitoli.txt", "ENI.MI;Eni\r\nENEL.MI;Enel è\r\n\r\nXYZ\r\n"]);
    await Chiudi(pagina, "#impAnnulla");
    // Kept across a new opening.
    await pagina.reload();
    await pagina.waitForFunction(() => document.body.dataset.pronta === "1");
    await Digita(pagina, "txtQuantitaAcquisto", "100");
    await Digita(pagina, "txtPrezzoAcquisto", "10");
    Uguale("the settings are kept", [await valore(pagina, "txtQuantitaAcquisto"), await valore(pagina, "txtPrezzoAcquisto"), await valore(pagina, "txtCommissioniAcquisto")], ["100", "10", "7,5"]);
    await contesto.close();
  }
}

async function Inglese() {
  // ---- English ----
  {
    const { pagina, contesto } = await Apri({ lingua: "en", formato: "punto" });
    const nomi = await pagina.$$eval("[data-nome]", (e) => e.map((x) => [x.dataset.nome, x.getAttribute("aria-label")]));
    for (const [sorgente, mostrato] of nomi) Uguale(`English name of «${sorgente}»`, mostrato, inglese("frmMain", sorgente) ?? sorgente);
    const testi = await pagina.$$eval("[data-testo], [data-testo-pagina]", (e) => e.map((x) => [x.dataset.testo || "Pagina", x.dataset.sorgente, x.textContent]));
    for (const [ctx, sorgente, mostrato] of testi) {
      const atteso = inglese(ctx, sorgente);
      Controlla(`«${sorgente}» (${ctx}) has its English in traduzioni/quotalix_en.ts`, atteso !== undefined);
      if (atteso !== undefined) Uguale(`English of «${sorgente}»`, mostrato, atteso.replace("&", ""));
    }
    Uguale("html lang", await pagina.$eval("html", (e) => e.lang), "en");
    await Digita(pagina, "txtQuantitaAcquisto", "100");
    await Digita(pagina, "txtPrezzoAcquisto", "10");
    await Digita(pagina, "txtPrezzoVendita", "9.5");
    await pagina.click("#lnkTassazione");
    await Axe(pagina, "window with the ETF panel (en)");
    // The switch back to Italian.
    await pagina.select("#selLingua", "it");
    Uguale("the switch to Italian", await pagina.$eval("#txtQuantitaAcquisto", (e) => e.getAttribute("aria-label")), "Quantità, acquisto");
    await contesto.close();
  }
}

async function Telefono() {
  // ---- a phone's width ----
  {
    const { pagina, contesto } = await Apri({ larghezza: 360 });
    const disposizione = await pagina.evaluate(() => {
      const r = (id) => document.getElementById(id).getBoundingClientRect();
      return { impilati: r("fraVendita").top >= r("fraAcquisto").bottom && r("fraRisultati").top >= r("fraVendita").bottom, senzaScorrere: document.documentElement.scrollWidth <= document.documentElement.clientWidth };
    });
    Uguale("the panels stack on a phone, with no sideways scroll", disposizione, { impilati: true, senzaScorrere: true });
    await Digita(pagina, "txtQuantitaAcquisto", "1000000");
    await Digita(pagina, "txtPrezzoAcquisto", "1");
    await Digita(pagina, "txtPrezzoVendita", "14.6");
    await Axe(pagina, "phone width");
    await contesto.close();
  }
}

// The desktop's answer to each lookup, from its own quote code over the
// network (web_confronto_desktop quotazioni), on the same clock as the page.
function LookupDelDesktop(lingua, ricerche) {
  return new Promise((risolvi, rifiuta) => {
    const figlio = spawn(desktop, ["quotazioni", lingua], { env: { ...process.env, TZ: ZONA } });
    let uscita = "";
    let errori = "";
    figlio.stdout.on("data", (d) => (uscita += d));
    figlio.stderr.on("data", (d) => (errori += d));
    figlio.on("error", rifiuta);
    figlio.on("close", (codice) => (codice === 0 ? risolvi(uscita.split("\n").filter(Boolean).map((r) => JSON.parse(r))) : rifiuta(new Error("web_confronto_desktop quotazioni: " + errori))));
    figlio.stdin.end(ricerche.map((r) => JSON.stringify(r) + "\n").join(""));
  });
}

// What the page shows once a lookup has ended: the message, or the question
// (answered yes) and the price with its provenance.
async function EsitoDellaPagina(pagina, risposta = "#dlgDomandaSi") {
  await pagina.waitForFunction(() => !Quotazioni.inCorso);
  await Calma(pagina);
  const aperta = await pagina.evaluate(() => (document.getElementById("dlgMessaggio").open ? "messaggio" : document.getElementById("dlgDomanda").open ? "domanda" : ""));
  if (aperta === "messaggio") {
    const messaggio = await pagina.$eval("#dlgMessaggioTesto", (e) => e.textContent);
    await Chiudi(pagina, "#dlgMessaggioOk");
    return { messaggio };
  }
  let domanda = null;
  if (aperta === "domanda") {
    domanda = await pagina.$eval("#dlgDomandaTesto", (e) => e.textContent);
    await Chiudi(pagina, risposta);
  }
  return pagina.evaluate((domanda) => {
    const ora = document.getElementById("lblOraQuotazione");
    return {
      prezzo: document.getElementById("txtPrezzoVendita").value,
      domanda,
      servizio: document.getElementById("lblProvenienza").textContent,
      quando: ora.textContent,
      descrizione: document.getElementById("txtPrezzoVendita").title,
      avviso: getComputedStyle(ora).color === "rgb(170, 0, 0)",
    };
  }, domanda);
}

async function Cerca(pagina, testo) {
  await pagina.$eval("#cbxTitoli", (e) => (e.value = ""));
  await pagina.focus("#cbxTitoli");
  if (testo !== "") await pagina.keyboard.type(testo);
  await pagina.keyboard.press("Enter");
}

const ZONA = "Europe/Rome";

// A new opening of the page with another feed in the settings file it
// keeps, as an import leaves it, the quotes on and that feed chosen. Written
// as each new document starts: a value the page wrote just before a reload
// may not have reached the browser's copy of its storage yet.
let scriptFeed = null;
async function ConFeed(pagina, ini, lingua) {
  if (scriptFeed) await pagina.removeScriptToEvaluateOnNewDocument(scriptFeed.identifier);
  scriptFeed = await pagina.evaluateOnNewDocument(
    (ini, lingua) => {
      if (location.protocol !== "file:") return;
      localStorage.setItem("quotalix.impostazioni", ini);
      localStorage.setItem("quotalix.lingua", lingua);
      localStorage.setItem("quotalix.quotazioni", JSON.stringify({ accese: true, servizio: 4, chiave: "" }));
    },
    ini,
    lingua,
  );
  await pagina.reload();
  await pagina.waitForFunction(() => document.body.dataset.pronta === "1");
}

async function Quotazioni() {
  // ---- quotes: off by default; then a table of answers from a service on
  // 127.0.0.1 that speaks CORS, each looked up by the page and by the
  // desktop's own quote code: the same message, or the same question, price
  // and provenance ----
  const richieste = [];
  const inizio = Math.floor(Date.now() / 60000) * 60;
  const chiave = "K3Y-s3gr3ta-42";
  const conOra = (ora, v = "EUR") => JSON.stringify({ q: { p: 14.562, v, t: ora } });
  // By code: the status and body, made when asked where the age must not
  // drift between the desktop's lookup and the page's.
  const RISPOSTE = {
    UNORA: () => [200, conOra(inizio - 3600)],
    STRINGA: () => [200, conOra(String(inizio - 7200))],
    SEIGIORNI: () => [200, conOra(inizio - 6 * 86400 - 43200)],
    TREDICI: () => [200, conOra(inizio - 13 * 3600 - 1800)],
    MINUTI: () => [200, conOra(Math.floor(Date.now() / 1000) - 150)],
    FUTURO: () => [200, conOra(inizio + 30 * 86400)],
    DUEMILA: () => [200, conOra("2099-01-01T12:00:00Z")],
    ISOLOCALE: () => [200, conOra(new Date((inizio - 5400) * 1000).toISOString().slice(0, 19).replace("T", " "))],
    SCARTO: () => [200, conOra("2026-12-22T17:35:00.5+01:00")],
    GIORNO: () => [200, conOra(new Date(inizio * 1000).toISOString().slice(0, 10))],
    MILLI: () => [200, conOra(1766400000000)],
    IERI: () => [200, conOra("\u202Eieri " + chiave)],
    OGGETTO: () => [200, conOra({ s: 1.5, a: [1e16, 0.1] })],
    NA: () => [200, conOra("NA")],
    PENCE: () => [200, JSON.stringify({ q: { p: 72.5, v: "GBp" } })],
    V840: () => [200, JSON.stringify({ q: { p: 72.5, v: 840 } })],
    SENZAVALUTA: () => [200, JSON.stringify({ q: { p: 72.5 } })],
    ECO: () => [401, JSON.stringify({ error: `token ${chiave.toLowerCase()} e ${chiave.slice(0, 6)}\r\n${chiave.slice(6)} non validi` })],
    ECOQUERY: () => [401, JSON.stringify({ message: "token Ab%2fc%2bd%20ef9 e Ab/c D eF9 e \u202E9Fe D+c/bA" })],
    NOTFOUND: () => [404, JSON.stringify({ chart: { result: null, error: { code: "Not Found", description: "No data found, symbol may be delisted" } } })],
    TROPPE: () => [429, JSON.stringify({ error: "API limit reached." })],
    ERRORE: () => [500, "Internal Server Error"],
    CONTROLLI: () => [400, JSON.stringify({ error: "prezzo \u202E0001\u200B errato\u0007" })],
    TESTO: () => [200, "Unauthenticated"],
    GRANDE: () => [200, '{"q":{"p":1e400,"v":"EUR"}}'],
    PICCOLO: () => [200, '{"q":{"p":14.5,"v":"EUR"},"x":1e-400}'],
    VUOTO: () => [200, JSON.stringify({ q: {} })],
    TUTTONA: () => [200, JSON.stringify({ code: "XYZ.MI", q: "NA", gmtoffset: 0 })],
    NOTA: () => [200, JSON.stringify({ Note: "**Thank you** for using it: 5 calls per minute." })],
    VIRGOLA: () => [200, JSON.stringify({ q: { p: "14,562", v: "EUR" } })],
    ENORME: () => [200, JSON.stringify({ q: { p: 1, v: "EUR", x: "y".repeat(70000) } })],
    SOPRA: () => [200, JSON.stringify({ q: { p: 6000, v: "EUR" } })],
    SOTTO: () => [200, JSON.stringify({ q: { p: 0.004, v: "EUR" } })],
    DOLLARI: () => [200, JSON.stringify({ q: { p: 190.25 } })],
  };
  const servizio = createServer((req, res) => {
    res.setHeader("Access-Control-Allow-Private-Network", "true");
    res.setHeader("Access-Control-Allow-Origin", "*");
    res.setHeader("Access-Control-Allow-Headers", "X-Chiave");
    if (req.method === "OPTIONS") return res.end();
    const codice = decodeURIComponent(req.url.split("?")[0].split("/").pop());
    richieste.push({ url: req.url, chiave: req.headers["x-chiave"] });
    if (codice === "CHIUSA") return req.socket.destroy();
    if (codice === "ALTROVE") {
      res.statusCode = 302;
      res.setHeader("Location", `http://127.0.0.1:${altro.address().port}/q/UNORA`);
      return res.end();
    }
    if (codice === "LENTA") return setTimeout(() => res.end(conOra(inizio)), 3000);
    const risposta = RISPOSTE[codice];
    const [stato, corpo] = risposta ? risposta() : [404, ""];
    res.statusCode = stato;
    res.setHeader("Content-Type", "application/json");
    res.end(corpo);
  });
  // Another server, where a redirect points: it must never be asked.
  let connessioniAltrove = 0;
  const altro = createServer((req, res) => res.end());
  altro.on("connection", () => (connessioniAltrove += 1));
  await new Promise((r) => servizio.listen(0, "127.0.0.1", r));
  await new Promise((r) => altro.listen(0, "127.0.0.1", r));
  const base = `http://127.0.0.1:${servizio.address().port}`;
  const commissioni = "[COMMISSIONI]\npercentuale=0,19\nminimo=2,95\nmassimo=19\n[TASSAZIONE]\naliquota=26\n";
  const feed = (righe) => commissioni + "[QUOTAZIONI]\nformato=json\n" + righe.join("\n") + "\n";
  const FEED = {
    conChiave: feed([`indirizzo=${base}/q/{codice}`, "prezzo=/q/p", "ora=/q/t", "valuta=/q/v", `intestazione=X-Chiave: ${chiave}`]),
    mezzaGiornata: feed([`indirizzo=${base}/q/{codice}`, "prezzo=/q/p", "ora=/q/t", "valuta=/q/v", "eta_massima=0,5"]),
    unMinuto: feed([`indirizzo=${base}/q/{codice}`, "prezzo=/q/p", "ora=/q/t", "valuta=/q/v", "eta_massima=0,0007"]),
    chiaveInQuery: feed([`indirizzo=${base}/k/{codice}?token=Ab%2Fc%2BD%20eF9`, "prezzo=/q/p", "valuta=EUR"]),
    dollari: feed([`indirizzo=${base}/q/{codice}`, "prezzo=/q/p", "valuta=USD"]),
    valutaBarra: feed([`indirizzo=${base}/q/{codice}`, "prezzo=/q/p", "valuta=/"]),
    ftp: feed(["indirizzo=ftp://127.0.0.1/q/{codice}", "prezzo=/q/p"]),
    porta: feed(["indirizzo=http://127.0.0.1:99999/q/{codice}", "prezzo=/q/p"]),
    percorso: feed([`indirizzo=${base}/{codice}/x`, "prezzo=/q/p"]),
  };
  const TABELLA = [
    ...["UNORA", "STRINGA", "SEIGIORNI", "FUTURO", "DUEMILA", "ISOLOCALE", "SCARTO", "GIORNO", "MILLI", "IERI", "OGGETTO", "NA", "PENCE", "V840", "SENZAVALUTA", "ECO", "NOTFOUND", "TROPPE", "ERRORE", "CONTROLLI", "TESTO", "GRANDE", "PICCOLO", "VUOTO", "TUTTONA", "NOTA", "VIRGOLA", "ENORME", "CHIUSA", "SCONOSCIUTO"].map((testo) => ({ feed: "conChiave", testo })),
    { feed: "conChiave", testo: "SOPRA", acquisto: "5" },
    { feed: "conChiave", testo: "SOTTO", acquisto: "5" },
    { feed: "conChiave", testo: "  UNORA \t;Eni" },
    { feed: "mezzaGiornata", testo: "TREDICI" },
    { feed: "mezzaGiornata", testo: "TROPPE" },
    { feed: "unMinuto", testo: "MINUTI" },
    { feed: "chiaveInQuery", testo: "ECOQUERY" },
    { feed: "dollari", testo: "DOLLARI" },
    { feed: "valutaBarra", testo: "UNORA" },
    { feed: "ftp", testo: "UNORA" },
    { feed: "porta", testo: "UNORA" },
    { feed: "percorso", testo: ".." },
  ];

  const { pagina, contesto } = await Apri({ impostazioni: FEED.conChiave });
  await pagina.emulateTimezone(ZONA);
  await Cerca(pagina, "UNORA");
  Uguale("quotes are off by default, and say so alone", [(await EsitoDellaPagina(pagina)).messaggio, richieste.length], ["Le quotazioni sono spente: si accendono in «Impostazioni»", 0]);
  // The services offered: the example's blocks that take a key, and the
  // settings file's feed.
  await pagina.click("#btnImpostazioni");
  Uguale("the services offered", await pagina.$$eval("#impServizio option", (o) => o.map((e) => e.textContent)), ["eodhd.com", "www.alphavantage.co", "api.twelvedata.com", "finnhub.io", "Quotalix.ini"]);
  await pagina.click("#impQuotazioni");
  await pagina.select("#impServizio", "4");
  await Chiudi(pagina, "#impSalva");

  for (const lingua of ["it", "en"]) {
    const attesi = await LookupDelDesktop(
      lingua,
      TABELLA.map((c) => ({ ini: FEED[c.feed], testo: c.testo, acquisto: c.acquisto ?? "" })),
    );
    await pagina.evaluate((lingua) => {
      document.getElementById("selLingua").value = lingua;
      document.getElementById("selLingua").dispatchEvent(new Event("change"));
    }, lingua);
    let attuale = "conChiave";
    for (const [i, caso] of TABELLA.entries()) {
      if (caso.feed !== attuale) {
        await ConFeed(pagina, FEED[caso.feed], lingua);
        attuale = caso.feed;
      }
      await Digita(pagina, "txtPrezzoAcquisto", caso.acquisto ?? "");
      await Digita(pagina, "txtPrezzoVendita", "7");
      await Cerca(pagina, caso.testo);
      const esito = await EsitoDellaPagina(pagina);
      Uguale(`quote ${caso.testo} (${caso.feed}, ${lingua}): the page shows what the desktop shows`, esito, attesi[i]);
      if (attesi[i].messaggio !== undefined) Uguale(`quote ${caso.testo} (${lingua}): a failed lookup changes nothing`, await valore(pagina, "txtPrezzoVendita"), "7");
    }
    await ConFeed(pagina, FEED.conChiave, lingua);
  }
  // The key of the settings went in its header to the service alone, and
  // never into the page's address; the feeds refused asked nothing.
  Controlla("the header carried the key", richieste.filter((r) => r.url.startsWith("/q/UNORA")).every((r) => r.chiave === chiave || r.chiave === undefined));
  Controlla("the key is not in the page's address", !pagina.url().includes(chiave));
  Controlla("no request for a feed that cannot be used", !richieste.some((r) => r.url.startsWith("/x") || r.url.includes("/../") || r.url.includes("/..")));
  await pagina.select("#selLingua", "it");

  // Refused, the improbable price is not written and the typed one stays.
  await Digita(pagina, "txtPrezzoAcquisto", "5");
  await Digita(pagina, "txtPrezzoVendita", "7");
  await Cerca(pagina, "SOPRA");
  const rifiutata = await EsitoDellaPagina(pagina, "#dlgDomandaNo");
  Uguale("an improbable price refused", [rifiutata.domanda, rifiutata.prezzo, await pagina.$eval("#lblProvenienza", (e) => e.hidden)], ["Il prezzo scaricato, 6000, è più di mille volte il prezzo di acquisto, 5.\nScriverlo come prezzo di vendita?", "7", true]);
  // Escape on the question is No.
  await Cerca(pagina, "SOTTO");
  await pagina.waitForFunction(() => document.getElementById("dlgDomanda").open);
  await pagina.keyboard.press("Escape");
  await Calma(pagina);
  Uguale("Escape on the question keeps the sale price", [await pagina.evaluate(() => document.getElementById("dlgDomanda").open), await valore(pagina, "txtPrezzoVendita")], [false, "7"]);
  // A redirect is not followed: the key's header would go along.
  const chiestePrima = richieste.length;
  await Cerca(pagina, "ALTROVE");
  Uguale("a redirect is refused", (await EsitoDellaPagina(pagina)).messaggio, "Il servizio rimanda la richiesta a un altro indirizzo: non seguito, perché la chiave resti al servizio");
  Uguale("and the other server is not asked", [richieste.slice(chiestePrima).map((r) => r.url), connessioniAltrove], [["/q/ALTROVE"], 0]);
  // Escape cancels a slow lookup: nothing is written and nothing is said.
  await Cerca(pagina, "LENTA");
  await pagina.waitForFunction(() => Quotazioni.inCorso);
  await pagina.keyboard.press("Escape");
  const annullata = await EsitoDellaPagina(pagina);
  Uguale("Escape cancels the lookup: nothing written, nothing said", [annullata.messaggio, annullata.prezzo], [undefined, "7"]);

  // With the system's high contrast, as with the settings file's.
  await (await pagina.createCDPSession()).send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: "more" }] });
  await pagina.reload();
  await pagina.waitForFunction(() => document.body.dataset.pronta === "1");
  await Digita(pagina, "txtQuantitaAcquisto", "100");
  await Digita(pagina, "txtPrezzoAcquisto", "10");
  await Digita(pagina, "txtPrezzoVendita", "9");
  Uguale("the system's high contrast", await pagina.evaluate(() => getComputedStyle(document.getElementById("txtRisultatoLordo")).backgroundColor), COLORI.perditaAlto[0]);
  await Axe(pagina, "window after the quotes");
  await pagina.removeScriptToEvaluateOnNewDocument(scriptFeed.identifier);
  scriptFeed = null;
  await contesto.close();
  servizio.close();
  altro.close();
}

async function App() {
  // ---- an app over HTTP on 127.0.0.1: installable, and offline ----
  {
    const tipi = { html: "text/html; charset=utf-8", js: "text/javascript", webmanifest: "application/manifest+json" };
    const server = createServer((req, res) => {
      const nome = req.url.split("?")[0].replace(/^\/+/, "") || "quotalix.html";
      const percorso = join(cartellaWeb, nome);
      if (!/^[\w.-]+$/.test(nome) || !existsSync(percorso)) {
        res.statusCode = 404;
        return res.end();
      }
      res.setHeader("Content-Type", tipi[nome.split(".").pop()] || "application/octet-stream");
      res.end(readFileSync(percorso));
    });
    await new Promise((r) => server.listen(0, "127.0.0.1", r));
    const indirizzo = `http://127.0.0.1:${server.address().port}/quotalix.html`;
    const { pagina, contesto } = await Apri({ indirizzo, predefinito: true });
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await pagina.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    Uguale("installable as an app", installabilityErrors.map((e) => e.errorId), []);
    server.close();
    await pagina.setOfflineMode(true);
    await pagina.reload();
    await pagina.waitForFunction(() => document.body.dataset.pronta === "1");
    await Digita(pagina, "txtQuantitaAcquisto", "1000");
    await Digita(pagina, "txtPrezzoAcquisto", "5.2");
    Uguale("offline, from the worker's copy", await valore(pagina, "txtCommissioniAcquisto"), "9,88");
    await contesto.close();
  }
}

// Chromium runs every part; Debian's firefox-esr, which puppeteer drives
// through WebDriver BiDi, the parts that need no Chromium-only protocol
// (file choosers, offline mode, installability).
const firefox = Eseguibile(["firefox-esr", "firefox"]);
// A home of their own: nothing the browsers keep lands in the user's.
const ambiente = { ...process.env, HOME: temporanea, XDG_CONFIG_HOME: join(temporanea, "config"), XDG_CACHE_HOME: join(temporanea, "cache") };
const motori = [["chromium", () => puppeteer.launch({ executablePath: chromium, args: argomenti, headless: true, env: ambiente, defaultViewport: { width: 1000, height: 700 } })]];
if (firefox) {
  motori.push(["firefox", () => puppeteer.launch({ browser: "firefox", executablePath: firefox, headless: true, env: ambiente, args: ["--profile", mkdtempSync(join(temporanea, "firefox-"))], defaultViewport: { width: 1000, height: 700 } })]);
}
for (const [nome, lancia] of motori) {
  motore = nome;
  try {
    browser = await lancia();
    await Scambi();
    await OrdineTab();
    await Inglese();
    await Telefono();
    if (motore === "chromium") {
      await FileEImpostazioni();
      await Quotazioni();
      await App();
    }
  Uguale(`the page asked nothing of the network`, richiesteDiRete, []);
    richiesteDiRete.length = 0;
  } catch (errore) {
    Controlla("the test ran to its end", false, errore.stack);
  } finally {
    if (browser) await browser.close();
    browser = null;
  }
}
rmSync(temporanea, { recursive: true, force: true });
for (const riga of fallimenti) console.log(riga);
console.log(`web_Pagina: ${passati} passed, ${falliti} failed`);
process.exit(falliti === 0 ? 0 : 1);
