#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the user's documents give every access key of the windows in
both languages of the texts: for each caption with an "&" that the English
translation translates, "Alt+<letter> (<caption>)" for the Italian caption
and for the English one, in the README's English half and in its Italian
half, and in both manual pages. The letters come from the translation file,
so a caption whose access key changes, in either language, fails here until
the documents follow.

    tasti.py TRADUZIONE README MANUALE...

Prints each key a document lacks and ends with status 1 when there is any."""

import re
import sys
import xml.etree.ElementTree as ET

# The windows whose captions carry access keys.
CONTESTI = {"frmMain", "FinestraGrafico"}


def tasto(didascalia):
    """The access key and the caption as shown: "C&hiudi" gives H, Chiudi."""
    indice = didascalia.index("&")
    return didascalia[indice + 1].upper(), didascalia.replace("&", "", 1)


def coppie(traduzione):
    radice = ET.parse(traduzione).getroot()
    for contesto in radice.iter("context"):
        if contesto.findtext("name") not in CONTESTI:
            continue
        for messaggio in contesto.iter("message"):
            sorgente = messaggio.findtext("source") or ""
            tradotta = messaggio.findtext("translation") or ""
            if "&" in sorgente and "&" in tradotta:
                yield tasto(sorgente), tasto(tradotta)


def testo_markdown(testo):
    return testo.replace('"', "").replace("`", "")


def testo_troff(testo):
    testo = re.sub(r"\\f[BIRP]", "", testo)
    return testo.replace("\\-", "-").replace("\\&", "")


def main():
    traduzione, readme, *manuali = sys.argv[1:]
    with open(readme, encoding="utf-8") as file:
        contenuto = file.read()
    meta = contenuto.index("\n# Quotalix (italiano)")
    documenti = {
        readme + " (English)": testo_markdown(contenuto[:meta]),
        readme + " (italiano)": testo_markdown(contenuto[meta:]),
    }
    for manuale in manuali:
        with open(manuale, encoding="utf-8") as file:
            documenti[manuale] = testo_troff(file.read())
    mancanti = []
    chiavi = list(coppie(traduzione))
    if not chiavi:
        print(f"{traduzione}: no caption with an access key")
        return 1
    for italiano, inglese in chiavi:
        for lettera, didascalia in (italiano, inglese):
            voce = f"Alt+{lettera} ({didascalia})"
            for nome, testo in documenti.items():
                if voce not in testo:
                    mancanti.append(f"{nome}: {voce}")
    for riga in mancanti:
        print(riga)
    return 1 if mancanti else 0


if __name__ == "__main__":
    sys.exit(main())
