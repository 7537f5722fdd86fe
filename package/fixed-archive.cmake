# CPack's step after the archive is made, before it is copied out and its
# checksum taken: writes the ZIP again with its entries in the order of
# CPACK_KORVAN_ENTRIES and every time in it (the DOS time in UTC included)
# set to SOURCE_DATE_EPOCH, else to the commit's time, else to 1980. The same
# commit then gives the same bytes in any folder.
include(${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
korvan_release_time("${CPACK_KORVAN_SOURCE_DIR}" epoch)

get_filename_component(staging "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
set(entries "")
foreach(entry IN LISTS CPACK_KORVAN_ENTRIES)
  list(APPEND entries "${CPACK_PACKAGE_FILE_NAME}/${entry}")
endforeach()
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE "${zip}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch} TZ=UTC
            ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip -- ${entries}
    WORKING_DIRECTORY "${staging}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
