#!/usr/bin/env bash
# The desktop program on Windows: Qt for Windows from the cache (tools/qt-windows.sh builds it
# when it is absent), the desktop program, the lab runner and the teacher tool cross-built
# against it, then under wine64: every lab of tests/labs/ played by `lanmora.exe --script`
# (offscreen), which must print what the Linux program prints; the desktop program's tests that
# run on Windows; the installer (tools/windows-package.sh) installed silently into a scratch
# prefix, the installed program started once, and the uninstaller.
#   tools/check-windows-app.sh [WIN_DIR [NATIVE_DIR]]          (build-windows-app, build)
#   tools/check-windows-app.sh --build [WIN_DIR [NATIVE_DIR]]  only build (and the installer)
#   tools/check-windows-app.sh --test [WIN_DIR]                only test
# Exit status 0 when all passed, 3 when Qt's source cannot be fetched here (nothing was built
# or tested), anything else when something failed.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=all
case ${1:-} in
  --build) mode=build; shift ;;
  --test) mode=test; shift ;;
esac
windows=${1:-build-windows-app}
native=${2:-build}
jobs=${LANMORA_JOBS:-$(nproc)}

. tools/wine.sh
if [ "$mode" != build ] && [ ! -x "$wine" ]; then
  echo "check-windows-app: wine64 is missing; run tools/deps.sh" >&2
  exit 1
fi
if [ "$mode" != test ] && ! command -v makensis >/dev/null; then
  echo "check-windows-app: makensis (nsis) is missing; run tools/deps.sh" >&2
  exit 1
fi

if [ "$mode" = test ]; then
  qt=$(tools/qt-windows.sh --path)
else
  # Its one line says why when there is no Qt: the source cannot be fetched (3), or the build
  # failed.
  status=0
  qt=$(tools/qt-windows.sh) || status=$?
  [ "$status" -eq 0 ] || exit "$status"

  # The lab driver and the picture renderer run here.
  [ -f "$native/CMakeCache.txt" ] ||
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DLANMORA_TESTS=ON >/dev/null
  cmake --build "$native" -j "$jobs" --target run_labs lanmora-render-pictures >/dev/null
  native=$(realpath "$native")

  cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DLANMORA_MINGW_SHARED_RUNTIME=ON \
    -DCMAKE_BUILD_TYPE=Release -DLANMORA_WERROR=ON -DLANMORA_TESTS=ON -DLANMORA_BENCHMARKS=OFF \
    -DLANMORA_APP=ON \
    -DLANMORA_NATIVE_RUN_LABS="$native/tests/labs/run_labs" \
    -DLANMORA_NATIVE_RENDER_PICTURES="$native/src/app/lanmora-render-pictures" >/dev/null
  # The programs and the tests of the desktop program; the core's own tests run in build-windows.
  cmake --build "$windows" -j "$jobs" --target lanmora lanmora-lab lanmora-teacher app_tests
  tools/windows-package.sh "$windows" >/dev/null
fi
[ "$mode" != build ] || exit 0

# A wine prefix of this build folder's own, set up as a classroom PC's Windows.
wine_prefix "$(realpath "$windows")/wine"
wine_desktop
# The programs of the build folder find Qt's DLLs (and so its plug-ins) and the compiler's
# through WINEPATH; the installed program has them beside it.
strip=$(sed -n 's/^CMAKE_STRIP:[A-Z]*=//p' "$windows/CMakeCache.txt")
cxx=${strip%-strip}-g++-posix  # the compiler of cmake/mingw-w64.cmake
dos() { realpath "$1" | sed 's#/#\\#g; s#^#Z:#'; }
WINEPATH="$(dos "$qt/bin");$(dos "$(dirname "$("$cxx" -print-file-name=libstdc++-6.dll)")")"
WINEPATH+=";$(dos "$(dirname "$("$cxx" -print-file-name=libwinpthread-1.dll)")")"
export WINEPATH
unset DISPLAY WAYLAND_DISPLAY
(cd "$windows" && ctest --output-on-failure -j "$jobs" \
  -R '^((labs|labs_app|labs_app_small|labs_app_hidpi)/.*|app_tests|app_fonts_windows|windows_installer)$')
