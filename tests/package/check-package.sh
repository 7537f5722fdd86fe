#!/bin/sh
# check-package.sh <build dir> <zip> <SASV9.CFG> <wine-run> <gui-run.sh> <gui prefix> <velko_tour.exe>
# Makes the release archive with the package target, then checks it as a
# user would: the entries, both checksum files, the two texts and the
# examples in esempi (CR LF; LEGGIMI.txt in code page 1252 with its accented
# letters), quorvel.exe and velko.exe run from the unpacked folder.
set -u
build=$1 zip=$2 sas_config=$3 wine_run=$4 gui_run=$5 gui_prefix=$6 tour=$7
status=0
fail() { echo "FAIL: $*"; status=1; }

cmake --build "$build" --target package >/dev/null || { echo "FAIL: the package target"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$zip" .zip)

(cd "$(dirname "$zip")" && sha256sum -c "$name.zip.sha256") || fail "the archive's .sha256"
(cd "$work" && cmake -E tar xf "$zip") || fail "unpacking"
dir=$work/$name
entries=$(cd "$work" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
expected="./$name/LEGGIMI.txt ./$name/README.txt ./$name/SHA256SUMS ./$name/esempi/brindole-deploy.bat"
expected="$expected ./$name/esempi/velko-deploy.bat ./$name/quorvel.exe ./$name/velko.exe "
[ "$entries" = "$expected" ] || fail "entries: $entries"
(cd "$dir" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS"

# Every line of the texts and the examples ends in CR LF; README.txt is plain ASCII.
for text in LEGGIMI.txt README.txt esempi/brindole-deploy.bat esempi/velko-deploy.bat; do
  [ "$(tr -d '\r' <"$dir/$text" | wc -l)" = "$(grep -c "$(printf '\r')\$" "$dir/$text")" ] || fail "$text: a line without CR LF"
done
LC_ALL=C grep -q "$(printf '[\200-\377]')" "$dir/README.txt" && fail "README.txt is not ASCII"
leggimi=$(iconv -f CP1252 -t UTF-8 "$dir/LEGGIMI.txt") || fail "LEGGIMI.txt is not code page 1252"
for words in "Il file selezionato non è sas.exe!" "rispondere Sì" "Se il SAS non è dove velko lo cerca"; do
  case $leggimi in *"$words"*) ;; *) fail "LEGGIMI.txt lacks \"$words\"" ;; esac
done

# quorvel from the unpacked folder.
out=$work/brindole.cfg
"$wine_run" "$dir/quorvel.exe" "$sas_config" "$out" >"$work/stdout"
code=$?
[ $code = 0 ] || fail "quorvel.exe exit status $code"
printf 'Stop - Program terminated.\r\n' | cmp -s - "$work/stdout" || fail "quorvel.exe printed: $(cat "$work/stdout")"
grep -q -F 'SASINITIALFOLDER "c:\brindole"' "$out" || fail "quorvel.exe wrote no Brindole configuration"

# velko from the unpacked folder: No to its first question ends it with 0.
velko='Z:'$(printf '%s' "$dir/velko.exe" | tr / '\\')
sh "$gui_run" "$gui_prefix" "$tour" no "$velko" || fail "velko.exe from the archive"
exit $status
