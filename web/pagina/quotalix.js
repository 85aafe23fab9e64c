// SPDX-License-Identifier: GPL-3.0-or-later
// The page's behaviour: the desktop's main window in a browser. Every
// figure, colour, price step, shorter form of a wide figure and point of the
// chart comes from the desktop's own C++ (the module made by web/Legame.cpp);
// this script reads the fields, hands their texts over and writes back what
// comes, as the desktop's window does:
//     input texts → Calcolatrice (Operazione) → field texts and colours
"use strict";

const DATI = JSON.parse(document.getElementById("dati").textContent);
const Memoria = {
  leggi(chiave) {
    try {
      return window.localStorage.getItem("quotalix." + chiave);
    } catch (errore) {
      return null; // storage refused (a private window, a file page in some browsers)
    }
  },
  scrivi(chiave, valore) {
    try {
      if (valore === null) window.localStorage.removeItem("quotalix." + chiave);
      else window.localStorage.setItem("quotalix." + chiave, valore);
      return true;
    } catch (errore) {
      return false;
    }
  },
};

// The page's language: the one chosen here, else the browser's first.
let lingua = Memoria.leggi("lingua") || (/^en\b/i.test((navigator.languages && navigator.languages[0]) || navigator.language || "") ? "en" : "it");

// A text in the page's language, from the desktop's translation; lupdate
// reads these calls, so every text of the page is in traduzioni/*.ts.
function qsTranslate(contesto, sorgente) {
  if (lingua !== "en") return sorgente;
  const testo = DATI.inglese[contesto + "\u0004" + sorgente];
  return testo === undefined || testo === "" ? sorgente : testo;
}
function QT_TRANSLATE_NOOP(contesto, sorgente) {
  return sorgente;
}
function arg(testo, ...valori) {
  // One pass, so that a value holding "%1" stays as it is.
  return testo.replace(/%([1-9])/g, (tutto, n) => (n <= valori.length ? valori[n - 1] : tutto));
}

// The page's own texts, which the desktop does not have.
const TESTI_PAGINA = [
  QT_TRANSLATE_NOOP("Pagina", "Impostazioni"),
  QT_TRANSLATE_NOOP("Pagina", "Lingua"),
  QT_TRANSLATE_NOOP("Pagina", "Un passo su"),
  QT_TRANSLATE_NOOP("Pagina", "Un passo giù"),
  QT_TRANSLATE_NOOP("Pagina", "Commissioni e tassazione"),
  QT_TRANSLATE_NOOP("Pagina", "Commissione in percentuale del controvalore"),
  QT_TRANSLATE_NOOP("Pagina", "Commissione minima"),
  QT_TRANSLATE_NOOP("Pagina", "Commissione massima"),
  QT_TRANSLATE_NOOP("Pagina", "Aliquota in percentuale"),
  QT_TRANSLATE_NOOP("Pagina", "Colori ad alto contrasto"),
  QT_TRANSLATE_NOOP("Pagina", "Formato dei numeri"),
  QT_TRANSLATE_NOOP("Pagina", "Come il browser"),
  QT_TRANSLATE_NOOP("Pagina", "Quotazioni"),
  QT_TRANSLATE_NOOP("Pagina", "Cerca le quotazioni in rete"),
  QT_TRANSLATE_NOOP("Pagina", "Servizio"),
  QT_TRANSLATE_NOOP("Pagina", "Chiave del servizio"),
  QT_TRANSLATE_NOOP("Pagina", "Solo servizi che rispondono alle richieste dei browser. La chiave resta in questo browser e non entra mai nell'indirizzo della pagina."),
  QT_TRANSLATE_NOOP("Pagina", "File"),
  QT_TRANSLATE_NOOP("Pagina", "Importa Quotalix.ini..."),
  QT_TRANSLATE_NOOP("Pagina", "Esporta Quotalix.ini..."),
  QT_TRANSLATE_NOOP("Pagina", "Importa listatitoli.txt..."),
  QT_TRANSLATE_NOOP("Pagina", "Esporta listatitoli.txt..."),
  QT_TRANSLATE_NOOP("Pagina", "Salva"),
  QT_TRANSLATE_NOOP("Pagina", "Annulla"),
  QT_TRANSLATE_NOOP("Pagina", "Lista dei titoli"),
  QT_TRANSLATE_NOOP("Pagina", "Un titolo per riga: il codice, poi facoltativamente ; e una descrizione"),
  QT_TRANSLATE_NOOP("Pagina", "Sì"),
  QT_TRANSLATE_NOOP("Pagina", "No"),
];

