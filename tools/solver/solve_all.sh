#!/bin/bash
# Solves stages of dungeon 0 and rewrites their replays in assets/Replays:
#   solve_all.sh [BUILD_DIR] [STAGE ...]      (all stages with a map when none is named)
# Extra solver options go in SOLVER_ARGS (for example SOLVER_ARGS="--jobs 6").
# Each stage's full log is left in /tmp/stage_solver_0_<n>.log.
set -u
# All of it is read before it runs (a function), so the script may change meanwhile.
main() {
  cd "$(dirname "$0")/../.."
  build=${1:-build}
  shift || true
  if [ $# -gt 0 ]; then
    stages="$*"
  else
    stages=$(ls assets/Prefabs/Dungeon/0/ | sed -n 's/^D_0_S_\([0-9]*\)\.tmj$/\1/p' | sort -n)
  fi
  # The solver reads the stages from a copy, so editing, rebasing or switching
  # branches while it runs changes nothing under it.
  snapshot=$(mktemp -d /tmp/solve_assets_XXXXXX)
  cp -r assets/Prefabs assets/Datas "$snapshot/"
  status=0
  for n in $stages; do
    # shellcheck disable=SC2086  # SOLVER_ARGS is a list of words
    "$build/tools/solver/stage_solver" 0 "$n" --out "assets/Replays/D_0_S_$n.txt" --game "$build/leapstone" \
      --assets "$snapshot" ${SOLVER_ARGS:-} > "/tmp/stage_solver_0_$n.log" 2>&1 || status=1
    grep -E "^stage 0 $n:|the game replayed" "/tmp/stage_solver_0_$n.log"
  done
  rm -rf "$snapshot"
  return $status
}
main "$@"
