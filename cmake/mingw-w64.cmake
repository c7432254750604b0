# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads flavour, which
# std::thread and std::mutex need):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# Programs are linked statically, so a built .exe runs on a bare Windows or under wine without
# the compiler's DLLs beside it; with -DLANMORA_MINGW_SHARED_RUNTIME=ON (Qt's own build, and the
# desktop program, whose Qt DLLs bring the compiler's DLLs along) they share those DLLs, so a
# process holds one C++ library. Tests run under wine64 (found on the PATH or in /usr/lib/wine).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LANMORA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LANMORA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LANMORA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LANMORA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LANMORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT LANMORA_MINGW_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()

find_program(LANMORA_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LANMORA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LANMORA_WINE})
endif()
