#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a packager and a user meet it: lintian, the AppStream
# and desktop entry validators, a staged install of the same build, two
# builds of the commit compared byte for byte, then the
# package installed with apt-get on this machine, started as an unprivileged
# user with a fresh home, and purged at the end even when a step failed.
#   prova_pacchetto.sh <package .deb> <build directory it was made from>
# Needs root, or sudo without a password; without either it is skipped
# (status 77).
set -eu
deb=$(realpath "$1")
costruzione=$(realpath "$2")
fallisci() { echo "FALLITO: $*" >&2; exit 1; }

come_root=""
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2> /dev/null; then
    come_root="sudo -n"
  else
    echo "SALTATO: installare il pacchetto richiede root o sudo senza password"
    exit 77
  fi
fi

tmp=$(mktemp -d)
installato=false
fine() {
  esito=$?
  if $installato; then
    $come_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq quotalix \
      > "$tmp/purge.log" 2>&1 || { cat "$tmp/purge.log" >&2; esito=1; }
    if dpkg-query -W -f='${Status}' quotalix 2> /dev/null | grep -q 'ok installed'; then
      echo "FALLITO: il pacchetto è rimasto installato" >&2
      esito=1
    fi
  fi
  $come_root rm -rf "$tmp"
  exit $esito
}
trap fine EXIT
trap 'exit 1' INT TERM HUP

# 1. What a packager checks: no lintian error, warning nor pedantic tag
# (the infos are named in the README), valid metainfo and desktop entry.
lintian --pedantic --fail-on error,warning,pedantic "$deb" > "$tmp/lintian.log" 2>&1 \
  || { cat "$tmp/lintian.log" >&2; fallisci "lintian"; }
dpkg-deb -x "$deb" "$tmp/contenuto"
# Every remark of the pedantic validator fails, but one: AppStream 0.16
# (Debian 12) does not know <developer>, which 1.0 puts in place of the
# deprecated <developer_name>.
metainfo=$(echo "$tmp/contenuto/usr/share/metainfo/"*.metainfo.xml)
appstreamcli validate --no-net --pedantic "$metainfo" > "$tmp/appstream.log" 2>&1 \
  || { cat "$tmp/appstream.log" >&2; fallisci "metainfo non valido"; }
if grep -E '^[EWIP]: ' "$tmp/appstream.log" | grep -vE '^I: [^ ]+ unknown-tag developer$' > "$tmp/rilievi.log"; then
  cat "$tmp/rilievi.log" >&2
  fallisci "il metainfo ha rilievi"
fi
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fallisci "metainfo senza licenza"
grep -q '^License: GPL-3+$' "$tmp/contenuto/usr/share/doc/quotalix/copyright" || fallisci "copyright senza GPL-3+"
desktop-file-validate "$tmp/contenuto/usr/share/applications/quotalix.desktop" || fallisci "voce non valida"
grep -qx 'Exec=/usr/bin/quotalix' "$tmp/contenuto/usr/share/applications/quotalix.desktop" \
  || fallisci "Exec: $(grep Exec= "$tmp/contenuto/usr/share/applications/quotalix.desktop")"
for f in usr/bin/quotalix usr/lib/x86_64-linux-gnu/quotalix/libquotalix_quotazioni.so \
         usr/share/quotalix/Quotalix.ini usr/share/man/man1/quotalix.1.gz usr/share/man/it/man1/quotalix.1.gz \
         usr/share/doc/quotalix/copyright usr/share/doc/quotalix/changelog.gz \
         usr/share/icons/hicolor/scalable/apps/quotalix.svg usr/share/icons/hicolor/16x16/apps/quotalix.png \
         usr/share/icons/hicolor/256x256/apps/quotalix.png; do
  [ -e "$tmp/contenuto/$f" ] || fallisci "il pacchetto non contiene $f"
done
dpkg-deb -f "$deb" Depends | grep -q 'fonts-wine' || fallisci "manca la dipendenza da fonts-wine"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fallisci "dipendenze non calcolate dai binari"
for raccomandato in xdg-utils ca-certificates qt6-translations-l10n; do
  dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -qx " *$raccomandato" || fallisci "$raccomandato non raccomandato"
done
# The system's linker finds every library; a search path of the build's own
# would let a file beside the program stand in for one.
for binario in usr/bin/quotalix usr/lib/x86_64-linux-gnu/quotalix/libquotalix_quotazioni.so; do
  if readelf -d "$tmp/contenuto/$binario" | grep -E 'RPATH|RUNPATH'; then
    fallisci "$binario ha un percorso di ricerca delle librerie"
  fi
done

