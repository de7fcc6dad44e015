#!/usr/bin/env bash
# Runs one libFuzzer target for a given time: scripts/fuzz.sh TARGET SECONDS
#   TARGET: scene, settings, prefs_text, atlas, sound, png, page or font
# Starts from the committed seeds (tests/fuzz/corpus/TARGET) and a working corpus of its own
# (build/fuzz/corpus/TARGET, kept between runs). An input that fails is written to
# build/fuzz/artifacts/TARGET/; once the fault is mended, copy it into tests/fuzz/crashes/TARGET/
# so that ./test replays it for good. FUZZ_JOBS (default 1) runs that many fuzzers side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

targets="scene settings prefs_text atlas sound png page font"
if [ $# -ne 2 ] || [[ " $targets " != *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: ${targets// /, })" >&2
  exit 2
fi
target=$1
seconds=$2
jobs=${FUZZ_JOBS:-1}

scripts/setup.sh
# The targets check scenes and atlases against the release build's assets.
if [ ! -f build/release/assets/atlas.json ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target lg_assets -j"$(nproc)" >/dev/null
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null

work=build/fuzz/corpus/$target
artifacts=build/fuzz/artifacts/$target
mkdir -p "$work" "$artifacts"
logs=build/fuzz/logs/$target
mkdir -p "$logs"

# A leak inside a system library is not ours to mend (the file says which).
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
args=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1
      -timeout=10 -rss_limit_mb=2048)
if [ "$jobs" -gt 1 ]; then
  args+=(-jobs="$jobs" -workers="$jobs")
  (cd "$logs" && "$OLDPWD/build/fuzz/tests/fuzz/lg_fuzz_$target" "${args[@]}" "$OLDPWD/$work" \
    "$OLDPWD/tests/fuzz/corpus/$target")
  grep -h "stat::number_of_executed_units" "$logs"/fuzz-*.log |
    awk '{ n += $2 } END { print "executions, all jobs: " n }'
else
  "build/fuzz/tests/fuzz/lg_fuzz_$target" "${args[@]}" "$work" "tests/fuzz/corpus/$target"
fi
