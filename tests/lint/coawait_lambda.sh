#!/usr/bin/env bash
# g++ 12 destroys a lambda written inside a co_await expression twice (its
# captures are freed twice). Routines must name such a lambda first; this
# check refuses `co_await` and a lambda on the same line.
set -u
cd "$(dirname "$0")/../.."
hits=$(grep -rnE 'co_await[^;]*\[[^]]*\][[:space:]]*(\(|\{|mutable)' engine game tools 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "a lambda inside a co_await expression (name it first, see engine/core/Routine.h):"
  echo "$hits"
  exit 1
fi
echo "no lambdas inside co_await expressions"
