#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed page opened in headless Chromium, and a trade typed into it.

Run by debian/tests/pagina. Opens /usr/share/quotalix/quotalix.html from the
disk, as a user does, in Chromium's headless shell driven over its DevTools
pipe (file descriptors 3 and 4, one JSON message per NUL byte): the page must
start its WebAssembly, name the package's version, say at its first opening
that the fees are examples, and work out from the example settings the same
figures as the desktop program for the trade that debian/tests/operazione
types, the text of each key inserted as typing does.
"""

import fcntl
import json
import os
import subprocess
import sys
import tempfile
import time

PAGINA = "/usr/share/quotalix/quotalix.html"

# 1000 bought at 5.2, sold at 5.43, a target gain of 150, in the Italian
# number format that the page is set to.
INGRESSI = [
    ("txtQuantitaAcquisto", "1000"),
    ("txtPrezzoAcquisto", "5,2"),
    ("txtImportoObiettivo", "150"),
    ("txtPrezzoVendita", "5,43"),
]
# Worked out by hand: fees 5200 × 0.19 % = 9.88 and 5430 × 0.19 % = 10.317,
# which rounds to 10.32; gross 5419.68 - 5209.88 = 209.8, its tax 26 %.
RISULTATI = {
    "txtCommissioniAcquisto": "9,88",
    "txtControvaloreAcquisto": "5209,88",
    "txtValoreParita": "5,2198",
    "txtPrezzoObiettivo": "5,375",
    "txtQuantitaVendita": "1000",
    "txtCommissioniVendita": "10,32",
    "txtControvaloreVendita": "5419,68",
    "txtRisultatoLordo": "209,8",
    "txtRisultatoLordoPerc": "4,03%",
    "txtTassazione": "54,548",
    "txtRisultatoNetto": "155,25",
    "txtRisultatoNettoPerc": "2,98%",
    "txtRisultatoAssolutoPerc": "4,42%",
}
SCADENZA = 60


def fallisci(testo):
    sys.exit("FALLITO: " + testo)


class Chromium:
    """One headless browser and the messages to and from it."""

    def __init__(self, programma, cartella):
        verso_browser, self._scrittura = os.pipe()
        self._lettura, dal_browser = os.pipe()

        def descrittori():
            # The pipe's ends where Chromium looks for them, moved out of
            # the way first, as either may be 3 or 4 already.
            lettura = fcntl.fcntl(verso_browser, fcntl.F_DUPFD, 10)
            scrittura = fcntl.fcntl(dal_browser, fcntl.F_DUPFD, 10)
            os.dup2(lettura, 3)
            os.dup2(scrittura, 4)

        argomenti = [programma, "--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--remote-debugging-pipe", "--user-data-dir=" + os.path.join(cartella, "profilo")]
        # Chromium will not start as root without it; a user is not root.
        if os.getuid() == 0:
            argomenti.append("--no-sandbox")
        self._registro = os.path.join(cartella, "chromium.log")
        self._errori = open(self._registro, "wb")
        self._processo = subprocess.Popen(argomenti + ["about:blank"], preexec_fn=descrittori, pass_fds=(3, 4),
                                          stdin=subprocess.DEVNULL, stdout=self._errori,
                                          stderr=self._errori)
        os.close(verso_browser)
        os.close(dal_browser)
        self._numero = 0
        self._resto = b""

    def chiedi(self, metodo, sessione=None, **parametri):
        self._numero += 1
        messaggio = {"id": self._numero, "method": metodo, "params": parametri}
        if sessione:
            messaggio["sessionId"] = sessione
        os.write(self._scrittura, json.dumps(messaggio).encode() + b"\0")
        limite = time.monotonic() + SCADENZA
        while True:
            while b"\0" not in self._resto:
                if time.monotonic() > limite:
                    fallisci(metodo + ": Chromium non risponde")
                pezzo = os.read(self._lettura, 1 << 16)
                if not pezzo:
                    stato = self._processo.wait()
                    with open(self._registro, errors="replace") as registro:
                        sys.stderr.write(registro.read()[-4000:])
                    fallisci(metodo + ": Chromium è uscito, stato " + str(stato))
                self._resto += pezzo
            riga, self._resto = self._resto.split(b"\0", 1)
            risposta = json.loads(riga)
            if risposta.get("id") == self._numero:
                if "error" in risposta:
                    fallisci(metodo + ": " + json.dumps(risposta["error"]))
                return risposta["result"]

    def chiudi(self):
        try:
            if self._processo.poll() is None:
                self.chiedi("Browser.close")
        finally:
            try:
                self._processo.wait(timeout=SCADENZA)
            except subprocess.TimeoutExpired:
                self._processo.kill()
                self._processo.wait()
            self._errori.close()


def valuta(browser, sessione, espressione):
    risultato = browser.chiedi("Runtime.evaluate", sessione, expression=espressione,
                               returnByValue=True, awaitPromise=True)
    if "exceptionDetails" in risultato:
        fallisci(espressione + ": " + json.dumps(risultato["exceptionDetails"]))
    return risultato["result"].get("value")


def main():
    programma = next((p for p in ("/usr/bin/chromium-headless-shell", "/usr/bin/chromium") if os.path.exists(p)), None)
    if programma is None:
        fallisci("nessun Chromium")
    versione = sys.argv[1]
    with tempfile.TemporaryDirectory(dir=os.environ.get("AUTOPKGTEST_TMP")) as cartella:
        browser = Chromium(programma, cartella)
        try:
            bersaglio = browser.chiedi("Target.createTarget", url="about:blank")["targetId"]
            sessione = browser.chiedi("Target.attachToTarget", targetId=bersaglio, flatten=True)["sessionId"]
            browser.chiedi("Page.enable", sessione)
            # The Italian number format and texts whatever the machine's
            # language, chosen as the page's settings panel keeps them.
            browser.chiedi("Page.addScriptToEvaluateOnNewDocument", sessione,
                           source="if (location.protocol === 'file:') {"
                                  " localStorage.setItem('quotalix.formato', 'virgola');"
                                  " localStorage.setItem('quotalix.lingua', 'it'); }")
            browser.chiedi("Page.navigate", sessione, url="file://" + PAGINA)
            limite = time.monotonic() + SCADENZA
            while valuta(browser, sessione, "document.body && document.body.dataset.pronta") != "1":
                if time.monotonic() > limite:
                    fallisci("la pagina non è pronta: il modulo WebAssembly non è partito")
                time.sleep(0.1)

            titolo = valuta(browser, sessione, "document.title")
            if titolo != "Quotalix " + versione:
                fallisci("titolo: " + repr(titolo))
            messaggio = valuta(browser, sessione,
                               "document.querySelector('dialog[open]')?.textContent ?? ''")
            if "solo un esempio" not in messaggio:
                fallisci("alla prima apertura nessun avviso sulle commissioni d'esempio: " + repr(messaggio))
            valuta(browser, sessione, "document.getElementById('dlgMessaggioOk').click()")

            for campo, testo in INGRESSI:
                valuta(browser, sessione, "document.getElementById('%s').focus()" % campo)
                for tasto in testo:
                    browser.chiedi("Input.insertText", sessione, text=tasto)
            ottenuti = valuta(browser, sessione, "Object.fromEntries(%s.map((c) => [c, document.getElementById(c).value]))"
                              % json.dumps(list(RISULTATI)))
            sbagliati = {c: (ottenuti.get(c), atteso) for c, atteso in RISULTATI.items() if ottenuti.get(c) != atteso}
            if sbagliati:
                fallisci("cifre della pagina (ottenuta, attesa): " + repr(sbagliati))
        finally:
            browser.chiudi()
    print("pagina nel browser: versione %s, %d cifre come sul desktop" % (versione, len(RISULTATI)))


if __name__ == "__main__":
    main()
