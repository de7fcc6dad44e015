#!/usr/bin/env bash
# Long campaigns against the game, as a child, a stubborn child and a power cut would run them:
#   - the monkey (--monkey) for N game minutes from each start scene, built with the sanitisers;
#   - the stubborn child (--autoplay --stubborn) cooking every dish over many seeds;
#   - a preference store written by a process killed at random moments, checked after each kill.
# Runs go in parallel; each ends with the figures and the command line of every failed run.
#
#   scripts/soak.sh [--short] [--monkey-minutes N] [--run-minutes M] [--stubborn-seeds K]
#                   [--kills N] [--jobs J] [--build DIR] [--out DIR]
#
# --short is the slice ./test runs (about a minute). Exit 0 when nothing failed.
set -uo pipefail
cd "$(dirname "$0")/.."

monkey_minutes=1700 # per start scene
run_minutes=10      # game minutes of one monkey run
stubborn_seeds=200  # per dish
kills=10000
jobs=4
build=build/asan
out=build/soak
scenes="MainMenu Selection Making Decor Fridge AdPreview Demo"

while [ $# -gt 0 ]; do
  case $1 in
    --short) monkey_minutes=2; run_minutes=1; stubborn_seeds=3; kills=200 ;;
    --monkey-minutes) monkey_minutes=$2; shift ;;
    --run-minutes) run_minutes=$2; shift ;;
    --stubborn-seeds) stubborn_seeds=$2; shift ;;
    --kills) kills=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --build) build=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "soak: unknown argument \"$1\"" >&2; exit 2 ;;
  esac
  shift
done

binary=$build/littlegrill
tests=$build/tests/lg_tests
for needed in "$binary" "$tests"; do
  [ -x "$needed" ] || { echo "soak: $needed is not built (cmake --build --preset ${build#build/})" >&2; exit 2; }
done
mkdir -p "$out/failed"
results=$out/results.txt
: >"$results"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=87

# One run: "KIND NAME SEED VERDICT [scene seconds ...]" goes to the results; the log of a run
# that failed is kept with its command line on top.
run_one() {
  local kind=$1 name=$2 seed=$3
  shift 3
  local log
  log=$(mktemp "$out/run.XXXXXX")
  # A wall-clock bound far beyond any good run: a hang is a stuck state too.
  timeout 1800 "$binary" --headless --seed "$seed" "$@" >"$log" 2>&1
  local rc=$? verdict=ok
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$log"; then
    verdict=sanitiser
  elif [ "$rc" -eq 124 ]; then
    verdict=hung
  elif [ "$rc" -ge 2 ]; then
    verdict=crash
  elif grep -qE 'error (monkey: nothing has taken a press|autoplay: no step)' "$log"; then
    verdict=stuck
  elif grep -q 'error monkey: the game wrote' "$log"; then
    verdict=error-line
  elif [ "$rc" -ne 0 ]; then
    verdict=failed
  fi
  local scenes=""
  if [ "$kind" = stubborn ] && [ "$verdict" = stuck ]; then
    scenes=$(sed -nE 's/.*waiting at stage ([0-9]+).*/stage\1/p' "$log" | head -1)
  fi
  if [ "$kind" = monkey ]; then
    scenes=$(sed -nE 's/.*scenes \(visits, seconds\): (.*)$/\1/p' "$log" | tr -d ',' |
      awk '{for (i = 1; i + 2 <= NF; i += 3) printf "%s %s ", $i, $(i + 2)}')
  fi
  echo "$kind $name $seed $verdict $scenes" >>"$results"
  if [ "$verdict" = ok ]; then
    rm -f "$log"
  else
    local kept="$out/failed/$kind-$name-$seed.log"
    { echo "# $binary --headless --seed $seed $*"; grep -E ' error |Sanitizer|runtime error' "$log" | head -20; echo "# full log:"; cat "$log"; } >"$kept"
    rm -f "$log"
  fi
}
export -f run_one
export binary out results

started=$(date +%s)
run_seconds=$((run_minutes * 60))
runs_per_scene=$(((monkey_minutes + run_minutes - 1) / run_minutes))
echo "soak: monkey: $runs_per_scene runs of $run_minutes game minutes from each of: $scenes ($build, $jobs at a time)"
for scene in $scenes; do
  for seed in $(seq 1 "$runs_per_scene"); do
    echo "monkey $scene $seed --monkey --scene $scene --quit-after $run_seconds"
  done
done | xargs -r -P "$jobs" -L 1 bash -c 'run_one "$@"' _

echo "soak: stubborn child: $stubborn_seeds seeds for each dish"
for dish in 1 2 3 4 5 6; do
  for seed in $(seq 1 "$stubborn_seeds"); do
    echo "stubborn dish$dish $seed --autoplay --stubborn --scene Making --dish $dish"
  done
done | xargs -r -P "$jobs" -L 1 bash -c 'run_one "$@"' _

# The store's crash test kills its writer this many times a repeat and checks the store after
# each kill: it opens whole, with every value, the counter where the writer last said.
rounds=$(sed -nE 's/^constexpr int kRounds = ([0-9]+);/\1/p' tests/engine/core/PrefsCrashTest.cpp)
repeats=$(((kills + rounds - 1) / rounds))
echo "soak: kills: $repeats repeats of the store's crash test, $rounds kills each"
"$tests" --gtest_filter='PrefsCrash.*' --gtest_repeat="$repeats" --gtest_brief=1 >"$out/kills.log" 2>&1
kills_rc=$?
kills_failed=$(grep -c '^\[  FAILED  \] PrefsCrash\.' "$out/kills.log")
kills_done=$((repeats * rounds))

echo "== soak figures ($(($(date +%s) - started)) s)"
awk -v kills="$kills_done" -v kills_failed="$kills_failed" -v kills_rc="$kills_rc" '
  $1 == "monkey" {
    runs[$2]++; bad[$4]++
    if ($4 != "ok") failed[$2]++
    for (i = 5; i + 1 <= NF; i += 2) { spent[$i] += $(i + 1); total += $(i + 1) }
  }
  $1 == "stubborn" {
    sruns[$2]++
    if ($4 == "ok") plated[$2]++; else { bad[$4]++; where[$2] = where[$2] " " $3 ($5 == "" ? "" : "@" $5) }
  }
  END {
    for (s in runs) printf "monkey from %-10s %5d runs, %d failed\n", s, runs[s], failed[s]
    for (s in spent) printf "monkey time in %-10s %9.0f game minutes\n", s, spent[s] / 60
    printf "monkey time in all scenes %9.0f game minutes\n", total / 60
    for (d in sruns) {
      printf "stubborn %s: %d runs, %d plated", d, sruns[d], plated[d]
      if (where[d] != "") printf "; failed (seed@stage):%s", where[d]
      printf "\n"
    }
    printf "kills: %d, failed checks: %d\n", kills, kills_failed
    printf "crashes %d, sanitiser reports %d, stuck %d (hung %d), unexpected error lines %d, other failures %d\n",
      bad["crash"], bad["sanitiser"], bad["stuck"], bad["hung"], bad["error-line"], bad["failed"]
  }' "$results" | sort
failures=$(awk '$4 != "ok"' "$results" | wc -l)
if [ "$failures" -gt 0 ]; then
  echo "soak: $failures runs failed; their logs (with the command line) are in $out/failed:"
  awk '$4 != "ok" {print "  " $1 " " $2 " seed " $3 ": " $4}' "$results" | sort | head -40
fi
[ "$failures" -eq 0 ] && [ "$kills_rc" -eq 0 ]
