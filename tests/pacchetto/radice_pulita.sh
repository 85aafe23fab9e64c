#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The source package built as Debian builds it: dpkg-buildpackage -us -uc,
# by an unprivileged user, in a clean Debian 12 root that mmdebstrap makes
# with the essential packages, build-essential and the Build-Depends (those
# of the browser's page, Build-Depends-Indep, too) alone, no recommends;
# lintian on what it made. Then, in a second clean root,
# the calculator installed by itself, which must not bring Qt Charts, and
# the autopkgtest of debian/tests run on the packages built in the first.
#   radice_pulita.sh <folder of scripts/pacchetto>
# Needs root, or sudo without a password (status 77 without). When Debian's
# mirror cannot be reached it says so in one line and ends with status 75;
# only a step that failed on a download, twice, with the mirror then not
# answering, counts as that. Any other failure is a failure.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2> /dev/null; then
    exec sudo -n env CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}" sh "$0" "$@"
  fi
  echo "SALTATO: una radice pulita richiede root o sudo senza password"
  exit 77
fi
cartella=$(realpath "$1")
fallisci() { echo "FALLITO: $*" >&2; exit 1; }
sorgenti=$(cd "$(dirname "$0")/../.." && pwd)
versione=$(dpkg-parsechangelog -l "$sorgenti/debian/changelog" -S Version)
originale=${versione%-*}
dsc="$cartella/quotalix_$versione.dsc"
[ -f "$dsc" ] || fallisci "manca $dsc: prima scripts/pacchetto"
paralleli=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

specchio=http://deb.debian.org/debian
fonti="deb $specchio bookworm main
deb $specchio bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP

raggiungibile() {
  timeout 60 /usr/lib/apt/apt-helper download-file "$specchio/dists/bookworm/InRelease" "$tmp/InRelease" \
    > "$tmp/sonda.log" 2>&1
}
if ! raggiungibile; then
  echo "SALTATO: il mirror Debian $specchio non si raggiunge: $(tail -n 1 "$tmp/sonda.log")"
  exit 75
fi

# Runs a step that downloads; a step that failed on a download is run once
# more, and when it fails so again with the mirror gone, the stage is
# skipped with the reason. Its output is in $tmp/<name>.log.
scaricando() {
  nome=$1
  shift
  for prova in 1 2; do
    if "$@" > "$tmp/$nome.log" 2>&1; then
      return 0
    fi
    # Past this mark nothing is downloaded: the build failed.
    if grep -q '^== compilazione$' "$tmp/$nome.log"; then
      tail -n 60 "$tmp/$nome.log" >&2
      fallisci "dpkg-buildpackage nella radice pulita"
    fi
    grep -E "^(E|W): (Failed to fetch|Could not |Unable to connect|Some index files failed)|Temporary failure resolving|Connection timed out|Network is unreachable" \
      "$tmp/$nome.log" > "$tmp/rete.log" || { tail -n 60 "$tmp/$nome.log" >&2; fallisci "$nome"; }
    if [ "$prova" -eq 2 ] && ! raggiungibile; then
      echo "SALTATO: il mirror Debian non risponde più ($nome): $(head -n 1 "$tmp/rete.log")"
      exit 75
    fi
  done
  tail -n 60 "$tmp/$nome.log" >&2
  fallisci "$nome: $(head -n 1 "$tmp/rete.log")"
}

# 1. The build, by nobody, in a root holding only what the build asks for.
# The build itself downloads nothing: its mark in the log tells a failure
# of it from one of the downloads before it.
cat > "$tmp/compila.sh" << FINE
#!/bin/sh
set -eu
cd /build
apt-get build-dep -y --no-install-recommends ./quotalix_$versione.dsc
echo "== compilazione"
dpkg-source -x quotalix_$versione.dsc sorgente
chown -R nobody:nogroup /build
setpriv --reuid=nobody --regid=nogroup --clear-groups \\
  env HOME=/build DEB_BUILD_OPTIONS=parallel=$paralleli sh -c 'cd sorgente && dpkg-buildpackage -us -uc'
