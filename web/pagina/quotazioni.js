// SPDX-License-Identifier: GPL-3.0-or-later
// The last price of a security, from a quote service that answers a
// browser's requests (CORS). Off until the user turns it on; the service's
// key stays in this browser's storage, goes only to the service (in its
// header, or in its own address where it takes it there) and never into the
// page's address. Every rule and every text is the desktop's, from the C++
// (web/LegameQuotazioni.cpp): the feed's keys, the address, the answer
// judged, the provenance, the question before an improbable price. This
// script fetches, hands over what came, and shows what comes back.
"use strict";

const Quotazioni = (() => {
  // The services to choose from, as the C++ reads them from the example
  // settings, and the settings file's own feed.
  function Servizi() {
    const quotazioni = Q.impostazioni ? Q.impostazioni.quotazioni : null;
    return Array.from(Q.modulo.ServiziDellaPagina(DATI.impostazioniEsempio, quotazioni));
  }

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

  function ServizioScelto(scelta) {
    const servizi = Servizi();
    return servizi[scelta.servizio] || servizi[0];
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

  function Attesa(attesa) {
    stato.inCorso = attesa;
    for (const id of ["txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtImportoObiettivo", "txtPrezzoVendita", "optLordo", "optNetto", "cbxTitoli", "spnSu", "spnGiu"]) $(id).disabled = attesa;
    $("lblAttesaRicerca").hidden = !attesa;
    $("lblAttesaRicerca").textContent = qsTranslate("frmMain", "Ricerca del prezzo in corso… Esc per annullare");
    document.body.style.cursor = attesa ? "wait" : "";
  }

  // Under the sale side: the service, the currency and the time (or the
  // day and the age of an old quote, in dark red), as the C++ wrote them;
  // the sale price's tooltip and description say the same.
  function MostraProvenienza(esito) {
    if (!esito) {
      stato.prezzoQuotato = null;
      $("lblProvenienza").hidden = true;
      $("lblOraQuotazione").hidden = true;
      $("txtPrezzoVendita").title = "";
      $("txtPrezzoVendita").removeAttribute("aria-description");
      return;
    }
    $("lblProvenienza").textContent = esito.servizio;
    $("lblOraQuotazione").textContent = esito.quando;
    $("lblOraQuotazione").classList.toggle("avviso", esito.avviso);
    $("lblProvenienza").hidden = false;
    $("lblOraQuotazione").hidden = false;
    $("txtPrezzoVendita").title = esito.descrizione;
    $("txtPrezzoVendita").setAttribute("aria-description", esito.descrizione);
  }

  // The body as text, up to the bound: null past it. A byte-order mark
  // stays, as the desktop's reader keeps it.
  function Leggi(risposta) {
    const limite = Q.modulo.LimiteCorpo();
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
          return new TextDecoder("utf-8", { ignoreBOM: true }).decode(tutto);
        }
        letti += value.length;
        if (letti > limite) {
          lettore.cancel();
          return null;
        }
        parti.push(value);
        return passo();
      });
    return passo();
  }

  // The locale's short date and time in the form Qt writes them
  // ("dd/MM/yy", "h:mm AP"), from the browser's own, for the page's
  // language; the C++ puts the year in four digits.
  function FormatiData() {
    const locale = lingua === "en" ? "en" : "it";
    const mattino = new Date(2001, 1, 3, 4, 5, 6);
    const sera = new Date(2001, 1, 3, 16, 5, 6);
    const orario = new Intl.DateTimeFormat(locale, { timeStyle: "short" });
    const dodici = /^h1[12]$/.test(orario.resolvedOptions().hourCycle || "");
    const lettere = { day: "d", month: "M", minute: "m", second: "s" };
    const formato = (parti) =>
      parti
        .map((p) => {
          if (p.type === "year") return p.value.length === 4 ? "yyyy" : "yy";
          if (p.type === "hour") return (dodici ? "h" : "H").repeat(p.value.length === 2 ? 2 : 1);
          if (p.type === "dayPeriod") return p.value === p.value.toUpperCase() ? "AP" : "ap";
          if (lettere[p.type]) return lettere[p.type].repeat(p.value.length === 2 ? 2 : 1);
          return "'" + p.value.replace(/'/g, "''") + "'";
        })
        .join("");
    const periodo = (data) => (orario.formatToParts(data).find((p) => p.type === "dayPeriod") || { value: "" }).value;
    return {
      giorno: formato(new Intl.DateTimeFormat(locale, { dateStyle: "short" }).formatToParts(mattino)),
      ora: formato(orario.formatToParts(mattino)),
      am: periodo(mattino) || "AM",
      pm: periodo(sera) || "PM",
    };
  }

  function Scrivi(esito) {
    stato.prezzoQuotato = esito.prezzo;
    ScriviPrezzoVendita(esito.prezzo);
    MostraProvenienza(esito);
  }

  function Cerca(origine) {
    const testo = $("cbxTitoli").value;
    if (testo === "" || stato.inCorso) return Promise.resolve();
    const scelta = Scelta();
    if (!scelta.accese) {
      Messaggio.Mostra(qsTranslate("Pagina", "Le quotazioni sono spente: si accendono in «Impostazioni»"));
      return Promise.resolve();
    }
    const numero = origine === "elenco" ? 0 : 1;
    const ricerca = new Q.modulo.RicercaPagina(ServizioScelto(scelta).chiavi, scelta.chiave || "", testo, Q.formato.decimale, Q.formato.migliaia);
    const inizio = ricerca.Inizio(numero);
    if (inizio.indirizzo === undefined) {
      ricerca.delete();
      if (inizio.messaggio !== undefined) Messaggio.Mostra(inizio.messaggio);
      return Promise.resolve();
    }
    const intestazioni = {};
    if (inizio.intestazione) intestazioni[inizio.intestazione[0]] = inizio.intestazione[1];
    const controllo = new AbortController();
    let scaduta = false;
    const timer = setTimeout(() => {
      scaduta = true;
      controllo.abort();
    }, Q.modulo.ScadenzaRicerca());
    stato.annulla = () => controllo.abort();
    Attesa(true);
    // A redirect is not followed: the browser would take the key's header
    // along to any server.
    return fetch(inizio.indirizzo, { headers: intestazioni, signal: controllo.signal, credentials: "omit", referrerPolicy: "no-referrer", cache: "no-store", redirect: "manual" })
      .then((risposta) => {
        if (risposta.type === "opaqueredirect") return ricerca.Fallimento("rimando", numero);
        return Leggi(risposta).then((corpo) => {
          if (corpo === null) return ricerca.Fallimento("lunga", numero);
          return ricerca.Risposta(risposta.status, corpo, Date.now(), FormatiData(), $("txtPrezzoAcquisto").value, numero);
        });
      })
      .catch(() => {
        // Cancelled: nothing is written and nothing is said.
        if (!scaduta && controllo.signal.aborted) return { annullata: true };
        return ricerca.Fallimento(scaduta ? "scaduta" : "rete", numero);
      })
      .then((esito) => {
        clearTimeout(timer);
        stato.annulla = null;
        ricerca.delete();
        Attesa(false);
        if (esito.annullata) return undefined;
        if (esito.messaggio !== undefined) {
          Messaggio.Mostra(esito.messaggio);
          return undefined;
        }
        // A price a thousand times off the purchase is a wrong unit or
        // another security far more often than a market's move: it goes in
        // only when the user says so.
        if (esito.domanda !== null) return Domanda.Chiedi(esito.domanda).then((si) => si && Scrivi(esito));
        Scrivi(esito);
        return undefined;
      });
  }

  function Prepara() {
    const scelta = Scelta();
    const servizio = scelta.accese ? Q.modulo.ServizioDellaFonte(ServizioScelto(scelta).chiavi) : "";
    $("imgScaricaQuotazione").title = servizio !== "" ? arg(qsTranslate("frmMain", "Scarica l'ultimo prezzo disponibile per il titolo selezionato da %1"), servizio) : qsTranslate("frmMain", "Scarica l'ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza");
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
