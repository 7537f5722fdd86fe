#!/bin/sh
# with-full-disk.sh [--wine PREFIX] PROGRAM [ARGUMENTS...]
# Runs a test program with a small file system mounted for it alone, named
# in KORVAN_FULL_DISK: its folder natively, a drive letter of PREFIX for a
# Windows program under Wine. The file system is unmounted whatever happens.
# Exits 77 (skipped) when mounting is refused.
prefix=
if [ "$1" = --wine ]; then prefix=$2; shift 2; fi
case $prefix in /* | "") ;; *) prefix=$PWD/$prefix ;; esac  # Wine takes no other
disk_size=32k
support=$(dirname "$0")/support

disk=$(mktemp -d "${TMPDIR:-/tmp}/korvan-full-disk.XXXXXX") || exit 1
if ! mount -t tmpfs -o "size=$disk_size,mode=0777" korvan-full-disk "$disk" 2>/dev/null; then
  rmdir "$disk"
  echo "mounting a file system was refused: the full-disk rows are skipped"
  exit 77
fi
drive=
child=
unmount() {
  if [ -n "$prefix" ]; then
    WINEPREFIX=$prefix wineserver -w  # no process of the prefix holds a file there
    [ -z "$drive" ] || rm -f "$drive"
  fi
  umount "$disk" 2>/dev/null || umount -l "$disk"
  rmdir "$disk"
}
# Cut short: the program and, under Wine, every process of the prefix go
# (the program runs in the background so that a signal is handled at once).
interrupted() {
  kill $child 2>/dev/null
  [ -z "$prefix" ] || WINEPREFIX=$prefix wineserver -k
  exit "$1"
}
trap unmount EXIT
trap 'interrupted 129' HUP
trap 'interrupted 130' INT
trap 'interrupted 143' TERM

if [ -z "$prefix" ]; then
  KORVAN_FULL_DISK=$disk "$@" &
  child=$!
  wait $child
  exit
fi
sh "$support/wine-prefix.sh" "$prefix" || exit 1
for letter in q r s t u v w x y; do
  link=$prefix/dosdevices/$letter:
  if [ ! -e "$link" ] && [ ! -L "$link" ] && ln -s "$disk" "$link"; then
    drive=$link
    break
  fi
done
[ -n "$drive" ] || { echo "no free drive letter in $prefix"; exit 1; }
KORVAN_FULL_DISK="$(echo "$letter" | tr a-z A-Z):\\"
WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
export KORVAN_FULL_DISK WINEPREFIX WINEARCH WINEDEBUG
wine "$@" &
child=$!
wait $child
