#!/usr/bin/env bash
# The Windows build of the core: cross-compiles the core libraries, lanmora-lab.exe and the unit
# tests with mingw-w64, then runs the unit tests and every lab of tests/labs/ under wine64,
# which must print exactly what they print on Linux. The labs are driven by run_labs of a native
# build (built here when missing).
#   tools/check-windows.sh [WIN_DIR [NATIVE_DIR]]      build and test (build-windows, build)
#   tools/check-windows.sh --build [WIN_DIR]           only build
#   tools/check-windows.sh --test [WIN_DIR [NATIVE_DIR]] only test
set -euo pipefail
cd "$(dirname "$0")/.."
mode=all
case ${1:-} in
  --build) mode=build; shift ;;
  --test) mode=test; shift ;;
esac
windows=${1:-build-windows}
native=${2:-build}
jobs=${LANMORA_JOBS:-$(nproc)}

. tools/wine.sh

configure() {
  cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLANMORA_WERROR=ON -DLANMORA_TESTS=ON -DLANMORA_BENCHMARKS=OFF \
    "$@" >/dev/null
}

if [ "$mode" != test ]; then
  configure
  cmake --build "$windows" -j "$jobs"
fi

if [ "$mode" != build ]; then
  if [ ! -x "$wine" ]; then
    echo "check-windows: wine64 is not installed; the Windows build is compiled but not run" >&2
    exit 1
  fi
  # The lab driver runs here, the labs' program under wine.
  [ -f "$native/CMakeCache.txt" ] ||
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DLANMORA_TESTS=ON >/dev/null
  cmake --build "$native" -j "$jobs" --target run_labs >/dev/null
  configure -DLANMORA_NATIVE_RUN_LABS="$(cd "$native" && pwd)/tests/labs/run_labs"

  # A wine prefix of this build folder's own.
  wine_prefix "$(cd "$windows" && pwd)/wine"
  (cd "$windows" && ctest --output-on-failure -j "$jobs")
fi
