# One warning set for every target of the tree: the game, its tests, the tools
# and the fuzz targets (which include this file from their own project).
#
# Why these:
#   -Wall -Wextra -Wpedantic  the compilers' own baseline, and standard C++ only.
#   -Wshadow                  parameters (pintRows) and members (mintRows) are
#                             told apart by prefix alone; a local that hides
#                             one of them is a slip, never a style.
#   -Wconversion              the rules keep their numbers in 16-bit integers
#   -Wsign-conversion         and doubles, as Config.ini stores them; a
#                             conversion that can lose a value or its sign
#                             must be written out where it is meant
#                             (ToInteger, a named cast) or avoided by the
#                             right type. clang's -Wconversion includes the
#                             sign part, so the fuzz build and the g++ build
#                             hold the same code to the same rule.
#   -Wnon-virtual-dtor        the core's ports (GameHost, Clock, ConfigStore)
#                             are interfaces deleted through their base.
#   -Wold-style-cast          every cast is a named one, easy to find.
# Left out: -Weffc++, whose advice is dated and at odds with Qt's
# parent-owned widgets.
#
# Headers of Qt, GoogleTest and Google Benchmark come in as system headers, so
# only the project's own code is held to this set.
set(TROZANTI_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
                      -Wold-style-cast)
add_compile_options(${TROZANTI_WARNINGS})

# g++ 12 at -O3 reports a memcpy that "may overlap" inside char_traits.h
# wherever a short literal is assigned to, or put in front of, a std::string
# (s = "1", " " + std::to_string(n)): a false positive, GCC bug 105329, which
# a two-line program shows as well. Off for that warning only, for g++ 12
# only, in Release (-O3) only: the test builds (-O2) keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<CONFIG:Release>:-Wno-restrict>)
endif()

# Off by default, so that a newer compiler with new warnings never stops
# someone from building the game; the test command turns it on, so a warning
# fails the test run.
option(TROZANTI_WERROR "Treat compiler warnings as errors" OFF)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${TROZANTI_WERROR})
