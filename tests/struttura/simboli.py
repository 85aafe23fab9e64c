#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a library defines none of the named functions, by its symbol
table: the chart's plugin draws what the model worked out and carries no
search of its own.

    simboli.py NM LIBRARY NAME...

NM is the nm of the toolchain that built LIBRARY. Prints each symbol of a
named function the library defines, and ends with status 1 when there is
any."""

import re
import subprocess
import sys


def main():
    nm, libreria, nomi = sys.argv[1], sys.argv[2], sys.argv[3:]
    uscita = subprocess.run([nm, "-C", "--defined-only", libreria], check=True,
                            capture_output=True, text=True).stdout
    trovati = [riga for riga in uscita.splitlines()
               if any(re.search(r"\b" + re.escape(nome) + r"\(", riga) for nome in nomi)]
    for riga in trovati:
        print(f"{libreria}: defines {riga.split(maxsplit=2)[-1]}")
    return 1 if trovati else 0


if __name__ == "__main__":
    sys.exit(main())
