#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as a packager and a user meet them: lintian on the
# source and binary packages, the AppStream and desktop entry validators,
# every ELF file checked, a staged install of the same build, the browser's
# page the same file as scripts/web makes, a second build in another folder
# under another umask compared byte for byte, then the packages installed
# with apt-get on this machine, started as an unprivileged user with a fresh
# home, the installed page opened in headless Chromium, and purged at the
# end even when a step failed.
#   prova_pacchetto.sh <folder of scripts/pacchetto>
# Needs root, or sudo without a password; without either it is skipped
# (status 77).
set -eu
cartella=$(realpath "$1")
fallisci() { echo "FALLITO: $*" >&2; exit 1; }
sorgenti=$(cd "$(dirname "$0")/../.." && pwd)
versione=$(dpkg-parsechangelog -l "$sorgenti/debian/changelog" -S Version)
originale=${versione%-*}
deb="$cartella/quotalix_${versione}_amd64.deb"
grafico="$cartella/quotalix-grafico_${versione}_amd64.deb"
web="$cartella/quotalix-web_${versione}_all.deb"
costruzione="$cartella/quotalix-$originale/obj-x86_64-linux-gnu"
costruzione_web="$cartella/quotalix-$originale/obj-web"
for f in "$deb" "$grafico" "$web" "$cartella/quotalix-dbgsym_${versione}_amd64.deb" \
         "$cartella/quotalix-grafico-dbgsym_${versione}_amd64.deb" "$cartella/quotalix_$versione.dsc"; do
  [ -f "$f" ] || fallisci "manca $f"
done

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
    $come_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq quotalix quotalix-grafico quotalix-web \
      > "$tmp/purge.log" 2>&1 || { cat "$tmp/purge.log" >&2; esito=1; }
    for pacchetto in quotalix quotalix-grafico quotalix-web; do
      if dpkg-query -W -f='${Status}' "$pacchetto" 2> /dev/null | grep -q 'ok installed'; then
        echo "FALLITO: $pacchetto è rimasto installato" >&2
        esito=1
      fi
    done
  fi
  $come_root rm -rf "$tmp"
  exit $esito
}
trap fine EXIT
trap 'exit 1' INT TERM HUP

# 1. What a packager checks: no lintian tag of any level on the source and
# binary packages but those overridden in debian/ with their reason; valid
# metainfo and desktop entry.
lintian --info --pedantic --fail-on error,warning,info,pedantic "$cartella/quotalix_${versione}_amd64.changes" \
  > "$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; fallisci "lintian"; }
if grep -E '^[EWIPX]: ' "$tmp/lintian.log"; then
  fallisci "lintian ha rilievi"
fi
# Every C++ file compiled with Debian's flags as dpkg-buildflags gives them
# in the tree (its folder mapped away, fortify, the stack protector), and
# none of the build type's own after them.
albero="$cartella/quotalix-$originale"
bandiere="$(cd "$albero" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) \
$(cd "$albero" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
grep -E ' -c /.*\.cpp$' "$cartella/pacchetto.log" | grep -v '/em++ ' > "$tmp/compilazioni.log" \
  || fallisci "nessuna compilazione in pacchetto.log"
if grep -vF -- "$bandiere" "$tmp/compilazioni.log" | head -n 1 | grep .; then
  fallisci "compilato senza le opzioni di dpkg-buildflags: $bandiere"
fi
if grep -E -- ' -O[013s] | -DNDEBUG ' "$tmp/compilazioni.log" | head -n 1 | grep .; then
  fallisci "opzioni del tipo di compilazione sopra quelle di Debian"
fi
# The page's C++, by Emscripten, as the web preset builds it: at -Oz, and
# without the native files' flags, of which -g would put debug information
# into the WebAssembly.
grep -E '/em\+\+ .* -c /.*\.cpp$' "$cartella/pacchetto.log" > "$tmp/compilazioni-web.log" \
  || fallisci "nessuna compilazione di Emscripten in pacchetto.log"
