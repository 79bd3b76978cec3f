# Shared by the windowed benchmarks (home_screen.sh, startup.sh); sourced,
# not run. After `windowed_run_setup NAME FIRST_DISPLAY BINARY` there is a
# scratch folder $work (removed at exit), an X server of its own on $display
# (stopped at exit) and, in $work/seed, a save in which the prologue was
# seen, so the home screen is what the game shows.

windowed_run_setup() {  # name, first display number to try, a game binary
  local name="$1" first="$2" bin="$3"
  command -v Xvfb >/dev/null || { echo "$name: Xvfb is not installed" >&2; exit 1; }
  work="$(mktemp -d)"
  xpid=""
  trap 'windowed_run_cleanup' EXIT
  display=""
  local n
  for n in $(seq "$first" $((first + 49))); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "$name: no free X display" >&2; exit 1; }
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xpid=$!
  sleep 1
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --frames 120 --save-dir "$work/seed" --quiet
  python3 - "$work/seed/prefs.json" <<'PY'
import json, sys
path = sys.argv[1]
prefs = json.load(open(path))
user = json.loads(prefs["UserDungeonSaveData"])
user["isSeePrologue"] = True
prefs["UserDungeonSaveData"] = json.dumps(user)
json.dump(prefs, open(path, "w"))
PY
}

windowed_run_cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
