#!/usr/bin/env bash
# The damaged-assets probe: each packaged file in turn missing, cut to its first half and
# replaced by noise of the same size, then a run of the built-in player with screenshots. No
# run may crash or trip a sanitizer, and a file the run uses must be named by exactly one
# diagnostic (in every kind of damage), however often it is used. Whether a run uses a file is
# told by its missing run: a used file that is missing is always reported.
#   tools/probes/damaged-assets.sh GAME ASSETS sample|all [JOBS]
# "sample" damages a few files of every kind in a short run (the test run's share); "all"
# damages every file in a run through all ten levels.
set -euo pipefail
game=$(realpath "$1")
assets=$(realpath "$2")
scope=${3:-sample}
jobs=${4:-2}
work=$(mktemp -d "${TMPDIR:-/tmp}/yulefind-damaged-XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ "$scope" = sample ]; then
  # Files of every kind that the first level and the screens before it use.
  files=(level_1_bg.png Finding_obj_1_1.png main_tree.png particle_snow.png pause_btn.png
    tree_Star.plist Bg_Sound.mp3 Right_object_Sound.mp3 play_btn.mp3 COASBL_.TTF fonts/arial.ttf)
  seconds=40 late=39
else
  mapfile -t files < <(cd "$assets" && find . -type f -printf '%P\n' | sort)
  # The player is through the ten levels well before; the late screenshot comes before that.
  seconds=600 late=100
fi

# One case: $1 the file, $2 the damage. Prints "file damage diagnostics status".
one_case() {
  local file=$1 damage=$2
  local dir
  dir=$(mktemp -d "$work/case-XXXXXX")
  cp -al "$assets" "$dir/assets"
  local target="$dir/assets/$file"
  local size
  size=$(stat -c %s "$target")
  rm -f "$target" # the copy is a link to the original: never write through it
  case "$damage" in
    missing) ;;
    half) head -c $((size / 2)) "$assets/$file" >"$target" ;;
    noise) head -c "$size" /dev/urandom >"$target" ;;
  esac
  local status=0
  YULEFIND_ASSETS="$dir/assets" "$game" --headless --autoplay --quiet --seconds "$seconds" \
    --data-dir "$dir/data" --screenshot "20:$dir/early.png" --screenshot "$late:$dir/late.png" \
    >/dev/null 2>"$dir/err" </dev/null || status=$?
  local pattern
  pattern="(^|[ /'\"])$(sed 's/[.]/[.]/g' <<<"$file")(\$|[^A-Za-z0-9_.])"
  local named
  named=$(grep -cE "$pattern" "$dir/err" || true)
  if grep -qE 'Sanitizer|runtime error|Segmentation|Aborted' "$dir/err" || ((status > 1)); then
    echo "$file $damage crash $status"
    sed 's/^/    /' "$dir/err" | head -20 >&2
  else
    echo "$file $damage $named $status"
    if ((named > 1)); then grep -E "$pattern" "$dir/err" | sed 's/^/    /' >&2; fi
  fi
  rm -rf "$dir"
}
export -f one_case
export game assets seconds late work

for f in "${files[@]}"; do
  for d in missing half noise; do echo "$f $d"; done
done | xargs -P "$jobs" -n 2 bash -c 'one_case "$1" "$2"' _ >"$work/results"

# Judge the results file by file.
failed=0 used=0 unused=()
for f in "${files[@]}"; do
  read -r _ _ m ms < <(grep -F "$f missing " "$work/results" | awk -v f="$f" '$1 == f')
  for d in missing half noise; do
    read -r _ _ n s < <(awk -v f="$f" -v d="$d" '$1 == f && $2 == d' "$work/results")
    if [ "$n" = crash ]; then
      echo "damaged assets: $f $d: the run crashed (status $s)" >&2
      failed=$((failed + 1))
    elif ((n > 1)); then
      echo "damaged assets: $f $d: named by $n diagnostics, not one" >&2
      failed=$((failed + 1))
    elif [ "$m" = 1 ] && [ "$n" != 1 ]; then
      echo "damaged assets: $f $d: used by the run but named by no diagnostic" >&2
      failed=$((failed + 1))
    fi
  done
  if [ "$m" = 1 ]; then used=$((used + 1)); else unused+=("$f"); fi
done
if [ "$scope" = sample ] && ((${#unused[@]})); then
  echo "damaged assets: the short run no longer uses ${unused[*]}" >&2
  failed=$((failed + 1))
fi
echo "damaged assets: ${#files[@]} files x 3 damages, $used used by the run and each named once" \
  "when damaged${unused:+; not used by the run: ${unused[*]}}; $failed failures"
((failed == 0))
