#!/usr/bin/env bash
# Checks that every tracked C++ file reads as the repository's .clang-format writes it.
# Prints the files that differ (with the difference) and exits non-zero when any does.
# Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check-format: $format not found (apt-get install clang-format)" >&2
  exit 2
fi

differing=0
while IFS= read -r -d '' file; do
  if ! "$format" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" \
      "$file" - ; then
    differing=$((differing + 1))
  fi
done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')

if [ "$differing" -ne 0 ]; then
  echo "check-format: $differing file(s) differ from .clang-format" >&2
  exit 1
fi
echo "check-format: every C++ file is formatted"
