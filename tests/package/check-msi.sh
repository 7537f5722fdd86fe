#!/bin/sh
# check-msi.sh <package.msi> <version> <prefix> <source dir> <wixl> <msibuild> <python3>
# The release's MSI: its tables as msiinfo reads them, then installed and
# uninstalled by Wine's own msiexec in a Wine prefix of this test's own,
# made anew: with SAS on d:, with SASEXE naming another sas.exe, replaced
# by a newer version made of the same files, with SASEXE naming no file,
# without c:\korvan. What the install leaves in c:\korvan is compared with
# what the packaged velko.exe /S writes when run by hand on the same PC.
set -u
msi=$1 version=$2 prefix=$3 source=$4 wixl=$5 msibuild=$6 python=$7
status=0
fail() { printf 'FAIL: %s\n' "$*"; status=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvan-msi.XXXXXX")
WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
export WINEPREFIX WINEARCH WINEDEBUG
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT

# has <table> <line>...: each line is a row of the table, exactly.
has() {
  table=$1; shift
  msiinfo export "$msi" "$table" | tr -d '\r' >"$work/$table" || { fail "msiinfo cannot read $table"; return; }
  for row in "$@"; do
    grep -q -x -F "$row" "$work/$table" || { fail "$table has no row: $row"; cat "$work/$table"; }
  done
}
tab=$(printf '\t')
row() { (IFS=$tab; printf '%s\n' "$*"); }

# The identity, the properties the install reads, the files and their place.
has Property "$(row ProductName 'Velko e Brindole')" "$(row Manufacturer Korvan)" \
  "$(row ProductVersion "$version")" "$(row ProductLanguage 1040)" "$(row ALLUSERS 1)" \
  "$(row UpgradeCode '{AF3A0014-EAF6-497B-A9AF-A75DDBD20AC1}')" "$(row KORVANDIR 'C:\korvan\')" \
  "$(row SecureCustomProperties 'SASEXE;VELKOLOG;WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED')"
msiinfo suminfo "$msi" >"$work/suminfo" || fail "msiinfo cannot read the summary"
for line in "Template: Intel;1040" "Author: Korvan" "Subject: Velko e Brindole $version"; do
  grep -q -x -F "$line" "$work/suminfo" || fail "summary has no line: $line"
done
has _ForceCodepage "$(row 1252 _ForceCodepage)"
has Directory "$(row INSTALLDIR ProgramFilesFolder Korvan)"
has Upgrade "$(row '{AF3A0014-EAF6-497B-A9AF-A75DDBD20AC1}' '' "$version" '' 1 '' WIX_UPGRADE_DETECTED)"
# velko run as installed (type 18: a file's program) in the install script
# (1024) with the machine's rights (2048), its status checked (no 64); the
# log's default set first (51).
has CustomAction "$(row DefaultVelkoLog 51 VELKOLOG '[TempFolder]velko.log' '')" \
  "$(row ConfigureVelko 3090 velko.exe '/S "/LOG=[VELKOLOG]"' '')" \
  "$(row ConfigureVelkoWithSas 3090 velko.exe '/S "/LOG=[VELKOLOG]" "[SASEXE]"' '')"
has RemoveFile "$(row korvan.cfg velko korvan.cfg KORVANDIR 2)" "$(row carica.bat velko carica.bat KORVANDIR 2)"
# The sequence: the log's default before velko, velko after
# InstallFiles and before InstallFinalize, one of its actions at a time,
# none at uninstall.
has InstallExecuteSequence "$(row DefaultVelkoLog 'NOT VELKOLOG' 1010)" \
  "$(row ConfigureVelko 'NOT SASEXE AND NOT (REMOVE~="ALL")' 4010)" \
  "$(row ConfigureVelkoWithSas 'SASEXE AND NOT (REMOVE~="ALL")' 4011)"
awk -F "$tab" 'NR > 3 { at[$1] = $3 + 0 } END {
  exit !(at["DefaultVelkoLog"] < at["InstallFiles"] && at["InstallFiles"] < at["ConfigureVelko"] &&
         at["ConfigureVelko"] < at["InstallFinalize"] && at["ConfigureVelkoWithSas"] < at["InstallFinalize"]) }' \
  "$work/InstallExecuteSequence" || fail "velko's actions are not between InstallFiles and InstallFinalize"