const $ = (id) => document.getElementById(id);
const CAMPI_CALCOLATI = [
  "txtCommissioniAcquisto", "txtControvaloreAcquisto", "txtValoreParita", "txtPrezzoObiettivo",
  "txtCommissioniVendita", "txtControvaloreVendita", "txtRisultatoLordo", "txtRisultatoLordoPerc",
  "txtRisultatoNetto", "txtRisultatoNettoPerc", "txtTassazione", "txtRisultatoAssolutoPerc",
];
const INGRESSI = ["txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtImportoObiettivo", "txtPrezzoVendita", "txtNAVAcquisto", "txtNAVVendita"];

const Q = {
  modulo: null,
  calcolatrice: null,
  impostazioni: null, // what LeggiImpostazioni gave for the kept file
  testoIni: "",
  formato: { decimale: ".", migliaia: "," },
  contrastoAlto: false,
  voci: [],
};

// The number format: the one chosen here, else the browser's, as the
// desktop takes the system's.
function FormatoScelto() {
  const scelta = Memoria.leggi("formato") || "auto";
  if (scelta === "virgola") return { decimale: ",", migliaia: "." };
  if (scelta === "punto") return { decimale: ".", migliaia: "," };
  const parti = new Intl.NumberFormat(navigator.language || undefined).formatToParts(12345.5);
  const decimale = (parti.find((p) => p.type === "decimal") || { value: "." }).value;
  const migliaia = (parti.find((p) => p.type === "group") || { value: "" }).value;
  return { decimale, migliaia };
}

function Byte(testo) {
  return new TextEncoder().encode(testo);
}

// The settings as the desktop reads them, from the file the page keeps.
function CaricaImpostazioni(testo) {
  return Q.modulo.LeggiImpostazioni(Byte(testo), Q.formato.decimale, Q.formato.migliaia);
}

// The high-contrast colours: the settings file's choice, or the system's
// where the browser passes it on, as the desktop follows its desktop's.
function ContrastoAlto(letto) {
  return letto.contrastoAlto || (window.matchMedia && window.matchMedia("(prefers-contrast: more)").matches);
}

function RifaiCalcolatrice() {
  const i = Q.impostazioni;
  if (Q.calcolatrice) Q.calcolatrice.delete();
  Q.calcolatrice = new Q.modulo.Calcolatrice(i.percentuale, i.minimo, i.massimo, i.aliquota, Q.formato.decimale, Q.formato.migliaia);
}

// ---- the window's texts ----

// A caption with "&" marks its access key, shown underlined.
function Didascalia(elemento, testo) {
  const indice = testo.indexOf("&");
  elemento.textContent = "";
  if (indice < 0 || indice + 1 >= testo.length) {
    elemento.textContent = testo.replace("&", "");
    return;
  }
  elemento.append(testo.slice(0, indice));
  const lettera = document.createElement("u");
  lettera.textContent = testo[indice + 1];
  elemento.append(lettera, testo.slice(indice + 2));
}

