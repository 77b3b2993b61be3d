# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the
# build: the test run builds a second tree with this on (build/sanitize) and
# runs the whole suite in it. Any report of undefined behaviour stops the
# program, so it cannot scroll past unnoticed.
option(TROZANTI_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TROZANTI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

  # The leak suppressions of lsan.supp are built into every program rather
  # than passed in LSAN_OPTIONS, which a test running the game as a player,
  # with a cleared environment, would lose.
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/lsan.supp" trozanti_lsan_lines REGEX "^[^#]")
  list(JOIN trozanti_lsan_lines "\\n" TROZANTI_LSAN_SUPPRESSIONS)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/LsanSuppressions.cpp.in"
                 "${CMAKE_BINARY_DIR}/LsanSuppressions.cpp" @ONLY)
  add_library(trozanti_lsan_suppressions OBJECT "${CMAKE_BINARY_DIR}/LsanSuppressions.cpp")
  link_libraries(trozanti_lsan_suppressions)
endif()
