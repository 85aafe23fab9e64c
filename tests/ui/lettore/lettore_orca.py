#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a real screen reader says of the program, against a table.

Starts everything a blind user's desktop has, each of it private to this
run: an X display (Xvfb, on a display it picks itself), a D-Bus session with
the accessibility bus it starts, openbox, speech-dispatcher with espeak-ng
speaking to ALSA's null device, and Debian's Orca, whose debug log is written
a line at a time. Then the program, on the xcb platform, in the language and
the number format of the run. Keys go to the display as a user presses them
(xdotool); what Orca spoke is read from its log, step by step, and each step
must say exactly what the table says, no more and no less.

    lettore_orca.py PROGRAMMA IMPOSTAZIONI it|en VERSIONE

VERSIONE is the program's, as its window's title and the About window say it.

A step that differs fails with what Orca said, which is what a new table's
row is drafted from.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Orca started from its own launcher, with two changes. It refuses to start
# when another Orca of the same user runs, and "orca --replace" kills every
# other: this one keeps its interpreter's process name, so that neither it
# nor another run's Orca sees the other. Its debug log goes to a file opened
# line-buffered, so that each utterance is in the file as it is spoken.
LANCIO_ORCA = r"""
import importlib.machinery, importlib.util, sys
caricatore = importlib.machinery.SourceFileLoader("avvio_orca", "/usr/bin/orca")
avvio = importlib.util.module_from_spec(importlib.util.spec_from_loader("avvio_orca", caricatore))
caricatore.exec_module(avvio)
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
avvio.otherOrcas = lambda: []
avvio.setProcessName = lambda nome: True
sys.argv = ["orca", "--user-prefs", sys.argv[2]]
sys.exit(avvio.main())
"""

# A fresh user's settings, with no braille display and no sound to play,
# and the keys left unspoken: the table is what the program makes Orca say.
IMPOSTAZIONI_ORCA = """{
 "general": {"enableBraille": false, "enableSound": false, "enableKeyEcho": false,
             "firstStart": false},
 "keybindings": {}, "pronunciations": {},
 "profiles": {"default": {"profile": ["Default", "default"]}}
}
"""

RIGA_PARLATA = re.compile(r"SPEECH OUTPUT: '(.*)'(\{.*\})?$")
# Events Orca drops from its queue when it floods.
RIGA_POTATI = re.compile(r"EVENT MANAGER: (\d+) events pruned")
# A typed character as Orca takes it in: at an offset, one character.
RIGA_INSERITO = re.compile(r"EVENT MANAGER: Dequeued object:text-changed:insert \[.*?\] "
                           r"\((\d+),1,(.)\) from")

# Each step: what the user does, and what Orca says then. The trade is 1000
# bought at 10 and sold at 10.5, with the example settings (0.19 %, 2.95 to
# 19, tax 26 %); the ETF's NAV goes from 10 to 11.
# The keys of each language: the decimal key, and the access keys of
# "Calcola", "Chiudi", "Grafico" and "Informazioni su ...".
TASTI = {
    "it": {"decimale": ",", "calcola": "alt+c", "chiudi": "alt+h", "grafico": "alt+g",
           "informazioni": "alt+i"},
    "en": {"decimale": ".", "calcola": "alt+c", "chiudi": "alt+l", "grafico": "alt+h",
           "informazioni": "alt+a"},
}

