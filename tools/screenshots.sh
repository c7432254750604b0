#!/usr/bin/env bash
# Renders the README's pictures into docs/: builds lanmora and plays tools/screenshots.lab
# through its windows, offscreen, on a screen every window fits on at its own size (the
# default offscreen screen of 800 by 600 would fit the taller windows to it).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh build
mkdir -p docs
QT_QPA_PLATFORM=offscreen:configfile=tests/app/labs/screen.json \
  build/src/app/lanmora --script tools/screenshots.lab
echo "Pictures written to docs/."
