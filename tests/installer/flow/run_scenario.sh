#!/bin/sh
# run_scenario.sh <prefix> <gui-run.sh> <scenario program> <velko.exe> <scenario> <layout> [<windows version>]
# Lays out the tests' own Wine prefix for one scenario of velko's run, then
# runs the scenario program in it. The prefix reports the Windows version
# given (winxp, win10 ...), or Wine's own without one. Every drive letter but
# c: is removed first (z: included); the layout's words, in order, then place:
#   drives=LETTERS       drive letters pointing at folders of the test
#   sas=LETTERS          sas.exe at \Programmi\SAS\SAS 9.1 of those drives
#   SAS.EXE=LETTERS      the same, its name in capitals
#   sas_folder=LETTERS   a folder named sas.exe in its place
#   config=LETTERS       SAS's own SASV9.CFG beside it
#   other_config=LETTERS a SASV9.CFG of one comment line beside it
#   long_config=LETTERS  SAS's own SASV9.CFG followed by 8 KiB of comments
#   program_files        sas.exe and SASV9.CFG in c:\Program Files\SAS\SAS 9.1
#   program_files_x86    the same in c:\Program Files (x86)\SAS\SAS 9.1
#   elsewhere_sas        the same in c:\SAS\SAS 9.1, where no search looks
#   deep_sas             sas.exe and SASV9.CFG in a folder of c:\deep whose
#                        sas.exe path has 259 characters
#   korvan               c:\korvan holding Velko's importa.sas and files of
#                        an earlier run
#   korvan_without_importa  the same without importa.sas
#   korvan_on_full_disk  the same on a small tmpfs then filled up; skipped
#                        (exit 77) where mounting is refused
#   korvan_room_for_one_file  the same without korvan.cfg, whose one page is
#                        all the disk has free
#   open=FOLDER          FOLDER of c: and all it holds writable by others
#                        (Wine shows Everyone: Modify); after the words that make it
#   other_owner=FOLDER   FOLDER of c: and all it holds owned by another user
#                        (Wine shows ANONYMOUS LOGON); likewise
set -eu
prefix=$1 gui_run=$2 scenario_program=$3 velko=$4 name=$5 layout=$6 version=${7:-}

sh "$(dirname "$0")/../../support/wine-prefix.sh" "$prefix"
if [ -n "$version" ] && [ "$(cat "$prefix/.korvan-windows-version" 2>/dev/null)" != "$version" ]; then
  WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all wine reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null 2>&1 ||
    { echo "run_scenario: cannot make $prefix report $version" >&2; exit 1; }
  WINEPREFIX=$prefix wineserver -w
  echo "$version" >"$prefix/.korvan-windows-version"
fi

c=$prefix/drive_c
drives=$prefix-drives
sas_folder="Programmi/SAS/SAS 9.1"
sas_config='/* SAS */   \r\n\r\n-SET sasroot "c:\\Programmi\\SAS\\SAS 9.1"\r\n/* end */\r\n'

unmount_korvan() { if mountpoint -q "$c/korvan"; then umount "$c/korvan" || umount -l "$c/korvan"; fi; }
unmount_korvan
rm -rf "$drives" "$c/korvan" "$c/Programmi" "$c/Program Files/SAS" "$c/Program Files (x86)/SAS" "$c/SAS" "$c/flow" "$c/deep"
for link in "$prefix"/dosdevices/?:; do
  [ "$link" = "$prefix/dosdevices/c:" ] || rm -f "$link"
done

# root <letter>: the folder that drive letter stands for.
root() { if [ "$1" = c ]; then echo "$c"; else echo "$drives/$1"; fi; }
# each <letters> <command>: the command with the root of each letter.
each() {
  letters=$1; shift
  while [ -n "$letters" ]; do
    rest=${letters#?}; "$@" "$(root "${letters%"$rest"}")"; letters=$rest
  done
}
drive() { mkdir -p "$1"; ln -s "$1" "$prefix/dosdevices/$(basename "$1"):"; }
sas() { mkdir -p "$2/$sas_folder"; : >"$2/$sas_folder/$1"; }
sas_as_folder() { mkdir -p "$1/$sas_folder/sas.exe"; }
config() { printf "$1" >"$2/$sas_folder/SASV9.CFG"; }
long_config() {
  config "$sas_config" "$1"
  i=0
  while [ $i -lt 128 ]; do printf '/* %60d */\r\n' $i >>"$1/$sas_folder/SASV9.CFG"; i=$((i + 1)); done
}
korvan_without_importa() { mkdir -p "$c/korvan"; printf 'old korvan.cfg\r\n' >"$c/korvan/korvan.cfg"; printf 'old carica.bat\r\n' >"$c/korvan/carica.bat"; }
korvan() { korvan_without_importa; printf '/* Velko */\r\n' >"$c/korvan/importa.sas"; }
korvan_on_full_disk() {
  mkdir -p "$c/korvan"
  if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$c/korvan" 2>/dev/null; then
    echo "run_scenario: $name needs a tmpfs mounted on c:\\korvan, which was refused: skipped"
    exit 77
  fi
  trap unmount_korvan EXIT
  trap 'exit 130' INT TERM
  korvan
  dd if=/dev/zero of="$c/korvan/filler" bs=1024 >/dev/null 2>&1 || true
}
korvan_room_for_one_file() {
  korvan_on_full_disk
  rm "$c/korvan/korvan.cfg"
}
deep_sas() {
  p="$c/deep/$(printf '%0100d' 0 | tr 0 p)/$(printf '%0142d' 0 | tr 0 q)"
  mkdir -p "$p"; : >"$p/sas.exe"; printf "$sas_config" >"$p/SASV9.CFG"
}
# sas_in <folder>: sas.exe and SAS's own SASV9.CFG in <folder>\SAS\SAS 9.1 of c:.
sas_in() {
  p="$c/$1/SAS/SAS 9.1"
  mkdir -p "$p"; : >"$p/sas.exe"; printf "$sas_config" >"$p/SASV9.CFG"
}

for word in $layout; do
  case $word in
    drives=*) mkdir -p "$drives"; each "${word#*=}" drive ;;
    sas=*) each "${word#*=}" sas sas.exe ;;
    SAS.EXE=*) each "${word#*=}" sas SAS.EXE ;;
    sas_folder=*) each "${word#*=}" sas_as_folder ;;
    config=*) each "${word#*=}" config "$sas_config" ;;
    other_config=*) each "${word#*=}" config '/* c */\r\n' ;;
    long_config=*) each "${word#*=}" long_config ;;
    program_files) sas_in "Program Files" ;;
    program_files_x86) sas_in "Program Files (x86)" ;;
    elsewhere_sas) sas_in . ;;
    deep_sas | korvan | korvan_without_importa | korvan_on_full_disk | korvan_room_for_one_file) $word ;;
    open=*) chmod -R o+w "$c/${word#*=}" ;;
    other_owner=*) chown -R 65534:65534 "$c/${word#*=}" ;;
    *) echo "run_scenario: no layout word $word" >&2; exit 2 ;;
  esac
done

mkdir -p "$c/flow"
cp "$scenario_program" "$c/flow/scenario.exe"
cp "$velko" "$c/flow/velko.exe"
status=0
"$gui_run" "$prefix" 'c:\flow\scenario.exe' "--gtest_filter=velko_run.$name" || status=$?
exit $status
