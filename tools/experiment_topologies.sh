#!/bin/sh
# Builds every experiment's network from its text file and saves it as the topology file the
# program ships in sy/: src/reference/sy/expNN.ini. The machine identity the save writes is
# taken out again, so that a file loaded on any machine can still be handed in.
# Usage: tools/experiment_topologies.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
lab="$build/src/cli/lanmora-lab"
out="$PWD/src/reference/sy"
mkdir -p "$out"
for n in 01 02 03 04 05 06 07 08 09 10 11 12; do
  [ -s "src/reference/experiments/$n.txt" ] || continue
  number=$(expr "$n" + 0)
  printf 'experiment %s network\nfile save %s\n' "$number" "$out/exp$n.saved" | "$lab" - >/dev/null
  awk '/^\[/ { skip = ($0 == "[computer]") } !skip' "$out/exp$n.saved" >"$out/exp$n.ini"
  rm "$out/exp$n.saved"
done
