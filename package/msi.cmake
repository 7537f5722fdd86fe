# cmake -DWXS=<source> -DSTAGING=<folder> -DOUTPUT=<package.msi>
#       -DFILES=<velko.exe;quorvel.exe;LEGGIMI.txt;README.txt>
#       -DPRODUCT=<name> -DMANUFACTURER=<name> -DVERSION=<x.y.z> -DUPGRADE_CODE=<uuid>
#       -DSOURCE_DIR=<tree> -DWIXL=<tool> -DMSIBUILD=<tool> -DPYTHON=<tool>
#       -P msi.cmake
# Builds the Windows Installer package from WXS with wixl, then adds what
# wixl cannot express and fixes what it takes from the clock, so that the
# same files give the same bytes in any folder at any time:
# - the files are copied to STAGING and dated at the release's own time
#   (the cabinet inside keeps each file's date);
# - the product code is a name-based UUID of the version, the package code
#   one of the version, the names, the release's time, the files' contents
#   and the package's own sources (WXS, this file, fixed-summary.py), both
#   under the UpgradeCode;
# - SASEXE and VELKOLOG among the secure properties (so that a managed
#   install passes them on), and the database's code page 1252;
# - the summary information's template (Italian), package code and times
#   (fixed-summary.py).
# OUTPUT appears only when every step succeeded.
include(${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
korvan_release_time("${SOURCE_DIR}" epoch)
set(unchecked "${OUTPUT}.partial")
file(REMOVE "${OUTPUT}" "${unchecked}")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${STAGING}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed)
    file(REMOVE "${unchecked}")
    message(FATAL_ERROR "the MSI: ${what} failed\n${log}")
  endif()
endfunction()

# The files under the names the package gives them, dated alike.
file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}")
set(names velko.exe quorvel.exe LEGGIMI.txt README.txt)
set(contents "")
foreach(file name IN ZIP_LISTS FILES names)
  configure_file("${file}" "${STAGING}/${name}" COPYONLY)
  run("dating ${name}" touch -d "@${epoch}" "${STAGING}/${name}")
  file(SHA256 "${STAGING}/${name}" hash)
  string(APPEND contents "${hash}  ${name}\n")
endforeach()

string(UUID product_code NAMESPACE "${UPGRADE_CODE}" NAME "product ${VERSION}" TYPE SHA1 UPPER)
# The package code follows all that makes the package: the version, the
# names, the release's time (the files' and the summary's dates), the
# files, and the package's own sources, so that a different package never
# carries an earlier one's code.
foreach(source IN ITEMS "${WXS}" "${CMAKE_CURRENT_LIST_FILE}" "${CMAKE_CURRENT_LIST_DIR}/fixed-summary.py")
  file(SHA256 "${source}" hash)
  get_filename_component(name "${source}" NAME)
  string(APPEND contents "${hash}  ${name}\n")
endforeach()
string(UUID package_code NAMESPACE "${UPGRADE_CODE}"
       NAME "package ${VERSION}\n${PRODUCT}\n${MANUFACTURER}\n${epoch}\n${contents}" TYPE SHA1 UPPER)

run("wixl" "${WIXL}" -o "${unchecked}" -D "ProductName=${PRODUCT}" -D "Manufacturer=${MANUFACTURER}"
    -D "Version=${VERSION}" -D "ProductCode=${product_code}" -D "UpgradeCode=${UPGRADE_CODE}"
    -D VelkoExe=velko.exe -D QuorvelExe=quorvel.exe -D Leggimi=LEGGIMI.txt -D Readme=README.txt "${WXS}")

file(WRITE "${STAGING}/_ForceCodepage.idt" "\r\n\r\n1252\t_ForceCodepage\r\n")
run("adding the secure properties" "${MSIBUILD}" "${unchecked}"
    -q "UPDATE `Property` SET `Value` = 'SASEXE\;VELKOLOG\;WIX_DOWNGRADE_DETECTED\;WIX_UPGRADE_DETECTED' WHERE `Property` = 'SecureCustomProperties'"
    -i _ForceCodepage.idt)
run("fixing the summary information" "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/fixed-summary.py" "${unchecked}"
    "{${package_code}}" "Intel\;1040" "${epoch}")
file(RENAME "${unchecked}" "${OUTPUT}")
