#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Registers Quotalix with the desktop for the current user: a menu entry and
# the icon under ~/.local/share, pointing at the program in this folder.
# Run it again after moving the folder; "--rimuovi" takes the entry away.
set -eu
cartella=$(cd "$(dirname "$0")" && pwd)
dati=${XDG_DATA_HOME:-$HOME/.local/share}
voce="$dati/applications/quotalix.desktop"
icone="$dati/icons/hicolor"

if [ "${1:-}" = "--rimuovi" ]; then
  rm -f "$voce" "$icone"/*/apps/quotalix.svg "$icone"/*/apps/quotalix.png
  echo "Quotalix rimosso dal menu."
  exit 0
fi

eseguibile="$cartella/bin/quotalix"
if [ ! -x "$eseguibile" ]; then
  echo "Non trovo il programma: $eseguibile" >&2
  exit 1
fi
mkdir -p "$dati/applications"
# Every size of the icon, each in the theme's folder of its size.
for icona in "$cartella"/share/icons/hicolor/*/apps/quotalix.*; do
  misura=$(basename "$(dirname "$(dirname "$icona")")")
  mkdir -p "$icone/$misura/apps"
  cp "$icona" "$icone/$misura/apps/"
done
# The desktop entry format: the program's path quoted, with \ " ` $ escaped,
# then every backslash doubled for the string itself, and % written %%.
QX_EXEC=$(printf '"%s"' "$(printf '%s' "$eseguibile" | sed -e 's/[\\"`$]/\\&/g')" \
  | sed -e 's/\\/\\\\/g' -e 's/%/%%/g')
QX_PATH=$(printf '%s' "$cartella/bin" | sed -e 's/\\/\\\\/g')
export QX_EXEC QX_PATH
awk '/^Exec=/ { print "Exec=" ENVIRON["QX_EXEC"]; next }
     /^Path=/ { print "Path=" ENVIRON["QX_PATH"]; next }
     { print }' "$cartella/share/applications/quotalix.desktop" > "$voce.tmp"
mv "$voce.tmp" "$voce"
command -v update-desktop-database > /dev/null 2>&1 && update-desktop-database "$dati/applications" || true
echo "Quotalix aggiunto al menu: $voce"
