#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs into a temporary prefix and once more staged under DESTDIR, then
# builds the portable archive, extracts it, registers it for a temporary user
# and starts the program from there.
#   prova_installazione.sh <build directory>
set -eu
costruzione=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallisci() { echo "FALLITO: $*" >&2; exit 1; }

# 1. cmake --install into a prefix whose path holds characters the desktop
# entry format reserves: the layout and a valid entry that names the program.
prefisso="$tmp/pre fisso \$x's"
cmake --install "$costruzione" --prefix "$prefisso" > /dev/null
for f in bin/quotalix bin/libquotalix_quotazioni.so bin/libquotalix_grafico.so bin/Quotalix.ini \
         share/applications/quotalix.desktop \
         share/icons/hicolor/scalable/apps/quotalix.svg registra-desktop.sh; do
  [ -e "$prefisso/$f" ] || fallisci "manca $f"
done
for misura in 16 22 24 32 48 64 128 256; do
  [ -f "$prefisso/share/icons/hicolor/${misura}x$misura/apps/quotalix.png" ] \
    || fallisci "manca l'icona di $misura pixel"
done
desktop-file-validate "$prefisso/share/applications/quotalix.desktop" || fallisci "voce non valida"
# Quoted, "$" escaped inside the quotes, and that backslash doubled.
grep -qxF "Exec=\"$tmp/pre fisso \\\\\$x's/bin/quotalix\"" "$prefisso/share/applications/quotalix.desktop" \
  || fallisci "Exec non punta al programma installato: $(grep Exec= "$prefisso/share/applications/quotalix.desktop")"
grep -qxF "Path=$prefisso/bin" "$prefisso/share/applications/quotalix.desktop" \
  || fallisci "Path non è la cartella del programma"

# Installing again keeps the settings the user edited.
printf '[COMMISSIONI]\npercentuale=1\nminimo=1\nmassimo=1\n[TASSAZIONE]\naliquota=1\n' \
  > "$prefisso/bin/Quotalix.ini"
cp "$prefisso/bin/Quotalix.ini" "$tmp/modificato.ini"
cmake --install "$costruzione" --prefix "$prefisso" > /dev/null
cmp -s "$prefisso/bin/Quotalix.ini" "$tmp/modificato.ini" || fallisci "impostazioni sovrascritte"

# A staged install puts every file under DESTDIR, and its desktop entry
# names the program where it will run, not the staging folder.
DESTDIR="$tmp/stadio" cmake --install "$costruzione" --prefix /opt/quotalix-prova > /dev/null
[ ! -e /opt/quotalix-prova ] || fallisci "DESTDIR ignorato: file in /opt/quotalix-prova"
fuori=$(find "$tmp/stadio" -mindepth 1 ! -path "$tmp/stadio/opt" ! -path "$tmp/stadio/opt/quotalix-prova" \
  ! -path "$tmp/stadio/opt/quotalix-prova/*")
[ -z "$fuori" ] || fallisci "file fuori dal prefisso: $fuori"
[ -f "$tmp/stadio/opt/quotalix-prova/bin/Quotalix.ini" ] || fallisci "impostazioni di esempio non installate con DESTDIR"
grep -qx "Exec=/opt/quotalix-prova/bin/quotalix" "$tmp/stadio/opt/quotalix-prova/share/applications/quotalix.desktop" \
  || fallisci "Exec con DESTDIR: $(grep Exec= "$tmp/stadio/opt/quotalix-prova/share/applications/quotalix.desktop")"

# 2. The archive, extracted into a folder with a blank in its name.
cpack --config "$costruzione/CPackConfig.cmake" -B "$tmp/pacchetto" > /dev/null
archivio=$(ls "$tmp"/pacchetto/quotalix-*.tar.gz)
mkdir -p "$tmp/casa utente/programmi"
tar -xzf "$archivio" -C "$tmp/casa utente/programmi"
estratto=$(ls -d "$tmp/casa utente/programmi"/quotalix-*)
[ -x "$estratto/bin/quotalix" ] || fallisci "l'archivio non contiene il programma"
[ -f "$estratto/bin/Quotalix.ini" ] || fallisci "l'archivio non contiene le impostazioni"
[ -f "$estratto/bin/libquotalix_quotazioni.so" ] || fallisci "l'archivio non contiene il modulo delle quotazioni"
cmp -s "$estratto/LICENSE" "$(dirname "$0")/../../LICENSE" || fallisci "l'archivio non contiene la licenza"
[ -f "$estratto/bin/libquotalix_grafico.so" ] || fallisci "l'archivio non contiene il modulo del grafico"
# Its own entry is valid and names no folder of the machine that built it.
desktop-file-validate "$estratto/share/applications/quotalix.desktop" || fallisci "voce dell'archivio non valida"
grep -qx "Exec=quotalix" "$estratto/share/applications/quotalix.desktop" \
  || fallisci "Exec dell'archivio: $(grep Exec= "$estratto/share/applications/quotalix.desktop")"
! grep -rqF "$tmp/pacchetto" "$estratto" || fallisci "l'archivio nomina la cartella in cui è stato preparato"

# Registered for the current user, pointing at the extracted program.
HOME="$tmp/casa utente" XDG_DATA_HOME= sh "$estratto/registra-desktop.sh" > /dev/null
voce="$tmp/casa utente/.local/share/applications/quotalix.desktop"
desktop-file-validate "$voce" || fallisci "voce registrata non valida"
grep -qx "Exec=\"$estratto/bin/quotalix\"" "$voce" || fallisci "Exec registrato: $(grep Exec "$voce")"
[ -f "$tmp/casa utente/.local/share/icons/hicolor/scalable/apps/quotalix.svg" ] \
  && [ -f "$tmp/casa utente/.local/share/icons/hicolor/16x16/apps/quotalix.png" ] \
  || fallisci "icona non registrata"
HOME="$tmp/casa utente" XDG_DATA_HOME= sh "$estratto/registra-desktop.sh" --rimuovi > /dev/null
[ ! -e "$voce" ] && [ -z "$(find "$tmp/casa utente/.local/share/icons" -name 'quotalix.*')" ] \
  || fallisci "--rimuovi lascia la voce o le icone"

# Started from elsewhere, it finds the settings beside itself: the window
# opens (only valid settings let it) and paints its first frame.
uscita=$(cd "$tmp" && QT_QPA_PLATFORM=offscreen QUOTALIX_MISURA_AVVIO=1 \
  timeout 30 "$estratto/bin/quotalix" 2>/dev/null) || fallisci "il programma estratto non parte"
[ "$uscita" = "primo-fotogramma" ] || fallisci "nessuna finestra: $uscita"
echo "installazione e archivio: tutto a posto"