function ApplicaLingua() {
  document.documentElement.lang = lingua;
  for (const elemento of document.querySelectorAll("[data-testo]")) {
    if (!elemento.dataset.sorgente) elemento.dataset.sorgente = elemento.textContent;
    Didascalia(elemento, qsTranslate(elemento.dataset.testo, elemento.dataset.sorgente));
  }
  for (const elemento of document.querySelectorAll("[data-testo-pagina]")) {
    if (!elemento.dataset.sorgente) elemento.dataset.sorgente = elemento.dataset.testoPagina;
    elemento.textContent = qsTranslate("Pagina", elemento.dataset.sorgente);
  }
  for (const elemento of document.querySelectorAll("[data-nome]")) {
    elemento.setAttribute("aria-label", qsTranslate("frmMain", elemento.dataset.nome));
  }
  for (const elemento of document.querySelectorAll("[data-nome-pagina]")) {
    elemento.setAttribute("aria-label", qsTranslate("Pagina", elemento.dataset.nomePagina));
  }
  for (const elemento of document.querySelectorAll("[data-descrizione]")) {
    elemento.setAttribute("aria-description", qsTranslate("frmMain", elemento.dataset.descrizione));
  }
  for (const elemento of document.querySelectorAll("[data-suggerimento]")) {
    elemento.title = qsTranslate("frmMain", elemento.dataset.suggerimento);
  }
  $("Contenuto").setAttribute("aria-label", qsTranslate("frmMain", "Operazione di compravendita"));
  const tassazione = arg(qsTranslate("frmMain", "Mostra la suddivisione della tassazione ETF (%1)"), "Alt+T");
  $("lnkTassazione").title = tassazione;
  $("lnkTassazione").setAttribute("aria-description", tassazione);
  const grafico = qsTranslate("frmMain", "Mostra il risultato al variare del prezzo di vendita");
  $("btnGrafico").title = grafico;
  $("btnGrafico").setAttribute("aria-description", grafico);
  $("vistaGrafico").setAttribute("aria-label", qsTranslate("FinestraGrafico", "Grafico del risultato"));
  $("elencoTitoli").setAttribute("aria-label", qsTranslate("frmMain", "Elenco dei titoli"));
  $("selLingua").value = lingua;
  if (Q.modulo) {
    Q.modulo.ImpostaTraduzioni(lingua === "en" ? DATI.inglese : null);
    Impostazioni.AggiornaServizi();
    Grafico.Aggiorna();
  }
}

// ---- figures too wide for their field ----

const misura = document.createElement("canvas").getContext("2d");
const PUNTI_MINIMI = 8; // px: the desktop's 6 pt

function Larghezza(testo, stile, px) {
  misura.font = `${stile.fontStyle} ${stile.fontWeight} ${px}px ${stile.fontFamily}`;
  return misura.measureText(testo).width;
}

// The desktop's order: whole in a smaller font down to a readable floor;
// then the integer part whole with the decimals giving way to "…"; then
// with an exponent. The field keeps the whole figure, which is what is read
// aloud and shown as its tooltip.
function AdattaCifra(campo) {
  const involucro = campo.parentElement.classList.contains("cifra") ? campo.parentElement : null;
  const testo = campo.value;
  campo.style.fontSize = "";
  if (!involucro) return;
  const vista = involucro.querySelector(".vista");
  involucro.classList.remove("ridotta");
  vista.textContent = "";
  campo.title = "";
  if (testo === "" || (document.activeElement === campo && !campo.readOnly)) return;
  const stile = getComputedStyle(campo);
  const spazio = campo.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight) - 1;
  const px = parseFloat(stile.fontSize);
  if (Larghezza(testo, stile, px) <= spazio) return;
  campo.title = testo;
  for (let prova = px - 1; prova >= PUNTI_MINIMI; prova -= 1) {
    if (Larghezza(testo, stile, prova) <= spazio) {
      campo.style.fontSize = prova + "px";
      return;
    }
  }
  const forme = Q.calcolatrice.Forme(testo);
  let scelta = null;
  if (forme.figura) {
    scelta = forme.troncate.find((f) => Larghezza(f, stile, PUNTI_MINIMI) <= spazio) ?? null;
    if (scelta === null && forme.esponenziali.length > 0) {
      scelta = forme.esponenziali.find((f) => Larghezza(f, stile, PUNTI_MINIMI) <= spazio) ?? forme.esponenziali[forme.esponenziali.length - 1];
    }
  }
  // The field's own colours, read before its text is hidden.
  const colore = stile.color;
  campo.style.fontSize = PUNTI_MINIMI + "px";
  vista.style.fontSize = PUNTI_MINIMI + "px";
  vista.style.fontWeight = stile.fontWeight;
  vista.style.color = colore;
  involucro.classList.add("ridotta");
  vista.style.textOverflow = scelta === null ? "ellipsis" : "";
  vista.textContent = scelta === null ? testo : scelta;
}

