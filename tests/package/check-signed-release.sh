#!/bin/sh
# check-signed-release.sh <source dir> <wine-run> <SASV9.CFG> <run_scenario.sh> <flow prefix> <gui-run.sh> <velko_run_test.exe>
# Builds the release signed with a throwaway CA's code-signing certificate,
# as an organisation would with its own, and checks it: both programs in
# the unpacked ZIP, and the MSI, verify against that CA and name their
# product; the MSI holds the signed programs; a changed byte fails the
# check; SHA256SUMS holds the signed programs; a second build in another
# folder gives the same bytes; a wrong password fails the build, and leaves
# no release even where an earlier build made one; a password file with
# CR LF signs as one with LF; a certificate whose chain is not in its
# PKCS#12 file still signs, also with no extended key usage at all, but not
# when it has expired or its extended key usage lacks Code Signing itself
# (web servers, Microsoft's individual or commercial code signing, any
# purpose); a time-stamp (osslsigncode's own authority standing in for a
# server) verifies; the password is nowhere in the build trees or this log.
# Then the signed quorvel.exe runs the example and the signed velko.exe one
# GUI scenario under Wine.
set -u
source=$1 wine_run=$2 sas_config=$3 run_scenario=$4 flow_prefix=$5 gui_run=$6 scenario_program=$7
status=0
fail() { echo "FAIL: $*"; status=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvan-signed.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/log
url=https://korvan.example/velko
# Without SOURCE_DATE_EPOCH the signatures carry the commit's time (1980
# outside a git checkout).
unset SOURCE_DATE_EPOCH
commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || commit_time=315532800
signing_time=$(LC_ALL=C date -u -d "@$commit_time" '+%b %e %H:%M:%S %Y GMT')

# The throwaway CA, a code-signing certificate and a time-stamping one.
keys=$work/keys
mkdir "$keys"
cat >"$keys/extensions.cnf" <<'END'
[ca]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
[signer]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
[tsa]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
[web]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
[ms-individual]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = 1.3.6.1.4.1.311.2.1.21
[ms-commercial]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, 1.3.6.1.4.1.311.2.1.22
[any-purpose]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = anyExtendedKeyUsage
[no-usage]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
END
certificate() {  # certificate <name> <subject> <extensions> [<days valid>, -1: expired]
  openssl req -newkey rsa:2048 -nodes -keyout "$keys/$1.key" -out "$keys/$1.csr" -subj "$2" &&
    openssl x509 -req -in "$keys/$1.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" -set_serial "0x$(openssl rand -hex 8)" \
      -days "${4:-30}" -extfile "$keys/extensions.cnf" -extensions "$3" -out "$keys/$1.pem"
}
openssl rand -hex 24 >"$keys/password"
password=$(cat "$keys/password")
{
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/ca.key" -out "$keys/ca.pem" -days 30 \
    -subj "/CN=Korvan throwaway CA" -addext "basicConstraints=critical,CA:true" -addext "keyUsage=critical,keyCertSign,cRLSign" &&
    certificate signer "/CN=Korvan test signer/O=Korvan" signer &&
    certificate tsa "/CN=Korvan test TSA" tsa &&
    openssl pkcs12 -export -in "$keys/signer.pem" -inkey "$keys/signer.key" -certfile "$keys/ca.pem" \
      -out "$keys/signer.p12" -passout "file:$keys/password" &&
    cat "$keys/tsa.pem" "$keys/ca.pem" >"$keys/tsa-chain.pem" &&
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/other-ca.key" -out "$keys/other-ca.pem" -days 30 \
      -subj "/CN=Korvan other CA" &&
    certificate expired "/CN=Korvan expired signer/O=Korvan" signer -1 &&
    certificate web "/CN=www.korvan.example/O=Korvan" web &&
    for leaf in ms-individual ms-commercial any-purpose no-usage; do
      certificate "$leaf" "/CN=Korvan $leaf signer/O=Korvan" "$leaf" || exit 1
    done &&
    for leaf in signer expired web ms-individual ms-commercial any-purpose no-usage; do
      openssl pkcs12 -export -in "$keys/$leaf.pem" -inkey "$keys/$leaf.key" -out "$keys/$leaf-only.p12" \
        -passout "file:$keys/password" || exit 1
    done
} >>"$log" 2>&1 || { cat "$log"; echo "FAIL: making the throwaway certificates"; exit 1; }
printf 'not the password\n' >"$keys/wrong-password"
printf '%s\r\n' "$password" >"$keys/password-crlf"

# build <folder> [cmake options...]: configures and builds the package.
build() {
  tree=$1; shift
  cmake -S "$source" -B "$tree" --toolchain "$source/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_TESTING=OFF -DKORVAN_SIGN_PKCS12="$keys/signer.p12" -DKORVAN_SIGN_URL="$url" "$@" >>"$log" 2>&1 &&
    cmake --build "$tree" --target package -j2 >>"$log" 2>&1
}
zip_of() { ls "$1"/velko-quorvel-*-win32.zip; }
msi_of() { ls "$1"/velko-quorvel-*.msi; }
# release_of <folder>: the release's files there, one a line.
release_of() { ls "$1"/velko-quorvel-*.zip "$1"/velko-quorvel-*.msi "$1"/velko-quorvel-*.sha256 2>/dev/null; }
# built_since <bytes>: this log past that size.
built_since() { tail -c +"$(($1 + 1))" "$log"; }
# verify <program> [osslsigncode verify options...]: the check a user's
# Windows makes, with the throwaway CA trusted.
verify() {
  program=$1; shift
  osslsigncode verify -in "$program" -CAfile "$keys/ca.pem" -ignore-cdp "$@" >"$work/verified" 2>&1 &&
    grep -q '^Signature verification: ok$' "$work/verified"
}

one=$work/one
build "$one" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" || { tail -40 "$log"; echo "FAIL: the signed build"; exit 1; }
zip=$(zip_of "$one")
name=$(basename "$zip" .zip)
(cd "$work" && cmake -E tar xf "$zip") || fail "unpacking"
dir=$work/$name
for pair in velko.exe:Velko quorvel.exe:Brindole; do
  program=${pair%%:*} product=${pair#*:}
  if verify "$dir/$program"; then
    grep -q "^	Text description: $product\$" "$work/verified" || fail "$program: the signature does not name $product"
    grep -q "^	URL description: $url\$" "$work/verified" || fail "$program: the signature does not name $url"
    grep -q "^	Signing time: $signing_time\$" "$work/verified" || fail "$program: not signed at the commit's time"
  else
    cat "$work/verified"; fail "$program from the archive does not verify"
  fi
done
(cd "$dir" && sha256sum -c SHA256SUMS) >>"$log" 2>&1 || fail "SHA256SUMS does not match the signed programs"
(cd "$(dirname "$zip")" && sha256sum -c "$name.zip.sha256") >>"$log" 2>&1 || fail "the archive's .sha256"

# The MSI: signed in the name of both products, its checksum beside it,
# the signed programs inside.
msi=$(msi_of "$one")
if verify "$msi"; then
  grep -q "^	Text description: Velko e Brindole\$" "$work/verified" || fail "the MSI's signature does not name its product"
  grep -q "^	Signing time: $signing_time\$" "$work/verified" || fail "the MSI is not signed at the commit's time"
else
  cat "$work/verified"; fail "the MSI does not verify"
fi
(cd "$one" && sha256sum -c "$(basename "$msi").sha256") >>"$log" 2>&1 || fail "the MSI's .sha256"
(cd "$work" && msiextract -C from-msi "$msi" >/dev/null) || fail "msiextract"
for program in velko.exe quorvel.exe; do
  cmp -s "$dir/$program" "$work/from-msi/Program Files/Korvan/$program" || fail "the MSI's $program is not the signed one"
done

# One byte changed in the code: the check fails.
cp "$dir/velko.exe" "$work/changed.exe"
printf '\001' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
cmp -s "$dir/velko.exe" "$work/changed.exe" && fail "the byte was not changed"
verify "$work/changed.exe" && fail "velko.exe with a changed byte still verifies"

# A second build, in a folder of another name, gives the same bytes.
two=$work/second-signed-build
build "$two" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" || fail "the second signed build"
cmp -s "$zip" "$(zip_of "$two")" || fail "two signed builds differ"
cmp -s "$msi" "$(msi_of "$two")" || fail "two signed builds give different MSIs"
cp "$zip" "$msi" "$work/"

# A wrong password fails the signing, and a signature the check does not
# trust fails the check: either fails the build and leaves no signed
# program and no release behind, not even the one the build before made.
for case in "a wrong password:-DKORVAN_SIGN_PASSWORD_FILE=$keys/wrong-password" \
            "an untrusted signature:-DKORVAN_SIGN_CA_FILE=$keys/other-ca.pem"; do
  what=${case%%:*} option=${case#*:}
  [ -n "$(release_of "$one")" ] || build "$one" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" -DKORVAN_SIGN_CA_FILE= ||
    fail "the signed build before $what"
  build "$one" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" -DKORVAN_SIGN_CA_FILE= "$option" &&
    fail "the build with $what succeeded"
  left=$(release_of "$one")
  [ -n "$left" ] && fail "the build with $what left the release $left"
  for left in "$one/package/signed/"*.exe "$one/package/signed/"*.msi "$one/package/signed/"*.unchecked; do
    [ -e "$left" ] && fail "the build with $what left $left"
  done
done

# A password file written on Windows (CR LF) signs exactly as one with LF.
build "$one" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password-crlf" -DKORVAN_SIGN_CA_FILE= ||
  fail "the build with a password file with CR LF"
cmp -s "$work/$(basename "$zip")" "$zip" || fail "a password file with CR LF gives another archive"
cmp -s "$work/$(basename "$msi")" "$msi" || fail "a password file with CR LF gives another MSI"

# A PKCS#12 file without its chain, as an organisation's own CA may issue
# it: the build cannot check the chain, but checks the certificate itself
# as Windows does. One that has expired, or one whose extended key usage
# lacks Code Signing (1.3.6.1.5.5.7.3.3) itself, fails the build with the
# reason and leaves no release; a good one signs, as does one with no
# extended key usage (valid for every purpose), and a PC that trusts the CA
# verifies both programs and the MSI.
for case in "expired:not valid at the signing time" "web:not made for code signing" \
            "ms-individual:not made for code signing" "ms-commercial:not made for code signing" \
            "any-purpose:not made for code signing"; do
  leaf=${case%%:*} reason=${case#*:}
  logged=$(wc -c <"$log")
  build "$work/leaf-only" -DKORVAN_SIGN_PKCS12="$keys/$leaf-only.p12" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" &&
    fail "the build with the $leaf certificate succeeded"
  built_since "$logged" | grep -q -F "$reason" || fail "the build with the $leaf certificate does not say: $reason"
  left=$(release_of "$work/leaf-only")
  [ -n "$left" ] && fail "the build with the $leaf certificate left $left"
done
for leaf in signer no-usage; do
  build "$work/leaf-only" -DKORVAN_SIGN_PKCS12="$keys/$leaf-only.p12" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" ||
    fail "the build with the $leaf certificate, its chain not in its PKCS#12 file"
  for program in package/signed/velko.exe package/signed/quorvel.exe "$(basename "$(msi_of "$work/leaf-only")")"; do
    verify "$work/leaf-only/$program" || fail "$program signed with the $leaf certificate without the chain does not verify"
  done
done

# A time-stamp, from osslsigncode's own authority at this time.
build "$two" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" \
  -DKORVAN_SIGN_BUILTIN_TSA="$keys/tsa-chain.pem;$keys/tsa.key;$(date +%s)" || fail "the time-stamped build"
for program in velko.exe quorvel.exe; do
  if verify "$two/package/signed/$program" -TSA-CAfile "$keys/ca.pem"; then
    grep -q '^Timestamp Server Signature verification: ok$' "$work/verified" || fail "$program: no time-stamp verifies"
  else
    cat "$work/verified"; fail "the time-stamped $program does not verify"
  fi
done

# The password is in no file of the build trees, nor in this log.
grep -r -l -F -a "$password" "$one" "$two" "$work/leaf-only" "$log" && fail "the password is written above"

# The signed quorvel.exe runs the example as the unsigned one does.
for program in "$dir/quorvel.exe" "$one/setup/quorvel.exe"; do
  out=$work/$(basename "$(dirname "$program")").cfg
  "$wine_run" "$program" "$sas_config" "$out" >"$work/stdout" || fail "$program: exit status $?"
  printf 'Stop - Program terminated.\r\n' | cmp -s - "$work/stdout" || fail "$program printed: $(cat "$work/stdout")"
done
cmp "$work/$name.cfg" "$work/setup.cfg" || fail "the signed quorvel.exe wrote another configuration"
grep -q -F 'SASINITIALFOLDER "c:\brindole"' "$work/$name.cfg" || fail "quorvel.exe wrote no Brindole configuration"

# The signed velko.exe through one whole scenario of its dialogue.
sh "$run_scenario" "$flow_prefix" "$gui_run" "$scenario_program" "$dir/velko.exe" d_and_c_yes \
  "drives=d sas=dc config=d other_config=c korvan" || fail "the signed velko.exe in the scenario d_and_c_yes"
exit $status
