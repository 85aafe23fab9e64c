#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A trade typed into the installed program, read back over AT-SPI.

Run by debian/tests/operazione inside an X server (xvfb-run) and a D-Bus
session of its own. Starts /usr/bin/quotalix with the Qt bridge to AT-SPI on,
writes the trade into its fields as assistive technology does, checks every
figure the window computes from the example settings (a fee of 0.19 % held
between 2.95 and 19, a tax of 26 %), then opens the chart, which comes from
the package quotalix-grafico.
"""

import os
import subprocess
import sys
import time
import warnings

# pyatspi calls the older names of the bindings it wraps.
warnings.filterwarnings("ignore", category=DeprecationWarning)

import pyatspi  # noqa: E402

# 1000 bought at 5.2, sold at 5.43, a target gain of 150.
INGRESSI = [
    ("Quantità, acquisto", "1000"),
    ("Prezzo, acquisto", "5.2"),
    ("Guadagno, obiettivo", "150"),
    ("Prezzo, vendita", "5.43"),
]
# Worked out by hand: fees 5200 × 0.19 % = 9.88 and 5430 × 0.19 % = 10.317,
# which rounds to 10.32; gross 5419.68 - 5209.88 = 209.8, its tax 26 %.
RISULTATI = {
    "Commissioni, acquisto": "9.88",
    "Controvalore, acquisto": "5209.88",
    "Valore di parità": "5.2198",
    "Prezzo, obiettivo": "5.375",
    "Quantità, vendita": "1000",
    "Commissioni, vendita": "10.32",
    "Controvalore, vendita": "5419.68",
    "Risultato operazione": "209.8",
    "Risultato operazione, percentuale": "4.03%",
    "Tassazione": "54.548",
    "Risultato netto operazione": "155.25",
    "Risultato netto operazione, percentuale": "2.98%",
    "Variazione assoluta": "4.42%",
}


def fallisci(testo):
    sys.exit("FALLITO: " + testo)


def nodi(radice):
    for figlio in radice:
        if figlio is None:
            continue
        yield figlio
        yield from nodi(figlio)


def attendi(condizione, secondi=20):
    fine = time.monotonic() + secondi
    while time.monotonic() < fine:
        valore = condizione()
        if valore:
            return valore
        time.sleep(0.05)
    return condizione()


def testo(nodo):
    try:
        return nodo.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def finestre(pid):
    """The windows the program shows, by their names."""
    trovate = {}
    for applicazione in pyatspi.Registry.getDesktop(0):
        if applicazione is None or applicazione.get_process_id() != pid:
            continue
        for figlio in applicazione:
            if figlio is not None and figlio.getState().contains(pyatspi.STATE_SHOWING):
                trovate[figlio.name] = figlio
    return trovate


def campo(finestra, nome):
    # The sale price, which Up and Down step on the price steps, is a spin
    # control; every other figure a text field.
    ruolo = pyatspi.ROLE_SPIN_BUTTON if nome == "Prezzo, vendita" else pyatspi.ROLE_TEXT
    trovati = [n for n in nodi(finestra) if n.name == nome and n.getRole() == ruolo]
    if len(trovati) != 1:
        fallisci(f"{len(trovati)} campi si chiamano {nome!r}")
    return trovati[0]


def main():
    versione = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "quotalix"],
                              check=True, capture_output=True, text=True).stdout
    titolo = "Quotalix " + versione.rsplit("-", 1)[0]
    ambiente = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    programma = subprocess.Popen(["/usr/bin/quotalix"], env=ambiente)
    try:
        finestra = attendi(lambda: finestre(programma.pid).get(titolo))
        if finestra is None:
            fallisci(f"nessuna finestra {titolo!r} sul bus dell'accessibilità")
        for nome, valore in INGRESSI:
            campo(finestra, nome).queryEditableText().setTextContents(valore)
        ultimo = "Variazione assoluta"
        attendi(lambda: testo(campo(finestra, ultimo)) == RISULTATI[ultimo])
        letti = {nome: testo(campo(finestra, nome)) for nome in RISULTATI}
        if letti != RISULTATI:
            fallisci("cifre diverse:\n" + "\n".join(
                f"  {nome}: {letti[nome]!r}, attesa {atteso!r}"
                for nome, atteso in RISULTATI.items() if letti[nome] != atteso))

        # The chart's plugin is found where the package puts it.
        pulsanti = [n for n in nodi(finestra)
                    if n.name == "Grafico" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        if len(pulsanti) != 1:
            fallisci(f"{len(pulsanti)} pulsanti Grafico")
        azioni = pulsanti[0].queryAction()
        nomi = [azioni.getName(i).lower() for i in range(azioni.nActions)]
        azioni.doAction(nomi.index("press"))
        if not attendi(lambda: "Grafico" in finestre(programma.pid)):
            fallisci("il grafico non si apre")
        print("operazione calcolata e grafico aperto: tutto a posto")
    finally:
        programma.terminate()
        try:
            programma.wait(10)
        except subprocess.TimeoutExpired:
            programma.kill()
            programma.wait()


if __name__ == "__main__":
    main()
