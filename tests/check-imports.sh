#!/bin/sh
# Fails when a Windows program imports a DLL outside the allowed list, so
# every .exe runs on a bare Windows with nothing installed beside it.
# Usage: check-imports.sh <objdump> "<allowed DLLs, space separated>" <exe>...
objdump=$1; allowed=$(echo "$2" | tr 'A-Z' 'a-z'); shift 2
status=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$exe: no import table found"; status=1; }
  for dll in $dlls; do
    case " $allowed " in
      *" $dll "*) ;;
      *) echo "$exe imports $dll, which is not allowed"; status=1 ;;
    esac
  done
  echo "$exe:" $dlls
done
exit $status
