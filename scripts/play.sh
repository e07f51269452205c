#!/usr/bin/env bash
# Starts the game: in a window when there is a display, otherwise the headless walk-through.
set -euo pipefail
build=build/release
if [ -x "$build/skyparcel" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$build/skyparcel" "$@"
fi
echo "No display found: playing the first level headless with the autopilot."
exec "$build/skyparcel_headless" --walk-through "$@"
