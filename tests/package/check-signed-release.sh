#!/bin/sh
# check-signed-release.sh <source dir> <wine-run> <SASV9.CFG> <run_scenario.sh> <flow prefix> <gui-run.sh> <velko_run_test.exe>
# Builds the release signed with a throwaway CA's code-signing certificate,
# as an organisation would with its own, and checks it: both programs in
# the unpacked ZIP verify against that CA and name their product; a changed
# byte fails the check; SHA256SUMS holds the signed programs; a second
# build in another folder gives the same bytes; a wrong password fails the
# build; a certificate whose chain is not in its PKCS#12 file still signs;
# a time-stamp (osslsigncode's own authority standing in for a server)
# verifies; the password is nowhere in the build trees or this log. Then the signed quorvel.exe runs the example and the signed velko.exe
# one GUI scenario under Wine.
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
END
certificate() {  # certificate <name> <subject> <extensions>
  openssl req -newkey rsa:2048 -nodes -keyout "$keys/$1.key" -out "$keys/$1.csr" -subj "$2" &&
    openssl x509 -req -in "$keys/$1.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" -set_serial "0x$(openssl rand -hex 8)" \
      -days 30 -extfile "$keys/extensions.cnf" -extensions "$3" -out "$keys/$1.pem"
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
      -subj "/CN=Korvan other CA"
} >>"$log" 2>&1 || { cat "$log"; echo "FAIL: making the throwaway certificates"; exit 1; }
printf 'not the password\n' >"$keys/wrong-password"

# build <folder> [cmake options...]: configures and builds the package.
build() {
  tree=$1; shift
  cmake -S "$source" -B "$tree" --toolchain "$source/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_TESTING=OFF -DKORVAN_SIGN_PKCS12="$keys/signer.p12" -DKORVAN_SIGN_URL="$url" "$@" >>"$log" 2>&1 &&
    cmake --build "$tree" --target package -j2 >>"$log" 2>&1
}
zip_of() { ls "$1"/velko-quorvel-*-win32.zip; }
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

# One byte changed in the code: the check fails.
cp "$dir/velko.exe" "$work/changed.exe"
printf '\001' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
cmp -s "$dir/velko.exe" "$work/changed.exe" && fail "the byte was not changed"
verify "$work/changed.exe" && fail "velko.exe with a changed byte still verifies"

# A second build, in a folder of another name, gives the same bytes.
two=$work/second-signed-build
build "$two" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" || fail "the second signed build"
cmp -s "$zip" "$(zip_of "$two")" || fail "two signed builds differ"

# A wrong password fails the signing, and a signature the check does not
# trust fails the check: either fails the build and leaves no signed
# program and no release behind.
for case in "a wrong password:-DKORVAN_SIGN_PASSWORD_FILE=$keys/wrong-password" \
            "an untrusted signature:-DKORVAN_SIGN_CA_FILE=$keys/other-ca.pem"; do
  what=${case%%:*} option=${case#*:}
  rm -f "$zip"
  build "$one" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" -DKORVAN_SIGN_CA_FILE= "$option" &&
    fail "the build with $what succeeded"
  [ -e "$zip" ] && fail "a release was made with $what"
  for left in "$one/package/signed/"*.exe "$one/package/signed/"*.unchecked; do
    [ -e "$left" ] && fail "the build with $what left $left"
  done
done

# A PKCS#12 file without its chain, as an organisation's own CA may issue
# it: the build cannot trust the chain but signs, and a PC that trusts
# the CA verifies both programs.
openssl pkcs12 -export -in "$keys/signer.pem" -inkey "$keys/signer.key" -out "$keys/leaf-only.p12" \
  -passout "file:$keys/password" >>"$log" 2>&1 || fail "making a PKCS#12 file without its chain"
build "$work/leaf-only" -DKORVAN_SIGN_PKCS12="$keys/leaf-only.p12" -DKORVAN_SIGN_PASSWORD_FILE="$keys/password" ||
  fail "the build with a certificate whose chain is not in its PKCS#12 file"
for program in velko.exe quorvel.exe; do
  verify "$work/leaf-only/package/signed/$program" || fail "$program signed without the chain does not verify"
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
