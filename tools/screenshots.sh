#!/usr/bin/env bash
# Renders the README's pictures into docs/: builds lanmora and plays tools/screenshots.lab
# through its windows, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh build
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/src/app/lanmora --script tools/screenshots.lab
echo "Pictures written to docs/."
