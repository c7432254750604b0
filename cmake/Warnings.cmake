# Warnings for the project's own targets only; system headers stay quiet. They become errors
# only when asked (LANMORA_WERROR, set by tools/build.sh), so a plain build with another
# compiler still finishes.
# Trigraphs are gone from C++20: the consoles' help keys such as "??>" are plain text.
option(LANMORA_WERROR "Treat compiler warnings as errors" OFF)

function(lanmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wno-trigraphs)
  # GCC 12 at -O3 warns of an overlapping copy inside std::string when a short literal is joined
  # to a string ("/" + word): a false report of its inliner (GCC bugs 105329 and 105651), with
  # byte counts beyond any address space. Quiet for that compiler only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(LANMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One library per folder of src/: lanmora_library(name SOURCES... DEPENDS...)
function(lanmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  lanmora_warnings(${name})
endfunction()
