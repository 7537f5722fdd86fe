#!/bin/sh
# wine-prefix.sh PREFIX: makes PREFIX a booted 32-bit Wine prefix unless it
# is one already, with Wine's windows left unmanaged by the window manager.
# Quiet; safe to run concurrently, and as the ordinary user who owns PREFIX.
prefix=${1:?usage: wine-prefix.sh PREFIX}
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac  # Wine takes no other
ready() {
  [ -f "$prefix/system.reg" ] && grep -q '^"Managed"="N"' "$prefix/user.reg" 2>/dev/null
}
ready && exit 0
mkdir -p "$prefix" || exit 1
(
  flock 9
  ready && exit 0
  WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
  export WINEPREFIX WINEARCH WINEDEBUG
  [ -f "$prefix/system.reg" ] || wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w  # the registry is on disk once the server has ended
) 9>"$prefix.lock"
ready || { echo "wine-prefix.sh: cannot boot a Wine prefix in $prefix" >&2; exit 1; }
