#!/usr/bin/env bash
# Installs what is missing, checks the format and the layers, builds, and runs every test: in
# the normal build (GCC, Release), in one clang build with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzz targets, in the Windows cross build under wine, in the
# Windows desktop program's build (Qt for Windows built here) under wine, and on the Debian
# package. Ends with how long each stage took and one line "N passed, N failed" (", N skipped"
# when a stage could not run here); exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
export LANMORA_JOBS=${LANMORA_JOBS:-$(nproc)}
jobs=$LANMORA_JOBS

names=()
seconds=()
results=()
passed=0
failed=0
skipped=0

# stage NAME COMMAND...: runs one stage, keeps its time and result.
stage() {
  local name=$1
  shift
  echo "=== $name"
  local start=$SECONDS status=0
  "$@" || status=$?
  names+=("$name")
  seconds+=($((SECONDS - start)))
  if [ "$status" -eq 0 ]; then results+=(ok); else results+=("FAILED ($status)"); fi
  return "$status"
}

# counted COMMAND...: runs a command that ends with a ctest summary, whose counts join the
# totals. A run that prints no summary counts as one failure.
counted() {
  local log
  log=$(mktemp)
  "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  rm -f "$log"
  if [ -z "$summary" ]; then
    failed=$((failed + 1))
    return 1
  fi
  local bad total
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  return "$status"
}

# ctest_in FOLDER [VARIABLE=VALUE...]: every test of a build folder.
ctest_in() {
  local folder=$1
  shift
  (cd "$folder" && env "$@" ctest --output-on-failure -j "$jobs")
}

# A check that is one test of its own.
check() {
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); return 1; fi
}

# A stage that cannot run because the build it needs failed.
skip() {
  names+=("$1")
  seconds+=(0)
  results+=("skipped: $2 failed")
  failed=$((failed + 1))
}

stage "dependencies" tools/deps.sh || failed=$((failed + 1))
stage "format" check tools/check-format.sh
stage "layers" check tools/check-layers.sh

if stage "build (GCC, Release)" tools/build.sh build; then
  stage "tests (GCC, Release)" counted ctest_in build
  stage "Debian package" check tools/check-package.sh build
else
  failed=$((failed + 1))
  skip "tests (GCC, Release)" "the build"
  skip "Debian package" "the build"
fi

if stage "build (clang, sanitizers and fuzz targets)" env CC=clang CXX=clang++ \
  tools/build.sh build-asan -DLANMORA_SANITIZE=ON -DLANMORA_FUZZ=ON -DLANMORA_BENCHMARKS=OFF; then
  stage "tests (clang, sanitizers, fuzz targets)" counted ctest_in build-asan \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
else
  failed=$((failed + 1))
  skip "tests (clang, sanitizers, fuzz targets)" "the build"
fi

if stage "build (Windows, mingw-w64)" tools/check-windows.sh --build build-windows; then
  stage "tests (Windows, under wine)" counted tools/check-windows.sh --test build-windows build
else
  failed=$((failed + 1))
  skip "tests (Windows, under wine)" "the build"
fi

# The desktop program for Windows, with Qt cross-built into a cache outside the tree when the
# cache is absent. Where Qt's source package cannot be fetched (status 3) both stages are
# skipped: counted neither as passed nor as failed.
status=0
stage "build (Windows desktop program, Qt)" tools/check-windows-app.sh --build build-windows-app \
  build || status=$?
if [ "$status" -eq 0 ]; then
  stage "tests (Windows desktop program, under wine)" counted \
    tools/check-windows-app.sh --test build-windows-app
elif [ "$status" -eq 3 ]; then
  results[${#results[@]} - 1]="skipped: Qt's source cannot be fetched"
  skipped=$((skipped + 1))
  names+=("tests (Windows desktop program, under wine)")
  seconds+=(0)
  results+=("skipped: Qt's source cannot be fetched")
else
  failed=$((failed + 1))
  skip "tests (Windows desktop program, under wine)" "the build"
fi

echo
echo "Stage times:"
total=0
for i in "${!names[@]}"; do
  printf '  %-45s %3dm%02ds  %s\n' "${names[$i]}" $((seconds[i] / 60)) $((seconds[i] % 60)) \
    "${results[$i]}"
  total=$((total + seconds[i]))
done
printf '  %-45s %3dm%02ds\n' "total" $((total / 60)) $((total % 60))
if [ "$skipped" -eq 0 ]; then
  echo "$passed passed, $failed failed"
else
  echo "$passed passed, $failed failed, $skipped skipped"
fi
[ "$failed" -eq 0 ]
