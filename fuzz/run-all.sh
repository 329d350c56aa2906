#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_SECONDS (default 60) from a scratch copy of its seed corpus, so
# the repository's corpus only changes when someone adds a seed on purpose.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
root=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in scene script controller settings; do
  mkdir -p "$scratch/$target"
  cp "$root/corpus/$target/"* "$scratch/$target/"
  echo "== fuzz_$target for ${seconds}s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$scratch/" "$scratch/$target" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|crash-|Done' || true
  findings=$(find "$scratch" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
  if [ -n "$findings" ]; then
    mkdir -p "$build/findings" && cp $findings "$build/findings/"
    echo "fuzz_$target found a problem; inputs kept in $build/findings" >&2
    exit 1
  fi
done