function PreparaCifre() {
  for (const campo of document.querySelectorAll("#riquadri input:not([type=radio]):not(#cbxTitoli), #riquadriETF input")) {
    const involucro = document.createElement("span");
    involucro.className = "cifra";
    campo.replaceWith(involucro);
    const vista = document.createElement("span");
    vista.className = "vista";
    vista.setAttribute("aria-hidden", "true");
    involucro.append(campo, vista);
    campo.addEventListener("focus", () => AdattaCifra(campo));
    campo.addEventListener("blur", () => AdattaCifra(campo));
  }
}

// ---- the recalculation ----

function Scrivi(campo, testo) {
  if (campo.value !== testo) {
    campo.value = testo;
    AdattaCifra(campo);
  }
}

function Colora(campo, colori) {
  if (!colori) return;
  campo.style.backgroundColor = colori.sfondo;
  campo.style.color = colori.testo;
  campo.dataset.perdita = colori.perdita ? "1" : "0";
  AdattaCifra(campo);
}

function Lordo() {
  return $("optLordo").checked;
}

function Calcola() {
  const esito = Q.calcolatrice.Calcola($("txtQuantitaAcquisto").value, $("txtPrezzoAcquisto").value, $("txtImportoObiettivo").value, $("txtQuantitaVendita").value, $("txtPrezzoVendita").value, Lordo(), Q.contrastoAlto);
  esito.testi.forEach((testo, i) => {
    if (testo === null) return;
    const campo = $(CAMPI_CALCOLATI[i]);
    Scrivi(campo, testo);
    if (i === 6) Colora(campo, esito.coloreLordo);
    if (i === 8) Colora(campo, esito.coloreNetto);
  });
  OperazioneCambiata();
}

function OperazioneCambiata() {
  const valida = Q.calcolatrice.Numerico($("txtQuantitaAcquisto").value) && Q.calcolatrice.Numerico($("txtPrezzoAcquisto").value);
  $("btnGrafico").disabled = !valida;
  Grafico.Aggiorna();
}

function ScriviPrezzoObiettivo() {
  const prezzo = Q.calcolatrice.PrezzoObiettivo($("txtQuantitaAcquisto").value, $("txtPrezzoAcquisto").value, $("txtImportoObiettivo").value, Lordo());
  if (prezzo !== null) Scrivi($("txtPrezzoObiettivo"), prezzo);
  OperazioneCambiata();
}

// A write into the sale price runs the recalculation, as its change does on
// the desktop.
function ScriviPrezzoVendita(testo) {
  const campo = $("txtPrezzoVendita");
  if (campo.value === testo) return;
  campo.value = testo;
  PrezzoVenditaCambiato();
}

function PrezzoVenditaCambiato() {
  if ($("txtPrezzoVendita").value !== Quotazioni.prezzoQuotato) Quotazioni.MostraProvenienza(null);
  Calcola();
}

// A sale price that is no number starts from the purchase price's text.
function PassoPrezzoVendita(verso) {
  if (Quotazioni.inCorso) return;
  if (!Q.calcolatrice.Numerico($("txtPrezzoVendita").value)) ScriviPrezzoVendita($("txtPrezzoAcquisto").value);
  const prezzo = Q.calcolatrice.PrezzoAlPasso($("txtPrezzoVendita").value, verso);
  if (prezzo !== null) ScriviPrezzoVendita(prezzo);
}

