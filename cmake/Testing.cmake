# How tests are registered. Every test has a time limit, so that one that hangs fails with its
# name instead of holding the whole run; a test that needs longer says so with TIMEOUT.
set(LANMORA_TEST_TIMEOUT 60 CACHE STRING "Seconds one test may take unless it says otherwise")
if(CMAKE_CROSSCOMPILING)
  # Under the emulator a whole test program is one test (cmake/CrossTests.cmake), and a lab
  # starts the emulator for its program.
  set(lanmora_program_timeout 300)
else()
  set(lanmora_program_timeout ${LANMORA_TEST_TIMEOUT})
endif()

# lanmora_gtest(TARGET [TIMEOUT SECONDS] [PROPERTIES NAME VALUE...]): every case of a GoogleTest
# program as a test of its own.
function(lanmora_gtest target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${lanmora_program_timeout})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
endfunction()

# lanmora_labs(PREFIX FOLDER PROGRAM... [ENVIRONMENT VARIABLE=VALUE...]): every FOLDER/…/NAME.lab
# is the test PREFIX/…/NAME (ctest -R labs/router/keys runs one), played by each PROGRAM (a
# command line the lab's path is appended to), and each must print exactly NAME.out. Labs added
# later are found at the next build.
function(lanmora_labs prefix folder)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    set(driver ${LANMORA_NATIVE_RUN_LABS})
  else()
    set(driver $<TARGET_FILE:run_labs>)
  endif()
  file(GLOB_RECURSE labs CONFIGURE_DEPENDS ${folder}/*.lab)
  foreach(lab ${labs})
    file(RELATIVE_PATH name ${folder} ${lab})
    string(REGEX REPLACE "\\.lab$" "" name ${name})
    add_test(NAME ${prefix}/${name} COMMAND ${driver} ${lab} ${ARG_UNPARSED_ARGUMENTS})
    set_tests_properties(${prefix}/${name} PROPERTIES TIMEOUT ${lanmora_program_timeout})
    if(ARG_ENVIRONMENT)
      set_tests_properties(${prefix}/${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()
