#!/usr/bin/env bash
# Checks a built Debian package as an installation sees it: unpacks it into a throw-away root
# (dpkg-deb -x, no root rights and nothing of the system touched), checks that its files are
# where the system looks for them and that its dependencies were computed, validates the menu
# entry and the AppStream metadata with the desktop's own tools, then plays a short headless
# autoplay from the unpacked files alone.
#   tools/package/check-deb.sh FILE.deb
set -euo pipefail

deb=${1:?usage: check-deb.sh FILE.deb}
id=org.yulefind.Yulefind
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  printf 'check-deb: %s\n' "$*" >&2
  exit 1
}

dpkg-deb -x "$deb" "$root/fs"
fs=$root/fs
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)

# Every file in its place, and nothing outside the places a game's package may use.
for f in usr/games/yulefind "usr/share/applications/$id.desktop" \
  "usr/share/metainfo/$id.metainfo.xml" usr/share/doc/yulefind/copyright \
  usr/share/doc/yulefind/COASBL_.LICENSE.txt usr/share/doc/yulefind/fonts/arial.LICENSE.txt \
  usr/share/games/yulefind/COASBL_.TTF usr/share/games/yulefind/main_bg.png; do
  [ -s "$fs/$f" ] || fail "missing or empty: /$f"
done
[ -x "$fs/usr/games/yulefind" ] || fail "/usr/games/yulefind is not executable"
strays=$(cd "$fs" && find . -type f | grep -Ev '^\./usr/(games/yulefind$|share/(games/yulefind|applications|metainfo|icons/hicolor|doc/yulefind)/)' || true)
[ -z "$strays" ] || fail "files outside the game's places: $strays"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$fs/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $icon is not ${size}x${size}"
done

# The dependencies came from the binary (dpkg-shlibdeps), not a hand-written list.
for lib in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

desktop-file-validate "$fs/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$fs/usr/share/metainfo/$id.metainfo.xml"

# The installed program reports the package's version and plays from its own files.
game=$fs/usr/games/yulefind
[ "$("$game" --version)" = "yulefind $version" ] || fail "--version is not 'yulefind $version'"
env -u YULEFIND_ASSETS "$game" --headless --autoplay --seconds 60 --data-dir "$root/data" \
  >"$root/play.log" 2>"$root/play.err" || fail "autoplay failed: $(cat "$root/play.err")"
grep -q '^level_Complite....$' "$root/play.log" || fail "the autoplay completed no level"
! grep -E 'sleigh:|cannot|placeholder' "$root/play.err" || fail "the autoplay met a problem"
"$game" --print-store --data-dir "$root/data" | grep -Eq '^GET_LEVEL_NO=([2-9]|10)$' ||
  fail "no progress was saved"

# It really read the unpacked files, not a build's: with one picture taken away, it says so.
rm "$fs/usr/share/games/yulefind/main_bg.png"
env -u YULEFIND_ASSETS "$game" --headless --seconds 1 --quiet --data-dir "$root/data" \
  2>"$root/probe.err" || true
grep -q 'main_bg.png' "$root/probe.err" || fail "the program did not read its unpacked files"

printf 'check-deb: %s is sound (%s bytes; Depends: %s)\n' "$(basename "$deb")" \
  "$(stat -c %s "$deb")" "$depends"
