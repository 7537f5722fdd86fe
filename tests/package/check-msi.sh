#!/bin/sh
# check-msi.sh <package.msi> <version> <prefix> <source dir> <wixl> <msibuild> <python3>
# The release's MSI: its tables as msiinfo reads them, its package code
# against its own sources, then installed and uninstalled by Wine's own
# msiexec in a Wine prefix of this test's own, made anew: with SAS on d:,
# reinstalled, with SASEXE naming another sas.exe, uninstalled with
# korvan.cfg a link, replaced by a newer version made of the same files
# (once where the newer velko fails, once where it succeeds), with SASEXE
# naming no file, without c:\korvan. What the install leaves in c:\korvan
# is compared with what the packaged velko.exe /S writes when run by hand on
# the same PC.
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
  "$(row UpgradeCode '{AF3A0014-EAF6-497B-A9AF-A75DDBD20AC1}')" \
  "$(row SecureCustomProperties 'SASEXE;VELKOLOG;WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED')"
msiinfo suminfo "$msi" >"$work/suminfo" || fail "msiinfo cannot read the summary"
for line in "Template: Intel;1040" "Author: Korvan" "Subject: Velko e Brindole $version"; do
  grep -q -x -F "$line" "$work/suminfo" || fail "summary has no line: $line"
done
has _ForceCodepage "$(row 1252 _ForceCodepage)"
has Directory "$(row INSTALLDIR ProgramFilesFolder Korvan)"
# The record's component: one code for every version, its key path the
# record (4: a registry value).
has Component
grep -q -F "$(row record '{B478B096-B56D-49CF-99AC-C664CE6DB38E}' INSTALLDIR 4 '')" "$work/Component" ||
  fail "the Component table holds no record component: $(cat "$work/Component")"
has Upgrade "$(row '{AF3A0014-EAF6-497B-A9AF-A75DDBD20AC1}' '' "$version" '' 1 '' WIX_UPGRADE_DETECTED)"
# velko run as installed (type 18: a file's program) in the install script
# (1024) with the machine's rights (2048), its status checked (no 64) when
# it configures, ignored (64) when it removes its files; the log's default
# set first (51).
has CustomAction "$(row DefaultVelkoLog 51 VELKOLOG '[TempFolder]velko.log' '')" \
  "$(row ConfigureVelko 3090 velko.exe '/S "/LOG=[VELKOLOG]"' '')" \
  "$(row ConfigureVelkoWithSas 3090 velko.exe '/S "/LOG=[VELKOLOG]" "[SASEXE]"' '')" \
  "$(row RemoveVelkoFiles 3154 velko.exe '/U /S "/LOG=[VELKOLOG]"' '')"
# Only velko removes its files: the package names none.
has RemoveFile
[ "$(tail -n +4 "$work/RemoveFile")" = "" ] || fail "the package removes files itself: $(tail -n +4 "$work/RemoveFile")"
# The record of the product that configured velko, read back at the start.
record_key='Software\Korvan\Velko'
has Registry
grep -q -F "$tab$(row 2 "$record_key" ConfiguredBy '[ProductCode]' record)" "$work/Registry" ||
  fail "the Registry table holds no record: $(cat "$work/Registry")"
has RegLocator "$(row VelkoConfiguredBy 2 "$record_key" ConfiguredBy 2)"
has AppSearch "$(row VELKOCONFIGUREDBY VelkoConfiguredBy)"
# The sequence: the log's default before velko; velko configuring after
# InstallFiles, only when this product is not installed yet, its script run
# (InstallExecute) before the record is even scheduled; the record written
# (InstallExecuteAgain) before the older version is removed, and that
# before this one registers; velko removing its files before RemoveFiles,
# only on a removal of the product that configured it.
has InstallExecuteSequence "$(row DefaultVelkoLog 'NOT VELKOLOG' 1010)" \
  "$(row ConfigureVelko 'NOT SASEXE AND NOT Installed' 4010)" \
  "$(row ConfigureVelkoWithSas 'SASEXE AND NOT Installed' 4011)" \
  "$(row RemoveVelkoFiles 'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE AND VELKOCONFIGUREDBY=ProductCode' 3400)"
