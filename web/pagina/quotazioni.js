// SPDX-License-Identifier: GPL-3.0-or-later
// The last price of a security, from a quote service that answers a
// browser's requests (CORS). Off until the user turns it on; the service's
// key stays in this browser's storage, goes only to the service (in its
// header, or in its own address where it takes it there) and never into the
// page's address. The price read from the answer, and whether it is a price
// at all, come from the C++; the messages are the desktop's.
"use strict";

const Quotazioni = (() => {
  // The services of the example settings that take a key; the one without
  // a key refuses programs, and a server of one's own speaks no CORS.
  const SERVIZI = [
    { nome: "EODHD", indirizzo: "https://eodhd.com/api/real-time/{codice}?api_token={chiave}&fmt=json", prezzo: "/close", ora: "/timestamp" },
    { nome: "Alpha Vantage", indirizzo: "https://www.alphavantage.co/query?function=GLOBAL_QUOTE&symbol={codice}&apikey={chiave}", prezzo: "/Global Quote/05. price", ora: "/Global Quote/07. latest trading day" },
    { nome: "Twelve Data", indirizzo: "https://api.twelvedata.com/price?symbol={codice}", prezzo: "/price", intestazione: ["Authorization", "apikey {chiave}"] },
    { nome: "Finnhub", indirizzo: "https://finnhub.io/api/v1/quote?symbol={codice}", prezzo: "/c", ora: "/t", intestazione: ["X-Finnhub-Token", "{chiave}"] },
  ];
  // The services to choose from: these, and the JSON feed the settings file
  // describes in [QUOTAZIONI], when it describes one (a service of one's own
  // that answers browsers).
  function Servizi() {
    const elenco = SERVIZI.slice();
    const q = Q.impostazioni && Q.impostazioni.quotazioni;
    if (q && q.formato.toLowerCase() === "json" && q.indirizzo) {
      const servizio = { nome: "Quotalix.ini", indirizzo: q.indirizzo, prezzo: q.prezzo, ora: q.ora, valuta: q.valuta, valutaOperazione: q.valutaOperazione, etaMassima: q.etaMassima, problema: q.problema || ProblemaServizio(q) };
      const duepunti = q.intestazione.indexOf(":");
      if (duepunti > 0) servizio.intestazione = [q.intestazione.slice(0, duepunti).trim(), q.intestazione.slice(duepunti + 1).trim()];
      elenco.push(servizio);
    }
    return elenco;
  }

  // What the desktop refuses in a feed's keys, in its words: an address
  // that is not http or https with a host, that holds a user name or a "#",
  // or has no place for the code; a price pointer that is none.
  function ProblemaServizio(q) {
    const chiave = (nome, motivo) => `[QUOTAZIONI] ${nome}: ${motivo}`;
    if (!q.indirizzo.includes("{codice}")) return chiave("indirizzo", qsTranslate("FonteQuotazioni", "manca {codice}, il posto del codice del titolo"));
    let indirizzo;
    try {
      indirizzo = new URL(q.indirizzo.split("{codice}").join("X"));
    } catch (errore) {
      return chiave("indirizzo", q.indirizzo.includes("://") ? qsTranslate("FonteQuotazioni", "non è un indirizzo valido") : qsTranslate("FonteQuotazioni", "manca lo schema: l'indirizzo comincia con http:// o https://"));
    }
    if (indirizzo.protocol !== "http:" && indirizzo.protocol !== "https:") return chiave("indirizzo", arg(qsTranslate("FonteQuotazioni", "lo schema «%1» non è http né https"), indirizzo.protocol.slice(0, -1)));
    if (indirizzo.hostname === "") return chiave("indirizzo", qsTranslate("FonteQuotazioni", "manca il nome del server"));
    if (indirizzo.username !== "" || indirizzo.password !== "") return chiave("indirizzo", qsTranslate("FonteQuotazioni", "un nome utente nell'indirizzo non è ammesso"));
    if (q.indirizzo.includes("#")) return chiave("indirizzo", qsTranslate("FonteQuotazioni", "un «#» nell'indirizzo non è ammesso"));
    if (!q.prezzo) return chiave("prezzo", qsTranslate("FonteQuotazioni", "manca: per il formato json va scritto il JSON Pointer del prezzo"));
    if (!q.prezzo.startsWith("/")) return chiave("prezzo", qsTranslate("FonteQuotazioni", "un JSON Pointer comincia con «/»"));
    if (Q.modulo.SecondiMassimi(q.etaMassima) === null) return chiave("eta_massima", arg(qsTranslate("FonteQuotazioni", "«%1» non è un numero di giorni sopra 0"), q.etaMassima));
    return "";
  }

  // As the desktop's client: 15 seconds in all, 64 KiB of answer.
  const SCADENZA_MS = 15000;
  const LIMITE_CORPO = 64 * 1024;

  const stato = { inCorso: false, prezzoQuotato: null, annulla: null };

  function Scelta() {
    let salvata = null;
    try {
      salvata = JSON.parse(Memoria.leggi("quotazioni") || "null");
    } catch (errore) {
      salvata = null;
    }
    return salvata && typeof salvata === "object" ? salvata : { accese: false, servizio: 0, chiave: "" };
  }

  function RiempiServizi() {
    const elenco = $("impServizio");
    const valore = elenco.value;
    elenco.textContent = "";
    Servizi().forEach((servizio, i) => {
      const opzione = document.createElement("option");
      opzione.value = String(i);
      opzione.textContent = servizio.nome;
      elenco.append(opzione);
    });
    if (valore) elenco.value = valore;
  }

  function RiempiImpostazioni() {
    const scelta = Scelta();
    RiempiServizi();
    $("impQuotazioni").checked = !!scelta.accese;
    $("impServizio").value = String(scelta.servizio ?? 0);
    $("impChiave").value = scelta.chiave || "";
  }

  function SalvaImpostazioni() {
    Memoria.scrivi("quotazioni", JSON.stringify({ accese: $("impQuotazioni").checked, servizio: Number($("impServizio").value) || 0, chiave: $("impChiave").value }));
    Prepara();
  }

  // Only letters, digits and "-._~" stay as they are: "/", "?", "#", "&",
  // "+" and blanks cannot change the address.
  const Codifica = (testo) => encodeURIComponent(testo).replace(/[!'()*]/g, (c) => "%" + c.charCodeAt(0).toString(16).toUpperCase());

  function Puntatore(radice, puntatore) {
    if (puntatore === "") return { trovato: true, valore: radice };
    let valore = radice;
    for (const parte of puntatore.split("/").slice(1)) {
      const nome = parte.replace(/~1/g, "/").replace(/~0/g, "~");
      if (valore === null || typeof valore !== "object" || !Object.prototype.hasOwnProperty.call(valore, nome)) return { trovato: false };
      valore = valore[nome];
    }
    return { trovato: true, valore };
  }

  function TestoErrore(origine, motivo) {
    const righe = [qsTranslate("TestiQuotazione", "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet"), origine === "elenco" ? qsTranslate("TestiQuotazione", "Verificare la connessione ad Internet e il codice titolo") : qsTranslate("TestiQuotazione", "Verificare correttezza codice inserito")];
    if (motivo) righe.push(motivo);
    return righe.join("\n");
  }

  function Attesa(attesa) {
    stato.inCorso = attesa;
    for (const id of ["txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtImportoObiettivo", "txtPrezzoVendita", "optLordo", "optNetto", "cbxTitoli", "spnSu", "spnGiu"]) $(id).disabled = attesa;
    $("lblAttesaRicerca").hidden = !attesa;
    $("lblAttesaRicerca").textContent = qsTranslate("frmMain", "Ricerca del prezzo in corso… Esc per annullare");
    document.body.style.cursor = attesa ? "wait" : "";
  }

  function MostraProvenienza(esito) {
    if (!esito) {
      stato.prezzoQuotato = null;
      $("lblProvenienza").hidden = true;
      $("lblOraQuotazione").hidden = true;
      $("txtPrezzoVendita").title = "";
      $("txtPrezzoVendita").removeAttribute("aria-description");
      return;
    }
    const valuta = esito.valuta || qsTranslate("frmMain", "valuta non indicata");
    const locale = lingua === "en" ? "en" : "it";
    const giorno = (data) => data.toLocaleDateString(locale, { dateStyle: "short" });
    let ora = qsTranslate("frmMain", "ora non indicata");
    let eta = "";
    if (esito.ora) {
      ora = arg(qsTranslate("frmMain", "del %1"), esito.soloData ? giorno(esito.ora) : esito.ora.toLocaleString(locale, { dateStyle: "short", timeStyle: "short" }));
      // How old it is, and whether older than the feed allows, from the C++.
      const massimi = Q.modulo.SecondiMassimi(esito.etaMassima || "");
      const eta_ = Q.modulo.EtaQuotazione(esito.ora.getTime() / 1000, Date.now() / 1000, massimi ?? 0);
      if (eta_.vecchia) eta = eta_.giorni === 1 ? qsTranslate("frmMain", "di 1 giorno fa") : arg(qsTranslate("frmMain", "di %1 giorni fa"), String(eta_.giorni));
    }
    // An old quote's day is what matters; its time of day stays in the tooltip.
    const quando = eta === "" ? ora : arg(qsTranslate("frmMain", "del %1, %2"), giorno(esito.ora), eta);
    $("lblProvenienza").textContent = arg(qsTranslate("frmMain", "Da %1"), esito.servizio);
    $("lblOraQuotazione").textContent = `${valuta}, ${quando}`;
    $("lblOraQuotazione").classList.toggle("vecchia", eta !== "");
    $("lblProvenienza").hidden = false;
    $("lblOraQuotazione").hidden = false;
    let descrizione = arg(qsTranslate("frmMain", "Prezzo da %1, %2, quotazione %3"), esito.servizio, valuta, ora);
    if (eta !== "") descrizione += arg(qsTranslate("frmMain", ": attenzione, quotazione %1"), eta);
    $("txtPrezzoVendita").title = descrizione;
    $("txtPrezzoVendita").setAttribute("aria-description", descrizione);
  }

  // The body, up to the bound: null past it.
  function Leggi(risposta) {
    const lettore = risposta.body.getReader();
    const parti = [];
    let letti = 0;
    const passo = () =>
      lettore.read().then(({ done, value }) => {
        if (done) {
          const tutto = new Uint8Array(letti);
          let pos = 0;
          for (const parte of parti) {
            tutto.set(parte, pos);
            pos += parte.length;
          }
          return new TextDecoder().decode(tutto);
        }
        letti += value.length;
        if (letti > LIMITE_CORPO) {
          lettore.cancel();
          return null;
        }
        parti.push(value);
        return passo();
      });
    return passo();
  }

  // The currency as it is compared: ISO 4217 in capitals, except pence of
  // sterling, which services write GBp or GBX.
  const ValutaNormale = (valuta) => (valuta.trim() === "GBp" || valuta.trim().toUpperCase() === "GBX" ? "GBX" : valuta.trim().toUpperCase());

  // The reason an answer gives no price, or the price and its time.
  function Giudica(risposta, corpo, servizio) {
    if (corpo === null) return { motivo: arg(qsTranslate("QuotazioneJson", "La risposta del servizio supera %1 KiB"), String(LIMITE_CORPO / 1024)) };
    if (!risposta.ok) return { motivo: arg(qsTranslate("QuotazioneJson", "Il servizio ha risposto %1"), String(risposta.status)) };
    let radice;
    try {
      radice = JSON.parse(corpo);
    } catch (errore) {
      return { motivo: qsTranslate("QuotazioneJson", "La risposta del servizio non è JSON") };
    }
    const valore = Puntatore(radice, servizio.prezzo);
    if (!valore.trovato) return { motivo: arg(qsTranslate("QuotazioneJson", "Nella risposta non c'è un valore in %1"), servizio.prezzo) };
    const prezzo = Q.calcolatrice.PrezzoDaServizio(valore.valore);
    if (prezzo === null) return { motivo: arg(qsTranslate("QuotazioneJson", "Il valore in %1 non è un prezzo"), servizio.prezzo) };
    // Where the answer, or the service, names a currency: a price in
    // another than the trade's is not written.
    let valuta = "";
    if (servizio.valuta && servizio.valuta.startsWith("/")) {
      const trovata = Puntatore(radice, servizio.valuta);
      if (trovata.trovato && trovata.valore !== null) valuta = String(trovata.valore).trim().slice(0, 12);
    } else if (servizio.valuta) valuta = servizio.valuta;
    const valutaOperazione = servizio.valutaOperazione || "EUR";
    if (valuta !== "" && ValutaNormale(valuta) !== ValutaNormale(valutaOperazione)) {
      const nome = ValutaNormale(valuta) === "GBX" ? valuta + qsTranslate("RicercaQuotazione", " (pence di sterlina)") : valuta;
      return { motivo: arg(qsTranslate("RicercaQuotazione", "Il prezzo %1 è in %2, non in %3: non è stato scritto"), prezzo, nome, valutaOperazione.toUpperCase()) };
    }
    // The quote's time: Unix seconds, a date alone (its day, here), or a
    // date and a time.
    let ora = null;
    let soloData = false;
    if (servizio.ora) {
      const tempo = Puntatore(radice, servizio.ora);
      const testo = tempo.trovato && tempo.valore !== null ? String(tempo.valore).trim() : "";
      const giorno = /^(\d{4})-(\d{2})-(\d{2})$/.exec(testo);
      if (tempo.trovato && (typeof tempo.valore === "number" || /^\d+$/.test(testo)) && Number(testo) > 0 && Number(testo) <= 1e11) ora = new Date(Number(testo) * 1000);
      else if (giorno) {
        ora = new Date(Number(giorno[1]), Number(giorno[2]) - 1, Number(giorno[3]));
        soloData = true;
      } else if (testo !== "" && !Number.isNaN(Date.parse(testo.replace(" ", "T")))) ora = new Date(testo.replace(" ", "T"));
    }
    return { prezzo, ora, soloData, valuta, etaMassima: servizio.etaMassima || "" };
  }

  function Cerca(origine) {
    const testo = $("cbxTitoli").value;
    if (testo === "" || stato.inCorso) return Promise.resolve();
    const scelta = Scelta();
    if (!scelta.accese) {
      Messaggio_(origine, qsTranslate("Pagina", "Le quotazioni sono spente: si accendono in «Impostazioni»"));
      return Promise.resolve();
    }
    const servizio = Servizi()[scelta.servizio] || SERVIZI[0];
    if (servizio.problema) {
      Messaggio_(origine, qsTranslate("ModuloQuotazioni", "Impostazione non utilizzabile: ") + servizio.problema);
      return Promise.resolve();
    }
    const codice = testo.split(";")[0];
    const chiave = scelta.chiave || "";
    const indirizzo = servizio.indirizzo.split("{codice}").join(Codifica(codice)).split("{chiave}").join(Codifica(chiave));
    const intestazioni = {};
    if (servizio.intestazione) intestazioni[servizio.intestazione[0]] = servizio.intestazione[1].split("{chiave}").join(chiave);
    const controllo = new AbortController();
    let scaduta = false;
    const timer = setTimeout(() => {
      scaduta = true;
      controllo.abort();
    }, SCADENZA_MS);
    stato.annulla = () => controllo.abort();
    Attesa(true);
    const host = new URL(indirizzo).hostname;
    const fine = () => {
      clearTimeout(timer);
      stato.annulla = null;
      Attesa(false);
    };
    return fetch(indirizzo, { headers: intestazioni, signal: controllo.signal, credentials: "omit", referrerPolicy: "no-referrer", cache: "no-store" })
      .then((risposta) => Leggi(risposta).then((corpo) => Giudica(risposta, corpo, servizio)))
      .catch(() => {
        // Cancelled: nothing is written and nothing is said.
        if (!scaduta && controllo.signal.aborted) return { annullata: true };
        return { motivo: scaduta ? arg(qsTranslate("QuotazioneJson", "Nessuna risposta entro %1"), arg(qsTranslate("QuotazioneJson", "%1 secondi"), String(SCADENZA_MS / 1000))) : arg(qsTranslate("QuotazioneJson", "Nessuna risposta completa da %1"), host) };
      })
      .then((esito) => {
        fine();
        if (esito.annullata) return;
        if (esito.motivo) {
          Messaggio_(origine, esito.motivo);
          return;
        }
        stato.prezzoQuotato = esito.prezzo;
        ScriviPrezzoVendita(esito.prezzo);
        MostraProvenienza({ servizio: host, valuta: esito.valuta, ora: esito.ora, soloData: esito.soloData, etaMassima: esito.etaMassima });
      });
  }

  function Messaggio_(origine, motivo) {
    Messaggio.Mostra(TestoErrore(origine, motivo));
  }

  function Prepara() {
    const scelta = Scelta();
    const servizio = Servizi()[scelta.servizio] || SERVIZI[0];
    const descrizione = scelta.accese && !servizio.problema ? arg(qsTranslate("frmMain", "Scarica l'ultimo prezzo disponibile per il titolo selezionato da %1"), new URL(servizio.indirizzo.replace("{codice}", "X")).hostname) : qsTranslate("frmMain", "Scarica l'ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza");
    $("imgScaricaQuotazione").title = descrizione;
  }

  $("imgScaricaQuotazione").addEventListener("click", () => Cerca("immagine"));
  $("cbxTitoli").addEventListener("keydown", (evento) => {
    // Its default would press the message's button as soon as it shows.
    if (evento.key === "Enter") {
      evento.preventDefault();
      Cerca("immagine");
    }
  });
  // A choice from the list arrives as a replacement of the whole text.
  $("cbxTitoli").addEventListener("input", (evento) => {
    if (evento.inputType === "insertReplacementText" || (evento.inputType === undefined && Q.voci.includes($("cbxTitoli").value))) Cerca("elenco");
  });
  document.addEventListener("keydown", (evento) => {
    if (evento.key === "Escape" && stato.inCorso && stato.annulla) stato.annulla();
  });

  return {
    Prepara, RiempiServizi, RiempiImpostazioni, SalvaImpostazioni, MostraProvenienza, Cerca,
    get inCorso() { return stato.inCorso; },
    get prezzoQuotato() { return stato.prezzoQuotato; },
  };
})();
