#!/usr/bin/python3
"""The main window as a screen reader reads it, over AT-SPI.

Starts the real program on a private X display (Xvfb), inside the private
D-Bus session that runs this script (dbus-run-session), with the Qt bridge
to AT-SPI switched on, and reads its tree of accessible objects as a screen
reader does: names, roles, states, values, label relations and the order of
reading. The trade is typed and the ETF panel opened through AT-SPI itself.

    dbus-run-session -- lettore_schermo.py PROGRAMMA IMPOSTAZIONI
"""

import os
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
SOLA_LETTURA = {
    "Commissioni, acquisto", "Controvalore, acquisto", "Valore di parità", "Prezzo, obiettivo",
    "Quantità, vendita", "Commissioni, vendita", "Controvalore, vendita", "Tassazione",
    "Tassazione redditi da capitali", "Tassazione redditi diversi",
}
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

    def controllo(self, nome, ruolo=None):
        trovati = [n for n in self.controlli() if n.name == nome and
                   (ruolo is None or n.getRole() == ruolo)]
        self.assertEqual(len(trovati), 1, f"{nome}: {[percorso(n) for n in trovati]}")
        return trovati[0]

    def campo(self, nome):
        return self.controllo(nome, pyatspi.ROLE_TEXT)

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
                self.assertEqual(ha(campo, pyatspi.STATE_READ_ONLY), nome in SOLA_LETTURA)
                self.assertEqual(ha(campo, pyatspi.STATE_FOCUSABLE), nome not in SOLA_LETTURA)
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
        letti = [n.name for n in self.controlli()]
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


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PROGRAMMA, IMPOSTAZIONI = sys.argv[1], sys.argv[2]
    # The version the build writes into the program, from the build.
    VERSIONE = os.environ["QUOTALIX_VERSIONE"]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
