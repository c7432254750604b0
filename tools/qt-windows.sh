#!/usr/bin/env bash
# Qt 6 for Windows, cross-built here from Debian's own qt6-base source package: the smallest
# shared Qt the desktop program needs (Core, Gui, Widgets, Network, PrintSupport, Test; the
# windows and offscreen platform plugins), with this machine's Qt as the host tools (moc, rcc,
# uic), so the version is the host Qt's. It is installed into a cache folder outside the
# repository, named after the Qt version and a hash of the configure line; a stamp file in it
# says the build finished. A second run finds it and does nothing. The build trees are deleted.
#   tools/qt-windows.sh          build the cache when it is absent; prints the Qt folder
#   tools/qt-windows.sh --path   prints the Qt folder the cache has or would have
# The cache lives in $LANMORA_QT_CACHE (default ~/.cache/lanmora). Exit status: 0 when the Qt
# folder is ready, 3 when Qt's source package cannot be fetched, 1 when the build failed.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

cache_root=${LANMORA_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lanmora}
# Qt's build is large: at most 6 compilers at once on a shared machine.
jobs=${LANMORA_JOBS:-$(nproc)}
[ "$jobs" -le 6 ] || jobs=6

say() { echo "qt-windows: $*" >&2; }

host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null || true)
if [ -z "$host_version" ]; then
  say "the host Qt tools are missing; run tools/deps.sh"
  exit 1
fi
qt_version=${host_version%%+*}
qt_version=${qt_version%%-*}
mingw_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)

# The configure line. Only what the program uses is built: no SQL, D-Bus, OpenGL, Vulkan, XML,
# concurrent or TLS. Debian's tarball drops the wintab headers that tablet events need. Qt Test
# stays in: the desktop program's tests use it.
options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DLANMORA_MINGW_SHARED_RUNTIME=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF
  -DINPUT_opengl=no
  -DFEATURE_vulkan=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_ssl=OFF
  -DFEATURE_openssl=OFF
  -DFEATURE_schannel=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_widgets=ON
  -DFEATURE_printsupport=ON
)
key=$(printf '%s\n' "$host_version" "$mingw_version" "${options[@]}" | sha256sum | cut -c1-12)
prefix=$cache_root/qt-$qt_version-windows-$key
stamp=$prefix/lanmora-qt.stamp

if [ "${1:-}" = --path ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
# One build at a time: a second run waits for the first and then finds its cache.
exec 9>"$cache_root/qt-windows.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache_root/work-$key
log=$cache_root/qt-$qt_version-windows-$key.log
rm -rf "$work" "$prefix"
mkdir -p "$work"
: >"$log"

# Debian's source package, through a scratch apt setup whose deb-src entries are this machine's
# own deb entries; the machine's apt configuration and state stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list"
done
touch "$apt_dir/sources.list"
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/parts/$(basename "$sources")"
done
apt=(-q -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
  -o Dir::State::extended_states="$apt_dir/extended_states" -o Debug::NoLocking=true)
[ "$(id -u)" -ne 0 ] || apt+=(-o APT::Sandbox::User=root)
# apt's lines name the sources' addresses; the log keeps the rest.
unnamed() { sed -E 's#[a-z]+://[^ ]+#(source)#g' >>"$log"; }
apt-get "${apt[@]}" update 2>&1 | unnamed || true
if ! (cd "$work" && apt-get "${apt[@]}" source --download-only "qt6-base=$host_version") 2>&1 |
  unnamed; then
  say "skipped: Qt's source package qt6-base $host_version cannot be fetched here (log: $log)"
  rm -rf "$work"
  exit 3
fi

# Debian's own patches apply; the sources need none of ours.
if ! dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src" >>"$log" 2>&1; then
  say "Qt's source package could not be unpacked (log: $log); run tools/qt-windows.sh again"
  exit 1
fi
rm -rf "$apt_dir" "$work"/qt6-base_*

echo "qt-windows: building Qt $qt_version for Windows with $jobs jobs into $prefix" >&2
if ! {
  cmake -S "$work/src" -B "$work/build" "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" &&
    cmake --build "$work/build" -j "$jobs" &&
    cmake --install "$work/build"
} >>"$log" 2>&1; then
  rm -rf "$prefix"
  say "the Qt build failed (log: $log, build tree left in $work); mend it and run" \
    "tools/qt-windows.sh again"
  exit 1
fi
rm -rf "$work"
printf '%s\n' "qt6-base $host_version" "mingw-w64 g++ $mingw_version" "${options[@]}" >"$stamp"
echo "$prefix"
