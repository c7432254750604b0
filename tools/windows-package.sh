#!/usr/bin/env bash
# The Windows program folder and its installer, from a Windows build of the desktop program
# (tools/check-windows-app.sh makes one):
#   tools/windows-package.sh [WIN_DIR]      (default build-windows-app)
# WIN_DIR/program/ gets lanmora.exe, lanmora-lab.exe and lanmora-teacher.exe, the Qt DLLs and
# plug-ins they load, the mingw-w64 runtime, Qt's Chinese translations and a qt.conf, all
# stripped; WIN_DIR/lanmora-VERSION-setup.exe installs it (packaging/windows/lanmora.nsi). Prints
# the installer's path.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${1:-build-windows-app}
cache=$windows/CMakeCache.txt
[ -f "$cache" ] || {
  echo "windows-package: $windows is not configured; run tools/check-windows-app.sh" >&2
  exit 1
}
value() { sed -n "s/^$1:[A-Z]*=//p" "$cache" | head -1; }
version=$(value CMAKE_PROJECT_VERSION)
qt=$(cd "$(value Qt6_DIR)/../../.." && pwd)
strip=$(value CMAKE_STRIP)
objdump=$(value CMAKE_OBJDUMP)
cxx=${strip%-strip}-g++-posix  # the compiler of cmake/mingw-w64.cmake
translations=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_TRANSLATIONS)
command -v makensis >/dev/null || {
  echo "windows-package: makensis is missing; run tools/deps.sh (it installs nsis)" >&2
  exit 1
}

program=$windows/program
rm -rf "$program"
mkdir -p "$program/plugins/platforms" "$program/plugins/styles" "$program/translations"
cp "$windows/src/app/lanmora.exe" "$windows/src/cli/lanmora-lab.exe" \
  "$windows/src/teacher/lanmora-teacher.exe" "$program/"
# The windows of a desktop, the offscreen windows of a script, and the system's own look.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" \
  "$program/plugins/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$program/plugins/styles/"

# The DLLs all of these import, among Qt's and the compiler's, until no new one is named.
search=("$qt/bin" "$(dirname "$("$cxx" -print-file-name=libstdc++-6.dll)")"
  "$(dirname "$("$cxx" -print-file-name=libwinpthread-1.dll)")")
while true; do
  added=0
  while read -r dll; do
    [ -e "$program/$dll" ] && continue
    for folder in "${search[@]}"; do
      if [ -f "$folder/$dll" ]; then
        cp "$folder/$dll" "$program/"
        added=1
        break
      fi
    done
  done < <(find "$program" -name '*.exe' -o -name '*.dll' | xargs "$objdump" -p |
    sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
  [ "$added" -eq 1 ] || break
done

# Qt's dialogs in Chinese (qt_LANG loads the qtbase_ and qtmultimedia_ files beside it).
for language in zh_CN zh_TW; do
  for part in qt qtbase qtmultimedia; do
    cp "$translations/${part}_$language.qm" "$program/translations/"
  done
done
printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$program/qt.conf"
find "$program" \( -name '*.exe' -o -name '*.dll' \) -exec "$strip" --strip-unneeded {} +

# The lines that install exactly these files and remove exactly them again.
lists=$windows/installer
rm -rf "$lists"
mkdir -p "$lists"
program_path=$(realpath "$program")
(
  cd "$program"
  find . -type d | sed 's#^\./\?##' | sort | while read -r folder; do
    echo "SetOutPath \"\$INSTDIR${folder:+\\${folder//\//\\}}\""
    find "./$folder" -maxdepth 1 -type f | sed 's#^\./##; s#^/##' | sort | while read -r file; do
      echo "File \"$program_path/$file\""
    done
  done
  echo 'SetOutPath "$INSTDIR"'
) >"$lists/install_files.nsh"
(
  cd "$program"
  find . -type f | sed 's#^\./##' | sort | while read -r file; do
    echo "Delete \"\$INSTDIR\\${file//\//\\}\""
  done
  find . -mindepth 1 -type d | sed 's#^\./##' | sort -r | while read -r folder; do
    echo "RMDir \"\$INSTDIR\\${folder//\//\\}\""
  done
) >"$lists/uninstall_files.nsh"

setup=$(realpath -m "$windows/lanmora-$version-setup.exe")
makensis -V2 -DVERSION="$version" -DPROGRAM="$program_path" -DFILES="$(realpath "$lists")" \
  -DICON="$(realpath "$windows/src/app/lanmora.ico")" -DOUTFILE="$setup" \
  packaging/windows/lanmora.nsi >&2
echo "$setup"