PASSI = {
    "it": [
        ("avvio", [], ["Quotalix {versione} cornice.", "Dati operazione di acquisto pannello.",
                       "Quantità testo."]),
        ("quantità", ["type:1000"], []),
        ("Tab sul prezzo d'acquisto vuoto", ["Tab"], ["Prezzo testo."]),
        ("prezzo d'acquisto", ["type:10"], []),
        ("Tab sul prezzo di vendita vuoto", ["Tab"],
         ["Dati operazione di vendita pannello.",
          "Prezzo Prezzo, vendita 0.0 controllo di selezione."]),
        ("prezzo di vendita", ["type:10{decimale}5"], []),
        ("Tab su Risultato operazione", ["Tab"],
         ["Profitti e perdite pannello.", "Risultato operazione sola lettura testo.",
          "462 selezionato."]),
        ("Tab su Tassazione", ["Tab"],
         ["Testo non selezionato.", "Tassazione sola lettura testo.", "120,12 selezionato."]),
        ("Tab su Risultato netto", ["Tab"],
         ["Testo non selezionato.", "Risultato netto operazione sola lettura testo.",
          "341,88 selezionato."]),
        ("Tab su Titolo", ["Tab"],
         ["Testo non selezionato.", "Dati operazione di vendita pannello.",
          "Titolo casella combinata modificabile.", "Titolo."]),
        ("Tab su Scarica", ["Tab"],
         ["Scarica l'ultimo prezzo pulsante.",
          "Scarica l'ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza."]),
        ("Tab su Modifica lista titoli", ["Tab"],
         ["Modifica lista titoli pulsante.",
          "Modifica la lista dei titoli salvati; in caso di cambiamento è necessario "
          "riavviare l'applicazione."]),
        ("Tab su Grafico", ["Tab"],
         ["Grafico pulsante.", "Mostra il risultato al variare del prezzo di vendita."]),
        ("Tab su Informazioni", ["Tab"], ["Informazioni su ... pulsante."]),
        ("Tab sulla percentuale", ["Tab"],
         ["Profitti e perdite pannello.", "Risultato operazione, percentuale sola lettura testo.",
          "4,61% selezionato."]),
        ("Tab sulla percentuale netta", ["Tab"],
         ["Testo non selezionato.",
          "Risultato netto operazione, percentuale sola lettura testo.", "3,41% selezionato."]),
        ("Tab sulla variazione", ["Tab"],
         ["Testo non selezionato.", "Variazione assoluta sola lettura testo.",
          "5% selezionato."]),
        ("Tab sul guadagno", ["Tab"],
         ["Testo non selezionato.", "Dati operazione di acquisto pannello.",
          "Obiettivo pannello.", "Guadagno  testo."]),
        ("Tab su Lordo", ["Tab"], ["Obiettivo.", "Lordo, obiettivo.", "selezionato pulsante radio"]),
        ("Tab sul passo del prezzo", ["Tab"],
         ["Dati operazione di vendita pannello.",
          "Passo del prezzo, vendita 10,5 controllo di selezione.",
          "Le frecce su e giù alzano o abbassano il prezzo di vendita di un passo."]),
        ("Tab sulla quantità", ["Tab"],
         ["Dati operazione di acquisto pannello.", "Quantità testo.", "1000 selezionato."]),
        ("Tab sul prezzo d'acquisto", ["Tab"],
         ["Testo non selezionato.", "Prezzo testo.", "10 selezionato."]),
        ("Tab sul prezzo di vendita", ["Tab"],
         ["Testo non selezionato.", "Dati operazione di vendita pannello.",
          "Prezzo Prezzo, vendita 10,5 controllo di selezione."]),
        ("Su nel prezzo di vendita", ["Up"], ["10,51"]),
        ("Su ancora", ["Up"], ["10,52"]),
        ("Giù", ["Down"], ["10,51"]),
        ("Alt+T apre il pannello ETF", ["alt+t"],
         ["Dati operazione di acquisto pannello.", "Valore NAV testo."]),
        ("NAV d'acquisto", ["type:10"], []),
        ("Tab sul NAV di vendita", ["Tab"],
         ["Dati operazioni di vendita pannello.", "Valore NAV testo."]),
        ("NAV di vendita", ["type:11"], []),
        ("Alt+C calcola la suddivisione", ["{calcola}"],
         ["Suddivisione tassazione ETF pannello.",
          "Tassazione redditi da capitali(importo NON compensabile con eventuali minusvalenze "
          "residue sola lettura testo.", "260.", "Tassazione redditi diversi: -137,28."]),
        ("Alt+H chiude il pannello", ["{chiudi}"],
         ["Dati operazione di vendita pannello.",
          "Prezzo Prezzo, vendita 10,51 controllo di selezione."]),
        ("Alt+G apre il grafico", ["{grafico}"],
         ["Grafico cornice.",
          "Grafico del risultato Prezzo di vendita 10,51: risultato lordo 472, "
          "risultato netto 349,28 controllo di selezione.",
          "Frecce: un passo di prezzo; Pagina su e Pagina giù: dieci passi; Inizio e Fine: "
          "gli estremi; Invio: il prezzo va nel prezzo di vendita."]),
        ("destra", ["Right"], ["Prezzo di vendita 10,52: risultato lordo 482, "
                               "risultato netto 356,68"]),
        ("sinistra", ["Left"], ["Prezzo di vendita 10,51: risultato lordo 472, "
                                "risultato netto 349,28"]),
        ("Fine", ["End"], ["Prezzo di vendita 10,56: risultato lordo 522, "
                           "risultato netto 386,28"]),
        ("Inizio", ["Home"], ["Prezzo di vendita 9,95: risultato lordo -87,9, "
                              "risultato netto -65,05"]),
        ("Esc chiude il grafico", ["Escape"],
         ["Quotalix {versione} cornice.", "Dati operazione di vendita pannello.",
          "Prezzo Prezzo, vendita 10,51 controllo di selezione."]),
        ("Alt+I apre le informazioni", ["{informazioni}"],
         ["Informazioni su Quotalix dialogo Quotalix, Versione {versione} Il presente programma "
          "calcola il profitto o la perdita derivanti da un operazione di compravendita "
          "titoli; se il titolo in questione è un ETF permette di calcolare la scomposizione "
          "dell'imposta da pagare Per segnalazione di anomalie, suggerimenti o insulti vi prego "
          "di contattarmi al seguente indirizzo e-mail:", "OK pulsante."]),
        ("Esc chiude le informazioni", ["Escape"],
         ["Quotalix {versione} cornice.", "Dati operazione di vendita pannello.",
          "Prezzo Prezzo, vendita 10,51 controllo di selezione."]),
    ],
    "en": [
        ('avvio', [],
         ['Quotalix {versione} frame.', 'Purchase details panel.', 'Quantity text.']),
        ('quantità', ['type:1000'],
         []),
        ("Tab sul prezzo d'acquisto vuoto", ['Tab'],
         ['Price text.']),
        ("prezzo d'acquisto", ['type:10'],
         []),
        ('Tab sul prezzo di vendita vuoto', ['Tab'],
         ['Sale details panel.', 'Price Price, sale 0.0 spin button.']),
        ('prezzo di vendita', ['type:10{decimale}5'],
         []),
        ('Tab su Risultato operazione', ['Tab'],
         ['Profit and loss panel.', 'Trade result read only text.', '462 selected.']),
        ('Tab su Tassazione', ['Tab'],
         ['Text unselected.', 'Tax read only text.', '120.12 selected.']),
        ('Tab su Risultato netto', ['Tab'],
         ['Text unselected.', 'Net trade result read only text.', '341.88 selected.']),
        ('Tab su Titolo', ['Tab'],
         ['Text unselected.', 'Sale details panel.', 'Ticker editable combo box.', 'Ticker.']),
        ('Tab su Scarica', ['Tab'],
         ['Fetch the last price push button.', 'Fetches the last price available for the selected security from Yahoo!Finance.']),
        ('Tab su Modifica lista titoli', ['Tab'],
         ['Edit securities list push button.', 'Edits the list of saved securities; after a change the program must be restarted.']),
        ('Tab su Grafico', ['Tab'],
         ['Chart push button.', 'Shows the result as the sale price varies.']),
        ('Tab su Informazioni', ['Tab'],
         ['About ... push button.']),
        ('Tab sulla percentuale', ['Tab'],
         ['Profit and loss panel.', 'Trade result, percentage read only text.', '4.61% selected.']),
        ('Tab sulla percentuale netta', ['Tab'],
         ['Text unselected.', 'Net trade result, percentage read only text.', '3.41% selected.']),
        ('Tab sulla variazione', ['Tab'],
         ['Text unselected.', 'Absolute change read only text.', '5% selected.']),
        ('Tab sul guadagno', ['Tab'],
         ['Text unselected.', 'Purchase details panel.', 'Target panel.', 'Gain  text.']),
        ('Tab su Lordo', ['Tab'],
         ['Target.', 'Gross, target.', 'selected radio button']),
        ('Tab sul passo del prezzo', ['Tab'],
         ['Sale details panel.', 'Price step, sale 10.5 spin button.', 'The up and down arrows raise or lower the sale price by one step.']),
        ('Tab sulla quantità', ['Tab'],
         ['Purchase details panel.', 'Quantity text.', '1000 selected.']),
        ("Tab sul prezzo d'acquisto", ['Tab'],
         ['Text unselected.', 'Price text.', '10 selected.']),
        ('Tab sul prezzo di vendita', ['Tab'],
         ['Text unselected.', 'Sale details panel.', 'Price Price, sale 10.5 spin button.']),
        ('Su nel prezzo di vendita', ['Up'],
         ['10.51']),
        ('Su ancora', ['Up'],
         ['10.52']),
        ('Giù', ['Down'],
         ['10.51']),
        ('Alt+T apre il pannello ETF', ['alt+t'],
         ['Purchase details panel.', 'NAV text.']),
        ("NAV d'acquisto", ['type:10'],
         []),
        ('Tab sul NAV di vendita', ['Tab'],
         ['Sale details panel.', 'NAV text.']),
        ('NAV di vendita', ['type:11'],
         []),
        ('Alt+C calcola la suddivisione', ['{calcola}'],
         ['ETF tax split panel.', 'Tax on capital income (amount NOT offsettable against any remaining losses read only text.', '260.', 'Tax on other income: -137.28.']),
        ('Alt+H chiude il pannello', ['{chiudi}'],
         ['Sale details panel.', 'Price Price, sale 10.51 spin button.']),
        ('Alt+G apre il grafico', ['{grafico}'],
         ['Chart frame.', 'Chart of the result Sale price 10.51: gross result 472, net result 349.28 spin button.', 'Arrows: one price step; Page Up and Page Down: ten steps; Home and End: the ends; Enter: the price goes into the sale price.']),
        ('destra', ['Right'],
         ['Sale price 10.52: gross result 482, net result 356.68']),
        ('sinistra', ['Left'],
         ['Sale price 10.51: gross result 472, net result 349.28']),
        ('Fine', ['End'],
         ['Sale price 10.56: gross result 522, net result 386.28']),
        ('Inizio', ['Home'],
         ['Sale price 9.95: gross result -87.9, net result -65.05']),
        ('Esc chiude il grafico', ['Escape'],
         ['Quotalix {versione} frame.', 'Sale details panel.', 'Price Price, sale 10.51 spin button.']),
        ('Alt+I apre le informazioni', ['{informazioni}'],
         ['About Quotalix dialog Quotalix, Version {versione} This program works out the profit or loss of a securities trade; when the security is an ETF it also splits the tax to be paid To report faults, make suggestions or hurl insults, please write to me at this e-mail address:', 'OK push button.']),
        ('Esc chiude le informazioni', ['Escape'],
         ['Quotalix {versione} frame.', 'Sale details panel.', 'Price Price, sale 10.51 spin button.']),
    ],
}

