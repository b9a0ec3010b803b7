#!/usr/bin/env bash
# scripts/play on a machine without a display: it names what is missing and
# exits non-zero, before it builds anything.
set -u
script="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/play"
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 bash "$script" 2>&1)"
status=$?
if [[ $status -eq 0 || $status -eq 124 ]]; then
  echo "FAIL: scripts/play exited with $status without a display"; echo "$out"; exit 1
fi
if ! grep -q "no display" <<<"$out"; then
  echo "FAIL: scripts/play did not say that the display is missing"; echo "$out"; exit 1
fi
echo "1 passed, 0 failed"