awk -F "$tab" 'NR > 3 { at[$1] = $3 + 0 } END {
  exit !(at["DefaultVelkoLog"] < at["InstallFiles"] && at["InstallFiles"] < at["ConfigureVelko"] &&
         at["ConfigureVelko"] < at["ConfigureVelkoWithSas"] && at["ConfigureVelkoWithSas"] < at["InstallExecute"] &&
         at["InstallExecute"] < at["WriteRegistryValues"] && at["WriteRegistryValues"] < at["InstallExecuteAgain"] &&
         at["InstallExecuteAgain"] + 1 == at["RemoveExistingProducts"] &&
         at["RemoveExistingProducts"] < at["RegisterProduct"] && at["RemoveExistingProducts"] < at["PublishProduct"] &&
         at["PublishProduct"] < at["InstallFinalize"] &&
         at["InstallInitialize"] < at["RemoveVelkoFiles"] && at["RemoveVelkoFiles"] < at["RemoveFiles"]) }' \
  "$work/InstallExecuteSequence" || fail "velko's actions or the older version's removal are out of place"

# make_msi <version> <folder of the package's sources> <output> <files>:
# the MSI as msi.cmake makes it.
make_msi() {
  cmake -DWXS="$2/velko-quorvel.wxs" -DSTAGING="$work/staging" -DOUTPUT="$3" \
    -DFILES="$4" -DPRODUCT="Velko e Brindole" -DMANUFACTURER=Korvan -DVERSION="$1" \
    -DUPGRADE_CODE=AF3A0014-EAF6-497B-A9AF-A75DDBD20AC1 -DSOURCE_DIR="$source" \
    -DWIXL="$wixl" -DMSIBUILD="$msibuild" -DPYTHON="$python" -P "$2/msi.cmake" >"$work/make-msi.out" 2>&1 ||
    { cat "$work/make-msi.out"; fail "making an MSI of version $1 from $2"; }
}
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }

# The package code follows the package's own sources: a copy of them makes
# a package with this one's code; a copy with one more line in any of them
# makes one with another code.
(cd "$work" && msiextract -C extracted "$msi" >/dev/null) || fail "msiextract"
packaged=$work/extracted/Program\ Files/Korvan
files="$packaged/velko.exe;$packaged/quorvel.exe;$packaged/LEGGIMI.txt;$packaged/README.txt"
for changed in nothing velko-quorvel.wxs msi.cmake fixed-summary.py; do
  copy=$work/sources-$changed
  mkdir "$copy" && cp "$source/package/velko-quorvel.wxs" "$source/package/msi.cmake" \
    "$source/package/fixed-summary.py" "$source/package/release-time.cmake" "$copy/" || fail "copying the package's sources"
  [ "$changed" = nothing ] || echo >>"$copy/$changed"
  make_msi "$version" "$copy" "$work/$changed.msi" "$files"
  if [ "$changed" = nothing ]; then
    [ "$(package_code "$work/$changed.msi")" = "$(package_code "$msi")" ] ||
      fail "the package's sources copied give the package code $(package_code "$work/$changed.msi")"
  elif [ "$(package_code "$work/$changed.msi")" = "$(package_code "$msi")" ]; then
    fail "$changed changed, yet the MSI keeps the package code $(package_code "$msi")"
  fi
done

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