# Figures a reader must never speak cut, whatever the step: each figure of
# the trade with its last digit dropped, as Qt's own line edits made Orca do.
MAI = [r"(?<![\d.,])%s(?![\d.,%%])" % cifra for cifra in
       ("46", "341[.,]8", "4[.,]61(?!%)", "100", "10[.,]5(?= selez| selec)", "120[.,]1")]

SCADENZA = 30  # seconds a step may take on a loaded machine


def ferma(processo, gruppo=False):
    """Ends a process this script started, and with it the processes it
    started in the session made for it."""
    if processo.poll() is None:
        try:
            if gruppo:
                os.killpg(processo.pid, signal.SIGTERM)
            else:
                processo.terminate()
        except ProcessLookupError:
            pass
    try:
        processo.wait(10)
    except subprocess.TimeoutExpired:
        if gruppo:
            os.killpg(processo.pid, signal.SIGKILL)
        else:
            processo.kill()
        processo.wait()
    if gruppo:
        try:
            os.killpg(processo.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def attendi(condizione, secondi, motivo):
    """Until the condition holds, looking every 20 ms; the condition is a
    line in a log or a file that appears, never a time. The reason is a
    text, or a function that tells it at the time of the failure."""
    fine = time.monotonic() + secondi
    while True:
        valore = condizione()
        if valore:
            return valore
        if time.monotonic() > fine:
            raise RuntimeError(motivo() if callable(motivo) else motivo)
        time.sleep(0.02)


class Registro:
    """What Orca has spoken so far, read from its debug log as it grows."""

    def __init__(self, percorso):
        self.percorso = percorso
        self.letto = 0
        self.resto = ""
        self.parole = []
        self.inseriti = []
        # Events Orca has queued and not yet handled.
        self.in_coda = 0

    def aggiorna(self):
        try:
            with open(self.percorso, encoding="utf-8", errors="replace") as registro:
                registro.seek(self.letto)
                nuovo = registro.read()
                self.letto = registro.tell()
        except FileNotFoundError:
            return self.parole
        righe = (self.resto + nuovo).split("\n")
        self.resto = righe.pop()
        for riga in righe:
            trovata = RIGA_PARLATA.search(riga)
            if trovata:
                self.parole.append(trovata.group(1))
            inserito = RIGA_INSERITO.search(riga)
            if inserito:
                self.inseriti.append((int(inserito.group(1)), inserito.group(2)))
            if "EVENT MANAGER: Queueing " in riga:
                self.in_coda += 1
            elif "EVENT MANAGER: Dequeued " in riga:
                self.in_coda -= 1
            else:
                potati = RIGA_POTATI.search(riga)
                if potati:
                    self.in_coda -= int(potati.group(1))
        return self.parole


class Ambiente:
    def __init__(self, lingua):
        self.processi = []
        self.lavoro = tempfile.mkdtemp(prefix="quotalix-orca-")
        casa = os.path.join(self.lavoro, "casa")
        esecuzione = os.path.join(self.lavoro, "esecuzione")
        for cartella in (casa, esecuzione):
            os.makedirs(cartella, mode=0o700)
        # The user's language and number format, built here: the machine
        # need not have the locale installed.
        locali = os.path.join(self.lavoro, "locali")
        os.makedirs(locali)
        self.locale = "it_IT.UTF-8" if lingua == "it" else "en_US.UTF-8"
        subprocess.run(["localedef", "-i", self.locale.split(".")[0], "-f", "UTF-8",
                        os.path.join(locali, self.locale)], check=True)
        ambiente = {nome: valore for nome, valore in os.environ.items()
                    if not nome.startswith(("LC_", "XDG_", "DBUS_", "SPEECHD_", "QT_"))
                    and nome not in ("LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY", "HOME")}
        ambiente.update(HOME=casa, XDG_RUNTIME_DIR=esecuzione,
                        XDG_CONFIG_HOME=os.path.join(casa, ".config"),
                        XDG_DATA_HOME=os.path.join(casa, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(casa, ".cache"),
                        LANG=self.locale, LOCPATH=locali, GSETTINGS_BACKEND="memory")
        self.ambiente = ambiente

    def avvia(self, comando, gruppo=False, **argomenti):
        processo = subprocess.Popen(comando, start_new_session=gruppo, **argomenti)
        self.processi.append((processo, gruppo))
        return processo

    def chiudi(self):
        for processo, gruppo in reversed(self.processi):
            ferma(processo, gruppo)
        shutil.rmtree(self.lavoro, ignore_errors=True)

    def schermo(self):
        lettura, scrittura = os.pipe()
        self.avvia(["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp"], pass_fds=(scrittura,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(scrittura)
        with os.fdopen(lettura) as risposta:
            numero = risposta.readline().strip()
        if not numero:
            raise RuntimeError("Xvfb did not start")
        self.ambiente["DISPLAY"] = ":" + numero
        # A window manager makes the new window active, as on a desktop; it
        # is ready once it names itself on the root window.
        self.avvia(["openbox"], env=self.ambiente, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

        def gestito():
            proprieta = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                       env=self.ambiente, capture_output=True, text=True)
            return "window id" in proprieta.stdout
        attendi(gestito, SCADENZA, "openbox did not start")

    def sessione(self):
        # Its own process group: the accessibility bus it starts ends with it.
        lettura, scrittura = os.pipe()
        self.avvia(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    "--print-address=%d" % scrittura], gruppo=True, pass_fds=(scrittura,),
                   env=self.ambiente, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(scrittura)
        with os.fdopen(lettura) as risposta:
            indirizzo = risposta.readline().strip()
        if not indirizzo:
            raise RuntimeError("dbus-daemon did not start")
        self.ambiente["DBUS_SESSION_BUS_ADDRESS"] = indirizzo

    def sintesi(self):
        configurazione = os.path.join(self.lavoro, "speechd")
        os.makedirs(os.path.join(configurazione, "modules"))
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf",
                    os.path.join(configurazione, "modules"))
        presa = os.path.join(self.ambiente["XDG_RUNTIME_DIR"], "speechd.sock")
        with open(os.path.join(configurazione, "speechd.conf"), "w") as file:
            file.write('CommunicationMethod "unix_socket"\n'
                       'SocketPath "%s"\n'
                       'AudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n'
                       'LogLevel 2\n' % presa)
        registri = os.path.join(self.lavoro, "registri-speechd")
        os.makedirs(registri)
        sintesi = self.avvia(["speech-dispatcher", "--run-single", "--timeout", "0",
                              "--config-dir", configurazione, "--communication-method",
                              "unix_socket", "--socket-path", presa, "--log-dir", registri],
                             gruppo=True, env=self.ambiente, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)

        def pronta():
            if sintesi.poll() is not None:
                raise RuntimeError("speech-dispatcher ended: %s" % sintesi.returncode)
            return os.path.exists(presa)
        attendi(pronta, SCADENZA, "speech-dispatcher did not open its socket")
        self.ambiente["SPEECHD_ADDRESS"] = "unix_socket:" + presa

    def lettore(self):
        preferenze = os.path.join(self.lavoro, "orca")
        os.makedirs(preferenze)
        with open(os.path.join(preferenze, "user-settings.conf"), "w") as file:
            file.write(IMPOSTAZIONI_ORCA)
        self.registro_orca = os.path.join(self.lavoro, "orca.log")
        self.uscita_orca = open(os.path.join(self.lavoro, "orca.out"), "w")
        self.orca = self.avvia(["/usr/bin/python3", "-c", LANCIO_ORCA, self.registro_orca,
                                preferenze], env=self.ambiente, stdout=self.uscita_orca,
                               stderr=subprocess.STDOUT)
        self.parlato = Registro(self.registro_orca)

        def attivo():
            if self.orca.poll() is not None:
                raise RuntimeError("Orca ended: %s" % self.orca.returncode)
            return self.parlato.aggiorna()
        attendi(attivo, SCADENZA, "Orca said nothing at its start")

    def programma(self, programma, impostazioni):
        cartella = os.path.join(self.lavoro, "programma")
        os.makedirs(cartella)
        origine = os.path.dirname(programma)
        for nome in os.listdir(origine):
            if nome == os.path.basename(programma) or nome.endswith(".so"):
                shutil.copy(os.path.join(origine, nome), cartella)
        shutil.copy(impostazioni, os.path.join(cartella, "Quotalix.ini"))
        with open(os.path.join(cartella, "listatitoli.txt"), "wb") as lista:
            lista.write(b"ENI.MI;Eni\r\nUCG.MI;UniCredit\r\n")
        ambiente = dict(self.ambiente, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.avvia(["openbox"], env=self.ambiente, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        self.uscita_programma = open(os.path.join(self.lavoro, "programma.out"), "w")
        self.avvia([os.path.join(cartella, os.path.basename(programma))], cwd=cartella,
                   env=ambiente, stdout=self.uscita_programma, stderr=subprocess.STDOUT)

    def tasti(self, tasti):
        for tasto in tasti:
            if tasto.startswith("type:"):
                comando = ["xdotool", "type", "--delay", "60", tasto[len("type:"):]]
            else:
                comando = ["xdotool", "key", tasto]
            subprocess.run(comando, env=self.ambiente, check=True)


def esegui(programma, impostazioni, lingua):
    inizio = time.monotonic()
    ambiente = Ambiente(lingua)
    esito = []
    try:
        ambiente.schermo()
        ambiente.sessione()
        ambiente.sintesi()
        ambiente.lettore()
        prima = len(ambiente.parlato.aggiorna())
        ambiente.programma(programma, impostazioni)
        for numero, (nome, tasti, atteso) in enumerate(PASSI[lingua]):
            parole = ambiente.parlato.aggiorna()
            da = len(parole) if numero > 0 else prima
            inseriti_da = len(ambiente.parlato.inseriti)
            tasti = [tasto.format(**TASTI[lingua]) for tasto in tasti]
            ambiente.tasti(tasti)
            # A step ends when Orca has said what the table says and has
            # handled every event the step made, as a user listens to the end
            # before the next key; what it says after that belongs to the
            # step and fails the next one.
            def concluso():
                detto = ambiente.parlato.aggiorna()[da:]
                if detto != atteso[:len(detto)]:
                    raise AssertionError("step %r: Orca said %r, the table says %r"
                                         % (nome, detto, atteso))
                return len(detto) == len(atteso) and ambiente.parlato.in_coda == 0
            if atteso:
                attendi(concluso, SCADENZA, lambda: "step %r: Orca said %r, the table says %r"
                        % (nome, ambiente.parlato.aggiorna()[da:], atteso))
            else:
                # Typing: until Orca has taken in the last character typed.
                # Each key recalculates the trade, and the events of the
                # figures it rewrites come before it; the next key then meets
                # a reader that has caught up, as a user who types and then
                # listens does. Whatever a silent step made Orca say comes
                # before the next step's words, and fails that step.
                testo = tasti[-1][len("type:"):]
                ultimo = (len(testo) - 1, testo[-1])

                def preso():
                    ambiente.parlato.aggiorna()
                    return ultimo in ambiente.parlato.inseriti[inseriti_da:] and \
                        ambiente.parlato.in_coda == 0
                attendi(preso, SCADENZA, "step %r: Orca did not take in %r" % (nome, testo))
            esito.append(nome)
        detto = ambiente.parlato.aggiorna()
        for cosa in MAI:
            cattive = [p for p in detto if re.search(cosa, p)]
            if cattive:
                raise AssertionError("Orca spoke a figure cut: %r" % cattive)
    except BaseException:
        # What the program and Orca wrote, for the failure to be understood.
        for nome in ("programma.out", "orca.out"):
            percorso = os.path.join(ambiente.lavoro, nome)
            if os.path.exists(percorso):
                with open(percorso, errors="replace") as file:
                    print("== %s\n%s" % (nome, file.read()[-3000:]), file=sys.stderr)
        conserva = os.environ.get("QUOTALIX_CONSERVA_REGISTRO")
        if conserva and hasattr(ambiente, "registro_orca"):
            shutil.copy(ambiente.registro_orca, conserva)
        raise
    finally:
        ambiente.chiudi()
    durata = time.monotonic() - inizio
    print("Orca (%s): %d steps as the table says, in %.1f s" % (lingua, len(esito), durata))


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[3] not in PASSI:
        sys.exit(__doc__)
    # The version stands in the table as {versione}; nothing else there is a
    # placeholder.
    PASSI[sys.argv[3]] = [(nome, tasti, [riga.replace("{versione}", sys.argv[4]) for riga in atteso])
                          for nome, tasti, atteso in PASSI[sys.argv[3]]]
    esegui(sys.argv[1], sys.argv[2], sys.argv[3])
