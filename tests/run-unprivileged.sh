#!/bin/sh
# Runs a test program as an unprivileged user when started as the superuser,
# for whom read-only files stay writable, so the tests of read-only files
# run in CI too. Exits 77 (skipped) when no such user can run it.
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
command -v setpriv >/dev/null 2>&1 || { echo "setpriv is missing"; exit 77; }
$as_user test -x "$1" || { echo "an unprivileged user cannot reach $1"; exit 77; }
exec $as_user "$@"
