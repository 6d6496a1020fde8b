#!/bin/sh
# Frame times of the real 1280x720 window on a level-60 record with fighters deployed, under a
# virtual display (Mesa's software renderer). Builds the release bench first.
#   bench/window_frames.sh [--level L] [--seconds S]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target WindowFrames >/dev/null)
exec xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/release/bench/WindowFrames" "$@"
