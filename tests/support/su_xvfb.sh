#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a private X server (Xvfb, the number it picks for
# itself) with Qt's xcb platform, so that what the test reads back from the
# screen is what an X display shows. No window manager: every window stands
# where it asks to, and none is framed or moved.
#   su_xvfb.sh <program> [arguments...]
# Exits 77, which CTest reports as skipped, when Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb > /dev/null; then
  echo "SKIP: Xvfb is not installed (Debian: xvfb), so the drawing is not checked on an X server"
  exit 77
fi
lavoro=$(mktemp -d)
xvfb=""
fine() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; fi
  wait 2> /dev/null || true
  rm -rf "$lavoro"
}
trap fine EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1600x1000x24 -dpi 96 -nolisten tcp > "$lavoro/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r -t 20 schermo <&"$fd"; then
  echo "Xvfb did not start:"
  cat "$lavoro/xvfb.log"
  exit 1
fi
export DISPLAY=":$schermo" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR DBUS_SESSION_BUS_ADDRESS
# A D-Bus session of its own, as a desktop has: without any, Qt's xcb
# platform leaves the failed connection's memory behind, which
# LeakSanitizer reports.
if command -v dbus-run-session > /dev/null; then
  dbus-run-session -- "$@"
else
  "$@"
fi
