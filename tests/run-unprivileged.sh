#!/bin/sh
# run-unprivileged.sh [--wine FOLDER] PROGRAM [ARGUMENTS...]
# Runs a test program as an unprivileged user when started as the superuser,
# for whom read-only files stay writable, so the tests of read-only files
# run in CI too. --wine: a Windows program, run under Wine with a home and
# a prefix of that user's own in FOLDER (Wine refuses a prefix owned by
# another user). Exits 77 (skipped) when no such user can run it.
folder=
if [ "$1" = --wine ]; then folder=$2; shift 2; fi
case $folder in /* | "") ;; *) folder=$PWD/$folder ;; esac  # Wine takes no other
support=$(dirname "$0")/support

as_user=
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "setpriv is missing"; exit 77; }
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  if [ -z "$folder" ]; then reach=-x; else reach=-r; fi
  $as_user test $reach "$1" || { echo "an unprivileged user cannot reach $1"; exit 77; }
  if [ -n "$folder" ]; then
    mkdir -p "$folder" && chown -R 65534:65534 "$folder" || exit 1
    $as_user test -w "$folder" || { echo "an unprivileged user cannot reach $folder"; exit 77; }
  fi
fi
if [ -z "$folder" ]; then exec $as_user "$@"; fi

# A command as that user, in its home and its prefix.
in_folder() {
  $as_user env HOME="$folder/home" WINEPREFIX="$folder/wineprefix" WINEARCH=win32 WINEDEBUG=-all "$@"
}
in_folder mkdir -p "$folder/home" || exit 1
in_folder sh "$support/wine-prefix.sh" "$folder/wineprefix" || exit 1
trap 'in_folder wineserver -w' EXIT
# The program runs in the background so that a signal reaches the traps at
# once; the prefix is this run's alone, so all of its processes may go.
trap 'in_folder wineserver -k; exit 129' HUP
trap 'in_folder wineserver -k; exit 130' INT
trap 'in_folder wineserver -k; exit 143' TERM
in_folder wine "$@" &
wait $!
