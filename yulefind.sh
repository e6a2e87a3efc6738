#!/usr/bin/env bash
# Yulefind's one entry point: sets up what is missing, builds, then runs, tests or benchmarks.
#   ./yulefind.sh run [game options]   build (release) and start the game
#   ./yulefind.sh test                 build (dev: sanitizers) and run the whole test suite
#   ./yulefind.sh bench                build (release) and run the benchmarks
#   ./yulefind.sh assets-sheet [FILE]  write a contact sheet of every picture
#   ./yulefind.sh pairs [N]            two copies of the game at once on one data folder, N times
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build, the game and the tests need.
PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
  libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libmp3lame-dev libmpg123-dev libpng-dev zlib1g-dev libfreetype-dev
  fonts-lobster fonts-liberation2
  xvfb xauth xdotool libsdl2-tests
)

say() { printf 'yulefind: %s\n' "$*" >&2; }

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    say "installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  local preset=$1
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >&2
  fi
  cmake --build --preset "$preset" -j "$(nproc)" >&2
}

cmd=${1:-run}
shift || true
case "$cmd" in
  run)
    setup
    build release
    exec build/release/yulefind "$@"
    ;;
  test)
    setup
    build dev
    # Tests that need a display run under a virtual X server.
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset dev -j "$(nproc)" "$@"
    ;;
  bench)
    setup
    build release
    for b in build/release/bench/*; do
      case "$b" in */sprites_bench) continue ;; esac # run by the comparison below
      [ -x "$b" ] && [ -f "$b" ] && "$b" "$@"
    done
    # Our sprite drawing beside SDL's own testsprite2 (same renderer, size and sprite counts).
    bench/compare_testsprite2.sh build/release
    ;;
  assets-sheet)
    setup
    build release
    out=${1:-build/release/assets-sheet.png}
    build/release/tools/assetgen/assetgen --sheet build/release/assets "$out"
    say "contact sheet written to $out"
    ;;
  pairs)
    setup
    build release
    tools/store/pairs.sh build/release/yulefind "${1:-1000}"
    ;;
  *)
    say "unknown command '$cmd' (use run, test, bench, assets-sheet or pairs)"
    exit 2
    ;;
esac
