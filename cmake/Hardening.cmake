# The compiler and linker flags Debian builds its packages with
# (`DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags`), for every
# target, so the program a developer tests is the program the package ships.
# PIE needs nothing here: Debian's compiler makes position-independent
# programs by default.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)

# The checked variants of memcpy, sprintf and the like; glibc wants an
# optimised build for them, and the sanitizers bring checks of their own.
if(NOT TROZANTI_SANITIZE)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# Read-only relocations, all resolved at start-up ("-z now"): lintian's
# hardening-no-bindnow asks for the second.
add_link_options(-Wl,-z,relro -Wl,-z,now)

# No folder of this build in the program: the debugging data, and with it the
# build id that survives stripping, names the sources relative to the tree,
# so two builds of one commit in different folders give the same bytes. The
# build folder comes last because it may lie inside the source folder, and the
# last matching map wins.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