if grep -v -- ' -Oz ' "$tmp/compilazioni-web.log" | head -n 1 | grep .; then
  fallisci "la pagina non è compilata a -Oz come dal preset web"
fi
if grep -E -- ' -g | -fstack-protector| -ffile-prefix-map' "$tmp/compilazioni-web.log" | head -n 1 | grep .; then
  fallisci "la pagina compilata con le opzioni di dpkg-buildflags"
fi
dpkg-deb -x "$deb" "$tmp/contenuto"
dpkg-deb -x "$grafico" "$tmp/contenuto-grafico"
dpkg-deb -x "$web" "$tmp/contenuto-web"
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
grep -q "<release version=\"$originale\"" "$metainfo" || fallisci "metainfo senza la versione $originale"
# The copyright names the licence of every file: the metainfo's own too.
for copyright in "$tmp/contenuto/usr/share/doc/quotalix/copyright" "$tmp/contenuto-grafico/usr/share/doc/quotalix-grafico/copyright" \
                 "$tmp/contenuto-web/usr/share/doc/quotalix-web/copyright"; do
  grep -q '^License: GPL-3+$' "$copyright" || fallisci "$copyright senza GPL-3+"
  grep -A2 '^Files: packaging/org.example.quotalix.metainfo.xml$' "$copyright" | grep -q '^License: FSFAP$' \
    || fallisci "$copyright senza la licenza FSFAP del metainfo"
done
# and what Emscripten compiles into the page.
grep -q 'The Emscripten Authors' "$tmp/contenuto-web/usr/share/doc/quotalix-web/copyright" \
  || fallisci "il copyright di quotalix-web non nomina Emscripten"
desktop-file-validate "$tmp/contenuto/usr/share/applications/quotalix.desktop" || fallisci "voce non valida"
grep -qx 'Exec=/usr/bin/quotalix' "$tmp/contenuto/usr/share/applications/quotalix.desktop" \
  || fallisci "Exec: $(grep Exec= "$tmp/contenuto/usr/share/applications/quotalix.desktop")"
for f in usr/bin/quotalix usr/lib/x86_64-linux-gnu/quotalix/libquotalix_quotazioni.so \
         usr/share/quotalix/Quotalix.ini usr/share/man/man1/quotalix.1.gz usr/share/man/it/man1/quotalix.1.gz \
         usr/share/doc/quotalix/copyright usr/share/doc/quotalix/changelog.Debian.gz \
         usr/share/doc/quotalix/changelog.gz usr/share/metainfo/org.example.quotalix.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/quotalix.svg usr/share/icons/hicolor/16x16/apps/quotalix.png \
         usr/share/icons/hicolor/256x256/apps/quotalix.png; do
  [ -e "$tmp/contenuto/$f" ] || fallisci "quotalix non contiene $f"
done
[ -e "$tmp/contenuto-grafico/usr/lib/x86_64-linux-gnu/quotalix/libquotalix_grafico.so" ] \
  || fallisci "quotalix-grafico non contiene il modulo del grafico"
[ ! -e "$tmp/contenuto/usr/lib/x86_64-linux-gnu/quotalix/libquotalix_grafico.so" ] \
  || fallisci "il modulo del grafico è anche in quotalix"
# The browser's page, with its manifest and service worker, in quotalix-web
# alone: the same files as the package's own web build made, and as
# scripts/web makes from these sources.
"$sorgenti/scripts/web" > /dev/null
for f in quotalix.html quotalix.webmanifest quotalix-sw.js; do
  [ ! -e "$tmp/contenuto/usr/share/quotalix/$f" ] || fallisci "$f è anche in quotalix"
  cmp "$tmp/contenuto-web/usr/share/quotalix/$f" "$costruzione_web/$f" \
    || fallisci "$f di quotalix-web non è quello compilato per il pacchetto"
  cmp "$tmp/contenuto-web/usr/share/quotalix/$f" "$sorgenti/build/web/$f" \
    || fallisci "$f di quotalix-web diverso da quello di scripts/web"
