#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window as a screen reader reads it, over AT-SPI.

Starts the real program on a private X display (Xvfb), inside the private
D-Bus session that runs this script (dbus-run-session), with the Qt bridge
to AT-SPI switched on, and reads its tree of accessible objects as a screen
reader does: names, roles, states, values, label relations and the order of
reading. The trade is typed and the ETF panel opened through AT-SPI itself;
the keys a user presses go to the display through xdotool.

    dbus-run-session -- lettore_schermo.py PROGRAMMA IMPOSTAZIONI
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

# pyatspi calls the older names of the bindings it wraps.
warnings.filterwarnings("ignore", category=DeprecationWarning)

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

PROGRAMMA = None
IMPOSTAZIONI = None

# The order a reader goes through the window: each frame from the top left,
# its controls top to bottom, the spin control with the sale price it steps.
ORDINE_DI_LETTURA = [
    "Quantità, acquisto", "Prezzo, acquisto", "Commissioni, acquisto",
    "Controvalore, acquisto", "Valore di parità",
    "Guadagno, obiettivo", "Prezzo, obiettivo", "Lordo, obiettivo", "Netto, obiettivo",
    "Quantità, vendita", "Prezzo, vendita", "Passo del prezzo, vendita",
    "Commissioni, vendita", "Controvalore, vendita", "Titolo",
    "Scarica l'ultimo prezzo", "Modifica lista titoli",
    "Risultato operazione", "Risultato operazione, percentuale", "Tassazione",
    "Tassazione", "Risultato netto operazione", "Risultato netto operazione, percentuale",
    "Variazione assoluta", "Grafico", "Informazioni su ...",
    "Valore NAV, acquisto", "Valore NAV, vendita",
    "Tassazione redditi da capitali", "Tassazione redditi diversi", "Calcola", "Chiudi",
]

RUOLI_DI_CONTROLLO = {
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LINK,
}

# 1000 bought at 5.2, sold at 5.43, a target gain of 150, with the example
# settings (0.19 %, 2.95 to 19, tax 26 %).
INGRESSI = [
    ("Quantità, acquisto", "1000"),
    ("Prezzo, acquisto", "5.2"),
    ("Guadagno, obiettivo", "150"),
    ("Prezzo, vendita", "5.43"),
]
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
# Read-only yet reached by the focus, in their place in the tab order.
RISULTATI_CON_FUOCO = {
    "Risultato operazione", "Risultato operazione, percentuale", "Risultato netto operazione",
    "Risultato netto operazione, percentuale", "Variazione assoluta",
}
SOLA_LETTURA = {
    "Commissioni, acquisto", "Controvalore, acquisto", "Valore di parità", "Prezzo, obiettivo",
    "Quantità, vendita", "Commissioni, vendita", "Controvalore, vendita", "Tassazione",
    "Tassazione redditi da capitali", "Tassazione redditi diversi",
}
# Greyed as the program's figures, yet tab stops: the tax between the results.
SOLA_LETTURA_CON_FUOCO = {"Tassazione"}
PANNELLO = [
    "Separatore del pannello ETF", "Valore NAV, acquisto", "Valore NAV, vendita",
    "Tassazione redditi da capitali", "Tassazione redditi diversi", "Calcola", "Chiudi",
]


def nodi(radice):
    """Every node below the root, depth first, in the order a reader meets them."""
    for figlio in radice:
        if figlio is None:
            continue
        yield figlio
        yield from nodi(figlio)


def ha(nodo, stato):
    return nodo.getState().contains(stato)


def testo(nodo):
    try:
        return nodo.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def attendi(condizione, secondi=10):
    fine = time.monotonic() + secondi
    while time.monotonic() < fine:
        valore = condizione()
        if valore:
            return valore
        time.sleep(0.05)
    return condizione()


def percorso(nodo):
    parti = []
    while nodo is not None and nodo.getRole() != pyatspi.ROLE_APPLICATION:
        parti.append(f"{nodo.getRoleName()} {nodo.name!r}")
        nodo = nodo.parent
    return " < ".join(parti)


def ferma(processo):
    """Ends a process this script started, by force if it does not end."""
    if processo.poll() is None:
        processo.terminate()
    try:
        processo.wait(10)
    except subprocess.TimeoutExpired:
        processo.kill()
        processo.wait()


def nome_letto(nodo):
    return nodo.name


