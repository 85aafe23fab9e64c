#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes each test's home and XDG folders afresh, empty, before the tests run.
#   prepara_case.sh <root> <home>...
set -eu
radice=$1
shift
rm -rf "$radice"
# An empty home, as a new user's: the XDG folders inside it are made by
# whatever writes there first (an empty configuration folder already made
# led fontconfig to leak what LeakSanitizer reports).
for prova in "$@"; do
  casa="$radice/$prova"
  mkdir -p "$casa"
  # Where the desktop keeps sockets and the like: the user's alone.
  mkdir -m 700 "$casa/run"
done
