#!/bin/sh
# gui-run.sh <wine prefix> <program> [arguments...]
# Runs a Windows program with a graphical interface under Wine, in the given
# prefix (made on first use by tests/support/wine-prefix.sh). Without a
# DISPLAY it starts its own Xvfb on a free display for the run and stops it
# afterwards.
set -u
prefix=$1
shift

WINEPREFIX=$prefix
WINEARCH=win32
WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX WINEARCH WINEDEBUG

xvfb_pid=
cleanup() {
  # Wine's own processes of the prefix go before the display they use.
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  [ -n "${fd_file:-}" ] && rm -f "$fd_file"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  i=0
  while [ ! -s "$fd_file" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$fd_file" ] || { echo "gui-run: Xvfb did not start" >&2; exit 1; }
  DISPLAY=:$(head -n1 "$fd_file")
  export DISPLAY
fi

sh "$(dirname "$0")/../../support/wine-prefix.sh" "$WINEPREFIX" || exit 1

wine "$@"
status=$?
exit $status
