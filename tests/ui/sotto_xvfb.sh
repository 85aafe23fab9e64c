#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private Xvfb display with the xcb platform, so that
# what it reads back of its windows comes from a real X server; its home and
# runtime folder are private too, and so is its D-Bus session: without one,
# Qt's attempt to reach a session bus leaves an allocation of libdbus behind,
# which the sanitizers' leak check reports.
#   sotto_xvfb.sh <command> [arguments...]
set -euo pipefail
lavoro=$(mktemp -d)
pids=()
fine() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$lavoro"
}
trap fine EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp > "$lavoro/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 schermo <&"$fd"
mkdir -m 700 "$lavoro/casa"
export DISPLAY=":$schermo" QT_QPA_PLATFORM=xcb HOME="$lavoro/casa" XDG_RUNTIME_DIR="$lavoro/casa"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
dbus-run-session -- "$@" &
pids+=($!)
wait "${pids[-1]}"
