#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: every file a user needs is in it,
# every declared dependency is installed on this machine (so dpkg -i would succeed here), and
# the installed lanmora-lab, unpacked into a scratch root, plays a lab exactly as the tests
# expect. Usage: tools/check-package.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lab=tests/labs/router/cabled.lab

rm -f "$build"/lanmora_*_amd64.deb
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
packages=("$build"/lanmora_*_amd64.deb)
package=${packages[0]}
[ -f "$package" ] || { echo "check-package: cpack made no lanmora_VERSION_amd64.deb" >&2; exit 1; }
echo "check-package: built $package"

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

contents=$(dpkg-deb -c "$package")
for file in usr/bin/lanmora usr/bin/lanmora-lab usr/share/applications/lanmora.desktop \
  usr/share/icons/hicolor/scalable/apps/lanmora.svg usr/share/man/man1/lanmora.1.gz \
  usr/share/man/man1/lanmora-lab.1.gz; do
  grep -q " \./$file\$" <<<"$contents" || fail "$file is not in the package"
done
if grep -q " \./usr/bin/lanmora-teacher\$" <<<"$contents"; then
  grep -q " \./usr/share/man/man1/lanmora-teacher.1.gz\$" <<<"$contents" ||
    fail "lanmora-teacher has no man page in the package"
  grep -q " \./usr/share/applications/lanmora-teacher.desktop\$" <<<"$contents" ||
    fail "the teacher's station has no desktop entry in the package"
fi

depends=$(dpkg-deb -f "$package" Depends)
grep -q "libqt6widgets6" <<<"$depends" || fail "the dependencies miss Qt: $depends"
# Each dependency is "name (version)" or alternatives "a | b"; one alternative must be installed.
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
  satisfied=0
  IFS='|' read -ra alternatives <<<"$entry"
  for alternative in "${alternatives[@]}"; do
    name=$(awk '{print $1}' <<<"$alternative")
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
      satisfied=1
    fi
  done
  [ "$satisfied" -eq 1 ] || fail "dependency not installable here: $entry"
done

root=$(mktemp -d /tmp/lanmora-package-XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
expected=${lab%.lab}.out
"$root/usr/bin/lanmora-lab" "$lab" >"$root/actual" || fail "the installed lanmora-lab failed on $lab"
if ! cmp -s "$expected" "$root/actual"; then
  fail "the installed lanmora-lab printed something else for $lab"
  diff -u "$expected" "$root/actual" >&2 || true
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-package: $(basename "$package") holds every command, its dependencies are installed, and its lanmora-lab plays $lab"
