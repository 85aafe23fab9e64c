#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes each test's home and XDG folders afresh, empty, before the tests run.
#   prepara_case.sh <root> <test>...
set -eu
radice=$1
shift
rm -rf "$radice"
for prova in "$@"; do
  casa="$radice/$prova"
  mkdir -p "$casa/.config" "$casa/.local/share" "$casa/.local/state" "$casa/.cache"
  # Where the desktop keeps sockets and the like: the user's alone.
  mkdir -m 700 "$casa/run"
done
