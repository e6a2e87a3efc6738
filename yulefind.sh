#!/usr/bin/env bash
# Yulefind's one entry point: sets up what is missing, builds, then runs, tests or benchmarks.
#   ./yulefind.sh run [game options]   build (release) and start the game
#   ./yulefind.sh test                 build (dev: sanitizers) and run the whole test suite
#   ./yulefind.sh bench                build (release) and run the benchmarks
#   ./yulefind.sh soak [SEED] [EVENTS] build (dev: sanitizers) and run the random-touch soak
#   ./yulefind.sh assets-sheet [FILE]  write a contact sheet of every picture
#   ./yulefind.sh fuzz [SECONDS]       build the libFuzzer targets (clang) and run each for
#                                      SECONDS (default 60), two at a time
#   ./yulefind.sh damaged [all|sample] every packaged file (or a few of every kind) missing,
#                                      halved and noisy under a run of the built-in player
#   ./yulefind.sh kill [N] [SEED]      kill the game N times (default 1000) at random moments and
#                                      check each restart keeps the progress (three at a time)
#   ./yulefind.sh pairs [N]            two copies of the game at once on one data folder, N times
#   ./yulefind.sh web [--no-serve]     build the browser version into build/web/ and serve it
#   ./yulefind.sh package              build the Debian package (build/release/package/*.deb)
#   ./yulefind.sh package-check        build it, then check it unpacked into a throw-away root
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build, the game and the tests need.
PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
  libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libmp3lame-dev libmpg123-dev libpng-dev zlib1g-dev libfreetype-dev
  fonts-lobster fonts-liberation2
  xvfb xauth xdotool libsdl2-tests python3
  dpkg-dev file desktop-file-utils appstream
)

# The browser build: Debian's Emscripten, and the libraries the engine links built from
# Debian's own source packages (no downloads of the toolchain's ports).
WEB_PACKAGES=(emscripten node-acorn dpkg-dev tcl brotli chromium)
# Debian's Chromium, driven by Playwright from npm (never a browser Playwright downloads).
CHROMIUM=/usr/lib/chromium/chromium
WEB_DEB_SOURCES=(pugixml zlib freetype sqlite3)
EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Emscripten's optimiser needs Debian's acorn module (its link step fails without it).
export NODE_PATH=/usr/share/nodejs

# Only for the fuzz targets: clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-dev)

say() { printf 'yulefind: %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

setup() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    say "installing missing packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "${missing[@]}"
  fi
}

# Built libraries and unpacked sources are kept across checkouts (CI clones afresh).
web_cache() { printf '%s/yulefind/web' "${XDG_CACHE_HOME:-$HOME/.cache}"; }

# `apt-get source` needs the archive's source lists; they are added once beside Debian's own.
ensure_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  say "adding Debian's source package lists (the browser build compiles three libraries)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | as_root tee /etc/apt/sources.list.d/yulefind-src.sources >/dev/null
  as_root apt-get update -qq
}

# pugixml, zlib, FreeType and SQLite for WebAssembly, rebuilt only when a source package, the
# compiler or their build description changes.
web_deps() {
  local cache
  cache=$(web_cache)
  mkdir -p "$cache"
  # Every checkout on the machine shares the cache: one build of the libraries at a time, and
  # the others wait for it and use it.
  (
    flock 9
    web_deps_locked "$cache"
  ) 9>"$cache/.lock"
}

