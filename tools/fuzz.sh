#!/usr/bin/env bash
# Builds the libFuzzer targets in a clang build with the sanitizers and runs each one for
# SECONDS (default 60) on its corpus: tools/fuzz.sh [SECONDS]
# What a run finds is left as crash-*, timeout-* or oom-* files in build-fuzz/fuzz/findings/NAME;
# every one of them becomes a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ tools/build.sh build-fuzz -DLANMORA_SANITIZE=ON -DLANMORA_FUZZ=ON \
  -DLANMORA_BENCHMARKS=OFF -DLANMORA_TESTS=OFF
fuzz=$PWD/build-fuzz/fuzz
status=0
for target in store topology router switch host pcping script; do
  mkdir -p "$fuzz/findings/$target" "$fuzz/corpus/$target"
  echo "== fuzz_$target for ${seconds}s"
  (cd "$fuzz/findings/$target" &&
    "$fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$fuzz/corpus/$target" "$fuzz/seeds/$target") || status=1
done
exit $status
