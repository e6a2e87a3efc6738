#!/usr/bin/env python3
"""Runs every measurement of bench/README.md against one release build and prints the table's
"now" column as Markdown: frame cost of each screen in software beside testsprite2, a window's
idle core share per screen, the engine's cost per node, the first frame beside testsprite2,
peak resident memory, sprites at 60 fps beside testsprite2, and a find's cost in the touch
handler with the store in memory and on disk.

    bench/report.py [BUILD_DIR]      (default build/release; needs DISPLAY, e.g. xvfb-run)

Only figures go to standard output: the programs' own output (game log, ad requests, SDL's
messages) is kept out of it."""

import json
import re
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release"))
GAME = os.path.join(BUILD, "yulefind")
BENCH = os.path.join(BUILD, "bench")
SPRITE2 = "/usr/libexec/installed-tests/SDL2/testsprite2"
SOFTWARE = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
FIRST_FRAME_RUNS = 7


def env(**extra):
    e = dict(os.environ)
    e.update(extra)
    return e


def quiet(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def bench_json(name, *args, extra_env=None):
    out = subprocess.run([os.path.join(BENCH, name), "--benchmark_format=json", *args],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=env(**(extra_env or {})), check=False)
    return json.loads(out.stdout or b'{"benchmarks": []}')["benchmarks"]


def sprite2(count, seconds=6):
    """testsprite2 drawing `count` sprites in software, offscreen: its last "frames per second"
    report before it is asked to quit, and its CPU time per frame (the whole run's CPU over the
    frames it drew), which a loaded machine does not inflate as it does wall time."""
    if not os.path.exists(SPRITE2):
        return 0.0, 0.0
    start = time.monotonic()
    proc = subprocess.Popen(["timeout", "-s", "INT", str(seconds), "./testsprite2", "--renderer",
                             "software", "--geometry", "1024x768", str(count)],
                            cwd=os.path.dirname(SPRITE2), stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT,
                            env=env(SDL_VIDEODRIVER="offscreen", **SOFTWARE))
    out = proc.stdout.read().decode(errors="replace")
    _, _, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    fps = [float(m.group(1)) for m in re.finditer(r"([0-9.]+) frames per second", out)]
    if not fps or fps[-1] <= 0:
        return 0.0, 0.0
    cpu_ms = (usage.ru_utime + usage.ru_stime) * 1000.0 / (fps[-1] * wall)
    return fps[-1], cpu_ms


def screens():
    rows = {}
    for b in bench_json("software_screens_bench", extra_env={"SDL_VIDEODRIVER": "offscreen"}):
        name, arg = b["name"].split("/")[0][3:], b["name"].split("/")[1]
        rows.setdefault(name, {})["run" if arg == "0" else "redraw"] = b
    print("### Frame cost in SDL's software renderer, 1024 x 768 (ms of CPU per frame)\n")
    print("| screen | as run p50 / p99 / max | every frame redrawn p50 / p99 / max | quads "
          "| testsprite2, same sprite count |")
    print("|---|---|---|---|---|")
    for name, r in rows.items():
        quads = int(r.get("redraw", r.get("run"))["quads"])
        _, cpu_ms = sprite2(max(quads, 1))
        fmt = lambda b: "%.2f / %.2f / %.2f" % (b["p50_ms"], b["p99_ms"], b["max_ms"]) if b else "-"
        print("| %s | %s | %s | %d | %s |" % (name, fmt(r.get("run")), fmt(r.get("redraw")), quads,
                                              "%.2f" % cpu_ms if cpu_ms else "n/a"))
    print()


def idle():
    print("### Share of one core, window settled on each screen (Xvfb, the game's own renderer "
          "choice)\n")
    print("| screen | % of a core |")
    print("|---|---|")
    for b in bench_json("idle_window_bench"):
        print("| %s | %.1f |" % (b["name"][7:].split("/")[0], b.get("core_share_pct", float("nan"))))
    print()


def nodes():
    print("### Engine cost per node, headless (a sprite with three running actions)\n")
    print("| nodes | µs per node per frame | heap per node (bytes) | allocations per frame "
          "| sizeof(Sprite) |")
    print("|---|---|---|---|---|")
    for b in bench_json("nodes_bench"):
        print("| %s | %.3f | %.0f | %.0f | %.0f |" % (
            b["name"].split("/")[1], b["us_per_node"], b["heap_bytes_per_node"],
            b.get("allocations_per_frame", float("nan")), b["sizeof_Sprite"]))
    print()


def first_present_ms(cmd, cwd, extra):
    with tempfile.TemporaryDirectory() as tmp:
        stamp = os.path.join(tmp, "present")
        e = env(LD_PRELOAD=os.path.join(BENCH, "first_present.so"), FIRST_PRESENT_FILE=stamp,
                **extra)
        start = time.time_ns()
        quiet(cmd, cwd=cwd or tmp, env=e, timeout=60)
        try:
            with open(stamp) as f:
                return (int(f.read()) - start) / 1e6
        except (OSError, ValueError):
            return float("nan")


def first_frame():
    ours, theirs = [], []
    with tempfile.TemporaryDirectory() as data:
        for _ in range(FIRST_FRAME_RUNS):  # interleaved, so both see the same load
            ours.append(first_present_ms([GAME, "--quiet", "--data-dir", data], None, {}))
            theirs.append(first_present_ms(["./testsprite2", "--renderer", "software", "1"],
                                           os.path.dirname(SPRITE2), SOFTWARE))
    a, b = statistics.median(ours), statistics.median(theirs)
    print("### First frame in a window (ms from start to the first present, median of %d)\n"
          % FIRST_FRAME_RUNS)
    print("| Yulefind | testsprite2 (software) | ratio |")
    print("|---|---|---|")
    print("| %.0f | %.0f | %.2f |\n" % (a, b, a / b if b else float("nan")))


def peak_rss_mib(cmd):
    """Peak resident memory of one child run, in MiB (each measured in its own process)."""
    probe = ("import resource, subprocess, sys; subprocess.run(sys.argv[1:], "
             "stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL); "
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", probe, *cmd], stdout=subprocess.PIPE, check=False)
    return int(out.stdout or 0) / 1024.0


def memory():
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        window = peak_rss_mib([GAME, "--quiet", "--autoplay", "--seconds", "40", "--data-dir", a])
        headless = peak_rss_mib([GAME, "--quiet", "--headless", "--autoplay", "--data-dir", b])
    print("### Peak resident memory (MiB)\n")
    print("| window, 40 s of autoplay | headless, autoplay of all ten levels |")
    print("|---|---|")
    print("| %.0f | %.0f |\n" % (window, headless))


def sprites():
    print("### Moving 32 x 32 sprites, software renderer, 1024 x 768, offscreen (frames per "
          "second)\n")
    print("| sprites | Yulefind | testsprite2 | ratio |")
    print("|---|---|---|---|")
    for n in (100, 1000, 5000):
        runs = bench_json("sprites_bench", "--benchmark_filter=BM_MovingSprites/%d/" % n,
                          "--benchmark_min_time=3", extra_env={"SDL_VIDEODRIVER": "offscreen"})
        ours = runs[0]["fps"] if runs else 0.0
        theirs, _ = sprite2(n)
        print("| %d | %.0f | %.0f | %s |" % (n, ours, theirs,
                                             "%.2f" % (ours / theirs) if theirs else "n/a"))
    print()


def rotated():
    print("### The menu's turned title (a sprite turned by a constant angle), software renderer "
          "(µs per draw; pixels unlike the triangles', most levels apart)\n")
    print("| way | µs per draw | pixels that differ | most |")
    print("|---|---|---|---|")
    for b in bench_json("rotated_bench"):
        print("| %s | %.0f | %.0f | %.0f |" % (b["name"].split("/")[1], b["cpu_time"],
                                              b["pixels_differ"], b["most_differ"]))
    print()


def finds():
    print("### One find in level 1's touch handler, the score written to the store and read back "
          "(µs)\n")
    print("| store | finds | p50 | p99 | p99.9 | max |")
    print("|---|---|---|---|---|---|")
    for b in bench_json("find_bench"):
        pace = re.search(r"pace_ms:(\d+)", b["name"])
        spacing = "back to back" if not pace or pace.group(1) == "0" else \
            "%s ms apart" % pace.group(1)
        print("| %s | %s | %.0f | %.0f | %.0f | %.0f |" % (
            b.get("label", ""), spacing, b["p50_us"], b["p99_us"], b["p999_us"], b["max_us"]))
    print()


if __name__ == "__main__":
    if not os.environ.get("DISPLAY"):
        sys.exit("bench/report.py: needs a display (run it under xvfb-run)")
    for part in (nodes, screens, idle, first_frame, memory, sprites, rotated, finds):
        part()
        sys.stdout.flush()
