#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation against the sources: lupdate brings a copy of the
# .ts up to date, as the update_translations target would, and every entry
# that is then unfinished (a text of the sources without its English) or
# vanished (an English text the sources no longer have) fails, by name.
#   prova_traduzione.sh <lupdate> <file .ts> <sources folder[:folder...]> [lupdate options]
set -eu
lupdate=$1
ts=$2
sorgenti=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cp "$ts" "$tmp/prova.ts"
# The folders, ":" between them: the desktop's sources and the page's.
IFS=: read -r -a cartelle <<EOF_CARTELLE
$sorgenti
EOF_CARTELLE
"$lupdate" -silent "$@" "${cartelle[@]}" -ts "$tmp/prova.ts"
# One line per message: its context, its type when not finished, its text.
awk '
  /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); contesto = $0 }
  /<source>/ { testo = $0; sub(/.*<source>/, "", testo); sub(/<\/source>.*/, "", testo) }
  /<translation/ {
    if ($0 ~ /type="(unfinished|vanished|obsolete)"/ || $0 ~ /<translation><\/translation>/ || $0 ~ /<translation\/>/) {
      tipo = $0; sub(/.*type="/, "", tipo); sub(/".*/, "", tipo)
      if (tipo == $0) tipo = "empty"
      print contesto " [" tipo "]: " testo
    }
  }' "$tmp/prova.ts" > "$tmp/sospesi.txt"
if [ -s "$tmp/sospesi.txt" ]; then
  echo "FALLITO: traduzione inglese incompleta o superata (cmake --build <cartella> --target update_translations, poi tradurre):" >&2
  cat "$tmp/sospesi.txt" >&2
  exit 1
fi
echo "traduzione inglese completa: $(grep -c '<translation>' "$tmp/prova.ts") testi"
