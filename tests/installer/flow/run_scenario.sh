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
#   korvan_on_full_disk  the same as a plain folder on a small tmpfs then
#                        filled up; skipped (exit 77) where mounting is refused
#   korvan_room_for_one_file  the same without korvan.cfg, whose one page is
#                        all the disk has free
#   korvan_files_gone    c:\korvan holding importa.sas alone
#   korvan_linked        c:\korvan a symbolic link to c:\outside\korvan, which
#                        holds what the word korvan places
#   korvan_cfg_symlink   (after korvan) korvan.cfg a symbolic link to
#                        c:\outside\target.cfg
#   korvan_cfg_hard_link (after korvan) korvan.cfg with a second name,
#                        c:\outside\target.cfg
#   notes                c:\outside\notes.txt, a file that is no log
#   earlier_log          c:\flow\velko.log holding a longer log of an earlier run
#   open=FOLDER          FOLDER of c: and all it holds writable by others
#                        (Wine shows Everyone: Modify); after the words that make it
#   other_owner=FOLDER   FOLDER of c: and all it holds owned by another user
#                        (Wine shows ANONYMOUS LOGON); likewise
# For korvan_on_full_disk and korvan_room_for_one_file, drive c: is for the
# run a folder on that tmpfs (mounted at <prefix>-full-disk) holding that
# korvan and links to drive_c's other entries: a folder that is the top of a
# mount is a reparse point to Windows and to Wine, through which nothing is
# written, so c:\korvan is not one. The drive is given back and the tmpfs
# unmounted when the run ends, or at the next run after one cut short.
set -eu
prefix=$1 gui_run=$2 scenario_program=$3 velko=$4 name=$5 layout=$6 version=${7:-}
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac  # Wine takes no other

# The full-disk rows' tmpfs, and the link that names drive c:'s folder.
disk=$prefix-full-disk
c_link=$prefix/dosdevices/c:
# Drive c: back on drive_c, and the tmpfs unmounted and gone.
release_full_disk() {
  case $(readlink "$c_link" 2>/dev/null) in "$disk"/*) ln -sfn ../drive_c "$c_link" ;; esac
  if mountpoint -q "$disk" 2>/dev/null; then umount "$disk" 2>/dev/null || umount -l "$disk"; fi
  if [ -d "$disk" ]; then rmdir "$disk"; fi
}
release_full_disk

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

rm -rf "$drives" "$c/korvan" "$c/outside" "$c/Programmi" "$c/Program Files/SAS" "$c/Program Files (x86)/SAS" "$c/SAS" "$c/flow" "$c/deep"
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
# earlier_run <folder>: files of an earlier run in <folder>; importa <folder>:
# Velko's importa.sas there.
earlier_run() { mkdir -p "$1"; printf 'old korvan.cfg\r\n' >"$1/korvan.cfg"; printf 'old carica.bat\r\n' >"$1/carica.bat"; }
importa() { printf '/* Velko */\r\n' >"$1/importa.sas"; }
korvan_without_importa() { earlier_run "$c/korvan"; }
korvan() { earlier_run "$c/korvan"; importa "$c/korvan"; }
korvan_files_gone() { mkdir -p "$c/korvan"; importa "$c/korvan"; }
korvan_linked() {
  korvan
  mkdir -p "$c/outside"
  mv "$c/korvan" "$c/outside/korvan"
  ln -s "$c/outside/korvan" "$c/korvan"
}
korvan_cfg_symlink() {
  mkdir -p "$c/outside"
  printf 'target\r\n' >"$c/outside/target.cfg"
  rm "$c/korvan/korvan.cfg"
  ln -s "$c/outside/target.cfg" "$c/korvan/korvan.cfg"
}
korvan_cfg_hard_link() { mkdir -p "$c/outside"; ln "$c/korvan/korvan.cfg" "$c/outside/target.cfg"; }
notes() { mkdir -p "$c/outside"; printf 'notes\r\n' >"$c/outside/notes.txt"; }
earlier_log() {
  mkdir -p "$c/flow"
  printf '2026-05-31T14:05:09 velko 1.0.0, unattended run, command line: x\r\n' >"$c/flow/velko.log"
  i=0
  while [ $i -lt 64 ]; do printf '2026-05-31T14:05:09 looked for %60d\r\n' $i >>"$c/flow/velko.log"; i=$((i + 1)); done
}
# full_disk: drive c: made a folder of the mounted tmpfs once the rest is laid
# out, its korvan holding an earlier run's files and then filled up.
full_disk=
full_disk() {
  trap release_full_disk EXIT
  trap 'exit 130' INT TERM
  mkdir "$disk"
  if ! mount -t tmpfs -o size=64k,mode=0755 korvan-full-disk "$disk" 2>/dev/null; then
    echo "run_scenario: $name needs a tmpfs mounted for c:\\korvan, which was refused: skipped"
    exit 77
  fi
  mkdir "$disk/c"
  for entry in "$c"/*; do
    if [ -e "$entry" ] && [ "${entry##*/}" != korvan ]; then ln -s "$entry" "$disk/c/"; fi
  done
  earlier_run "$disk/c/korvan"
  importa "$disk/c/korvan"
  dd if=/dev/zero of="$disk/c/korvan/filler" bs=1024 >/dev/null 2>&1 || true
  if [ "$full_disk" = korvan_room_for_one_file ]; then rm "$disk/c/korvan/korvan.cfg"; fi
  ln -sfn "$disk/c" "$c_link"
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
    deep_sas | korvan | korvan_without_importa) $word ;;
    korvan_on_full_disk | korvan_room_for_one_file) full_disk=$word ;;
    korvan_files_gone | korvan_linked | korvan_cfg_symlink | korvan_cfg_hard_link | notes | earlier_log) $word ;;
    open=*) chmod -R o+w "$c/${word#*=}" ;;
    other_owner=*) chown -R 65534:65534 "$c/${word#*=}" ;;
    *) echo "run_scenario: no layout word $word" >&2; exit 2 ;;
  esac
done

mkdir -p "$c/flow"
cp "$scenario_program" "$c/flow/scenario.exe"
cp "$velko" "$c/flow/velko.exe"
if [ -n "$full_disk" ]; then full_disk; fi
status=0
"$gui_run" "$prefix" 'c:\flow\scenario.exe' "--gtest_filter=velko_run.$name" || status=$?
exit $status