mkdir risultati
mv ./*.deb ./*.dsc ./*.tar.xz ./*.changes ./*.buildinfo risultati/
FINE
mkdir "$tmp/risultati"
inizio=$(date +%s)
compila() {
  mmdebstrap --variant=buildd --mode=root --aptopt='APT::Install-Recommends "false"' \
    --customize-hook='mkdir "$1/build"' \
    --customize-hook="copy-in $dsc $cartella/quotalix_$originale.orig.tar.xz $cartella/quotalix_$versione.debian.tar.xz $tmp/compila.sh /build" \
    --customize-hook='chroot "$1" sh /build/compila.sh' \
    --customize-hook="sync-out /build/risultati $tmp/risultati" \
    bookworm /dev/null "$fonti"
}
scaricando compilazione compila
echo "radice pulita, dpkg-buildpackage: $(($(date +%s) - inizio)) s"
for pacchetto in quotalix_${versione}_amd64 quotalix-grafico_${versione}_amd64 quotalix-dbgsym_${versione}_amd64 \
                 quotalix-grafico-dbgsym_${versione}_amd64 quotalix-web_${versione}_all; do
  [ -f "$tmp/risultati/$pacchetto.deb" ] || fallisci "la radice pulita non ha fatto $pacchetto"
done
lintian --info --pedantic --fail-on error,warning,info,pedantic "$tmp/risultati/quotalix_${versione}_amd64.changes" \
  > "$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; fallisci "lintian"; }
if grep -E '^[EWIPX]: ' "$tmp/lintian.log"; then
  fallisci "lintian ha rilievi"
fi

# 2. A second clean root for the tests, with the package lists autopkgtest
# installs from.
inizio=$(date +%s)
banco="$tmp/banco"
scaricando banco mmdebstrap --variant=apt --mode=root --skip=cleanup/apt/lists \
  --aptopt='APT::Install-Recommends "false"' bookworm "$banco" "$fonti"
mkdir "$banco/pacchetti"
cp "$tmp/risultati/"*.deb "$banco/pacchetti/"
# /proc, /sys and /dev for the programs in the root, mounted in a namespace
# of this command's own: nothing stays mounted once it ends.
nel_banco() {
  unshare --mount --propagation private sh -c '
    banco=$1; shift
    mount -t proc proc "$banco/proc" && mount --rbind /sys "$banco/sys" && mount --rbind /dev "$banco/dev" && "$@"' \
    sh "$banco" "$@"
}
# The calculator alone, without its recommends: no Qt Charts nor Qt SVG.
scaricando installazione nel_banco chroot "$banco" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "/pacchetti/quotalix_${versione}_amd64.deb"
for libreria in libqt6charts6 libqt6svg6; do
  if chroot "$banco" dpkg-query -W -f='${Status}' "$libreria" 2> /dev/null | grep -q 'ok installed'; then
    fallisci "quotalix da solo installa $libreria"
  fi
done
uscita=$(nel_banco chroot "$banco" quotalix --version) || fallisci "quotalix --version nella radice pulita"
[ "$uscita" = "Quotalix versione $originale" ] || fallisci "--version: $uscita"
# The autopkgtest, on the packages and the source built in the first root.
stato=0
nel_banco autopkgtest "$banco"/pacchetti/quotalix_"$versione"_amd64.deb \
  "$banco"/pacchetti/quotalix-grafico_"$versione"_amd64.deb "$banco"/pacchetti/quotalix-web_"$versione"_all.deb \
  "$tmp/risultati/quotalix_$versione.dsc" \
  -- chroot "$banco" > "$tmp/autopkgtest.log" 2>&1 || stato=$?
if [ "$stato" -ne 0 ]; then
  grep -qE "Failed to fetch|Temporary failure resolving|Could not connect" "$tmp/autopkgtest.log" && ! raggiungibile \
    && { echo "SALTATO: il mirror Debian non risponde più (autopkgtest)"; exit 75; }
  tail -n 60 "$tmp/autopkgtest.log" >&2
  fallisci "autopkgtest, stato $stato"
fi
sed -n '/@@@@ summary/,/^[^ ]*autopkgtest/p' "$tmp/autopkgtest.log" | grep -E ' (PASS|FAIL|SKIP)' || true
echo "radice pulita, autopkgtest: $(($(date +%s) - inizio)) s"
echo "radice pulita: tutto a posto"