// "." and "," both type the user's decimal separator.
function TastoDecimale(evento) {
  if (evento.inputType !== "insertText" || (evento.data !== "." && evento.data !== ",")) return;
  const campo = evento.target;
  const separatore = Q.formato.decimale;
  if (evento.data === separatore) return;
  evento.preventDefault();
  const inizio = campo.selectionStart ?? campo.value.length;
  const fine = campo.selectionEnd ?? inizio;
  campo.setRangeText(separatore, inizio, fine, "end");
  campo.dispatchEvent(new Event("input", { bubbles: true }));
}

// ---- the ETF panel ----

let fuocoPrimaDelPannello = null;

function SvuotaPannello() {
  for (const id of ["txtNAVAcquisto", "txtNAVVendita", "txtTassazioneRedditiCapitali", "txtTassazioneRedditiDiversi"]) Scrivi($(id), "");
}

function ApriPannello() {
  if (Quotazioni.inCorso || $("txtRisultatoLordo").value === "") return;
  if ($("pannelloETF").hidden) fuocoPrimaDelPannello = document.activeElement;
  $("pannelloETF").hidden = false;
  SvuotaPannello();
  $("txtNAVAcquisto").focus();
}

function ChiudiPannello() {
  if ($("pannelloETF").contains(document.activeElement) || document.activeElement === document.body) {
    const ritorno = fuocoPrimaDelPannello && document.contains(fuocoPrimaDelPannello) && !$("pannelloETF").contains(fuocoPrimaDelPannello) ? fuocoPrimaDelPannello : $("txtQuantitaAcquisto");
    ritorno.focus();
  }
  fuocoPrimaDelPannello = null;
  $("pannelloETF").hidden = true;
  SvuotaPannello();
}

function CalcolaETF() {
  if (Quotazioni.inCorso) return;
  // The trade as the calculator's last run has it; only the NAVs are read here.
  const t = Q.calcolatrice.TassazioneETF($("txtNAVAcquisto").value, $("txtNAVVendita").value);
  if (t === null) return;
  Scrivi($("txtTassazioneRedditiCapitali"), t.capitali);
  Scrivi($("txtTassazioneRedditiDiversi"), t.diversi);
  // The first figure takes the focus, so that it is read; Tab goes on to "Chiudi".
  // It stands in the Tab order only while it has the focus, as on the
  // desktop, where Tab reaches it no other way.
  const capitali = $("txtTassazioneRedditiCapitali");
  capitali.tabIndex = 10;
  capitali.addEventListener("blur", () => (capitali.tabIndex = -1), { once: true });
  capitali.focus();
}

// ---- messages ----

const Messaggio = {
  coda: [],
  ritorno: null,
  Mostra(testo) {
    const finestra = $("dlgMessaggio");
    if (finestra.open) {
      Messaggio.coda.push(testo);
      return;
    }
    if (!document.activeElement || !document.activeElement.closest("dialog")) Messaggio.ritorno = document.activeElement;
    $("dlgMessaggioTitolo").textContent = Q.modulo ? Q.modulo.TitoloApp() : "Quotalix";
    $("dlgMessaggioTesto").textContent = testo;
    finestra.showModal();
    $("dlgMessaggioOk").focus();
  },
  Chiudi() {
    $("dlgMessaggio").close();
    const prossimo = Messaggio.coda.shift();
    if (prossimo !== undefined) {
      Messaggio.Mostra(prossimo);
      return;
    }
    // The field the message came over takes the keys again. Chromium gives
    // the focus back to it, yet a field focused before the box opened then
    // takes no typing until it is focused anew.
    const ritorno = Messaggio.ritorno;
    Messaggio.ritorno = null;
    if (ritorno && document.contains(ritorno) && ritorno !== document.body) {
      ritorno.blur();
      ritorno.focus();
    }
  },
};

