#!/bin/sh
# Installs into a temporary prefix, then builds the portable archive, extracts
# it, registers it for a temporary user and starts the program from there.
#   prova_installazione.sh <build directory>
set -eu
costruzione=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallisci() { echo "FALLITO: $*" >&2; exit 1; }

# 1. cmake --install into a prefix: the layout and a valid desktop entry.
prefisso="$tmp/prefisso"
cmake --install "$costruzione" --prefix "$prefisso" > /dev/null
for f in bin/quotalix bin/libquotalix_quotazioni.so bin/Quotalix.ini share/applications/quotalix.desktop \
         share/icons/hicolor/scalable/apps/quotalix.svg registra-desktop.sh; do
  [ -e "$prefisso/$f" ] || fallisci "manca $f"
done
desktop-file-validate "$prefisso/share/applications/quotalix.desktop" || fallisci "voce non valida"
grep -qx "Exec=$prefisso/bin/quotalix" "$prefisso/share/applications/quotalix.desktop" \
  || fallisci "Exec non punta al programma installato"
grep -qx "Path=$prefisso/bin" "$prefisso/share/applications/quotalix.desktop" \
  || fallisci "Path non è la cartella del programma"

# Installing again keeps the settings the user edited.
printf '[COMMISSIONI]\npercentuale=1\nminimo=1\nmassimo=1\n[TASSAZIONE]\naliquota=1\n' \
  > "$prefisso/bin/Quotalix.ini"
cp "$prefisso/bin/Quotalix.ini" "$tmp/modificato.ini"
cmake --install "$costruzione" --prefix "$prefisso" > /dev/null
cmp -s "$prefisso/bin/Quotalix.ini" "$tmp/modificato.ini" || fallisci "impostazioni sovrascritte"

# 2. The archive, extracted into a folder with a blank in its name.
cpack --config "$costruzione/CPackConfig.cmake" -B "$tmp/pacchetto" > /dev/null
archivio=$(ls "$tmp"/pacchetto/quotalix-*.tar.gz)
mkdir -p "$tmp/casa utente/programmi"
tar -xzf "$archivio" -C "$tmp/casa utente/programmi"
estratto=$(ls -d "$tmp/casa utente/programmi"/quotalix-*)
[ -x "$estratto/bin/quotalix" ] || fallisci "l'archivio non contiene il programma"
[ -f "$estratto/bin/Quotalix.ini" ] || fallisci "l'archivio non contiene le impostazioni"
[ -f "$estratto/bin/libquotalix_quotazioni.so" ] || fallisci "l'archivio non contiene il modulo delle quotazioni"

# Registered for the current user, pointing at the extracted program.
HOME="$tmp/casa utente" XDG_DATA_HOME= sh "$estratto/registra-desktop.sh" > /dev/null
voce="$tmp/casa utente/.local/share/applications/quotalix.desktop"
desktop-file-validate "$voce" || fallisci "voce registrata non valida"
grep -qx "Exec=\"$estratto/bin/quotalix\"" "$voce" || fallisci "Exec registrato: $(grep Exec "$voce")"
[ -f "$tmp/casa utente/.local/share/icons/hicolor/scalable/apps/quotalix.svg" ] \
  || fallisci "icona non registrata"

# Started from elsewhere, it finds the settings beside itself: the window
# opens (only valid settings let it) and paints its first frame.
uscita=$(cd "$tmp" && QT_QPA_PLATFORM=offscreen QUOTALIX_MISURA_AVVIO=1 \
  timeout 30 "$estratto/bin/quotalix" 2>/dev/null) || fallisci "il programma estratto non parte"
[ "$uscita" = "primo-fotogramma" ] || fallisci "nessuna finestra: $uscita"
echo "installazione e archivio: tutto a posto"
