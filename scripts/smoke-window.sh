#!/usr/bin/env bash
# Starts the game in a real window under a virtual X server for a few seconds and expects a clean exit.
set -euo pipefail
binary=${1:?usage: smoke-window.sh path/to/quintavel}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$binary" --seconds 3 --data-dir "$data"
echo "smoke: real window ran and exited cleanly"
