#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The welcome box of a user's first start, under a real window manager
# (openbox on a private Xvfb display): it must stand over the middle of the
# main window, not where the window manager had not yet placed the window.
#   QUOTALIX_VERSIONE=<version> benvenuto_centrato.sh <quotalix> <example settings>
set -euo pipefail
programma=$1
esempio=$2
# The main window's title, as a pattern: the version from the build.
titolo="Quotalix ${QUOTALIX_VERSIONE//./\\.}"
lavoro=$(mktemp -d)
pids=()
fine() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$lavoro"
}
trap fine EXIT

# Laid out as a package installs it: no settings beside the program.
mkdir -p "$lavoro/usr/bin" "$lavoro/usr/share/quotalix" "$lavoro/casa"
cp "$programma" "$lavoro/usr/bin/quotalix"
cp "$esempio" "$lavoro/usr/share/quotalix/Quotalix.ini"

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1600x1000x24 -nolisten tcp > "$lavoro/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 schermo <&"$fd"
export DISPLAY=":$schermo" XDG_RUNTIME_DIR="$lavoro" HOME="$lavoro/casa"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR XDG_CONFIG_HOME
openbox > "$lavoro/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$lavoro/usr/bin/quotalix" > "$lavoro/quotalix.log" 2>&1 &
pids+=($!)

# x y w h of the visible window whose title is exactly the one given.
geometria() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1) || return 1
  [ -n "$id" ] || return 1
  xdotool getwindowgeometry --shell "$id" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
finestra=""
scatola=""
for _ in $(seq 200); do
  finestra=$(geometria "$titolo" || true)
  scatola=$(geometria 'Quotalix' || true)
  [ -n "$finestra" ] && [ -n "$scatola" ] && break
  sleep 0.1
done
if [ -z "$finestra" ] || [ -z "$scatola" ]; then
  echo "window or welcome box not shown: «$finestra» «$scatola»"
  cat "$lavoro/quotalix.log"
  exit 1
fi
sleep 0.5 # the final places, once the window manager has settled them
finestra=$(geometria "$titolo")
scatola=$(geometria 'Quotalix')
read -r fx fy fw fh <<< "$finestra"
read -r sx sy sw sh <<< "$scatola"
dx=$(((sx + sw / 2) - (fx + fw / 2)))
dy=$(((sy + sh / 2) - (fy + fh / 2)))
echo "window $finestra, box $scatola, centres apart by $dx, $dy"
# The title bars differ by a few pixels; a box at the screen's corner is
# hundreds of pixels away.
[ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 40 ]
