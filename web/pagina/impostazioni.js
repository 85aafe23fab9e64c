// SPDX-License-Identifier: GPL-3.0-or-later
// The settings and the securities list, kept in the browser's storage as
// the desktop keeps them on its disk: the text of Quotalix.ini and of
// listatitoli.txt. Every read and every change goes through the desktop's
// own readers (the same keys, encodings, bounds and messages); a file that
// cannot be used changes nothing.
"use strict";

const Impostazioni = (() => {
  const CHIAVI = [
    ["impPercentuale", "COMMISSIONI", "percentuale"],
    ["impMinimo", "COMMISSIONI", "minimo"],
    ["impMassimo", "COMMISSIONI", "massimo"],
    ["impAliquota", "TASSAZIONE", "aliquota"],
  ];

  function Usa(testo, letto, formato) {
    Q.testoIni = testo;
    Q.impostazioni = letto;
    Q.contrastoAlto = ContrastoAlto(letto);
    document.body.classList.toggle("contrasto", Q.contrastoAlto);
    if (formato) {
      Memoria.scrivi("formato", formato);
      Q.formato = FormatoScelto();
    }
    Memoria.scrivi("impostazioni", testo);
    RifaiCalcolatrice();
    // The results take the new fees at once, as after a new start.
    for (const id of CAMPI_CALCOLATI) $(id).style.backgroundColor = "";
    for (const id of CAMPI_CALCOLATI) $(id).style.color = "";
    Calcola();
  }

  function Apri() {
    for (const [id, sezione, chiave] of CHIAVI) $(id).value = Q.modulo.ValoreIni(Q.testoIni, sezione, chiave);
    $("impContrasto").checked = Q.impostazioni.contrastoAlto;
    $("impFormato").value = Memoria.leggi("formato") || "auto";
    Quotazioni.RiempiImpostazioni();
    $("impErrori").textContent = "";
    $("dlgImpostazioni").showModal();
    $("impPercentuale").focus();
  }

  // The fields written into the kept file, then read back as the desktop
  // reads it: the values are saved only when all four can be used.
  function Salva() {
    let testo = Q.testoIni;
    for (const [id, sezione, chiave] of CHIAVI) testo = Q.modulo.ConValoreIni(testo, sezione, chiave, $(id).value.trim());
    testo = Q.modulo.ConValoreIni(testo, "ASPETTO", "contrasto_alto", $("impContrasto").checked ? "1" : "0");
    const formato = $("impFormato").value;
    const prima = Memoria.leggi("formato");
    Memoria.scrivi("formato", formato);
    Q.formato = FormatoScelto();
    const letto = CaricaImpostazioni(testo);
    if (!letto.valido) {
      Memoria.scrivi("formato", prima);
      Q.formato = FormatoScelto();
      $("impErrori").textContent = Array.from(letto.problemi).join("\n");
      return;
    }
    Quotazioni.SalvaImpostazioni();
    Usa(testo, letto, formato);
    $("dlgImpostazioni").close();
  }

  // At most one byte beyond the bound the desktop reads to: enough for its
  // reader to refuse the file, never the whole of a huge one in memory.
  function Byte(file, limite) {
    return file.slice(0, limite + 1).arrayBuffer().then((byte) => new Uint8Array(byte));
  }

  function ImportaIni(file) {
    return Byte(file, Q.modulo.LimiteFileImpostazioni()).then((byte) => ImportaByteIni(file.name, byte));
  }

  function ImportaByteIni(nome, byte) {
    const letto = Q.modulo.LeggiImpostazioni(byte, Q.formato.decimale, Q.formato.migliaia);
    if (!letto.valido) {
      $("impErrori").textContent = arg(qsTranslate("Pagina", "Il file %1 non è stato importato:"), nome) + "\n" + Array.from(letto.problemi).join("\n");
      return;
    }
    Usa(letto.testo, letto, null);
    for (const [id, sezione, chiave] of CHIAVI) $(id).value = Q.modulo.ValoreIni(Q.testoIni, sezione, chiave);
    $("impContrasto").checked = Q.impostazioni.contrastoAlto;
    $("impErrori").textContent = arg(qsTranslate("Pagina", "Importato: %1"), nome);
  }

  function ImportaLista(file) {
    return Byte(file, Q.modulo.LimiteFileLista()).then((byte) => ImportaByteLista(file.name, byte));
  }

  function ImportaByteLista(nome, byte) {
    const lista = Q.modulo.LeggiLista(byte, nome);
    if (!lista.leggibile) {
      $("impErrori").textContent = lista.messaggio;
      return;
    }
    const voci = Array.from(lista.voci);
    Memoria.scrivi("listatitoli", voci.join("\n"));
    MostraVoci(voci);
    $("impErrori").textContent = arg(qsTranslate("Pagina", "Importato: %1"), nome);
  }

  function Scarica(nome, testo) {
    const collegamento = document.createElement("a");
    collegamento.href = URL.createObjectURL(new Blob([testo], { type: "text/plain;charset=utf-8" }));
    collegamento.download = nome;
    document.body.append(collegamento);
    collegamento.click();
    collegamento.remove();
    setTimeout(() => URL.revokeObjectURL(collegamento.href), 10000);
  }

  function AggiornaServizi() {
    Quotazioni.RiempiServizi();
  }

  function Prepara() {
    $("impSalva").addEventListener("click", Salva);
    $("impAnnulla").addEventListener("click", () => $("dlgImpostazioni").close());
    $("dlgImpostazioni").addEventListener("close", () => $("btnImpostazioni").focus());
    $("impImportaIni").addEventListener("click", () => $("fileIni").click());
    $("impImportaLista").addEventListener("click", () => $("fileLista").click());
    $("fileIni").addEventListener("change", () => {
      const file = $("fileIni").files[0];
      $("fileIni").value = "";
      if (file) ImportaIni(file);
    });
    $("fileLista").addEventListener("change", () => {
      const file = $("fileLista").files[0];
      $("fileLista").value = "";
      if (file) ImportaLista(file);
    });
    $("impEsportaIni").addEventListener("click", () => Scarica("Quotalix.ini", Q.testoIni));
    $("impEsportaLista").addEventListener("click", () => Scarica("listatitoli.txt", Q.voci.map((v) => v + "\r\n").join("")));
  }

  Prepara();
  return { Apri, AggiornaServizi, ImportaIni, ImportaLista };
})();

// "Modifica lista titoli": the list's text in an editor; it is read as the
// desktop reads the file, and the selector follows at once.
const Lista = (() => {
  function Apri() {
    if (Quotazioni.inCorso) return;
    $("txtLista").value = Q.voci.join("\n");
    $("dlgLista").showModal();
    $("txtLista").focus();
  }
  function Salva() {
    const voci = Array.from(Q.modulo.VociDaTesto($("txtLista").value));
    Memoria.scrivi("listatitoli", voci.join("\n"));
    MostraVoci(voci);
    $("dlgLista").close();
  }
  $("listaSalva").addEventListener("click", Salva);
  $("listaAnnulla").addEventListener("click", () => $("dlgLista").close());
  $("dlgLista").addEventListener("close", () => $("btnTitoli").focus());
  return { Apri };
})();
