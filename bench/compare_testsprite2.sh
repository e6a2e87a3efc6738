#!/usr/bin/env bash
# Side by side: our engine (bench/sprites.bench.cpp) and SDL's own testsprite2 drawing N moving
# 32 x 32 sprites with SDL's software renderer at 1024 x 768, on SDL's offscreen video driver
# (no display needed, no window-system copy in either). Prints frames per second of both and
# their ratio for N = 100, 1000 and 5000.
#   bench/compare_testsprite2.sh [BUILD_DIR]     (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
ours="$build/bench/sprites_bench"
seconds=${SPRITE_SECONDS:-6} # testsprite2 reports every 5 s; one full report per run

theirs=""
for candidate in /usr/libexec/installed-tests/SDL2/testsprite2 /usr/lib/*/installed-tests/SDL2/testsprite2; do
  [ -x "$candidate" ] && theirs=$candidate && break
done
if [ -z "$theirs" ] && command -v dpkg > /dev/null; then
  theirs=$(dpkg -L libsdl2-tests 2> /dev/null | grep '/testsprite2$' | head -n1 || true)
fi
[ -x "$ours" ] || { echo "compare: $ours is missing (build the release preset first)" >&2; exit 2; }
[ -n "$theirs" ] || { echo "compare: testsprite2 not found (install libsdl2-tests)" >&2; exit 2; }

export SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software

# testsprite2 runs until it is asked to quit and logs "N frames per second" every 5 seconds:
# take the last full report before SIGINT (which SDL turns into a normal quit).
their_fps() {
  (cd "$(dirname "$theirs")" &&
    timeout -s INT "$seconds" ./testsprite2 --renderer software --geometry 1024x768 "$1" 2>&1 || true) |
    awk '/frames per second/ { fps = $2 } END { print (fps == "" ? 0 : fps) }'
}
our_fps() {
  "$ours" --benchmark_filter="BM_MovingSprites/$1/" --benchmark_min_time=3 \
    --benchmark_format=json 2> /dev/null |
    awk -F': ' '/"fps"/ { gsub(/[ ,]/, "", $2); printf "%.2f\n", $2 }'
}

printf '%-8s %14s %16s %8s\n' sprites "sleigh fps" "testsprite2 fps" ratio
for n in 100 1000 5000; do
  a=$(our_fps "$n")
  b=$(their_fps "$n")
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }')
  printf '%-8s %14s %16s %8s\n' "$n" "$a" "$b" "$ratio"
done
echo "(ratio > 1: our engine is faster; software renderer, offscreen, 1024x768)"
