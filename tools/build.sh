#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh DIR [cmake options...]
# Release without debug information unless an option says otherwise; warnings are errors; the
# tests and the benchmarks are built (a missing GoogleTest or Google Benchmark is an error).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLANMORA_WERROR=ON -DLANMORA_TESTS=ON \
  -DLANMORA_BENCHMARKS=ON "$@" >/dev/null
cmake --build "$dir" -j "${LANMORA_JOBS:-$(nproc)}"
