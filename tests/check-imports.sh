#!/bin/sh
# Fails when a Windows program imports a DLL outside the allowed list, so
# every .exe runs on a bare Windows with nothing installed beside it; a DLL
# that Windows would look for beside the program, where a planted copy would
# be loaded in its place; or a function that Windows XP lacks, without which
# it would not start there.
# Usage: check-imports.sh [--xp] <objdump> "<allowed DLLs, space separated>" <exe>...
xp=no; [ "$1" = --xp ] && { xp=yes; shift; }
objdump=$1; allowed=$(echo "$2" | tr 'A-Z' 'a-z'); shift 2
status=0
newer_than_xp="GetTickCount64 InitializeSRWLock AcquireSRWLockExclusive AcquireSRWLockShared
  InitializeConditionVariable SleepConditionVariableCS SleepConditionVariableSRW WakeConditionVariable
  WakeAllConditionVariable InitOnceExecuteOnce FlsAlloc GetFinalPathNameByHandleA CreateSymbolicLinkA"
newer_than_xp=$(echo $newer_than_xp)
# Never looked for beside the program: the KnownDLLs, which Windows takes
# from its system folder only, and comctl32, which the manifest binds side
# by side.
known_dlls="kernel32.dll advapi32.dll msvcrt.dll user32.dll gdi32.dll comdlg32.dll comctl32.dll"
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$exe: no import table found"; status=1; }
  for dll in $dlls; do
    case " $allowed " in
      *" $dll "*) ;;
      *) echo "$exe imports $dll, which is not allowed"; status=1 ;;
    esac
    case " $known_dlls " in
      *" $dll "*) ;;
      *) echo "$exe imports $dll, which Windows may load from beside the program"; status=1 ;;
    esac
  done
  [ $xp = yes ] && for function in $("$objdump" -p "$exe" | awk -F'[ \t]+' '/^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {print $NF}'); do
    case " $newer_than_xp " in
      *" $function "*) echo "$exe imports $function, which Windows XP does not have"; status=1 ;;
    esac
  done
  echo "$exe:" $dlls
done
exit $status