// A yes-or-no question over the page, as the desktop's box asks it: No is
// the default and Escape's answer.
const Domanda = {
  Chiedi(testo) {
    return new Promise((risolvi) => {
      const finestra = $("dlgDomanda");
      const ritorno = document.activeElement;
      $("dlgDomandaTitolo").textContent = Q.modulo.TitoloApp();
      $("dlgDomandaTesto").textContent = testo;
      const fine = (si) => {
        $("dlgDomandaSi").onclick = null;
        $("dlgDomandaNo").onclick = null;
        finestra.oncancel = null;
        finestra.close();
        if (ritorno && document.contains(ritorno) && ritorno !== document.body) {
          ritorno.blur();
          ritorno.focus();
        }
        risolvi(si);
      };
      $("dlgDomandaSi").onclick = () => fine(true);
      $("dlgDomandaNo").onclick = () => fine(false);
      finestra.oncancel = (evento) => {
        evento.preventDefault();
        fine(false);
      };
      finestra.showModal();
      $("dlgDomandaNo").focus();
    });
  },
};

function Informazioni() {
  const titolo = Q.modulo.TitoloApp();
  Messaggio.Mostra([
    arg(qsTranslate("frmAbout", "Informazioni su %1"), titolo),
    titolo + " — " + arg(qsTranslate("frmAbout", "Versione %1"), Q.modulo.Versione()),
    qsTranslate("frmAbout", "Il presente programma calcola il profitto o la perdita derivanti da un operazione di compravendita titoli; se il titolo in questione è un ETF permette di calcolare la scomposizione dell'imposta da pagare"),
    "GPL-3.0-or-later",
  ].join("\n"));
}

// ---- the securities list ----

function MostraVoci(voci) {
  Q.voci = voci;
  const elenco = $("elencoTitoli");
  elenco.textContent = "";
  for (const voce of voci) {
    const opzione = document.createElement("option");
    opzione.value = voce;
    elenco.append(opzione);
  }
}

function CaricaLista() {
  const testo = Memoria.leggi("listatitoli") ?? "";
  MostraVoci(Array.from(Q.modulo.VociDaTesto(testo)));
}

// ---- the keyboard ----

const TASTI_ALT = {
  t: () => ApriPannello(),
  c: () => !$("pannelloETF").hidden && CalcolaETF(),
  h: () => !$("pannelloETF").hidden && ChiudiPannello(),
  g: () => !$("btnGrafico").disabled && Grafico.Apri(),
  m: () => Lista.Apri(),
  i: () => Informazioni(),
};

// The chart's own access keys, while it is open.
const TASTI_ALT_GRAFICO = {
  c: () => $("cmdEsportaCSV").click(),
  s: () => $("cmdEsportaSVG").click(),
  h: () => $("cmdChiudiGrafico").click(),
};

function TastoPagina(evento) {
  if (evento.altKey && !evento.ctrlKey && !evento.metaKey && evento.key.length === 1) {
    const aperta = document.querySelector("dialog[open]");
    const azione = (aperta === null ? TASTI_ALT : aperta.id === "dlgGrafico" ? TASTI_ALT_GRAFICO : {})[evento.key.toLowerCase()];
    if (azione) {
      evento.preventDefault();
      azione();
    }
  }
}

