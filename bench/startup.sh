#!/usr/bin/env bash
# The windowed start-up beyond its designed waits (0.9 s of loading bar), from
# the moment the process is started to the moment the loading screen goes
# (the trace's `scene.remove LoadingScene`, written to the file as it
# happens), several runs and their median. Also how much of it passed before
# the game's own clock started (the loader mapping the libraries, before any
# of the game's code runs) and before the first trace line (SDL, the window).
#
#   bench/startup.sh [--json] [--runs N] [BINARY...]
#
# Several binaries (the code before, the code now) are run in turn, run by
# run, so each meets the machine's load at the same moments. Runs the game
# on an X server of its own (Xvfb) as home_screen.sh does, with the
# environment's sound device (none here: SDL tries its drivers and gives up).
set -euo pipefail

json=0
runs=7
bins=()
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json=1 ;;
    --runs) runs="$2"; shift ;;
    *) bins+=("$1") ;;
  esac
  shift
done
here="$(cd "$(dirname "$0")/.." && pwd)"
[ ${#bins[@]} -gt 0 ] || bins=("$here/build/leapstone")
for b in "${bins[@]}"; do [ -x "$b" ] || { echo "startup: no game binary at $b" >&2; exit 1; }; done
. "$here/bench/windowed_run.sh"
windowed_run_setup startup 141 "${bins[0]}"

DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 python3 - "$work" "$runs" "$json" "${bins[@]}" <<'EOF'
import json, os, shutil, statistics, subprocess, sys, time

work, runs, as_json, bins = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", sys.argv[4:]
WAITS_MS = 900.0

def one(bin, tag):
    save = os.path.join(work, tag)
    shutil.rmtree(save, ignore_errors=True)
    shutil.copytree(os.path.join(work, "seed"), save)
    trace = os.path.join(save, "trace.jsonl")
    start = time.monotonic()
    p = subprocess.Popen([bin, "--save-dir", save, "--trace", trace, "--quiet"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    gone = None
    first = None
    while time.monotonic() - start < 20:
        try:
            lines = [json.loads(l) for l in open(trace) if l.strip().endswith("}")]
        except (OSError, ValueError):
            lines = []
        if lines and first is None:
            first = lines[0]["ms"]
        hit = [l for l in lines if l.get("ev") == "scene.remove" and l.get("name") == "LoadingScene"]
        if hit:
            gone = (time.monotonic() - start) * 1000.0, hit[0]["ms"]
            break
        time.sleep(0.001)
    p.kill()
    p.wait()
    if not gone:
        return None
    wall, game_ms = gone
    return {"beyond": wall - WAITS_MS, "before_game_clock": wall - game_ms, "first_line": first}

results = {b: [] for b in bins}
for run in range(runs):
    for i, b in enumerate(bins):
        r = one(b, f"run{run}_{i}")
        if r:
            results[b].append(r)

def report(name, value, unit):
    if as_json:
        print(json.dumps({"name": name, "value": round(value, 1), "unit": unit}))
    else:
        print(f"{name:<52} {value:8.1f} {unit}")

for i, b in enumerate(bins):
    rs = results[b]
    tag = "startup" if len(bins) == 1 else f"startup/{i}"
    if not rs:
        print(f"startup: {b} never left its loading screen", file=sys.stderr)
        continue
    beyond = sorted(r["beyond"] for r in rs)
    if not as_json:
        print(f"{b}: beyond the waits, ms: " + " ".join(f"{v:.0f}" for v in beyond))
    report(f"{tag}/beyond_waits_median", statistics.median(beyond), "ms")
    report(f"{tag}/beyond_waits_min", beyond[0], "ms")
    report(f"{tag}/beyond_waits_max", beyond[-1], "ms")
    report(f"{tag}/before_game_clock_median", statistics.median(r["before_game_clock"] for r in rs), "ms")
    report(f"{tag}/first_trace_line_median", statistics.median(r["first_line"] for r in rs if r["first_line"] is not None), "ms")
EOF
