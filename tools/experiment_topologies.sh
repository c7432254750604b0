#!/bin/sh
# Builds every experiment's network from its text file and saves it as the topology files the
# program ships in sy/: src/reference/sy/expNN.ini, the network the experiment starts from, and
# src/reference/sy/expNN-solved.ini, the same network after the experiment's own commands have
# been typed at its consoles. The machine identity the save writes is taken out again, so that a
# file loaded on any machine can still be handed in.
# Usage: tools/experiment_topologies.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
lab="$build/src/cli/lanmora-lab"
out="$PWD/src/reference/sy"
mkdir -p "$out"

# save SCRIPT FILE: plays SCRIPT, saves the network as FILE without the machine identity.
save() {
  if ! printf '%s\nfile save %s\n' "$1" "$out/$2.saved" | "$lab" - >"$out/$2.log"; then
    grep '^error:' "$out/$2.log" >&2
    rm -f "$out/$2.log" "$out/$2.saved"
    exit 1
  fi
  rm "$out/$2.log"
  awk '/^\[/ { skip = ($0 == "[computer]") } !skip' "$out/$2.saved" >"$out/$2"
  rm "$out/$2.saved"
}

for source in src/reference/experiments/[0-9][0-9].txt; do
  [ -s "$source" ] || continue
  n=$(basename "$source" .txt)
  number=$(expr "$n" + 0)
  save "experiment $number network" "exp$n.ini"
  save "experiment $number network
experiment $number commands" "exp$n-solved.ini"
done
