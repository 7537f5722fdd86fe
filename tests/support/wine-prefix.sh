#!/bin/sh
# wine-prefix.sh PREFIX [DPI]
# Makes PREFIX a booted 32-bit Wine prefix unless it already is one, with
# windows placed by Wine itself (no window manager on Xvfb to answer) and the
# TrueType fonts of the fonts-wine package; with DPI, its display's dots per
# inch (LogPixels) too. Quiet and idempotent; callers sharing a prefix take
# turns under a lock kept inside it, so a user needs to own nothing but the
# prefix.
set -u
[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: wine-prefix.sh PREFIX [DPI]" >&2; exit 2; }
prefix=$1
dpi=${2:-}
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac  # Wine takes no other
# The marker holds the version of this set-up: a prefix made by an older one
# is set up again.
ready=$prefix/.korvan-prefix-ready
version=2
# Where Debian's fonts-wine puts them; this Wine does not look there, so
# without a copy it draws bitmap fonts, and caption buttons without Marlett.
fonts=/usr/share/wine/fonts
is_ready() { [ "$(cat "$ready" 2>/dev/null)" = "$version" ]; }
[ -z "$dpi" ] && is_ready && exit 0

WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
export WINEPREFIX WINEARCH WINEDEBUG
mkdir -p "$prefix" || exit 1
(
  flock 9 || exit 1
  if ! is_ready; then
    if [ ! -f "$prefix/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || { echo "wine-prefix: wineboot failed for $prefix" >&2; exit 1; }
    fi
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
      { echo "wine-prefix: cannot set Managed=N in $prefix" >&2; exit 1; }
    cp "$fonts"/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null ||
      { echo "wine-prefix: no TrueType fonts in $fonts (package fonts-wine)" >&2; exit 1; }
  fi
  if [ -n "$dpi" ]; then
    for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
      wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
        { echo "wine-prefix: cannot set LogPixels in $prefix" >&2; exit 1; }
    done
  fi
  wineserver -w
  echo "$version" >"$ready"
) 9>"$prefix/.korvan-prefix-lock"
