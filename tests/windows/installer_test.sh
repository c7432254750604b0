#!/usr/bin/env bash
# The Windows installer under wine, in a wine prefix of its own: a folder it cannot write is
# refused; a silent install puts the program folder, the Start menu's entries and the uninstall
# entry in place; the installed program starts from its own folder (with its own DLLs, plug-ins
# and qt.conf) and keeps its files there, Chinese names included; the uninstaller removes what
# was installed and leaves the students' files.
#   installer_test.sh SETUP.exe WORK_FOLDER SOURCE_FOLDER
set -uo pipefail
setup=$1
work=$2
source=$3
. "$source/tools/wine.sh"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
expect_file() { [ -e "$1" ] || fail "missing $1"; }
expect_no_file() { [ ! -e "$1" ] || fail "still there: $1"; }

rm -rf "$work"
mkdir -p "$work"
# A wine server that ends with its last program (not one kept for the run), so that the test can
# wait for the uninstaller's copy of itself.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The installed program must find everything in its own folder.
unset WINEPATH DISPLAY WAYLAND_DISPLAY
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
wine_desktop
drive=$WINEPREFIX/drive_c
folder=$drive/Lanmora
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Lanmora"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanmora'

# A folder that cannot be made is refused: a file is in its way, or its drive is not there.
touch "$drive/blocked"
for unusable in 'C:\blocked\Lanmora' 'Q:\Lanmora'; do
  "$wine" "$setup" /S "/D=$unusable" </dev/null >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "the folder $unusable: exit status $status, not 2"
done
expect_no_file "$folder"

"$wine" "$setup" /S '/D=C:\Lanmora' </dev/null >/dev/null 2>&1 || fail "the silent install failed"
for file in lanmora.exe lanmora-lab.exe lanmora-teacher.exe Qt6Core.dll Qt6Widgets.dll \
  libstdc++-6.dll qt.conf plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
  plugins/styles/qwindowsvistastyle.dll translations/qtbase_zh_CN.qm uninstall.exe; do
  expect_file "$folder/$file"
done
expect_file "$menu/Lanmora 网络实验室.lnk"
"$wine" reg query "$key" /v DisplayName 2>/dev/null | grep -q "Lanmora" ||
  fail "no uninstall entry"

# Started as from the Start menu: the program takes its own folder, writable here, and starts
# there (sim.ini made, the folder held). The teacher link listens on a port nobody uses.
port=$(perl -MIO::Socket::INET -e \
  'print IO::Socket::INET->new(Proto => "udp", LocalAddr => "127.0.0.1", LocalPort => 0)->sockport')
printf '[teacher]\r\nlisten port=%s\r\n' "$port" >"$folder/settings.ini"
"$wine" 'C:\Lanmora\lanmora.exe' </dev/null >"$work/desktop.out" 2>&1 &
desktop=$!
for _ in $(seq 1 600); do
  [ -f "$folder/sim.ini" ] && [ -f "$folder/.lanmora.lock" ] && break
  kill -0 "$desktop" 2>/dev/null || break
  sleep 0.1
done
expect_file "$folder/sim.ini"
kill -0 "$desktop" 2>/dev/null || fail "the installed program ended: $(cat "$work/desktop.out")"
"$wineserver" -k
wait "$desktop" 2>/dev/null

# A console start prints to the console; a lab plays in the program folder as on Linux.
"$wine" 'C:\Lanmora\lanmora.exe' --help </dev/null 2>&1 | grep -q '^usage: lanmora ' ||
  fail "lanmora.exe --help printed no usage"
lab=$source/tests/labs/foundation/chinese_names
"$wine" 'C:\Lanmora\lanmora.exe' --folder 'C:\Lanmora' --script - <"$lab.lab" \
  >"$work/lab.out" 2>"$work/lab.err"
cmp -s "$work/lab.out" "$lab.out" ||
  fail "the lab printed: $(diff "$lab.out" "$work/lab.out") $(cat "$work/lab.err")"
for file in sim.ini ks.txt sy/实验.lan share/张三.txt 笔记.txt; do
  expect_file "$folder/$file"
done

# The uninstaller (it finishes in a copy of itself) leaves the students' files alone.
"$wine" 'C:\Lanmora\uninstall.exe' /S </dev/null >/dev/null 2>&1 || fail "the uninstall failed"
"$wineserver" -w
for file in lanmora.exe lanmora-lab.exe Qt6Core.dll libstdc++-6.dll qt.conf plugins translations \
  uninstall.exe; do
  expect_no_file "$folder/$file"
done
expect_no_file "$menu"
for file in sim.ini ks.txt settings.ini sy/实验.lan share/张三.txt 笔记.txt; do
  expect_file "$folder/$file"
done
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry stays"

if [ "$failures" -eq 0 ]; then
  echo "installer: passed"
else
  echo "installer: $failures failed"
  exit 1
fi