done
# The user's changelog is NEWS.md, with this release in it.
zcat "$tmp/contenuto/usr/share/doc/quotalix/changelog.gz" | grep -q "^## $originale " \
  || fallisci "changelog.gz senza la versione $originale"

# Dependencies: the calculator's from its binaries and Wine's fonts, without
# Qt Charts or Qt SVG, which only the chart's package brings.
dipendenze() { dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
dipendenze "$deb" Depends | grep -qx 'fonts-wine' || fallisci "manca la dipendenza da fonts-wine"
dipendenze "$deb" Depends | grep -qx 'libqt6widgets6' || fallisci "dipendenze non calcolate dai binari"
if dipendenze "$deb" Depends | grep -E '^libqt6(charts|svg)'; then
  fallisci "quotalix dipende dalle librerie del grafico"
fi
for raccomandato in quotalix-grafico quotalix-web xdg-utils ca-certificates qt6-translations-l10n; do
  dipendenze "$deb" Recommends | grep -qx "$raccomandato" || fallisci "$raccomandato non raccomandato"
done
dpkg-deb -f "$grafico" Depends | grep -q "quotalix (= $versione)" || fallisci "quotalix-grafico non dipende da questa versione di quotalix"
dipendenze "$grafico" Depends | grep -qx 'libqt6charts6' || fallisci "quotalix-grafico non dipende da Qt Charts"
# The page is the same on every architecture and needs nothing installed
# beside it; the Emscripten it was compiled with is named for its sources.
[ "$(dpkg-deb -f "$web" Architecture)" = all ] || fallisci "quotalix-web non è Architecture: all"
[ -z "$(dpkg-deb -f "$web" Depends)" ] || fallisci "quotalix-web dipende da $(dpkg-deb -f "$web" Depends)"
emscripten=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' emscripten)
[ "$(dpkg-deb -f "$web" Built-Using)" = "$emscripten" ] \
  || fallisci "Built-Using di quotalix-web: $(dpkg-deb -f "$web" Built-Using), atteso $emscripten"

# Every ELF file of the packages (none in the page's): no search path of the build's own (the
# system's linker finds every library, and a file beside the program could
# stand in for one), and its debug information in the -dbgsym package by
# its build ID.
dpkg-deb -x "$cartella/quotalix-dbgsym_${versione}_amd64.deb" "$tmp/simboli"
dpkg-deb -x "$cartella/quotalix-grafico-dbgsym_${versione}_amd64.deb" "$tmp/simboli"
elf=0
for binario in $(find "$tmp/contenuto" "$tmp/contenuto-grafico" "$tmp/contenuto-web" -type f); do
  [ "$(head -c 4 "$binario" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  elf=$((elf + 1))
  nome=${binario#"$tmp"/contenuto*/}
  if readelf -d "$binario" | grep -E 'RPATH|RUNPATH'; then
    fallisci "$nome ha un percorso di ricerca delle librerie"
  fi
  identita=$(readelf -n "$binario" | sed -n 's/^ *Build ID: //p')
  [ -n "$identita" ] || fallisci "$nome senza build ID"
  debug="$tmp/simboli/usr/lib/debug/.build-id/$(echo "$identita" | cut -c1-2)/$(echo "$identita" | cut -c3-).debug"
  [ -f "$debug" ] || fallisci "$nome: nessun file di debug per il build ID $identita"
  readelf -S "$debug" 2> /dev/null | grep -q '\.debug_info' || fallisci "$nome: il file di debug non ha .debug_info"
  if readelf -S "$binario" | grep -q '\.debug_'; then
    fallisci "$nome non è stato privato dei simboli di debug"
  fi
done
[ "$elf" -eq 3 ] || fallisci "$elf file ELF nei pacchetti, attesi il programma e i due moduli"

# 2. The same builds, the program's and the page's, staged under DESTDIR:
# every file under it, the same files as the three packages, but for the
# documents Debian's tools add and the manual pages they compress, and
# lintian's overrides.
DESTDIR="$tmp/stadio" cmake --install "$costruzione" > /dev/null
DESTDIR="$tmp/stadio" cmake --install "$costruzione_web" > /dev/null
(cd "$tmp/stadio" && find . ! -type d | sed 's|^\(\./usr/share/man/.*\)\.1$|\1.1.gz|' | sort) > "$tmp/stadio.txt"
(cd "$tmp/contenuto" && find . ! -type d; cd "$tmp/contenuto-grafico" && find . ! -type d
  cd "$tmp/contenuto-web" && find . ! -type d) \
  | grep -v -e '^\./usr/share/doc/' -e '^\./usr/share/lintian/overrides/' \
  | sort > "$tmp/pacchetto.txt"
diff "$tmp/stadio.txt" "$tmp/pacchetto.txt" > /dev/null \
  || fallisci "installazione con DESTDIR diversa dai pacchetti: $(diff "$tmp/stadio.txt" "$tmp/pacchetto.txt")"

# 3. Reproducible: the same sources built again in a folder whose path
# differs in name and length, under another umask, give the same bytes,
# source package and debug symbols included.
altra_maschera=0002
[ "$(umask)" != 0002 ] || altra_maschera=0022
inizio=$(date +%s)
(umask "$altra_maschera" && "$sorgenti/scripts/pacchetto" "$tmp/riproduci/una-cartella-piu-lunga" > "$tmp/riproduci.log" 2>&1) \
  || { cat "$tmp/riproduci.log" >&2; fallisci "seconda compilazione"; }
echo "seconda compilazione, umask $altra_maschera: $(($(date +%s) - inizio)) s"
# The upstream tarball holds the working tree's files as they are now.
cmp -s "$cartella/quotalix_$originale.orig.tar.xz" "$tmp/riproduci/una-cartella-piu-lunga/quotalix_$originale.orig.tar.xz" \
  || fallisci "i sorgenti sono cambiati durante la prova, o l'archivio dei sorgenti non si riproduce"
for f in "$cartella"/*.deb "$cartella"/*.dsc "$cartella"/*.tar.xz; do
  cmp "$f" "$tmp/riproduci/una-cartella-piu-lunga/$(basename "$f")" \
    || fallisci "due compilazioni danno $(basename "$f") diversi"
done
rm -rf "$tmp/riproduci"

# 4. Installed on this machine.
for pacchetto in quotalix quotalix-grafico quotalix-web; do
  if dpkg-query -W -f='${Status}' "$pacchetto" 2> /dev/null | grep -q 'ok installed'; then
    fallisci "$pacchetto è già installato su questa macchina: la prova non lo tocca"
  fi
done
installato=true
$come_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" "$grafico" "$web" \
  > "$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; fallisci "apt-get install"; }
[ "$(/usr/bin/quotalix --version)" = "Quotalix versione $originale" ] || fallisci "--version: $(/usr/bin/quotalix --version)"
# The page where the README says, the file scripts/web makes, and it opens:
# in headless Chromium its WebAssembly starts, it names this version and
# works out a trade as the desktop does (the package's own autopkgtest).
cmp /usr/share/quotalix/quotalix.html "$sorgenti/build/web/quotalix.html" \
  || fallisci "/usr/share/quotalix/quotalix.html non è la pagina di scripts/web"
mkdir "$tmp/pagina"
AUTOPKGTEST_TMP="$tmp/pagina" sh "$sorgenti/debian/tests/pagina" > "$tmp/pagina.log" 2>&1 \
  || { cat "$tmp/pagina.log" >&2; fallisci "la pagina installata non si apre in Chromium"; }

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
dpkg --verify quotalix quotalix-grafico quotalix-web || fallisci "file del pacchetto modificati"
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
