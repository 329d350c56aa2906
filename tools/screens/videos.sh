#!/usr/bin/env bash
# Renders the README's short videos with the headless program's --record (a read, the finale,
# a summon) and makes each an animated picture of the stage: tools/screens/videos.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
sim=${1:-build/release}/vantor-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs
# Each play's part of the 1280x720 frame: the belt's whole stage, or the crest pad.
declare -A crop=([read]=780:720:200:0 [finale]=640:520:280:30 [summon]=640:520:280:30)
for play in read finale summon; do
  "$sim" --headless --scene Main --script "tools/screens/$play.script" --settings "$work/s.json" \
      --record "$work/$play.mp4" --record-size 1280x720 --record-fps 30 >/dev/null 2>"$work/$play.log" \
      || { cat "$work/$play.log" >&2; exit 1; }
  # The device only (the menu and the deck stand still), 12 frames a second, one palette.
  ffmpeg -loglevel error -y -i "$work/$play.mp4" \
      -vf "crop=${crop[$play]},fps=12,scale=420:-1:flags=lanczos,split[a][b];[a]palettegen=stats_mode=diff[p];[b][p]paletteuse=dither=bayer:bayer_scale=4" \
      "docs/$play.gif"
done
ls -l docs/*.gif
