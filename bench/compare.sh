#!/usr/bin/env bash
# Runs the game and the bare SDL2 + GLES 3 yardstick (bench/yardstick) side by side,
# interleaved, several times, and prints medians and ratios: start to the first presented
# frame, peak memory on the main menu and at the station, cost per covered pixel, draw calls
# of the busiest station frame, the asset folder gzipped, and a headless dish's speed.
#   bench/compare.sh [BUILD_DIR] [RUNS]      (default build/release, 5 runs)
# Both draw through SDL's offscreen video driver in a 1280x720 window, so no display is needed.
set -euo pipefail

build=${1:-build/release}
runs=${2:-5}
game=$build/littlegrill
yardstick=$build/bench/lg_yardstick
bench=$build/bench/lg_bench
for program in "$game" "$yardstick" "$bench"; do
  [ -x "$program" ] || { echo "compare: $program is missing; build the release preset first" >&2; exit 1; }
done
export SDL_VIDEODRIVER=offscreen

exec python3 - "$game" "$yardstick" "$bench" "$build/assets" "$runs" <<'EOF'
import gzip, io, json, os, statistics, subprocess, sys, tarfile, tempfile, time

game, yardstick, bench, assets, runs = sys.argv[1:5] + [int(sys.argv[5])]
prefs = os.path.join(tempfile.mkdtemp(), "prefs.json")

def run(command):
    """Wall seconds and peak resident MiB of one process."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit("compare: %s failed" % " ".join(command))
    return wall, usage.ru_maxrss / 1024

def side_by_side(name, ours, theirs, pick, unit, fmt="%.3f"):
    mine, bare = [], []
    for _ in range(runs):
        mine.append(pick(run(ours)))
        bare.append(pick(run(theirs)))
    a, b = statistics.median(mine), statistics.median(bare)
    print(("%-44s game " + fmt + " %s   bare " + fmt + " %s   ratio %.2fx") % (name, a, unit, b, unit, a / b))

def game_run(*args):
    return [game, "--prefs", prefs, "--size", "1280x720"] + list(args)

wall = lambda r: r[0]
memory = lambda r: r[1]
side_by_side("start to the first presented frame", game_run("--scene", "MainMenu", "--quit-after", "0"),
             [yardstick, "--frames", "1"], wall, "s")
side_by_side("peak memory, main menu (2 s)", game_run("--scene", "MainMenu", "--quit-after", "2"),
             [yardstick, "--frames", "120"], memory, "MiB", "%.0f")
side_by_side("peak memory, station (3 s)", game_run("--scene", "Making", "--dish", "4", "--quit-after", "3"),
             [yardstick, "--frames", "180"], memory, "MiB", "%.0f")

def benchmark(name):
    out = subprocess.run([bench, "--benchmark_filter=^%s" % name, "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["benchmarks"][0]

fills = []
bare_fills = []
for _ in range(runs):
    fills.append(benchmark("Draw_FullFrameQuads_Offscreen/20")["s_per_pixel"] * 1e9)
    out = subprocess.run([yardstick, "--fill", "--quads", "20", "--frames", "30"],
                         capture_output=True, text=True, check=True).stdout
    bare_fills.append(float(out.split(":")[1]))
a, b = statistics.median(fills), statistics.median(bare_fills)
print("%-44s game %.3f ns   bare %.3f ns   ratio %.2fx" % ("cost per covered pixel (20 full quads)", a, b, a / b))

calls = benchmark("Station_DrawCalls_Offscreen")
print("%-44s %d draw calls for %d quads" % ("busiest station frame (a whole dish)", calls["busiest_draw_calls"],
                                            calls["busiest_quads"]))

def gzipped(skip=None):
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w") as tar:
        tar.add(assets, arcname="assets", filter=lambda info: None if skip and skip(info.name) else info)
    return len(gzip.compress(data.getvalue(), 9)) / 1e6

print("%-44s %.2f MB" % ("asset folder, gzipped", gzipped()))
tiers = json.load(open(os.path.join(assets, "atlas.json"))).get("tiers", [])
if len(tiers) > 1:
    largest = max(tiers, key=lambda t: t["scale"])["folder"]
    print("%-44s %.2f MB" % ("  without the %s tier (as the web ships it)" % largest,
                             gzipped(lambda name: name.startswith("assets/%s/" % largest))))

speeds = []
for _ in range(runs):
    start = time.perf_counter()
    out = subprocess.run([game, "--headless", "--autoplay", "--scene", "Making", "--dish", "4"],
                         capture_output=True, text=True, check=True).stdout
    elapsed = time.perf_counter() - start
    speeds.append(float(out.strip().splitlines()[-1].split()[0]) / elapsed)
print("%-44s %.0fx real time" % ("headless dish, whole process", statistics.median(speeds)))
EOF
