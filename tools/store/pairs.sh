#!/usr/bin/env bash
# Two copies of the game started at the same moment on one data folder, PAIRS times: half on a
# fresh folder, half on a folder that already holds progress 2. A pair fails when either copy
# complains about the store (it fell back to memory), a file was moved aside, or the store
# afterwards lacks the first-run marker or the progress it had.
#   tools/store/pairs.sh BINARY [PAIRS]
set -euo pipefail
game=$1
pairs=${2:-1000}
work=$(mktemp -d /tmp/yulefind-pairs-XXXXXX)
trap 'rm -rf "$work"' EXIT

# A store at progress 2: level 1 played to its completion.
replay="$work/level1.replay"
{
  echo "12.0 tap 490 300"
  echo "15.0 tap 270 400"
  t=161
  for p in "195 598" "757 445" "283 216" "290 383" "247 300" "205 189" "497 161" "764 137" \
    "440 603" "736 596"; do
    echo "$((t / 10)).$((t % 10)) tap $p"
    t=$((t + 2))
  done
  echo "22.0 end"
} >"$replay"
"$game" --headless --quiet --replay "$replay" --data-dir "$work/template" >/dev/null 2>&1
grep -qx 'GET_LEVEL_NO=2' <("$game" --print-store --data-dir "$work/template") ||
  { echo "pairs: could not make the progress-2 store" >&2; exit 1; }

failed=0
for ((i = 0; i < pairs; i++)); do
  dir="$work/data-$i"
  mkdir -p "$dir"
  expected=0
  if ((i % 2)); then
    cp "$work/template/"* "$dir/"
    expected=2
  fi
  "$game" --headless --quiet --seconds 1 --data-dir "$dir" >/dev/null 2>"$work/a.err" &
  a=$!
  "$game" --headless --quiet --seconds 1 --data-dir "$dir" >/dev/null 2>"$work/b.err" &
  b=$!
  wait "$a" && wait "$b" || { echo "pair $i: a copy failed" >&2; failed=$((failed + 1)); continue; }
  problem=""
  grep -h 'key-value store' "$work/a.err" "$work/b.err" >"$work/complaints" && problem="complained"
  compgen -G "$dir/*.broken*" >/dev/null && problem="$problem moved-aside"
  keys=$("$game" --print-store --data-dir "$dir")
  grep -qx 'isRunMoreThanOnce=true' <<<"$keys" || problem="$problem no-marker"
  grep -qx "GET_LEVEL_NO=$expected" <<<"$keys" || problem="$problem lost-progress"
  if [ -n "$problem" ]; then
    failed=$((failed + 1))
    echo "pair $i ($([ $expected = 0 ] && echo fresh || echo existing)):$problem" >&2
    cat "$work/complaints" >&2
  fi
  rm -rf "$dir"
done
echo "pairs: $pairs pairs, $failed failed"
[ "$failed" -eq 0 ]
