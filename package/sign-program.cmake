# cmake -DINPUT=<program> -DOUTPUT=<signed copy> -DDESCRIPTION=<product>
#       -DPKCS12=<file> -DPASSWORD_FILE=<file> -DOSSLSIGNCODE=<tool> -DOPENSSL=<tool>
#       -DSOURCE_DIR=<tree> [-DURL=<web address>] [-DTIMESTAMP_URL=<server>]
#       [-DBUILTIN_TSA=<certificates;key;time>] [-DCA_FILE=<certificates>]
#       [-DRELEASE_FILES=<files>] -P sign-program.cmake
# Signs one file of the release (a program or the MSI) with Authenticode
# (SHA-256), after checking the certificate as Windows will, then checks the
# signature of the result; the signed copy appears only when all succeed.
# A failure removes RELEASE_FILES too, the release made by an earlier build.
# The password stays in its file: osslsigncode reads it from there, openssl
# from this step's environment. Without a time-stamp the signature carries
# the release's own time, so that the same file and certificate give the
# same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
get_filename_component(name "${INPUT}" NAME)
set(unchecked "${OUTPUT}.unchecked")
file(REMOVE "${OUTPUT}" "${unchecked}")

set(signer "${OUTPUT}.signer.pem")
function(fail what log)
  file(REMOVE "${unchecked}" "${signer}" ${RELEASE_FILES})
  message(FATAL_ERROR "${name}: ${what}\n${log}")
endfunction()

# The password as osslsigncode takes it from its file: the first line, with
# no line end, LF or CR LF (a file written on Windows). openssl gets it the
# same way through the environment of this step, never a file or a command
# line; the password itself is never printed.
file(READ "${PASSWORD_FILE}" password)
string(FIND "${password}" "\n" line_end)
if(line_end GREATER_EQUAL 0)
  string(SUBSTRING "${password}" 0 ${line_end} password)
endif()
string(REGEX REPLACE "\r$" "" password "${password}")
set(ENV{KORVAN_SIGN_PASSWORD} "${password}")
unset(password)
set(passin -passin env:KORVAN_SIGN_PASSWORD)

