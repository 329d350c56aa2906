#!/usr/bin/env bash
# Runs every benchmark program of a build and says which figures are over budget. Fails when a
# program fails, and when there was none to run: a run that measured nothing proves nothing.
set -uo pipefail
dir=${1:-build/bench}
status=0
ran=0
for b in "$dir"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  ran=$((ran + 1))
  "$b" --benchmark_min_time=0.5 || { status=1; echo "== $(basename "$b"): FAILED"; }
done
if [ "$ran" -eq 0 ]; then
  echo "run-all.sh: no benchmark program in $dir/bench (build it with make bench)" >&2
  exit 1
fi
echo "== $ran benchmark programs ran; $([ $status -eq 0 ] && echo "every figure within its budget and goal" || echo "some FAILED or are OVER: see above")"
exit $status
