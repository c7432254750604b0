#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
set -euo pipefail

# The desktop application needs Qt 6 (Widgets, Network, PrintSupport, Svg) with Qt's own
# translations, a Chinese font for its interface and a font with Arial's measures for the
# workspace labels. The submission to the teacher's share goes through libsmbclient; its tests
# start a real Samba server. Reports are checked as PDF text (poppler-utils); the fuzz targets
# and the sanitizer build use clang; the Windows build is cross-compiled with mingw-w64 and its
# tests run under wine. Qt for Windows is built from Debian's qt6-base source package with
# Ninja, the host's Qt tools (moc, rcc, uic) and Perl; its installer is made with NSIS. The Debian
# package is made by CPack, which reads the dependencies with dpkg-shlibdeps (dpkg-dev);
# tools/check-format.sh uses clang-format. The sanitizer and fuzzer runtimes come with
# libclang-rt-dev, which names the one of the release's own clang.
packages=(g++ cmake make dpkg-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-noto-cjk fonts-liberation2
  libsmbclient-dev samba smbclient poppler-utils
  clang libclang-rt-dev clang-format
  mingw-w64 wine64 ninja-build perl qt6-base-dev-tools nsis)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
