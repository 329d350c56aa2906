#!/usr/bin/env bash
# Serves the page to this machine's network, so a phone on the same network can open it:
#   tools/web/serve.sh DIR [PORT]
# with the precompressed files the build wrote and the caching the page's hashed names allow
# (tools/web/server.mjs).
set -euo pipefail
dir=$1 port=${2:-8080}
[ -f "$dir/index.html" ] || { echo "serve.sh: $dir/index.html is missing; run make web" >&2; exit 1; }
for address in $(hostname -I 2>/dev/null) localhost; do
  case $address in *:*) continue ;; esac
  echo "open http://$address:$port/ on the phone"
done
exec node "$(dirname "$0")/server.mjs" "$dir" "$port" 0.0.0.0
