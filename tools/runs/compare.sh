#!/usr/bin/env bash
# Runs the same headless sessions with two builds and compares their output byte for byte.
#   tools/runs/compare.sh OLD_BINARY NEW_BINARY REPLAY_DIR
# Exit status 0 when every output (game log, messages, saved store, screenshot) is identical.
set -u
old=$1 new=$2 replays=$3
out=$(mktemp -d)
status=0
run() { # name args...
  local name=$1; shift
  for side in old new; do
    local bin=${!side} data="$out/$name.$side.data"
    mkdir -p "$data"
    local args=("${@//@OUT@/$out/$name.$side}")
    "$bin" --headless --data-dir "$data" "${args[@]}" >"$out/$name.$side.out" 2>"$out/$name.$side.err"
    echo "exit $?" >>"$out/$name.$side.err"
    "$bin" --print-store --data-dir "$data" >"$out/$name.$side.store"
  done
  local kinds="out err store"; [ -f "$out/$name.new.png" ] && kinds="$kinds png"
  for kind in $kinds; do
    if cmp -s "$out/$name.old.$kind" "$out/$name.new.$kind"; then
      echo "same      $name.$kind ($(wc -c <"$out/$name.new.$kind") bytes)"
    else
      echo "DIFFERENT $name.$kind"; status=1
    fi
  done
}
run autoplay --autoplay
run autoplay-1280x720 --autoplay --size 1280x720
for r in "$replays"/*.replay; do run "replay-$(basename "$r" .replay)" --replay "$r"; done
run seconds-30 --seconds 30
run screenshot --replay "$replays/menu-sound-and-play.replay" --screenshot 3:@OUT@.png
echo "outputs in $out"
exit $status
