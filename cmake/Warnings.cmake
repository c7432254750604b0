# Warnings as errors for the project's own targets only; system headers stay quiet.
# Trigraphs are gone from C++20: the consoles' help keys such as "??>" are plain text.
function(lanmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wno-trigraphs -Werror)
endfunction()

# One library per folder of src/: lanmora_library(name SOURCES... DEPENDS...)
function(lanmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  lanmora_warnings(${name})
endfunction()