# 2. The same build staged under DESTDIR: every file under it, the same
# files as the package.
DESTDIR="$tmp/stadio" cmake --install "$costruzione" > /dev/null
(cd "$tmp/stadio" && find . ! -type d | sort) > "$tmp/stadio.txt"
(cd "$tmp/contenuto" && find . ! -type d | sort) > "$tmp/pacchetto.txt"
diff "$tmp/stadio.txt" "$tmp/pacchetto.txt" > /dev/null || fallisci "installazione con DESTDIR diversa dal pacchetto: $(diff "$tmp/stadio.txt" "$tmp/pacchetto.txt")"

# 3. Reproducible: the commit built twice, in two fresh clones whose paths
# differ in name and length, gives the same bytes. Uncommitted changes are
# not in the clones: this checks the build, not the working tree.
sorgenti=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$sorgenti" rev-parse HEAD)
for cartella in a cartella-piu-lunga; do
  git clone -q --no-checkout "$sorgenti" "$tmp/riproduci/$cartella"
  git -C "$tmp/riproduci/$cartella" checkout -q --detach "$commit"
  (cd "$tmp/riproduci/$cartella" && scripts/pacchetto > "$tmp/riproduci/$cartella.log" 2>&1) \
    || { cat "$tmp/riproduci/$cartella.log" >&2; fallisci "pacchetto del commit $commit in $cartella"; }
done
cmp "$tmp/riproduci/a/build/deb/pacchetti/"*.deb "$tmp/riproduci/cartella-piu-lunga/build/deb/pacchetti/"*.deb \
  || fallisci "due compilazioni del commit $commit danno pacchetti diversi"
rm -rf "$tmp/riproduci"

# 4. Installed on this machine.
if dpkg-query -W -f='${Status}' quotalix 2> /dev/null | grep -q 'ok installed'; then
  fallisci "quotalix è già installato su questa macchina: la prova non lo tocca"
fi
installato=true
$come_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" \
  > "$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; fallisci "apt-get install"; }
[ "$(/usr/bin/quotalix --version)" = "Quotalix versione 1.1.3" ] || fallisci "--version: $(/usr/bin/quotalix --version)"

# 5. A user with a fresh home. The first start copies the example into the
# user's folder and tells, which stops nothing: the first frame comes.
utente=nobody
gruppo=$(id -gn "$utente")
$come_root chmod 755 "$tmp"
casa="$tmp/casa"
$come_root mkdir "$casa"
$come_root chown "$utente:$gruppo" "$casa"
touch "$tmp/prima"
avvia() {
  $come_root setpriv --reuid="$utente" --regid="$gruppo" --clear-groups \
    env -i HOME="$casa" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    QUOTALIX_MISURA_AVVIO=1 timeout 60 /usr/bin/quotalix 2> "$tmp/errori.log"
}
uscita=$(avvia) || { cat "$tmp/errori.log" >&2; fallisci "il primo avvio non parte"; }
[ "$uscita" = "primo-fotogramma" ] || fallisci "primo avvio: nessuna finestra: $uscita"
impostazioni="$casa/.config/quotalix/Quotalix.ini"
cmp -s "$impostazioni" /usr/share/quotalix/Quotalix.ini || fallisci "l'esempio non è stato copiato in $impostazioni"
[ "$(stat -c '%U %a' "$casa/.config/quotalix")" = "$utente 700" ] || fallisci "cartella dell'utente: $(stat -c '%U %a' "$casa/.config/quotalix")"
[ "$(stat -c '%U' "$impostazioni")" = "$utente" ] || fallisci "il file non è dell'utente"

# Nothing written under /usr: the package's files as installed, and nothing
# new in its folders.
dpkg --verify quotalix || fallisci "file del pacchetto modificati"
nuovi=$(find /usr/bin/quotalix /usr/share/quotalix /usr/lib/x86_64-linux-gnu/quotalix -newer "$tmp/prima")
[ -z "$nuovi" ] || fallisci "scritto sotto /usr: $nuovi"

# 6. The second start keeps what the user wrote, the securities list too.
printf '[COMMISSIONI]\npercentuale=0,1\nminimo=1\nmassimo=5\n[TASSAZIONE]\naliquota=12,5\n' > "$tmp/modificato.ini"
printf 'ENI.MI;Eni\n' > "$tmp/lista.txt"
$come_root cp "$tmp/modificato.ini" "$impostazioni"
$come_root cp "$tmp/lista.txt" "$casa/.config/quotalix/listatitoli.txt"
uscita=$(avvia) || { cat "$tmp/errori.log" >&2; fallisci "il secondo avvio non parte"; }
[ "$uscita" = "primo-fotogramma" ] || fallisci "secondo avvio: nessuna finestra: $uscita"
cmp -s "$impostazioni" "$tmp/modificato.ini" || fallisci "il secondo avvio ha riscritto le impostazioni"
cmp -s "$casa/.config/quotalix/listatitoli.txt" "$tmp/lista.txt" || fallisci "lista dei titoli cambiata"
echo "pacchetto Debian: tutto a posto"
