#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the connections that QT_NO_CONTEXTLESS_CONNECT forbids, for a Qt too
old to forbid them itself (the macro takes effect from Qt 6.7): a connect()
of a signal to a function with no receiver or context object, which would
outlive whatever the function uses, and any connection made by the SIGNAL()
and SLOT() texts.

    collegamenti.py FOLDER_OR_FILE...

Looks at every .cpp and .h below each folder. Prints file:line for each and
ends with status 1 when there is any."""

import os
import re
import sys

TEMPLATE = re.compile(r"(?:qOverload|QOverload|QConstOverload|QNonConstOverload|"
                      r"static_cast|reinterpret_cast|const_cast)\s*$")
CONNECT = re.compile(r"(?<![\w.>])(?:QObject\s*::\s*)?connect\s*\(")
TESTI = re.compile(r"\b(?:SIGNAL|SLOT)\s*\(")


def senza_commenti_e_testi(sorgente):
    """The source with comments and the insides of literals blanked, lines kept."""
    fuori = []
    i = 0
    n = len(sorgente)
    while i < n:
        c = sorgente[i]
        if sorgente.startswith("//", i):
            fine = sorgente.find("\n", i)
            fine = n if fine < 0 else fine
            fuori.append(" " * (fine - i))
            i = fine
        elif sorgente.startswith("/*", i):
            fine = sorgente.find("*/", i + 2)
            fine = n if fine < 0 else fine + 2
            fuori.append(re.sub(r"[^\n]", " ", sorgente[i:fine]))
            i = fine
        elif c == "R" and sorgente.startswith('R"', i) and not re.match(r"\w", sorgente[i - 1:i]):
            apertura = sorgente.find("(", i)
            delimitatore = ")" + sorgente[i + 2:apertura] + '"'
            fine = sorgente.find(delimitatore, apertura)
            fine = n if fine < 0 else fine + len(delimitatore)
            fuori.append('""' + re.sub(r"[^\n]", " ", sorgente[i + 2:fine]))
            i = fine
        elif c == '"' or (c == "'" and not re.match(r"\w", sorgente[i - 1:i])):
            j = i + 1
            while j < n and sorgente[j] != c and sorgente[j] != "\n":
                j += 2 if sorgente[j] == "\\" else 1
            fuori.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            fuori.append(c)
            i += 1
    return "".join(fuori)


def argomenti(testo, inizio):
    """The arguments of the call whose "(" is at inizio, split at the commas
    that stand outside every bracket."""
    profondita = 0
    parti = []
    corrente = []
    i = inizio + 1
    while i < len(testo):
        c = testo[i]
        if c in "([{" or (c == "<" and TEMPLATE.search(testo[:i])):
            profondita += 1
        elif c in ")]}" or (c == ">" and profondita > 0 and testo[i - 1] != "-"):
            if profondita == 0:
                parti.append("".join(corrente).strip())
                return parti
            profondita -= 1
        elif c == "," and profondita == 0:
            parti.append("".join(corrente).strip())
            corrente = []
            i += 1
            continue
        corrente.append(c)
        i += 1
    return None


def problemi(percorso):
    with open(percorso, encoding="utf-8") as file:
        testo = senza_commenti_e_testi(file.read())
    for trovato in CONNECT.finditer(testo):
        parti = argomenti(testo, trovato.end() - 1)
        if parti is not None and len(parti) == 3 and "&" in parti[1]:
            yield testo.count("\n", 0, trovato.start()) + 1, "connect() with no receiver or context object"
    for trovato in TESTI.finditer(testo):
        yield testo.count("\n", 0, trovato.start()) + 1, "a connection by the texts of SIGNAL() and SLOT()"


def sorgenti(percorsi):
    for percorso in percorsi:
        if os.path.isfile(percorso):
            yield percorso
        for cartella, _, nomi in os.walk(percorso):
            for nome in sorted(nomi):
                if nome.endswith((".cpp", ".h")):
                    yield os.path.join(cartella, nome)


def main():
    stato = 0
    for percorso in sorgenti(sys.argv[1:]):
        for riga, motivo in problemi(percorso):
            print(f"{percorso}:{riga}: {motivo}")
            stato = 1
    return stato


if __name__ == "__main__":
    sys.exit(main())