# The PC: SAS on d:, c:\korvan with importa.sas, a fresh prefix.
rm -rf "$prefix" "$prefix-drives"
sh "$(dirname "$0")/../support/wine-prefix.sh" "$prefix" || { echo "FAIL: making the prefix"; exit 1; }
c=$prefix/drive_c
programs=$c/Program\ Files/Korvan
d_sas="$prefix-drives/d/Programmi/SAS/SAS 9.1"
mkdir -p "$d_sas" "$c/korvan" "$c/SAS altro" "$c/packages"
ln -s "$prefix-drives/d" "$prefix/dosdevices/d:"
: >"$d_sas/sas.exe"
printf '/* SAS on d: */\r\n-SET sasroot "d:\\Programmi\\SAS\\SAS 9.1"\r\n' >"$d_sas/SASV9.CFG"
: >"$c/SAS altro/sas.exe"
printf '/* SAS altro */\r\n-SET sasroot "c:\\SAS altro"\r\n' >"$c/SAS altro/SASV9.CFG"
: >"$c/korvan/importa.sas"
cp "$msi" "$c/packages/velko-quorvel.msi"
package='c:\packages\velko-quorvel.msi'

# What the packaged velko.exe /S writes on this PC, run by hand.
(cd "$work" && msiextract -C extracted "$msi" >/dev/null) || fail "msiextract"
packaged=$work/extracted/Program\ Files/Korvan
cp "$packaged/velko.exe" "$c/packages/velko.exe"
wine 'c:\packages\velko.exe' /S >/dev/null 2>&1 || fail "velko.exe /S by hand: exit status $?"
mkdir "$work/expected"
mv "$c/korvan/korvan.cfg" "$c/korvan/carica.bat" "$work/expected/" || fail "velko.exe /S by hand wrote nothing"

# msiexec <log name> <arguments...>: msiexec's status; its log in $work.
msiexec() {
  log=$1; shift
  wine msiexec "$@" /qn /l*v "c:\\packages\\$log" >"$work/$log.out" 2>&1
  code=$?
  cp "$c/packages/$log" "$work/$log" 2>/dev/null
  return $code
}
installed() {  # installed <what>: the four files as packaged, nothing else
  for file in velko.exe quorvel.exe LEGGIMI.txt README.txt; do
    cmp -s "$packaged/$file" "$programs/$file" || fail "$1: $file is not in Program Files\\Korvan as packaged"
  done
  [ "$(ls "$programs" | wc -l)" = 4 ] || fail "$1: Program Files\\Korvan holds $(ls "$programs")"
}
uninstalled() {  # uninstalled <what> [<package>]
  msiexec uninstall.log /x "${2:-$package}" || { cat "$work/uninstall.log.out"; fail "$1: the uninstall ended with $code"; }
  [ -e "$programs" ] && fail "$1: the uninstall left $(ls "$programs")"
  for file in korvan.cfg carica.bat; do
    [ -e "$c/korvan/$file" ] && fail "$1: the uninstall left c:\\korvan\\$file"
  done
  [ -f "$c/korvan/importa.sas" ] || fail "$1: the uninstall took c:\\korvan\\importa.sas"
}

# 1. SAS on d:, no properties: velko finds it; its log in the temporary folder.
msiexec install.log /i "$package" || { cat "$work/install.log.out"; fail "the install ended with $code"; }
installed "the install"
for file in korvan.cfg carica.bat; do
  cmp "$work/expected/$file" "$c/korvan/$file" || fail "the install's $file is not what velko.exe /S writes"
done
log=$(find "$c/users" -path '*/Temp/velko.log' | head -n 1)
[ -n "$log" ] && grep -q 'exit status 0' "$log" || fail "no velko.log with exit status 0 in the temporary folder"
# Without SASEXE velko gets no sas.exe argument at all, not an empty one.
tr -d '\r' <"$log" | grep -q -E 'command line: "C:\\Program Files\\Korvan\\velko\.exe" /S "/LOG=[^"]*velko\.log"$' ||
  fail "velko's command line without SASEXE: $(tr -d '\r' <"$log" | grep 'command line')"
