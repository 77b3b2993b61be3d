# Read by cpack before it packs. Every time in the package is the last
# commit's (through SOURCE_DATE_EPOCH, which the Debian generator honours),
# so two builds of one commit give the same bytes. One already set wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_TROZANTI_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE trozanti_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE trozanti_git_status ERROR_QUIET)
  if(trozanti_git_status EQUAL 0 AND trozanti_epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${trozanti_epoch}")
  else()
    message(STATUS "No commit to take the package's time from: the files keep their own times")
  endif()
endif()
