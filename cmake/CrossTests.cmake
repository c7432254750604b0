# Tests in a cross build: GoogleTest is built from its sources (Debian's googletest package
# puts them in /usr/src/googletest), and each test program runs once as a whole under the
# emulator instead of once per test case, since starting wine for every case would cost minutes.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# SYSTEM keeps GoogleTest's headers out of the project's warnings.
add_subdirectory(${LANMORA_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)

# Wine hands a Windows program none of the QT_ variables of the system it runs on (they are meant
# for that system's own Qt); WINEQT_NAME reaches the program as QT_NAME. A test's Qt variables are
# written "${LANMORA_QT_VARIABLE}QT_QPA_PLATFORM=...", which is QT_QPA_PLATFORM in a native build.
set(LANMORA_QT_VARIABLE WINE)

# Same signature as GoogleTest's own; the options that only matter for discovery are ignored.
function(gtest_discover_tests target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  add_test(NAME ${target} COMMAND ${target})
  if(ARG_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()