# What the packaged velko.exe /S writes on this PC, run by hand: with SAS
# on d:, and with the sas.exe in c:\SAS altro.
cp "$packaged/velko.exe" "$c/packages/velko.exe"
wine 'c:\packages\velko.exe' /S >/dev/null 2>&1 || fail "velko.exe /S by hand: exit status $?"
mkdir "$work/expected" "$work/expected-altro"
mv "$c/korvan/korvan.cfg" "$c/korvan/carica.bat" "$work/expected/" || fail "velko.exe /S by hand wrote nothing"
wine 'c:\packages\velko.exe' /S 'c:\SAS altro\sas.exe' >/dev/null 2>&1 || fail "velko.exe /S with SAS altro by hand: exit status $?"
mv "$c/korvan/korvan.cfg" "$c/korvan/carica.bat" "$work/expected-altro/" || fail "velko.exe /S with SAS altro by hand wrote nothing"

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
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
registered() {  # the product codes Programs and Features lists
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' |
    sed -n 's/.*\\\({[0-9A-F-]*}\)$/\1/p'
}
record() {  # the product the record names as the one that configured velko
  wine reg query "HKLM\\$record_key" /v ConfiguredBy 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'
}
uninstalled() {  # uninstalled <what> [<package>]: velko's files gone, the rest kept
  msiexec uninstall.log /x "${2:-$package}" || { cat "$work/uninstall.log.out"; fail "$1: the uninstall ended with $code"; }
  [ -e "$programs" ] && fail "$1: the uninstall left $(ls "$programs")"
  for file in korvan.cfg carica.bat; do
    [ -e "$c/korvan/$file" ] && fail "$1: the uninstall left c:\\korvan\\$file"
  done
  [ -f "$c/korvan/importa.sas" ] || fail "$1: the uninstall took c:\\korvan\\importa.sas"
  [ -z "$(registered)" ] || fail "$1: Programs and Features still lists $(registered)"
  [ -z "$(record)" ] || fail "$1: the record still names $(record)"
}

# 1. SAS on d:, no properties: velko finds it; its log in the temporary folder.
msiexec install.log /i "$package" || { cat "$work/install.log.out"; fail "the install ended with $code"; }
installed "the install"
for file in korvan.cfg carica.bat; do
  cmp "$work/expected/$file" "$c/korvan/$file" || fail "the install's $file is not what velko.exe /S writes"
done
velko_log=$(find "$c/users" -path '*/Temp/velko.log' | head -n 1)
[ -n "$velko_log" ] && grep -q 'exit status 0' "$velko_log" || fail "no velko.log with exit status 0 in the temporary folder"
# Without SASEXE velko gets no sas.exe argument at all, not an empty one.
tr -d '\r' <"$velko_log" | grep -q -E 'command line: "C:\\Program Files\\Korvan\\velko\.exe" /S "/LOG=[^"]*velko\.log"$' ||
  fail "velko's command line without SASEXE: $(tr -d '\r' <"$velko_log" | grep 'command line')"
[ "$(record)" = "$(product_code "$msi")" ] || fail "after the install the record names '$(record)', not this product"

# A reinstall (as a repair does) runs no velko: carica.bat keeps a line
# added since, and velko writes no log.
printf 'rem aggiunta dopo\r\n' >>"$c/korvan/carica.bat"
cp "$c/korvan/carica.bat" "$work/carica-added.bat"
msiexec reinstall.log /i "$package" REINSTALL=ALL 'VELKOLOG=c:\packages\reinstall-velko.log' ||
  { cat "$work/reinstall.log.out"; fail "the reinstall ended with $code"; }
installed "the reinstall"
cmp -s "$work/carica-added.bat" "$c/korvan/carica.bat" || fail "the reinstall rewrote carica.bat"
[ -e "$c/packages/reinstall-velko.log" ] && fail "the reinstall ran velko: $(tr -d '\r' <"$c/packages/reinstall-velko.log")"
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

# korvan.cfg a link to a file elsewhere: velko's /U refuses it (1, in its
# log), yet the uninstall ends 0, and that file keeps its bytes.
msiexec install-link.log /i "$package" || fail "the install before the link ended with $code"
printf '/* not velko'"'"'s */\r\n' >"$work/elsewhere.cfg"
cp "$work/elsewhere.cfg" "$work/elsewhere-before.cfg"
ln -s -f "$work/elsewhere.cfg" "$c/korvan/korvan.cfg"
msiexec uninstall-link.log /x "$package" || { cat "$work/uninstall-link.log.out"; fail "the uninstall with korvan.cfg a link ended with $code"; }
cmp -s "$work/elsewhere-before.cfg" "$work/elsewhere.cfg" || fail "the uninstall changed the file korvan.cfg links to"
tr -d '\r' <"$velko_log" | grep -q -F 'exit status 1' ||
  fail "velko's log of the uninstall with korvan.cfg a link: $(tr -d '\r' <"$velko_log" | tail -n 3)"
