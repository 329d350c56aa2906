#!/usr/bin/env bash
# Takes the README's screenshots with the headless program: tools/screens/take.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
sim=${1:-build/release}/vantor-sim
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p docs
"$sim" --headless --scene Title --script tools/screens/title.script --settings "$settings/s.json" --size 1280x720 >/dev/null
"$sim" --headless --scene Main --script tools/screens/main.script --settings "$settings/s.json" --size 1280x720 >/dev/null
"$sim" --headless --scene Main --script tools/screens/touch.script --settings "$settings/s.json" --size 1280x720 >/dev/null
"$sim" --headless --scene Main --script tools/screens/phone.script --settings "$settings/s.json" --size 2400x1080 >/dev/null
ls docs/*.png
