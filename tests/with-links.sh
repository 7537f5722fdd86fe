#!/bin/sh
# with-links.sh [--wine PREFIX] PROGRAM [ARGUMENTS...]
# Runs a test program beside links made for it, in a folder named in
# KORVAN_LINKS (natively its path, under Wine its Z: path):
#   real/target.cfg          a plain file in a plain folder
#   linked-folder -> real    a symbolic link to the folder
#   linked-file.cfg -> real/target.cfg
# Wine makes no symbolic link itself and shows a Unix one to a folder as a
# reparse point. The cases need administrator rights: natively it exits 77
# (skipped) unless run as root; Wine's processes always have them.
prefix=
if [ "$1" = --wine ]; then prefix=$2; shift 2; fi
case $prefix in /* | "") ;; *) prefix=$PWD/$prefix ;; esac  # Wine takes no other
support=$(dirname "$0")/support

if [ -z "$prefix" ] && [ "$(id -u)" != 0 ]; then
  echo "the link cases need administrator rights: run as root"
  exit 77
fi
links=$(mktemp -d "${TMPDIR:-/tmp}/korvan-links.XXXXXX") || exit 1
child=
finish() {
  [ -z "$prefix" ] || WINEPREFIX=$prefix wineserver -w
  rm -rf "$links"
}
interrupted() {
  kill $child 2>/dev/null
  [ -z "$prefix" ] || WINEPREFIX=$prefix wineserver -k
  exit "$1"
}
trap finish EXIT
trap 'interrupted 129' HUP
trap 'interrupted 130' INT
trap 'interrupted 143' TERM

mkdir "$links/real" && printf 'target\r\n' >"$links/real/target.cfg" &&
  ln -s "$links/real" "$links/linked-folder" &&
  ln -s "$links/real/target.cfg" "$links/linked-file.cfg" || exit 1

if [ -z "$prefix" ]; then
  KORVAN_LINKS=$links "$@" &
  child=$!
  wait $child
  exit
fi
sh "$support/wine-prefix.sh" "$prefix" || exit 1
KORVAN_LINKS="Z:$(echo "$links" | tr / '\\')"
WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
export KORVAN_LINKS WINEPREFIX WINEARCH WINEDEBUG
wine "$@" &
child=$!
wait $child
