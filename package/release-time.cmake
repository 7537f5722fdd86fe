# korvan_release_time(<source dir> <variable>): the release's own time in
# seconds since 1970, the same wherever the release is built:
# SOURCE_DATE_EPOCH, else the time of the commit checked out in the source
# folder, else 1 January 1980 (the earliest time a ZIP entry can hold).
function(korvan_release_time source_dir variable)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  else()
    execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
      set(epoch 315532800)
    endif()
  endif()
  set(${variable} "${epoch}" PARENT_SCOPE)
endfunction()
