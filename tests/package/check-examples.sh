#!/bin/sh
# check-examples.sh <brindole-deploy.bat> <quorvel.exe> <SASV9.CFG> <prefix>
# brindole-deploy.bat under Wine's cmd, beside quorvel.exe, in a prefix of
# this test's own: the SAS it picks from the program folders as a 64-bit
# cmd or a 32-bit Windows names them, the same SAS velko picks (velko, a
# 32-bit program, sees ProgramFiles as the (x86) folder wherever there is
# one), and 2 with nothing written on a PC without SAS.
set -u
script=$1 quorvel=$2 sas_config=$3 prefix=$4
status=0
fail() { printf 'FAIL: %s\n' "$*"; status=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvan-examples.XXXXXX")
WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
export WINEPREFIX WINEARCH WINEDEBUG
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
sh "$(dirname "$0")/../support/wine-prefix.sh" "$prefix" || { echo "FAIL: making the prefix"; exit 1; }
written=$prefix/drive_c/brindole/brindole.cfg

# The example as the release has it (CR LF), quorvel.exe beside it, and a
# driver that sets the three variables a cmd sees and hands over to it.
mkdir "$work/esempi"
sed 's/\r*$/\r/' "$script" >"$work/esempi/brindole-deploy.bat"
cp "$quorvel" "$work/esempi/quorvel.exe"
printf '%s\r\n' '@echo off' 'set ProgramFiles=%~1' 'set ProgramFiles(x86)=%~2' 'set ProgramW6432=%~3' \
  '"%~dp0brindole-deploy.bat"' >"$work/esempi/driver.bat"
windows() { printf 'Z:%s' "$1" | tr / '\\'; }

# sas <folder>: a SAS 9.1 below that program folder, its SASV9.CFG marked
# with the folder's name.
sas() {
  mkdir -p "$work/$1/SAS/SAS 9.1"
  : >"$work/$1/SAS/SAS 9.1/sas.exe"
  { printf '/* SAS in %s */\r\n' "$1"; cat "$sas_config"; } >"$work/$1/SAS/SAS 9.1/SASV9.CFG"
}
sas 'Program Files'
sas 'Program Files (x86)'
sas 'only 64'
pf=$(windows "$work/Program Files") pf86=$(windows "$work/Program Files (x86)")
only64=$(windows "$work/only 64") none=$(windows "$work/no SAS") none86=$(windows "$work/no SAS (x86)")

# what | ProgramFiles | ProgramFiles(x86) | ProgramW6432 | status | folder whose SAS is used
while IFS='|' read -r what programs programs86 programs6432 expected folder; do
  rm -f "$written"
  wine cmd /c "$(windows "$work/esempi/driver.bat")" "$programs" "$programs86" "$programs6432" \
    >"$work/out" 2>&1 </dev/null
  code=$?
  [ "$code" = "$expected" ] || { fail "$what: exit status $code, not $expected"; cat "$work/out"; }
  if [ -n "$folder" ]; then
    head -n 1 "$written" 2>/dev/null | tr -d '\r' | grep -q -x -F "/* SAS in $folder */" ||
      fail "$what: brindole.cfg is not made from the SAS in $folder: $(head -n 1 "$written" 2>/dev/null)"
  else
    [ -e "$written" ] && fail "$what: brindole.cfg written"
  fi
done <<END
64-bit cmd, SAS in both program folders|$pf|$pf86|$pf|0|Program Files (x86)
32-bit cmd on 64-bit Windows, SAS in both|$pf86|$pf86|$pf|0|Program Files (x86)
64-bit cmd, SAS only in the 64-bit folder|$only64|$none86|$only64|0|only 64
32-bit Windows|$pf|||0|Program Files
64-bit cmd, no SAS|$none|$none86|$none|2|
END
exit $status