[ -e "$programs" ] && fail "the uninstall with korvan.cfg a link left $(ls "$programs")"
[ -z "$(registered)" ] || fail "after the uninstall with korvan.cfg a link Programs and Features lists $(registered)"
rm -f "$c/korvan/korvan.cfg" "$c/korvan/carica.bat"

# 3. A newer version installed over this one. Where the newer velko fails
#    (importa.sas moved away), the install fails and this version stays:
#    registered alone, the record naming it, velko's files byte for byte.
#    Where it succeeds (with SASEXE, so that its files differ), the newer
#    version replaces this one: it alone is registered, the programs and
#    the files the newer velko wrote are there. This version is then
#    refused over the newer one.
newer_version=99.0.0
make_msi $newer_version "$source/package" "$c/packages/newer.msi" "$files"
# Each component keeps its code in every version, so that removing the
# older version leaves what the newer one shares with it.
msiinfo export "$c/packages/newer.msi" Component | tr -d '\r' | cmp -s "$work/Component" - ||
  fail "the newer version's components differ: $(msiinfo export "$c/packages/newer.msi" Component)"
msiexec install-older.log /i "$package" || fail "the install before the upgrade ended with $code"
mkdir "$work/before-upgrade"
cp "$c/korvan/korvan.cfg" "$c/korvan/carica.bat" "$work/before-upgrade/"
mv "$c/korvan/importa.sas" "$c/importa.sas"
msiexec install-newer-failed.log /i 'c:\packages\newer.msi' && fail "the upgrade where velko fails succeeded"
printf 'msiexec with the newer velko failing: exit status %s (the low 8 bits)\n' "$code"
mv "$c/importa.sas" "$c/korvan/importa.sas"
[ "$(registered)" = "$(product_code "$msi")" ] ||
  fail "after the failed upgrade Programs and Features lists '$(registered)', not only version $version"
[ "$(record)" = "$(product_code "$msi")" ] || fail "after the failed upgrade the record names '$(record)'"
for file in korvan.cfg carica.bat; do
  cmp -s "$work/before-upgrade/$file" "$c/korvan/$file" || fail "the failed upgrade changed or removed $file"
done
msiexec install-newer.log /i 'c:\packages\newer.msi' 'SASEXE=c:\SAS altro\sas.exe' ||
  { cat "$work/install-newer.log.out"; fail "the upgrade to $newer_version ended with $code"; }
[ "$(registered)" = "$(product_code "$c/packages/newer.msi")" ] ||
  fail "after the upgrade Programs and Features lists '$(registered)', not only the newer product"
[ "$(record)" = "$(product_code "$c/packages/newer.msi")" ] || fail "after the upgrade the record names '$(record)'"
installed "the upgrade"
# The older version's removal ran no velko: the log in the temporary folder
# is still the newer velko's, configuring.
tr -d '\r' <"$velko_log" | grep -q -F 'command line: "C:\Program Files\Korvan\velko.exe" /S "/LOG=' ||
  fail "the older version's removal ran velko: $(tr -d '\r' <"$velko_log" | grep 'command line')"
for file in korvan.cfg carica.bat; do
  cmp -s "$work/expected-altro/$file" "$c/korvan/$file" || fail "after the upgrade $file is not what the newer velko writes"
done
msiexec install-downgrade.log /i "$package" && fail "version $version was installed over $newer_version"
printf 'msiexec with version %s over %s: exit status %s (the low 8 bits)\n' "$version" "$newer_version" "$code"
[ "$(registered)" = "$(product_code "$c/packages/newer.msi")" ] || fail "the refused downgrade left '$(registered)'"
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
