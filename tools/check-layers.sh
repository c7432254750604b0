#!/usr/bin/env bash
# Checks the source tree against the layer table of README.md ("What is here"): every quoted
# #include of a src/ file names a folder of src/, either the file's own folder or one of a lower
# layer; every library links only folders of lower layers (its DEPENDS in CMakeLists.txt); every
# folder of src/ has a row; and what differs between systems (#if on _WIN32, __linux__, ...)
# stays in the platform layer, src/core/platform*. Prints each breach and exits non-zero on any.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A layer
# Rows such as "| 3 | `src/router/` | ..." give the folder's layer.
while IFS='|' read -r _ number folder _; do
  number=$(tr -d ' ' <<<"$number")
  folder=$(sed -E 's/^ *`src\/([a-z_]+)\/` *$/\1/' <<<"$folder")
  [[ $number =~ ^[0-9]+$ && $folder =~ ^[a-z_]+$ ]] && layer[$folder]=$number
done < <(grep -E '^\| *[0-9]+ *\| *`src/' README.md)

failures=0
fail() {
  echo "check-layers: $*" >&2
  failures=$((failures + 1))
}

if [ ${#layer[@]} -eq 0 ]; then
  fail "README.md has no layer table (rows '| N | \`src/FOLDER/\` | ... |')"
  exit 1
fi

# may_use FOLDER OTHER: FOLDER may use OTHER (itself, or a folder of a lower layer).
may_use() {
  [ "$1" = "$2" ] || { [ -n "${layer[$2]:-}" ] && [ "${layer[$2]}" -lt "${layer[$1]}" ]; }
}

for path in src/*/; do
  folder=$(basename "$path")
  [ -n "${layer[$folder]:-}" ] || fail "src/$folder/ has no row in the layer table of README.md"
done

include_pattern='"([^"]+)"'
while IFS=: read -r file line text; do
  folder=${file#src/}
  folder=${folder%%/*}
  [ -n "${layer[$folder]:-}" ] || continue
  [[ $text =~ $include_pattern ]] || continue
  included=${BASH_REMATCH[1]}
  target=${included%%/*}
  if [ "$target" = "$included" ] || [ -z "${layer[$target]:-}" ]; then
    fail "$file:$line includes \"$included\", which names no folder of src/"
  elif ! may_use "$folder" "$target"; then
    fail "$file:$line: $folder (layer ${layer[$folder]}) includes \"$included\" of $target" \
      "(layer ${layer[$target]})"
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src --include='*.h' \
  --include='*.cpp' || true)

for cmake in src/*/CMakeLists.txt; do
  folder=$(basename "$(dirname "$cmake")")
  [ -n "${layer[$folder]:-}" ] || continue
  # The names after DEPENDS, up to the closing parenthesis.
  for target in $(sed -n '/^[[:space:]]*DEPENDS[[:space:]]*$/,/)/p' "$cmake" | grep -oE '\blanmora_[a-z_]+' | sed 's/^lanmora_//'); do
    may_use "$folder" "$target" ||
      fail "$cmake: lanmora_$folder (layer ${layer[$folder]}) links lanmora_$target" \
        "(layer ${layer[$target]:-none})"
  done
done

platform_if='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|WIN32|__linux__|__unix__|__APPLE__|_MSC_VER|__MINGW32__|__MINGW64__)\b'
while IFS=: read -r file line _; do
  case $file in src/core/platform*) continue ;; esac
  fail "$file:$line: a platform #if outside the platform layer (src/core/platform*)"
done < <(grep -rnE "$platform_if" src --include='*.h' --include='*.cpp' || true)

if [ "$failures" -ne 0 ]; then
  echo "check-layers: $failures breach(es) of the layer table" >&2
  exit 1
fi
echo "check-layers: every include and link follows the layer table"
