// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the trade: the gross (dashed) and net (solid) result across
// sale prices, drawn as SVG from the curve the C++ gives (points, marks,
// axes and their ticks), with a keyboard cursor on the exchange's grid and
// CSV and SVG export. The script only maps those figures to the drawing.
"use strict";

const Grafico = (() => {
  const SVG = "http://www.w3.org/2000/svg";
  const LARGO = 900;
  const ALTO = 460;
  const AREA = { sinistra: 70, destra: 210, alto: 16, basso: 50 };
  const ASPETTO = {
    acquisto: { colore: "#5a5a5a", tratto: "6 4" },
    parita: { colore: "#c85a00", tratto: "" },
    obiettivo: { colore: "#8200a0", tratto: "8 3 2 3" },
    vendita: { colore: "#005ac8", tratto: "2 3" },
  };
  let curva = null;
  let cursore = null; // the sale price under the cursor
  let ultimaVendita;

  const aperto = () => $("dlgGrafico").open;
  const x = (prezzo) => AREA.sinistra + ((prezzo - curva.da) / (curva.a - curva.da)) * (LARGO - AREA.sinistra - AREA.destra);
  const y = (valore) => AREA.alto + ((curva.alto - valore) / (curva.alto - curva.basso)) * (ALTO - AREA.alto - AREA.basso);

  function Elemento(nome, attributi, genitore) {
    const e = document.createElementNS(SVG, nome);
    for (const [chiave, valore] of Object.entries(attributi)) e.setAttribute(chiave, valore);
    if (genitore) genitore.append(e);
    return e;
  }

  function Testo(genitore, testo, attributi) {
    Elemento("text", attributi, genitore).textContent = testo;
  }

  function Disegna() {
    const vista = $("vistaGrafico");
    vista.textContent = "";
    const svg = Elemento("svg", { viewBox: `0 0 ${LARGO} ${ALTO}`, xmlns: SVG, role: "img", "aria-hidden": "true", "font-family": "Tahoma, DejaVu Sans, sans-serif", "font-size": "12" }, vista);
    Elemento("title", {}, svg).textContent = qsTranslate("FinestraGrafico", "Grafico");
    if (!curva || !curva.valida) return;
    const destra = LARGO - AREA.destra;
    const fondo = ALTO - AREA.basso;
    const zero = y(0);
    // The band of gains above the zero line, the band of losses below it.
    Elemento("rect", { x: AREA.sinistra, y: AREA.alto, width: destra - AREA.sinistra, height: Math.max(0, Math.min(zero, fondo) - AREA.alto), fill: "rgba(0,255,0,0.27)" }, svg);
    Elemento("rect", { x: AREA.sinistra, y: Math.max(zero, AREA.alto), width: destra - AREA.sinistra, height: Math.max(0, fondo - Math.max(zero, AREA.alto)), fill: "rgba(255,0,0,0.27)" }, svg);
    for (const tacca of curva.taccheX) {
      Elemento("line", { x1: x(tacca.valore), x2: x(tacca.valore), y1: fondo, y2: fondo + 5, stroke: "#000" }, svg);
      Testo(svg, tacca.testo, { x: x(tacca.valore), y: fondo + 18, "text-anchor": "middle" });
    }
    for (const tacca of curva.taccheY) {
      Elemento("line", { x1: AREA.sinistra - 5, x2: destra, y1: y(tacca.valore), y2: y(tacca.valore), stroke: "#ccc" }, svg);
      Testo(svg, tacca.testo, { x: AREA.sinistra - 8, y: y(tacca.valore) + 4, "text-anchor": "end" });
    }
    Elemento("rect", { x: AREA.sinistra, y: AREA.alto, width: destra - AREA.sinistra, height: fondo - AREA.alto, fill: "none", stroke: "#000" }, svg);
    Testo(svg, qsTranslate("FinestraGrafico", "Prezzo di vendita"), { x: (AREA.sinistra + destra) / 2, y: ALTO - 8, "text-anchor": "middle" });
    Testo(svg, qsTranslate("FinestraGrafico", "Risultato"), { x: 14, y: (AREA.alto + fondo) / 2, "text-anchor": "middle", transform: `rotate(-90 14 ${(AREA.alto + fondo) / 2})` });
    Elemento("line", { x1: AREA.sinistra, x2: destra, y1: zero, y2: zero, stroke: "#000" }, svg);
    const legenda = [];
    for (const segno of curva.segni) {
      const aspetto = ASPETTO[segno.tipo];
      if (!aspetto) continue;
      Elemento("line", { x1: x(segno.prezzo), x2: x(segno.prezzo), y1: AREA.alto, y2: fondo, stroke: aspetto.colore, "stroke-width": 1.5, "stroke-dasharray": aspetto.tratto, "data-segno": segno.tipo }, svg);
      legenda.push([segno.nome, aspetto.colore, aspetto.tratto]);
    }
    const punti = curva.punti;
    let lordo = "";
    let netto = "";
    for (let i = 0; i < punti.length; i += 3) {
      const px = x(punti[i]).toFixed(2);
      lordo += `${px},${y(punti[i + 1]).toFixed(2)} `;
      netto += `${px},${y(punti[i + 2]).toFixed(2)} `;
    }
    Elemento("polyline", { points: lordo, fill: "none", stroke: "#0000a0", "stroke-dasharray": "6 3", "data-serie": "lordo" }, svg);
    Elemento("polyline", { points: netto, fill: "none", stroke: "#000", "data-serie": "netto" }, svg);
    for (const segno of curva.segni) {
      if (segno.tipo !== "minima" && segno.tipo !== "massima") continue;
      for (const valore of [segno.lordo, segno.netto]) {
        Elemento("rect", { x: x(segno.prezzo) - 4, y: y(valore) - 4, width: 8, height: 8, fill: "#c85a00", "data-segno": segno.tipo }, svg);
      }
    }
    legenda.unshift([qsTranslate("FinestraGrafico", "Risultato lordo"), "#0000a0", "6 3"], [qsTranslate("FinestraGrafico", "Risultato netto"), "#000", ""]);
    legenda.forEach(([nome, colore, tratto], i) => {
      const riga = AREA.alto + 10 + i * 20;
      Elemento("line", { x1: destra + 12, x2: destra + 40, y1: riga, y2: riga, stroke: colore, "stroke-width": 2, "stroke-dasharray": tratto }, svg);
      Testo(svg, nome, { x: destra + 46, y: riga + 4 });
    });
    if (cursore !== null) {
      const punto = Q.modulo.CursoreCurva(Q.calcolatrice, cursore);
      if (punto) {
        Elemento("line", { x1: x(punto.prezzo), x2: x(punto.prezzo), y1: AREA.alto, y2: fondo, stroke: "#000", "stroke-dasharray": "1 2", "data-cursore": "1" }, svg);
        for (const valore of [punto.lordo, punto.netto]) Elemento("circle", { cx: x(punto.prezzo), cy: y(valore), r: 5, fill: "#000" }, svg);
      }
    }
  }

  function MostraCursore() {
    const vista = $("vistaGrafico");
    let testo = curva && !curva.valida ? curva.testo : "";
    if (curva && curva.valida && cursore !== null) {
      const punto = Q.modulo.CursoreCurva(Q.calcolatrice, cursore);
      testo = punto ? punto.testo : "";
      vista.setAttribute("aria-valuenow", String(cursore));
      vista.setAttribute("aria-valuemin", String(curva.da));
      vista.setAttribute("aria-valuemax", String(curva.a));
      vista.setAttribute("aria-valuetext", testo);
    }
    $("lblCursore").textContent = testo;
    Disegna();
  }

  function Aggiorna() {
    if (!aperto() || !Q.calcolatrice) return;
    // The trade of the calculator's last run, as the fields show it.
    curva = Q.modulo.CurvaOperazione(Q.calcolatrice);
    if (!curva.valida) {
      cursore = null;
    } else {
      // The cursor follows the sale price when that changes, and otherwise
      // stays where the user left it, inside the range.
      const numeroVendita = curva.vendita;
      if (cursore === null || numeroVendita !== ultimaVendita) {
        cursore = numeroVendita ?? curva.acquisto;
      }
      cursore = Q.modulo.DentroCurva(cursore, curva.da, curva.a);
      ultimaVendita = numeroVendita;
    }
    MostraCursore();
  }

  function Sposta(passi) {
    if (!curva || !curva.valida || cursore === null) return;
    cursore = Q.modulo.SpostaCursore(cursore, passi, curva.da, curva.a);
    MostraCursore();
  }

  function Scegli() {
    if (cursore === null) return;
    ScriviPrezzoVendita(Q.calcolatrice.Testo(cursore));
  }

  function Scarica(nome, tipo, testo) {
    const collegamento = document.createElement("a");
    collegamento.href = URL.createObjectURL(new Blob([testo], { type: tipo }));
    collegamento.download = nome;
    document.body.append(collegamento);
    collegamento.click();
    collegamento.remove();
    setTimeout(() => URL.revokeObjectURL(collegamento.href), 10000);
  }

  function Apri() {
    if (!Q.calcolatrice.Numerico($("txtQuantitaAcquisto").value) || !Q.calcolatrice.Numerico($("txtPrezzoAcquisto").value)) return;
    $("dlgGrafico").showModal();
    Aggiorna();
    $("vistaGrafico").focus();
  }

  function Prepara() {
    const vista = $("vistaGrafico");
    vista.addEventListener("keydown", (evento) => {
      const passi = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1, PageUp: 10, PageDown: -10 }[evento.key];
      if (passi !== undefined) {
        evento.preventDefault();
        Sposta(passi);
      } else if (evento.key === "Enter") {
        evento.preventDefault();
        Scegli();
      }
    });
    vista.addEventListener("click", (evento) => {
      if (!curva || !curva.valida) return;
      const svg = vista.querySelector("svg");
      const riquadro = svg.getBoundingClientRect();
      const px = ((evento.clientX - riquadro.left) / riquadro.width) * LARGO;
      const py = ((evento.clientY - riquadro.top) / riquadro.height) * ALTO;
      if (px < AREA.sinistra || px > LARGO - AREA.destra || py < AREA.alto || py > ALTO - AREA.basso) return;
      const prezzo = curva.da + ((px - AREA.sinistra) / (LARGO - AREA.sinistra - AREA.destra)) * (curva.a - curva.da);
      cursore = Q.modulo.PrezzoVicino(prezzo, curva.da, curva.a);
      MostraCursore();
      Scegli();
    });
    $("cmdEsportaCSV").addEventListener("click", () => {
      Scarica("grafico.csv", "text/csv;charset=utf-8", Q.modulo.CsvCurva(Q.calcolatrice));
    });
    $("cmdEsportaSVG").addEventListener("click", () => {
      const svg = $("vistaGrafico").querySelector("svg").cloneNode(true);
      svg.removeAttribute("aria-hidden");
      Elemento("desc", {}, svg).textContent = $("lblCursore").textContent;
      Scarica("grafico.svg", "image/svg+xml", '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg));
    });
    $("cmdChiudiGrafico").addEventListener("click", () => $("dlgGrafico").close());
    $("dlgGrafico").addEventListener("close", () => {
      if (!$("btnGrafico").disabled) $("btnGrafico").focus();
      else $("txtQuantitaAcquisto").focus();
    });
  }

  Prepara();
  return { Apri, Aggiorna, Sposta, Scegli, Cursore: () => cursore, Curva: () => curva };
})();