function Collega() {
  for (const id of INGRESSI) $(id).addEventListener("beforeinput", TastoDecimale);
  $("txtQuantitaAcquisto").addEventListener("input", () => {
    Scrivi($("txtQuantitaVendita"), $("txtQuantitaAcquisto").value);
    Calcola();
  });
  $("txtPrezzoAcquisto").addEventListener("input", Calcola);
  $("txtImportoObiettivo").addEventListener("input", Calcola);
  $("txtPrezzoVendita").addEventListener("input", PrezzoVenditaCambiato);
  $("optLordo").addEventListener("change", ScriviPrezzoObiettivo);
  $("optNetto").addEventListener("change", ScriviPrezzoObiettivo);
  const passo = (evento) => {
    if (evento.key === "ArrowUp" || evento.key === "ArrowDown") {
      evento.preventDefault();
      PassoPrezzoVendita(evento.key === "ArrowUp" ? 1 : -1);
    }
  };
  $("txtPrezzoVendita").addEventListener("keydown", passo);
  $("spnPassoPrezzo").addEventListener("keydown", passo);
  $("spnSu").addEventListener("click", () => PassoPrezzoVendita(1));
  $("spnGiu").addEventListener("click", () => PassoPrezzoVendita(-1));
  $("lnkTassazione").addEventListener("click", (evento) => {
    evento.preventDefault();
    ApriPannello();
  });
  $("btnCalcolaETF").addEventListener("click", CalcolaETF);
  $("btnChiudiETF").addEventListener("click", ChiudiPannello);
  $("btnAbout").addEventListener("click", Informazioni);
  $("btnGrafico").addEventListener("click", () => Grafico.Apri());
  $("btnTitoli").addEventListener("click", () => Lista.Apri());
  $("btnImpostazioni").addEventListener("click", () => Impostazioni.Apri());
  $("dlgMessaggioOk").addEventListener("click", Messaggio.Chiudi);
  $("selLingua").addEventListener("change", () => {
    lingua = $("selLingua").value;
    Memoria.scrivi("lingua", lingua);
    ApplicaLingua();
  });
  document.addEventListener("keydown", TastoPagina);
  // Each figure is fitted again when the window's width changes its fields.
  window.addEventListener("resize", () => {
    for (const campo of document.querySelectorAll(".cifra > input")) AdattaCifra(campo);
  });
}

// ---- start-up ----

function Avvia(modulo) {
  Q.modulo = modulo;
  // The module starts in Italian, the sources' language.
  if (lingua === "en") modulo.ImpostaTraduzioni(DATI.inglese);
  const conservato = Memoria.leggi("impostazioni");
  const primaApertura = conservato === null;
  Q.testoIni = conservato ?? DATI.impostazioniEsempio;
  Q.impostazioni = CaricaImpostazioni(Q.testoIni);
  if (!Q.impostazioni.valido) {
    // Never a calculator on made-up figures: the kept file is set aside for
    // the example, and the user is told why.
    const problemi = Array.from(Q.impostazioni.problemi).join("\n");
    Q.testoIni = DATI.impostazioniEsempio;
    Q.impostazioni = CaricaImpostazioni(Q.testoIni);
    Messaggio.Mostra(qsTranslate("Pagina", "Le impostazioni conservate non si possono usare; valgono quelle d'esempio:") + "\n" + problemi);
  }
  Q.contrastoAlto = ContrastoAlto(Q.impostazioni);
  document.body.classList.toggle("contrasto", Q.contrastoAlto);
  RifaiCalcolatrice();
  PreparaCifre();
  // The page's texts are in place already; the list of services is the
  // module's to fill.
  Impostazioni.AggiornaServizi();
  Collega();
  CaricaLista();
  Quotazioni.Prepara();
  document.body.dataset.pronta = "1";
  $("txtQuantitaAcquisto").focus();
  if (primaApertura) {
    Messaggio.Mostra(qsTranslate("Pagina", "Benvenuto in Quotalix.\nLe commissioni e l'aliquota impostate sono solo un esempio: controllatele e correggetele con quelle del vostro intermediario in «Impostazioni»."));
    Memoria.scrivi("impostazioni", Q.testoIni);
  }
  if (window.performance && performance.mark) performance.mark("quotalix-pronta");
  // Served over HTTPS (or from this machine), the page is an app that keeps itself.
  if ((location.protocol === "https:" || location.hostname === "localhost" || location.hostname === "127.0.0.1") && "serviceWorker" in navigator) {
    const manifesto = document.createElement("link");
    manifesto.rel = "manifest";
    manifesto.href = "quotalix.webmanifest";
    document.head.append(manifesto);
    navigator.serviceWorker.register("quotalix-sw.js").catch(() => {});
  }
}

// The number format first: the browser's locale data, which it may load
// the first time, arrive while the module compiles.
Q.formato = FormatoScelto();
ApplicaLingua();
window.moduloQuotalix.then(Avvia);
