#!/usr/bin/env bash
# The home screen in a real window: processor time (user + system, all of
# the game's threads) while it idles, resident memory, and how much of the
# start-up is beyond its designed waits (0.9 s), read from the trace.
# Runs the game on an X server of its own (Xvfb) with OpenGL drawn in
# software, as a machine without a graphics card does.
#
#   bench/home_screen.sh [--json] [--seconds N] [--runs N] [BINARY]
#
# Ways measured, each its own process:
#   default   the game as it starts there (LIBGL_ALWAYS_SOFTWARE=1)
#   opengl    SDL's OpenGL renderer forced (SDL_RENDER_DRIVER=opengl), kept canvas
#   full      OpenGL forced and every frame drawn in full (LEAPSTONE_REDRAW_ALL=1),
#             as the window drew before it kept its canvas
set -euo pipefail

json=0
seconds=20
runs=1
bin=""
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json=1 ;;
    --seconds) seconds="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    *) bin="$1" ;;
  esac
  shift
done
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${bin:-$here/build/leapstone}"
[ -x "$bin" ] || { echo "home_screen: no game binary at $bin" >&2; exit 1; }
. "$here/bench/windowed_run.sh"
windowed_run_setup home_screen 91 "$bin"

tick=$(getconf CLK_TCK)
report() {  # name value unit
  if [ "$json" = 1 ]; then
    printf '{"name":"%s","value":%s,"unit":"%s"}\n' "$1" "$2" "$3"
  else
    printf '%-40s %10s %s\n' "$1" "$2" "$3"
  fi
}

measure() {  # way, then environment assignments
  local way="$1"
  shift
  for run in $(seq "$runs"); do
    local save="$work/save_${way}_${run}"
    rm -rf "$save"
    cp -r "$work/seed" "$save"
    env DISPLAY="$display" "$@" "$bin" --save-dir "$save" --trace "$save/trace.jsonl" \
      --quiet >"$save/out.log" 2>&1 &
    local pid=$!
    sleep 6  # start-up and the loading screen are over
    local a b t0 t1
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    t0=$(date +%s.%N)
    sleep "$seconds"
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    t1=$(date +%s.%N)
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    local cores mb beyond
    cores=$(python3 -c "print(round(($b - $a) / $tick / ($t1 - $t0), 3))")
    mb=$(python3 -c "print(round($rss / 1024, 1))")
    beyond=$(python3 - "$save/trace.jsonl" <<'EOF'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
gone = [e["ms"] for e in events if e.get("ev") == "scene.remove" and e.get("name") == "LoadingScene"]
print(round(gone[0] - 900, 1) if gone else -1)
EOF
)
    report "home_screen/$way/idle_cpu" "$cores" "cores"
    report "home_screen/$way/resident" "$mb" "MB"
    report "home_screen/$way/startup_beyond_waits" "$beyond" "ms"
  done
}

measure default LIBGL_ALWAYS_SOFTWARE=1
measure opengl LIBGL_ALWAYS_SOFTWARE=1 SDL_RENDER_DRIVER=opengl
measure full LIBGL_ALWAYS_SOFTWARE=1 SDL_RENDER_DRIVER=opengl LEAPSTONE_REDRAW_ALL=1