uninstalled "the uninstall after the install"

# 2. SASEXE names a sas.exe in another folder (SAS on d: is still there),
#    VELKOLOG a log of another name.
msiexec install-sasexe.log /i "$package" 'SASEXE=c:\SAS altro\sas.exe' 'VELKOLOG=c:\packages\velko msi.log' ||
  { cat "$work/install-sasexe.log.out"; fail "the install with SASEXE ended with $code"; }
installed "the install with SASEXE"
printf ' "c:\\SAS altro\\sas.exe" c:\\korvan\\importa.sas' >"$work/command"
head -c "$(wc -c <"$work/command")" "$c/korvan/carica.bat" | cmp -s "$work/command" - ||
  fail "carica.bat does not start SASEXE: $(head -n 1 "$c/korvan/carica.bat")"
grep -q -F '/* SAS altro */' "$c/korvan/korvan.cfg" || fail "korvan.cfg is not made from SASEXE's SASV9.CFG"
grep -q -F 'sas.exe used: c:\SAS altro\sas.exe (given on the command line)' "$c/packages/velko msi.log" ||
  fail "VELKOLOG does not tell of SASEXE"
uninstalled "the uninstall after the install with SASEXE"

# 3. A newer version installed over this one replaces it: one product is
#    left, the programs and velko's files are there; this version is then
#    refused over the newer one.
newer_version=99.0.0
files="$packaged/velko.exe;$packaged/quorvel.exe;$packaged/LEGGIMI.txt;$packaged/README.txt"
cmake -DWXS="$source/package/velko-quorvel.wxs" -DSTAGING="$work/newer" -DOUTPUT="$c/packages/newer.msi" \
  -DFILES="$files" -DPRODUCT="Velko e Brindole" -DMANUFACTURER=Korvan -DVERSION=$newer_version \
  -DUPGRADE_CODE=AF3A0014-EAF6-497B-A9AF-A75DDBD20AC1 -DSOURCE_DIR="$source" \
  -DWIXL="$wixl" -DMSIBUILD="$msibuild" -DPYTHON="$python" -P "$source/package/msi.cmake" >"$work/newer.out" 2>&1 ||
  { cat "$work/newer.out"; fail "making an MSI of version $newer_version"; }
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
registered() {  # the product codes Programs and Features lists
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' |
    sed -n 's/.*\\\({[0-9A-F-]*}\)$/\1/p'
}
msiexec install-older.log /i "$package" || fail "the install before the upgrade ended with $?"
msiexec install-newer.log /i 'c:\packages\newer.msi' || fail "the upgrade to $newer_version ended with $?"
[ "$(registered)" = "$(product_code "$c/packages/newer.msi")" ] ||
  fail "after the upgrade Programs and Features lists $(registered), not only the newer product"
installed "the upgrade"
[ -f "$c/korvan/korvan.cfg" ] && [ -f "$c/korvan/carica.bat" ] || fail "after the upgrade velko's files are missing"
msiexec install-downgrade.log /i "$package" && fail "version $version was installed over $newer_version"
uninstalled "the uninstall of $newer_version" 'c:\packages\newer.msi'

# 4. velko fails, with 2 when SASEXE names no sas.exe, with 1 when
#    c:\korvan is missing: the install fails and takes the programs away
#    again; velko's log stays and tells why.
refused() {  # refused <what> <words of velko's log> [<property>]
  msiexec install-failed.log /i "$package" 'VELKOLOG=c:\packages\failed.log' ${3:+"$3"} &&
    fail "the install with $1 succeeded"
  printf 'msiexec with %s: exit status %s (the low 8 bits)\n' "$1" "$code"
  [ -e "$programs" ] && fail "the failed install with $1 left $(ls "$programs")"
  grep -q -F "$2" "$c/packages/failed.log" || fail "velko's log after the install with $1 does not say $2"
}
refused "SASEXE naming no file" "no sas.exe to use" 'SASEXE=c:\nowhere\sas.exe'
rm -rf "$c/korvan"
refused "no c:\\korvan" F6416

[ $status = 0 ] || for log in "$work"/*.log; do echo "=== $log"; tr -d '\r' <"$log" | tail -n 40; done
exit $status
