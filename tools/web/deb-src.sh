#!/usr/bin/env bash
# Makes Debian's source packages reachable: a deb-src entry beside every Debian deb entry of the
# machine's sources, then fresh package lists. Does nothing when there is one already.
set -euo pipefail
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
shopt -s nullglob
if grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
   grep -Eqs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources; then
  exit 0
fi
stanzas=$(mktemp) lines=$(mktemp)
trap 'rm -f "$stanzas" "$lines"' EXIT
# Deb822 files: each Debian stanza of type deb again, as deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /debian/ && /(^|\n)Types:([^\n]* )?deb( |\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$stanzas"
done
# One-line files: each Debian deb line again, as deb-src.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb\([[:space:]].*debian.*\)$/deb-src\1/p' "$f" >> "$lines"
done
if [ ! -s "$stanzas" ] && [ ! -s "$lines" ]; then
  echo "deb-src.sh: found no Debian deb entry to mirror" >&2
  exit 1
fi
[ -s "$stanzas" ] && $sudo install -m 644 "$stanzas" /etc/apt/sources.list.d/vantor-deb-src.sources
[ -s "$lines" ] && $sudo install -m 644 "$lines" /etc/apt/sources.list.d/vantor-deb-src.list
$sudo apt-get update
