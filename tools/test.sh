#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once more
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

tools/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")

tools/build.sh build-asan -DLANMORA_SANITIZE=ON -DLANMORA_BENCHMARKS=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)")
echo "All tests passed (normal and sanitizer builds)."
