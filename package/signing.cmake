# Authenticode signing of both programs with the organisation's certificate,
# before their sums and the archive are made:
#   cmake --preset windows -DKORVAN_SIGN_PKCS12=file.p12 -DKORVAN_SIGN_PASSWORD_FILE=file
#         [-DKORVAN_SIGN_URL=https://...] [-DKORVAN_SIGN_TIMESTAMP_URL=http://...]
# Without a PKCS#12 file nothing is signed and the release is as before.
# When signing, release_programs and release_program_depends name the
# signed copies in place of the programs, and korvan_signed_copy signs the
# MSI made of them. A failed signing or check fails the build, so no release
# is ever half signed.
set(KORVAN_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file with the code-signing certificate and key; empty: no signing")
set(KORVAN_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the PKCS#12 file's password, read only by the signing step")
set(KORVAN_SIGN_URL "" CACHE STRING "The organisation's web address, named in the signatures")
set(KORVAN_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server; empty: signed at the release's own time")
set(KORVAN_SIGN_CA_FILE "" CACHE FILEPATH
    "Certificates the check of the signatures trusts; empty: the PKCS#12 file's own with the system's roots")
set(KORVAN_SIGN_BUILTIN_TSA "" CACHE STRING "Tests: osslsigncode's own time-stamp authority, as certificates;key;time")
mark_as_advanced(KORVAN_SIGN_CA_FILE KORVAN_SIGN_BUILTIN_TSA)
if(NOT KORVAN_SIGN_PKCS12)
  return()
endif()
if(NOT KORVAN_SIGN_PASSWORD_FILE)
  message(FATAL_ERROR "KORVAN_SIGN_PKCS12 needs KORVAN_SIGN_PASSWORD_FILE, the file holding its password")
endif()
foreach(file IN ITEMS "${KORVAN_SIGN_PKCS12}" "${KORVAN_SIGN_PASSWORD_FILE}")
  if(NOT IS_ABSOLUTE "${file}" OR NOT EXISTS "${file}")
    message(FATAL_ERROR "signing: ${file} is not the absolute path of an existing file")
  endif()
endforeach()
find_program(KORVAN_OSSLSIGNCODE osslsigncode REQUIRED)
find_program(KORVAN_OPENSSL openssl REQUIRED)

# The settings as the signing last used them (never the password): a change
# signs the programs again.
set(signed_settings ${CMAKE_CURRENT_BINARY_DIR}/signed/settings.txt)
set(settings "${KORVAN_SIGN_URL}\n${KORVAN_SIGN_TIMESTAMP_URL}\n${KORVAN_SIGN_CA_FILE}\n${KORVAN_SIGN_BUILTIN_TSA}\n")
set(settings_used "")
if(EXISTS ${signed_settings})
  file(READ ${signed_settings} settings_used)
endif()
if(NOT settings STREQUAL settings_used)
  file(WRITE ${signed_settings} "${settings}")
endif()

# korvan_signed_copy(<input> <signed copy> <product> <target or file the input comes from>):
# the rule that signs one file of the release in the name of its product.
# A failed signing or check removes the release's files made before, so
# that none is left beside a build that failed.
set(release_files "")
foreach(suffix IN ITEMS -win32.zip -win32.zip.sha256 .msi .msi.sha256)
  list(APPEND release_files "${PROJECT_BINARY_DIR}/velko-quorvel-${PROJECT_VERSION}${suffix}")
endforeach()
function(korvan_signed_copy input signed product source)
  add_custom_command(OUTPUT ${signed}
    COMMAND ${CMAKE_COMMAND} "-DINPUT=${input}" "-DOUTPUT=${signed}" "-DDESCRIPTION=${product}"
            "-DPKCS12=${KORVAN_SIGN_PKCS12}" "-DPASSWORD_FILE=${KORVAN_SIGN_PASSWORD_FILE}"
            "-DOSSLSIGNCODE=${KORVAN_OSSLSIGNCODE}" "-DOPENSSL=${KORVAN_OPENSSL}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "-DURL=${KORVAN_SIGN_URL}" "-DTIMESTAMP_URL=${KORVAN_SIGN_TIMESTAMP_URL}"
            "-DBUILTIN_TSA=${KORVAN_SIGN_BUILTIN_TSA}" "-DCA_FILE=${KORVAN_SIGN_CA_FILE}"
            "-DRELEASE_FILES=${release_files}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/sign-program.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/sign-program.cmake ${CMAKE_CURRENT_SOURCE_DIR}/release-time.cmake
            ${KORVAN_SIGN_PKCS12} ${KORVAN_SIGN_PASSWORD_FILE} ${signed_settings}
    VERBATIM)
endfunction()

# Each program signed in the name of its product.
set(signed_targets velko quorvel)
set(signed_products Velko Brindole)
set(signed_programs "")
foreach(target product IN ZIP_LISTS signed_targets signed_products)
  set(signed ${CMAKE_CURRENT_BINARY_DIR}/signed/${target}.exe)
  korvan_signed_copy($<TARGET_FILE:${target}> ${signed} ${product} ${target})
  list(APPEND signed_programs ${signed})
endforeach()
# One target makes the signed programs; the archive's sums and the MSI
# wait for it (add_dependencies on release_signed), so that no two rules
# sign the same program at once.
add_custom_target(release_signed DEPENDS ${signed_programs})
set(release_programs ${signed_programs})
set(release_program_depends ${signed_programs})
