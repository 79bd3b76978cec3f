#!/bin/bash
# Solves every stage of dungeon 0 and rewrites assets/Replays: solve_all.sh [BUILD_DIR] [STAGE ...]
set -u
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
stages=${*:-0 1 2 3 4 5 6 7 8 9}
status=0
for n in $stages; do
  "$build/tools/solver/stage_solver" 0 "$n" --out "assets/Replays/D_0_S_$n.txt" --game "$build/leapstone" \
    > "/tmp/stage_solver_0_$n.log" 2>&1 || status=1
  grep -E "^stage 0 $n:|the game replayed" "/tmp/stage_solver_0_$n.log"
done
exit $status
