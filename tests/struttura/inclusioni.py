#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the layering of the libraries in src by their includes: each room
includes its own headers and those of the rooms below it, never one above,
and only the parts of Qt it is allowed.

    inclusioni.py SRC QT_HEADERS

SRC is the src folder, QT_HEADERS the folder that holds Qt's module folders
(QtCore, QtWidgets, ...). Prints file:line for each include out of place and
ends with status 1 when there is any."""

import os
import re
import sys

# Each room, what it may include of the others, and which Qt modules. The
# arithmetic, the trade's model, the numbers and the settings are plain C++; the quotes need no
# window, and their two targets meet only at the boundary: the window's side
# has no network and knows nothing of the client plugin, which sees no more
# of the window's side than the boundary; the controls know no window, no
# settings and no quotes.
STANZE = {
    "common": ([], []),
    "arithmetic": (["common"], []),
    "model": (["common", "arithmetic"], []),
    "settings": (["common"], []),
    "quotes/confine": (["common"], ["QtCore"]),
    "quotes/plugin": (["common", "quotes/confine"], ["QtCore", "QtNetwork"]),
    "ui/controlli": (["common"], ["QtCore", "QtGui", "QtWidgets"]),
    "grafico": (["common", "arithmetic"],
                ["QtCore", "QtGui", "QtWidgets", "QtCharts", "QtSvg"]),
    "ui": (["common", "arithmetic", "model", "settings", "quotes/confine", "ui/controlli", "grafico"],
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

    for errore in errori:
        print(errore)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
