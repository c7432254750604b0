#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (arguments go to lanmora, e.g.
# --folder DIR or --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh build
exec build/src/app/lanmora "$@"
