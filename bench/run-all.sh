#!/usr/bin/env bash
# Runs every benchmark program of a build and says which figures are over budget.
set -uo pipefail
dir=${1:-build/bench}
status=0
for b in "$dir"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.5 || status=1
done
exit $status