class LettoreSchermo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Class cleanups run also when this set-up fails half way, which
        # tearDownClass would not: nothing started here outlives the test.
        cls.lavoro = tempfile.mkdtemp(prefix="quotalix-lettore-")
        cls.addClassCleanup(shutil.rmtree, cls.lavoro, ignore_errors=True)
        shutil.copy(PROGRAMMA, cls.lavoro)
        shutil.copy(IMPOSTAZIONI, os.path.join(cls.lavoro, "Quotalix.ini"))
        with open(os.path.join(cls.lavoro, "listatitoli.txt"), "wb") as lista:
            lista.write(b"ENI.MI;Eni\r\nUCG.MI;UniCredit\r\n")

        # A free display, reported by the server once it listens.
        lettura, scrittura = os.pipe()
        cls.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(scrittura,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.addClassCleanup(ferma, cls.xvfb)
        os.close(scrittura)
        with os.fdopen(lettura) as risposta:
            schermo = risposta.readline().strip()
        if not schermo:
            raise RuntimeError("Xvfb did not start")

        ambiente = dict(os.environ, DISPLAY=":" + schermo, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
        ambiente.pop("WAYLAND_DISPLAY", None)
        # A window manager makes the new window active, as on a desktop, so
        # the focus is the window's focus.
        cls.gestore = subprocess.Popen(["openbox"], env=ambiente, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        cls.addClassCleanup(ferma, cls.gestore)
        time.sleep(0.5)
        cls.ambiente = ambiente
        cls.programma = subprocess.Popen(
            [os.path.join(cls.lavoro, os.path.basename(PROGRAMMA))], cwd=cls.lavoro,
            env=ambiente, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.addClassCleanup(ferma, cls.programma)

        def finestra():
            for applicazione in pyatspi.Registry.getDesktop(0):
                if applicazione is None or applicazione.get_process_id() != cls.programma.pid:
                    continue
                for figlio in applicazione:
                    if figlio is not None and figlio.name == "Quotalix " + VERSIONE and \
                            ha(figlio, pyatspi.STATE_SHOWING):
                        return figlio
            return None
        cls.finestra = attendi(finestra, 30)
        if cls.finestra is None:
            raise RuntimeError("the main window did not appear on the accessibility bus")

    def controlli(self):
        # The parts of the selector and of the spin control are read with them.
        return [n for n in nodi(self.finestra) if n.getRole() in RUOLI_DI_CONTROLLO and
                n.parent.getRole() not in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON)]

    def tasto(self, *tasti):
        """Keys pressed on the display, as a user presses them."""
        subprocess.run(["xdotool", "key", "--delay", "50", *tasti], env=self.ambiente, check=True)

    def controllo(self, nome, ruolo=None):
        trovati = [n for n in self.controlli() if nome_letto(n) == nome and
                   (ruolo is None or n.getRole() == ruolo)]
        self.assertEqual(len(trovati), 1, f"{nome}: {[percorso(n) for n in trovati]}")
        return trovati[0]

    def campo(self, nome):
        """A figure field; the sale price, which Up and Down step, is a spin
        control."""
        return self.controllo(nome, pyatspi.ROLE_SPIN_BUTTON if nome == "Prezzo, vendita"
                              else pyatspi.ROLE_TEXT)

    def premi(self, nome, ruolo=pyatspi.ROLE_PUSH_BUTTON):
        azioni = self.controllo(nome, ruolo).queryAction()
        nomi = [azioni.getName(i).lower() for i in range(azioni.nActions)]
        self.assertIn("press", nomi, nome)
        azioni.doAction(nomi.index("press"))

    def pannello_aperto(self):
        return ha(self.campo("Valore NAV, acquisto"), pyatspi.STATE_SHOWING)

    def setUp(self):
        # Each test starts with the panel closed; whether closing hides it
        # is for the test of hidden controls to say.
        if self.pannello_aperto():
            self.premi("Chiudi")
            attendi(lambda: not self.pannello_aperto(), 2)

    def digita(self):
        for nome, valore in INGRESSI:
            self.campo(nome).queryEditableText().setTextContents(valore)
        self.assertTrue(attendi(lambda: testo(self.campo("Variazione assoluta")) == "4.42%"))

    def test_ogni_elemento_ha_un_nome(self):
        self.digita()
        senza_nome = [percorso(n) for n in nodi(self.finestra) if not n.name.strip()]
        self.assertEqual(senza_nome, [])

    def test_risultati_letti_con_nome_e_valore(self):
        self.digita()
        for nome, valore in RISULTATI.items():
            with self.subTest(nome):
                campo = self.campo(nome)
                self.assertEqual(testo(campo), valore)
                # Not "unavailable": enabled and sensitive.
                self.assertTrue(ha(campo, pyatspi.STATE_ENABLED), nome)
                self.assertTrue(ha(campo, pyatspi.STATE_SENSITIVE), nome)
                self.assertEqual(ha(campo, pyatspi.STATE_READ_ONLY),
                                 nome in SOLA_LETTURA or nome in RISULTATI_CON_FUOCO)
                self.assertEqual(ha(campo, pyatspi.STATE_FOCUSABLE),
                                 nome not in SOLA_LETTURA or nome in SOLA_LETTURA_CON_FUOCO)
        for nome, valore in INGRESSI:
            with self.subTest(nome):
                campo = self.campo(nome)
                self.assertEqual(testo(campo), valore)
                self.assertFalse(ha(campo, pyatspi.STATE_READ_ONLY), nome)
                self.assertTrue(ha(campo, pyatspi.STATE_FOCUSABLE), nome)

    def test_campi_nominati_dalle_etichette(self):
        etichette = {"Quantità, acquisto": "Quantità", "Valore di parità": "Valore di parità",
                     "Guadagno, obiettivo": "Guadagno ", "Prezzo, vendita": "Prezzo",
                     "Tassazione": "Tassazione", "Titolo": "Titolo",
                     "Tassazione redditi diversi":
                         "Tassazione redditi diversi(importo compensabile con eventuali "
                         "minusvalenze residue"}
        for nome, etichetta in etichette.items():
            with self.subTest(nome):
                controllo = self.campo(nome) if nome != "Titolo" else self.controllo(nome)
                da = [r.getTarget(i).name for r in controllo.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for i in range(r.getNTargets())]
                self.assertIn(etichetta, da)

    def test_riquadri_con_il_proprio_titolo(self):
        riquadri = [(n.name, n.parent.name) for n in nodi(self.finestra)
                    if n.getRole() == pyatspi.ROLE_PANEL]
        self.assertEqual(riquadri, [
            ("Dati operazione di acquisto", "Operazione di compravendita"),
            ("Obiettivo", "Dati operazione di acquisto"),
            ("Dati operazione di vendita", "Operazione di compravendita"),
            ("Profitti e perdite", "Operazione di compravendita"),
            ("Dati operazione di acquisto", "Operazione di compravendita"),
            ("Dati operazioni di vendita", "Operazione di compravendita"),
            ("Suddivisione tassazione ETF", "Operazione di compravendita"),
        ])
        self.assertEqual(self.controllo("Lordo, obiettivo").parent.name, "Obiettivo")

    def test_ordine_di_lettura(self):
        letti = [nome_letto(n) for n in self.controlli()]
        self.assertEqual(letti, ORDINE_DI_LETTURA)
        self.assertEqual(self.controllo("Passo del prezzo, vendita").getRole(),
                         pyatspi.ROLE_SPIN_BUTTON)

    def test_titolo_tiene_il_nome(self):
        titolo = self.controllo("Titolo", pyatspi.ROLE_COMBO_BOX)
        testo_titolo = [f for f in titolo if f is not None and f.getRole() == pyatspi.ROLE_TEXT]
        self.assertEqual(len(testo_titolo), 1)
        testo_titolo[0].queryEditableText().setTextContents("UCG.MI;UniCredit")
        self.assertTrue(attendi(lambda: testo(testo_titolo[0]) == "UCG.MI;UniCredit"))
        self.assertEqual(titolo.name, "Titolo")
        self.assertEqual(testo_titolo[0].name, "Titolo")
        elenco = [f for f in titolo if f is not None and f.getRole() == pyatspi.ROLE_LIST]
        self.assertEqual([v.name for v in elenco[0]], ["ENI.MI;Eni", "UCG.MI;UniCredit"])

    def test_nulla_di_nascosto_e_raggiungibile(self):
        self.digita()
        x, y, larghezza, altezza = self.finestra.queryComponent().getExtents(
            pyatspi.DESKTOP_COORDS)

        def sullo_schermo():
            fuori = []
            for nodo in nodi(self.finestra):
                if not ha(nodo, pyatspi.STATE_SHOWING):
                    continue
                if nodo.parent.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST):
                    continue  # the selector's list, shown only when opened
                if nodo.getRole() == pyatspi.ROLE_SEPARATOR:
                    continue  # drawn from edge to edge and past them, as designed
                a, b, l, h = nodo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if a < x - 1 or b < y - 1 or a + l > x + larghezza + 1 or \
                        b + h > y + altezza + 1:
                    fuori.append(percorso(nodo))
            return fuori

        # Collapsed: the panel is neither shown nor within reach.
        for nome in PANNELLO:
            nodo = [n for n in nodi(self.finestra) if n.name == nome][0]
            self.assertFalse(ha(nodo, pyatspi.STATE_SHOWING), nome)
            self.assertFalse(ha(nodo, pyatspi.STATE_VISIBLE), nome)
        self.assertEqual(sullo_schermo(), [])

        # "Tassazione" opens it, with the focus in the first NAV field.
        self.premi("Tassazione", pyatspi.ROLE_LINK)
        self.assertTrue(attendi(self.pannello_aperto))
        x, y, larghezza, altezza = self.finestra.queryComponent().getExtents(
            pyatspi.DESKTOP_COORDS)
        for nome in PANNELLO:
            nodo = [n for n in nodi(self.finestra) if n.name == nome][0]
            self.assertTrue(ha(nodo, pyatspi.STATE_SHOWING), nome)
        self.assertTrue(attendi(
            lambda: ha(self.campo("Valore NAV, acquisto"), pyatspi.STATE_FOCUSED)))
        self.assertEqual(sullo_schermo(), [])

        self.premi("Chiudi")
        self.assertTrue(attendi(lambda: not self.pannello_aperto()))
        self.assertFalse(ha(self.controllo("Calcola"), pyatspi.STATE_SHOWING))

    def test_finestra_come_cornice(self):
        self.assertEqual(self.finestra.getRole(), pyatspi.ROLE_FRAME)

    def test_cifra_lunga_letta_intera(self):
        # 1000000 bought at 10 and sold at 30: the figures are wider than
        # their fields, and are read whole.
        for nome, valore in [("Quantità, acquisto", "1000000"), ("Prezzo, acquisto", "10"),
                             ("Prezzo, vendita", "30")]:
            self.campo(nome).queryEditableText().setTextContents(valore)
        self.assertTrue(attendi(lambda: testo(self.campo("Risultato operazione")) ==
                                "19999962"))
        self.assertEqual(testo(self.campo("Controvalore, acquisto")), "10000019")
        self.assertEqual(testo(self.campo("Tassazione")), "5199990.12")
        self.digita()

    def test_risultati_non_si_scrivono(self):
        self.digita()
        for nome in sorted(RISULTATI_CON_FUOCO):
            with self.subTest(nome):
                campo = self.campo(nome)
                prima = testo(campo)
                campo.queryComponent().grabFocus()
                self.assertTrue(attendi(lambda: ha(campo, pyatspi.STATE_FOCUSED)))
                self.tasto("7", "7", "BackSpace", "Delete", "ctrl+v")
                time.sleep(0.2)
                self.assertEqual(testo(campo), prima)
        self.assertEqual(testo(self.campo("Tassazione")), RISULTATI["Tassazione"])

    def test_passo_del_prezzo(self):
        self.digita()
        passo = self.controllo("Passo del prezzo, vendita", pyatspi.ROLE_SPIN_BUTTON)
        vendita = self.campo("Prezzo, vendita")
        # The figure is the text a reader speaks; the value has the step of
        # the price's band as its least step, in a range from 0.
        for controllo in (passo, vendita):
            valore = controllo.queryValue()
            self.assertAlmostEqual(valore.currentValue, 5.43)
            self.assertAlmostEqual(valore.minimumIncrement, 0.005)
            self.assertEqual(valore.minimumValue, 0)
            self.assertAlmostEqual(valore.maximumValue, 9999999999999.99)
            self.assertEqual(testo(controllo), "5.43")
        self.assertEqual(passo.name, "Passo del prezzo, vendita")

        annunci = []

        def ascolta(evento):
            if evento.source is not None and evento.source.getRole() == \
                    pyatspi.ROLE_SPIN_BUTTON:
                annunci.append((evento.source.name, evento.type))
        tipi = ["object:property-change:accessible-value"]
        pyatspi.Registry.registerEventListener(ascolta, *tipi)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, ascolta, *tipi)
        contesto = GLib.MainContext.default()

        def annunciato(nome):
            while contesto.iteration(False):
                pass
            return any(sorgente == nome for sorgente, _ in annunci)

        azioni = passo.queryAction()
        nomi = [azioni.getName(i).lower() for i in range(azioni.nActions)]
        azioni.doAction(nomi.index("increase"))
        self.assertTrue(attendi(lambda: testo(vendita) == "5.435"))
        self.assertAlmostEqual(passo.queryValue().currentValue, 5.435)
        self.assertEqual(testo(passo), "5.435")
        self.assertTrue(attendi(lambda: annunciato("Passo del prezzo, vendita")), annunci)
        # A step is a change of the sale price's value too.
        self.assertTrue(attendi(lambda: annunciato("Prezzo, vendita")), annunci)

        # Up and Down typed in the sale price step it as the arrows do.
        vendita.queryComponent().grabFocus()
        self.assertTrue(attendi(lambda: ha(vendita, pyatspi.STATE_FOCUSED)))
        self.tasto("Up")
        self.assertTrue(attendi(lambda: testo(vendita) == "5.44"), testo(vendita))
        self.tasto("Down", "Down")
        self.assertTrue(attendi(lambda: testo(vendita) == "5.43"), testo(vendita))
        self.assertTrue(ha(vendita, pyatspi.STATE_FOCUSED))

    def test_fuoco_prima_della_selezione(self):
        """Tab into a field: the field's focus is told before its selection,
        and its caret with it, so that a reader reads it at its focus."""
        self.digita()
        quantita = self.campo("Quantità, acquisto")
        prezzo = self.campo("Prezzo, acquisto")
        quantita.queryComponent().grabFocus()
        self.assertTrue(attendi(lambda: ha(quantita, pyatspi.STATE_FOCUSED)))
        eventi = []

        def ascolta(evento):
            if evento.source is not None and evento.source.name == "Prezzo, acquisto":
                if evento.type == "object:state-changed:focused" and not evento.detail1:
                    return
                eventi.append(evento.type)
        tipi = ["object:state-changed:focused", "object:text-selection-changed",
                "object:text-caret-moved"]
        pyatspi.Registry.registerEventListener(ascolta, *tipi)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, ascolta, *tipi)
        contesto = GLib.MainContext.default()

        def selezionato():
            while contesto.iteration(False):
                pass
            return "object:text-selection-changed" in eventi

        self.tasto("Tab")
        self.assertTrue(attendi(selezionato), eventi)
        self.assertEqual(eventi[0], "object:state-changed:focused", eventi)
        selezione = prezzo.queryText().getSelection(0)
        self.assertEqual((selezione[0], selezione[1]), (0, len("5.2")))

    def test_calcola_porta_il_fuoco_sul_primo_risultato(self):
        self.digita()
        self.premi("Tassazione", pyatspi.ROLE_LINK)
        self.assertTrue(attendi(self.pannello_aperto))
        self.campo("Valore NAV, acquisto").queryEditableText().setTextContents("5.1")
        self.campo("Valore NAV, vendita").queryEditableText().setTextContents("5.3")
        self.premi("Calcola")
        capitali = self.campo("Tassazione redditi da capitali")
        self.assertTrue(attendi(lambda: ha(capitali, pyatspi.STATE_FOCUSED)))
        self.assertEqual(testo(capitali), "52")
        self.assertTrue(ha(capitali, pyatspi.STATE_READ_ONLY))

    def test_collegamenti_di_informazioni(self):
        self.finestra.queryComponent().grabFocus()
        self.tasto("alt+i")

        def informazioni():
            for figlio in self.finestra.parent:
                if figlio is not None and figlio.name == "Informazioni su Quotalix" and \
                        ha(figlio, pyatspi.STATE_SHOWING):
                    return figlio
            return None
        finestra = attendi(informazioni)
        self.assertIsNotNone(finestra)
        self.addCleanup(lambda: attendi(lambda: informazioni() is None))
        self.addCleanup(self.tasto, "Escape")
        self.assertEqual(finestra.getRole(), pyatspi.ROLE_DIALOG)
        collegamenti = [n for n in nodi(finestra) if n.getRole() == pyatspi.ROLE_LINK]
        self.assertEqual([n.name for n in collegamenti], [
            "https://quotalix.example.org, sito del programma",
            "info@quotalix.example.org, indirizzo e-mail dell'autore"])
        for link in collegamenti:
            self.assertTrue(ha(link, pyatspi.STATE_FOCUSABLE), link.name)
        ok = [n for n in nodi(finestra) if n.name == "OK"][0]
        self.assertTrue(attendi(lambda: ha(ok, pyatspi.STATE_FOCUSED)))
        # Tab reaches the links after "OK", in their order.
        for link in collegamenti:
            self.tasto("Tab")
            self.assertTrue(attendi(lambda: ha(link, pyatspi.STATE_FOCUSED)), link.name)
        self.tasto("Tab")
        self.assertTrue(attendi(lambda: ha(ok, pyatspi.STATE_FOCUSED)))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PROGRAMMA, IMPOSTAZIONI = sys.argv[1], sys.argv[2]
    # The version the build writes into the program, from the build.
    VERSIONE = os.environ["QUOTALIX_VERSIONE"]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
