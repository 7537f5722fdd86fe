# cmake -DINPUT=<program> -DOUTPUT=<signed copy> -DDESCRIPTION=<product>
#       -DPKCS12=<file> -DPASSWORD_FILE=<file> -DOSSLSIGNCODE=<tool> -DOPENSSL=<tool>
#       -DSOURCE_DIR=<tree> [-DURL=<web address>] [-DTIMESTAMP_URL=<server>]
#       [-DBUILTIN_TSA=<certificates;key;time>] [-DCA_FILE=<certificates>]
#       -P sign-program.cmake
# Signs one program with Authenticode (SHA-256), then checks the signature
# of the result; the signed copy appears only when both succeed. The
# password stays in its file: osslsigncode and openssl read it from there.
# Without a time-stamp the signing time is the release's own time, so that
# the same program and certificate give the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
get_filename_component(name "${INPUT}" NAME)
set(unchecked "${OUTPUT}.unchecked")
file(REMOVE "${OUTPUT}" "${unchecked}")

function(fail what log)
  file(REMOVE "${unchecked}")
  message(FATAL_ERROR "${name}: ${what}\n${log}")
endfunction()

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
  execute_process(COMMAND "${OPENSSL}" pkcs12 -in "${PKCS12}" -nokeys -passin "file:${PASSWORD_FILE}" -out "${trusted}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed)  # older PKCS#12 files need OpenSSL's legacy ciphers
    execute_process(COMMAND "${OPENSSL}" pkcs12 -legacy -in "${PKCS12}" -nokeys -passin "file:${PASSWORD_FILE}" -out "${trusted}"
                    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  endif()
  if(failed)
    fail("the certificates of ${PKCS12} cannot be read" "${log}")
  endif()
  set(system_roots /etc/ssl/certs/ca-certificates.crt)
  if(EXISTS "${system_roots}")
    file(READ "${system_roots}" roots)
    file(APPEND "${trusted}" "${roots}")
  endif()
endif()

# A chain that leads to no certificate this machine holds: an organisation's
# own root, which its PCs get and the build machine need not have. The
# signature is then still checked for what can be checked here: the digest
# it signs is the program's own.
function(whole_but_unrooted log result)
  set(${result} FALSE PARENT_SCOPE)
  if(CA_FILE OR NOT log MATCHES "Current message digest *: ([0-9A-F]+)")
    return()
  endif()
  set(signed_digest "${CMAKE_MATCH_1}")
  if(NOT log MATCHES "Calculated message digest *: ([0-9A-F]+)" OR NOT CMAKE_MATCH_1 STREQUAL signed_digest)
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
                  "the signature matches the program. To check the chain too, name its root with KORVAN_SIGN_CA_FILE.")
endif()
if((BUILTIN_TSA OR TIMESTAMP_URL) AND NOT log MATCHES "\nTimestamp Server Signature verification: ok\n")
  fail("the time-stamp does not verify" "${log}")
endif()
file(RENAME "${unchecked}" "${OUTPUT}")
