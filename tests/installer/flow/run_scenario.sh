#!/bin/sh
# run_scenario.sh <prefix> <gui-run.sh> <scenario program> <velko.exe> <scenario>
# Lays out the tests' own Wine prefix for one scenario of velko's run, then
# runs the scenario program in it: the drive letters point at folders of the
# test (every letter but c: is removed first, z: included), c:\korvan and
# the SAS folders are placed as the scenario wants.
set -eu
prefix=$1 gui_run=$2 scenario_program=$3 velko=$4 name=$5

sh "$(dirname "$0")/../../support/wine-prefix.sh" "$prefix"

c=$prefix/drive_c
drives=$prefix-drives
sas_folder="Programmi/SAS/SAS 9.1"
rm -rf "$drives" "$c/korvan" "$c/Programmi" "$c/Program Files/SAS" "$c/flow"
for link in "$prefix"/dosdevices/?:; do
  [ "$link" = "$prefix/dosdevices/c:" ] || rm -f "$link"
done

drive() { mkdir -p "$drives/$1"; ln -s "$drives/$1" "$prefix/dosdevices/$1:"; }
# sas_in <root> [stored name]: sas.exe at the searched path under root.
sas_in() { mkdir -p "$1/$sas_folder"; : >"$1/$sas_folder/${2:-sas.exe}"; }
# cfg_in <folder> <text>: that folder's SASV9.CFG.
cfg_in() { printf "$2" >"$1/SASV9.CFG"; }
sas_config='/* SAS */   \r\n\r\n-SET sasroot "c:\\Programmi\\SAS\\SAS 9.1"\r\n/* end */\r\n'
# c:\korvan with files of an earlier run, which a stop must leave as they are.
korvan() { mkdir -p "$c/korvan"; printf 'old korvan.cfg\r\n' >"$c/korvan/korvan.cfg"; printf 'old carica.bat\r\n' >"$c/korvan/carica.bat"; }
program_files_sas() {
  mkdir -p "$c/Program Files/SAS/SAS 9.1"
  : >"$c/Program Files/SAS/SAS 9.1/sas.exe"
  cfg_in "$c/Program Files/SAS/SAS 9.1" "$sas_config"
}

case $name in
  d_and_c_yes | d_and_c_no | two_runs)
    drive d; sas_in "$drives/d"; cfg_in "$drives/d/$sas_folder" "$sas_config"
    sas_in "$c"; cfg_in "$c/$sas_folder" '/* c */\r\n'
    korvan ;;
  only_z) drive z; sas_in "$drives/z"; cfg_in "$drives/z/$sas_folder" "$sas_config"; korvan ;;
  never_searched)
    for letter in a b j k w x y; do drive $letter; sas_in "$drives/$letter"; done
    drive d; korvan ;;
  upper_case) drive d; sas_in "$drives/d" SAS.EXE; korvan ;;
  choose_program_files | choose_config_yes | choose_config_no | argument) program_files_sas; korvan ;;
  chooser_given_up) korvan ;;
  korvan_missing) drive d; sas_in "$drives/d"; cfg_in "$drives/d/$sas_folder" "$sas_config" ;;
  config_missing) drive d; sas_in "$drives/d"; korvan ;;
  *) echo "run_scenario: no scenario $name" >&2; exit 2 ;;
esac

mkdir -p "$c/flow"
cp "$scenario_program" "$c/flow/scenario.exe"
cp "$velko" "$c/flow/velko.exe"
exec "$gui_run" "$prefix" 'c:\flow\scenario.exe' "--gtest_filter=velko_run.$name"