web_deps_locked() {
  local cache=$1 key
  ensure_deb_src
  key="$(apt-get source --print-uris "${WEB_DEB_SOURCES[@]}" 2>/dev/null | grep -o "[^/' ]*\.dsc'" | sort | tr -d "'\n")"
  key+=" $(emcc --version | head -1) $(sha256sum cmake/web/deps/CMakeLists.txt | cut -c1-16)"
  if [ "$(cat "$cache/deps/key" 2>/dev/null)" = "$key" ]; then return; fi
  say "building pugixml, zlib, FreeType and SQLite for WebAssembly from Debian's sources (once)"
  rm -rf "$cache/src" "$cache/deps" "$cache/deps-build"
  mkdir -p "$cache/src"
  local p dir
  for p in "${WEB_DEB_SOURCES[@]}"; do
    mkdir -p "$cache/src/get-$p"
    (cd "$cache/src/get-$p" && apt-get source -qq "$p" >/dev/null 2>&1)
    dir=$(find "$cache/src/get-$p" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$dir" "$cache/src/$p"
    rm -rf "$cache/src/get-$p"
  done
  # SQLite's source tree makes its one-file amalgamation with host tools and tclsh.
  (mkdir -p "$cache/src/sqlite3/bld" && cd "$cache/src/sqlite3/bld" &&
    ../configure --quiet >/dev/null && make -s sqlite3.c >/dev/null &&
    mkdir -p ../amalgamation && cp sqlite3.c sqlite3.h ../amalgamation/)
  cmake -S cmake/web/deps -B "$cache/deps-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/deps" -DYULEFIND_DEB_SOURCES="$cache/src" >&2
  cmake --build "$cache/deps-build" -j "$(nproc)" >&2
  cmake --install "$cache/deps-build" >/dev/null
  printf '%s' "$key" >"$cache/deps/key"
}

# The WebAssembly build of the game (preset web), with the packaged files of native build $1.
build_web() {
  local native=$1
  setup "${WEB_PACKAGES[@]}"
  web_deps
  if [ ! -f build/wasm/build.ninja ]; then
    cmake --preset web -DYULEFIND_WEB_DEPS="$(web_cache)/deps" \
      -DYULEFIND_WEB_ASSETS="$PWD/build/$native/assets" >&2
  fi
  cmake --build --preset web -j "$(nproc)" >&2
  # The site: the page program, every game file on its own, icons drawn by the generator.
  "build/$native/tools/assetgen/assetgen" --web-icons build/wasm/icons
  node web/make-site.mjs --program build/wasm --assets "build/$native/assets" \
    --icons build/wasm/icons --out build/web
}

# build PRESET [--target T...]: configures once, then builds (everything, or the targets named).
build() {
  local preset=$1
  shift
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >&2
  fi
  cmake --build --preset "$preset" -j "$(nproc)" "$@" >&2
}

# Makes the Debian package of the release build with CPack; prints the file's path.
package() {
  rm -rf build/release/package
  (cd build/release && cpack -G DEB) >&2
  local deb
  deb=$(ls build/release/package/*.deb)
  say "package written to $deb"
  echo "$deb"
}

# The WebAssembly build plays the autoplay and the fixture replays under node with the same
# game log, byte for byte, as the native build (the dev build of the test command).
test_wasm_logs() {
  build_web dev
  YULEFIND_NATIVE=build/dev/yulefind YULEFIND_WASM=build/wasm/yulefind.js \
    YULEFIND_ASSETS="$PWD/build/dev/assets" node --test tests/web/wasm-logs.test.mjs
}

# The site in Debian's Chromium through Playwright (npm's playwright-core, pinned in
# tests/web/package-lock.json), and the site's server; screenshots land in build/web-test/.
test_web_browser() {
  if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) >&2
  fi
  YULEFIND_SITE=build/web YULEFIND_NATIVE=build/dev/yulefind YULEFIND_OUT=build/web-test \
    CHROMIUM="$CHROMIUM" node --test tests/web/serve.test.mjs tests/web/browser.test.mjs \
    tests/web/install.test.mjs tests/web/slow-network.test.mjs tests/web/damaged-font.test.mjs
}

# Runs one fuzz target for $2 seconds on its seeds (tests/fuzz/corpus/NAME) and what earlier
# runs found (build/fuzz/corpus/NAME); a crashing input is saved in build/fuzz/findings/.
fuzz_one() {
  local name=$1 seconds=$2
  local work=build/fuzz/corpus/$name log=build/fuzz/logs/$name.log
  mkdir -p "$work" build/fuzz/findings build/fuzz/logs
  # Scratch files (pictures, stores) go to memory where it can: a store write waits for the disk.
  local tmp=${TMPDIR:-/tmp}
  [ -w /dev/shm ] && tmp=/dev/shm
  if TMPDIR=$tmp nice -n 10 "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" \
    "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    say "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions, no finding"
  else
    say "fuzz $name FOUND A FAULT (see $log and build/fuzz/findings/):"
    grep -E 'ERROR|invariant broken|SUMMARY' "$log" | head -5 >&2
    return 1
  fi
}
export -f fuzz_one say

fuzz() {
  local seconds=${1:-60}
  setup "${FUZZ_PACKAGES[@]}"
  build fuzz
  local names=()
  for f in tests/fuzz/*.fuzz.cpp; do names+=("$(basename "$f" .fuzz.cpp)"); done
  # Two at a time: a 2-core machine keeps one core per fuzzer.
  printf '%s\n' "${names[@]}" | xargs -P 2 -I{} bash -c 'fuzz_one "$1" "$2"' _ {} "$seconds"
}

# The random-touch soak of the whole game on the sanitizer build, the game's rules checked after
# every frame; exits non-zero at the first rule broken.
soak() {
  local seed=${1:-20261223} events=${2:-100000}
  build/dev/tests/game_soak "$seed" "$events"
}

# The kill probe, N kills split over three probes at once (each on its own folders and, in a
# window of its own X server, for the real-time runs).
kill_probes() {
  local kills=${1:-1000} seed=${2:-20261223}
  local each=$(((kills + 2) / 3))
  mkdir -p build/dev/kill
  printf '%s\n' 0 1 2 | xargs -P 3 -I{} bash -c \
    'cd build/dev/kill && xvfb-run -a -s "-screen 0 1280x1024x24" ../tests/kill_probe ../yulefind "$1" "$(($2 + $3))"' \
    _ "$each" "$seed" {}
}

# CI's bounded soak: about a minute on one core.
soak_ci() {
  say "soak: a bounded run (seed 20261223, 20000 events)"
  soak 20261223 20000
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
    # The probes run with the whole suite, not when it is narrowed to some tests.
    if (($# == 0)); then
      test_wasm_logs
      test_web_browser
      soak_ci
      # Every parser a minute under libFuzzer.
      fuzz 60
    fi
    ;;
  web)
    setup
    build release
    build_web release
    if [ "${1:-}" != "--no-serve" ]; then
      exec node web/serve.mjs build/web 8080
    fi
    ;;
  fuzz)
    fuzz "$@"
    ;;
  kill)
    setup
    build dev
    kill_probes "$@"
    ;;
  damaged)
    setup
    build dev
    tools/probes/damaged-assets.sh build/dev/yulefind build/dev/assets "${1:-all}" "${2:-4}"
    ;;
  bench)
    setup
    build release
    # One Markdown table of figures (bench/README.md says what each row measures); the window
    # rows run under a virtual X server.
    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/report.py build/release
    ;;
  soak)
    setup
    build dev
    soak "$@"
    ;;
  assets-sheet)
    setup
    build release
    out=${1:-build/release/assets-sheet.png}
    build/release/tools/assetgen/assetgen --sheet build/release/assets "$out"
    say "contact sheet written to $out"
    ;;
  package)
    setup
    build release --target yulefind assets
    package
    ;;
  package-check)
    setup
    build release --target yulefind assets
    tools/package/check-deb.sh "$(package)"
    ;;
  pairs)
    setup
    build release
    tools/store/pairs.sh build/release/yulefind "${1:-1000}"
    ;;
  *)
    say "unknown command '$cmd' (use run, test, bench, soak, fuzz, kill, damaged, assets-sheet, pairs, web, package or package-check)"
    exit 2
    ;;
esac
