#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the layering of the libraries in src by their includes: each room
includes its own headers and those of the rooms below it, never one above,
and only the parts of Qt it is allowed.

    inclusioni.py SRC QT_HEADERS [MAPPA]

SRC is the src folder, QT_HEADERS the folder that holds Qt's module folders
(QtCore, QtWidgets, ...), MAPPA the map of the code (ARCHITECTURE.md), whose
table of rooms must say what this check enforces. Prints file:line for each
include out of place, and each room the map tells otherwise, and ends with
status 1 when there is any."""

import os
import re
import sys

# Each room, what it may include of the others, and which Qt modules. The
# arithmetic, the trade's model, the numbers and the settings are plain C++
# (the settings read the fee schedule into the arithmetic's type), and so are
# the rules of a quote lookup, which the desktop's quote client and the
# browser's page share. The quotes and the chart each come in two targets that
# meet only at their boundary: the window's side has no network and no Qt
# Charts and knows nothing of the plugin, which sees no more of the window's
# side than the boundary (the chart's, besides, reads its cursor to assistive
# technology as the controls read theirs); both boundaries load their plugin
# through the one loader. What crosses the chart's boundary is the model's
# snapshot of the trade, so the chart's rooms stand on the model, which works
# out every figure the chart draws. The desktop program's rooms stand on one
# another: the controls know no window, no settings and no quotes; the drawing
# knows only the number texts and the model's colours of a result; the
# platform's services know the drawing (a message box's font); the windows
# know every room below them but no plugin; the start-up alone opens the
# windows.
STANZE = {
    "common": ([], []),
    "arithmetic": (["common"], []),
    "model": (["common", "arithmetic"], []),
    "settings": (["common", "arithmetic"], []),
    "moduli": ([], ["QtCore"]),
    "quotes/regole": (["common"], []),
    "quotes/confine": (["common", "moduli", "quotes/regole"], ["QtCore"]),
    "quotes/plugin": (["common", "quotes/regole", "quotes/confine"], ["QtCore", "QtNetwork"]),
    "grafico/confine": (["common", "arithmetic", "model", "moduli"], ["QtCore"]),
    "grafico/plugin": (["common", "arithmetic", "model", "grafico/confine", "ui/controlli"],
                       ["QtCore", "QtGui", "QtWidgets", "QtCharts", "QtSvg"]),
    "ui/controlli": (["common"], ["QtCore", "QtGui", "QtWidgets"]),
    "ui/disegno": (["common", "model"], ["QtCore", "QtGui", "QtWidgets"]),
    "ui/piattaforma": (["common", "ui/disegno"], ["QtCore", "QtGui", "QtWidgets"]),
    "ui/finestre": (["common", "arithmetic", "model", "settings", "moduli", "quotes/confine",
                     "grafico/confine", "ui/controlli", "ui/disegno", "ui/piattaforma"],
                    ["QtCore", "QtGui", "QtWidgets"]),
    "ui/avvio": (["common", "settings", "ui/disegno", "ui/piattaforma", "ui/finestre"],
                 ["QtCore", "QtGui", "QtWidgets"]),
}

INCLUSIONE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SORGENTI = (".cpp", ".h")


def stanza_di(src, cartella):
    """The room of a folder below src: the deepest room that holds it."""
    relativa = os.path.relpath(cartella, src).replace(os.sep, "/")
    migliore = None
    for stanza in STANZE:
        if relativa == stanza or relativa.startswith(stanza + "/"):
            if migliore is None or len(stanza) > len(migliore):
                migliore = stanza
    return migliore


RIGA_MAPPA = re.compile(r"^\|\s*`src/([^`]+)`\s*\|[^|]*\|([^|]*)\|([^|]*)\|\s*$")


def nomi(cella):
    cella = cella.strip()
    return [] if cella in ("", "—", "-") else [n.strip() for n in cella.split(",")]


def confronta_mappa(percorso):
    """The rooms of the map's table, against STANZE: what differs, in words."""
    mappa = {}
    with open(percorso, encoding="utf-8") as file:
        for riga in file:
            trovata = RIGA_MAPPA.match(riga)
            if trovata:
                stanza, incluse, qt = trovata.groups()
                mappa[stanza] = (nomi(incluse), nomi(qt))
    errori = []
    for stanza in sorted(set(mappa) | set(STANZE)):
        if stanza not in mappa:
            errori.append(f"{percorso}: the room src/{stanza} is not in the map")
        elif stanza not in STANZE:
            errori.append(f"{percorso}: the map names src/{stanza}, which is no room")
        else:
            permesse, qt_permessi = STANZE[stanza]
            if sorted(mappa[stanza][0]) != sorted(permesse):
                errori.append(f"{percorso}: src/{stanza} may include {', '.join(permesse) or 'none'}, "
                              f"the map says {', '.join(mappa[stanza][0]) or 'none'}")
            if sorted(mappa[stanza][1]) != sorted(qt_permessi):
                errori.append(f"{percorso}: src/{stanza} may use {', '.join(qt_permessi) or 'no Qt'}, "
                              f"the map says {', '.join(mappa[stanza][1]) or 'no Qt'}")
    return errori


def main():
    src, qt = sys.argv[1], sys.argv[2]
    moduli = [m for m in os.listdir(qt) if m.startswith("Qt") and os.path.isdir(os.path.join(qt, m))]

    # Every header of src, by name, with its room; a form's generated header
    # belongs to the room of the form.
    dove = {}
    file_stanza = []
    errori = []
    for cartella, _, nomi in os.walk(src):
        stanza = stanza_di(src, cartella)
        for nome in sorted(nomi):
            percorso = os.path.join(cartella, nome)
            if nome.endswith(".ui"):
                dove["ui_" + nome[:-3] + ".h"] = stanza
            # A header that CMake writes from a template belongs to the
            # template's room.
            if nome.endswith(".h.in"):
                dove[nome[:-3]] = stanza
            if not nome.endswith(SORGENTI):
                continue
            if stanza is None:
                errori.append(f"{percorso}: in no room of the layering")
                continue
            if nome.endswith(".h"):
                if nome in dove and dove[nome] != stanza:
                    errori.append(f"{percorso}: a header of the same name is in {dove[nome]}")
                dove[nome] = stanza
            file_stanza.append((percorso, stanza))

    for percorso, stanza in file_stanza:
        permesse, qt_permessi = STANZE[stanza]
        with open(percorso, encoding="utf-8") as file:
            for numero, riga in enumerate(file, 1):
                trovata = INCLUSIONE.match(riga)
                if trovata is None:
                    continue
                tipo, nome = trovata.groups()
                if tipo == '"':
                    altra = dove.get(os.path.basename(nome))
                    if altra is None:
                        errori.append(f"{percorso}:{numero}: \"{nome}\" is in no room")
                    elif altra != stanza and altra not in permesse:
                        errori.append(f"{percorso}:{numero}: {stanza} includes \"{nome}\" "
                                      f"of {altra}, which is not below it")
                    continue
                modulo = next((m for m in moduli if os.path.isfile(os.path.join(qt, m, nome))),
                              None)
                if modulo is not None and modulo not in qt_permessi:
                    errori.append(f"{percorso}:{numero}: {stanza} includes <{nome}> of {modulo}")

    if len(sys.argv) > 3:
        errori.extend(confronta_mappa(sys.argv[3]))

    for errore in errori:
        print(errore)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