# openssl_pkcs12(<output> <options...>): what the PKCS#12 file holds, as PEM;
# older PKCS#12 files need OpenSSL's legacy ciphers.
function(openssl_pkcs12 output)
  execute_process(COMMAND "${OPENSSL}" pkcs12 -in "${PKCS12}" ${ARGN} ${passin} -out "${output}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed)
    execute_process(COMMAND "${OPENSSL}" pkcs12 -legacy -in "${PKCS12}" ${ARGN} ${passin} -out "${output}"
                    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  endif()
  if(failed)
    fail("the certificates of ${PKCS12} cannot be read" "${log}")
  endif()
endfunction()

# The signing certificate itself, as Windows tests it whatever its chain:
# valid when the file is signed (the time-stamp's time, else now: Windows
# checks a signature without a time-stamp at the time of use), made for
# code signing (extended key usage 1.3.6.1.5.5.7.3.3), and, when its key
# usage is restricted, allowed to make signatures.
openssl_pkcs12("${signer}" -nokeys -clcerts)
if(BUILTIN_TSA)
  list(GET BUILTIN_TSA 2 signing_time)
else()
  string(TIMESTAMP signing_time "%s" UTC)
endif()
execute_process(COMMAND "${OPENSSL}" verify -attime "${signing_time}" -partial_chain -trusted "${signer}" "${signer}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  fail("the signing certificate is not valid at the signing time" "${log}")
endif()
execute_process(COMMAND "${OPENSSL}" x509 -in "${signer}" -noout -ext extendedKeyUsage,keyUsage
                RESULT_VARIABLE failed OUTPUT_VARIABLE usage ERROR_VARIABLE log)
if(failed)
  fail("the signing certificate cannot be read" "${log}")
endif()
# The extended key usage as the certificate holds it: the purposes' object
# identifiers, DER-encoded, each compared whole. A certificate without one
# is valid for every purpose, as Windows takes it; "any purpose"
# (2.5.29.37.0) alone, or Microsoft's individual or commercial code signing
# (1.3.6.1.4.1.311.2.1.21, .22) without Code Signing, is not Code Signing.
execute_process(COMMAND "${OPENSSL}" x509 -in "${signer}" -outform DER
                COMMAND "${OPENSSL}" asn1parse -inform DER
                RESULTS_VARIABLE failed OUTPUT_VARIABLE structure ERROR_VARIABLE log)
if(NOT failed MATCHES "^0;0$")
  fail("the signing certificate cannot be read" "${log}")
endif()
# purposes_of(<hex> <result>): the object identifiers of a SEQUENCE (30, its
# length in one to three bytes) of OBJECT IDENTIFIERs (06, a length under
# 128), as hex; empty when the bytes are not such a sequence.
function(purposes_of der result)
  set(${result} "" PARENT_SCOPE)
  string(LENGTH "${der}" length)
  if(length LESS 6 OR NOT der MATCHES "^30")
    return()
  endif()
  string(SUBSTRING "${der}" 2 2 size)
  math(EXPR size "0x${size}")
  set(at 4)
  if(size GREATER 128)
    math(EXPR at "4 + 2 * (${size} - 128)")
  endif()
  set(purposes "")
  while(at LESS length)
    math(EXPR content_at "${at} + 4")
    if(content_at GREATER length)
      return()
    endif()
    string(SUBSTRING "${der}" ${at} 4 header)
    string(SUBSTRING "${header}" 2 2 size)
    math(EXPR size "0x${size} * 2")
    math(EXPR at "${content_at} + ${size}")
    if(NOT header MATCHES "^06" OR size GREATER_EQUAL 256 OR size EQUAL 0 OR at GREATER length)
      return()
    endif()
    string(SUBSTRING "${der}" ${content_at} ${size} purpose)
    list(APPEND purposes "${purpose}")
  endwhile()
  set(${result} "${purposes}" PARENT_SCOPE)
endfunction()
if(structure MATCHES ":X509v3 Extended Key Usage *\n")
  if(NOT structure MATCHES
     ":X509v3 Extended Key Usage *\n([^\n]*prim: BOOLEAN[^\n]*\n)?[^\n]*prim: OCTET STRING *\\[HEX DUMP\\]:([0-9A-F]+)\n")
    fail("the signing certificate's extended key usage cannot be read" "${structure}")
  endif()
  purposes_of("${CMAKE_MATCH_2}" purposes)
  if(NOT purposes)
    fail("the signing certificate's extended key usage cannot be read" "${CMAKE_MATCH_2}")
  endif()
  list(FIND purposes 2B06010505070303 code_signing)
  if(code_signing LESS 0)
    fail("the signing certificate is not made for code signing: its extended key usage lacks Code Signing (1.3.6.1.5.5.7.3.3)"
         "${usage}")
  endif()
endif()
if(usage MATCHES "X509v3 Key Usage:[^\n]*\n([^\n]*)" AND NOT CMAKE_MATCH_1 MATCHES "Digital Signature")
  fail("the signing certificate's key usage does not allow signatures (Digital Signature)" "${usage}")
endif()
file(REMOVE "${signer}")

set(sign -pkcs12 "${PKCS12}" -readpass "${PASSWORD_FILE}" -h sha256 -n "${DESCRIPTION}")
if(URL)
  list(APPEND sign -i "${URL}")
endif()
if(BUILTIN_TSA)
  # osslsigncode's own time-stamp authority in place of a server (tests).
  list(GET BUILTIN_TSA 0 tsa_certificates)
  list(GET BUILTIN_TSA 1 tsa_key)
  list(GET BUILTIN_TSA 2 tsa_time)
  list(APPEND sign -TSA-certs "${tsa_certificates}" -TSA-key "${tsa_key}" -TSA-time "${tsa_time}")
elseif(TIMESTAMP_URL)
  list(APPEND sign -ts "${TIMESTAMP_URL}")
else()
  korvan_release_time("${SOURCE_DIR}" epoch)
  list(APPEND sign -time "${epoch}")
endif()
execute_process(COMMAND "${OSSLSIGNCODE}" sign ${sign} -in "${INPUT}" -out "${unchecked}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed OR NOT EXISTS "${unchecked}")
  fail("signing failed" "${log}")
endif()

# The certificates the check trusts: those named, else the PKCS#12 file's
# own (the certificate and its chain) with the system's roots.
set(trusted "${OUTPUT}.trusted.pem")
if(CA_FILE)
  configure_file("${CA_FILE}" "${trusted}" COPYONLY)
else()
  openssl_pkcs12("${trusted}" -nokeys)
  set(system_roots /etc/ssl/certs/ca-certificates.crt)
  if(EXISTS "${system_roots}")
    file(READ "${system_roots}" roots)
    file(APPEND "${trusted}" "${roots}")
  endif()
endif()
unset(ENV{KORVAN_SIGN_PASSWORD})

# A chain that leads to no certificate this machine holds: an organisation's
# own root, which its PCs get and the build machine need not have. The
# signature is then still checked for what can be checked here: the digest
# it signs is the file's own (osslsigncode names it "message digest" for a
# program, "DigitalSignature" for an MSI).
function(whole_but_unrooted log result)
  set(${result} FALSE PARENT_SCOPE)
  if(CA_FILE OR NOT log MATCHES "Current (message digest|DigitalSignature) *: ([0-9A-F]+)")
    return()
  endif()
  set(digest_name "${CMAKE_MATCH_1}")
  set(signed_digest "${CMAKE_MATCH_2}")
  if(NOT log MATCHES "Calculated ${digest_name} *: ([0-9A-F]+)" OR NOT CMAKE_MATCH_1 STREQUAL signed_digest)
    return()
  endif()
  set(unrooted "unable to get local issuer certificate|unable to get issuer certificate|self-signed certificate in certificate chain")
  if(log MATCHES "\n[ \t]*Error: (${unrooted})\n")
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

execute_process(COMMAND "${OSSLSIGNCODE}" verify -in "${unchecked}" -CAfile "${trusted}" -TSA-CAfile "${trusted}" -ignore-cdp
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed OR NOT log MATCHES "\nSignature verification: ok\n")
  whole_but_unrooted("${log}" whole)
  if(NOT whole)
    fail("the signature does not verify" "${log}")
  endif()
  message(WARNING "${name}: signed, but its certificate's chain leads to no root this machine holds; "
                  "the signature matches the file. To check the chain too, name its root with KORVAN_SIGN_CA_FILE.")
endif()
if((BUILTIN_TSA OR TIMESTAMP_URL) AND NOT log MATCHES "\nTimestamp Server Signature verification: ok\n")
  fail("the time-stamp does not verify" "${log}")
endif()
file(RENAME "${unchecked}" "${OUTPUT}")
