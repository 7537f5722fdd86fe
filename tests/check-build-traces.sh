#!/bin/sh
# Fails when a shipped program records when or where it was built: its PE
# time stamp must be 0, and neither the source folder nor the build folder
# may appear inside it.
# Usage: check-build-traces.sh <source dir> <build dir> <exe>...
source=$1 build=$2
shift 2
status=0
for exe in "$@"; do
  header=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
  stamp=$(od -An -tu4 -j$((header + 8)) -N4 "$exe" | tr -d ' ')
  if [ "$stamp" != 0 ]; then
    echo "$exe: PE time stamp $stamp"; status=1
  fi
  for folder in "$build" "$source"; do
    if grep -q -a -F "$folder" "$exe"; then echo "$exe holds the folder $folder"; status=1; fi
  done
  echo "$exe: time stamp $stamp"
done
exit $status
