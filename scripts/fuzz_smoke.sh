#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in a clang address,undefined tree with the fuzzer's
# coverage hooks (build-fuzz/ unless FUZZ_BUILD_DIR names another; CI's asan tree is one) and runs
# each for a fixed number of inputs on its seed corpus. Exits non-zero when a target fails to
# build or any input crashes, leaks, hangs or runs out of memory; the failing input is kept in
# <tree>/fuzz-artifacts/. No time is asserted.
#
#   scripts/fuzz_smoke.sh [TARGET ...]
#
# FUZZ_RUNS      inputs per target (default 20000)
# FUZZ_MAX_TIME  seconds per target at most (default 60): a target whose every input builds a
#                dialog stops there with fewer inputs, so the pass grows with the number of
#                targets, not with the slowest of them
# FUZZ_JOBS      targets run side by side, and build jobs (default 4)
# FUZZ_SEED      libFuzzer's random seed (default 1; 0 seeds from the clock): a fixed seed makes
#                every run try the same inputs in the same order, so a failure reproduces and a
#                loaded machine only stops earlier in the same sequence. New inputs are found by
#                long runs (fuzz/README), not by the smoke run
# FUZZ_BUILD_DIR the tree (default build-fuzz/ beside build/): made when missing, used as it is
#                when it is a fuzzing tree (JX_FUZZ=ON)
# JX_UNITY_BUILD ON: a unity build (scripts/bootstrap.sh)
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT_DIR/build-fuzz}"
FUZZ_RUNS="${FUZZ_RUNS:-20000}"
FUZZ_MAX_TIME="${FUZZ_MAX_TIME:-60}"
FUZZ_JOBS="${FUZZ_JOBS:-4}"
FUZZ_SEED="${FUZZ_SEED:-1}"

# Every target fuzz/CMakeLists.txt declares: a new target runs here without a second list.
mapfile -t ALL_TARGETS < <(sed -n 's/^jx_add_fuzzer(\([A-Za-z0-9_]*\).*/\1/p' "$ROOT_DIR/fuzz/CMakeLists.txt")
if [ "$#" -gt 0 ]; then TARGETS=("$@"); else TARGETS=("${ALL_TARGETS[@]}"); fi

# clang with its fuzzer and sanitizer run times (Debian: clang, libclang-rt-14-dev).
for tool in clang clang++ python3 cmake ninja; do
  if ! command -v "$tool" >/dev/null; then
    echo "fuzz_smoke: $tool is missing" >&2
    exit 1
  fi
done
if ! clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a | grep -q /; then
  echo "fuzz_smoke: clang's libFuzzer run time is missing (libclang-rt-14-dev)" >&2
  exit 1
fi

if [ ! -f "$FUZZ_BUILD_DIR/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$ROOT_DIR" -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DJX_SANITIZE=address,undefined -DJX_FUZZ=ON \
        -DJX_UNITY_BUILD="${JX_UNITY_BUILD:-OFF}" "${launcher[@]}"
elif ! grep -qx 'JX_FUZZ:BOOL=ON' "$FUZZ_BUILD_DIR/CMakeCache.txt"; then
  echo "fuzz_smoke: $FUZZ_BUILD_DIR is not a fuzzing tree (configured without -DJX_FUZZ=ON)" >&2
  exit 1
fi
cmake --build "$FUZZ_BUILD_DIR" --target "${TARGETS[@]}" --parallel "$FUZZ_JOBS"
# The CPU seconds of configuring and building (this shell's finished children so far), so that a
# log tells the tree's building from the fuzzing.
read -r stat </proc/$$/stat
set -- ${stat##*) }
awk -v u="${14}" -v s="${15}" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "fuzz_smoke: build cpu %.1f s\n", (u + s) / hz }'

# Fresh seeds from the script; the inputs a run adds go to a scratch corpus, not into them.
SEEDS="$FUZZ_BUILD_DIR/fuzz-seeds"
WORK="$FUZZ_BUILD_DIR/fuzz-work"
LOGS="$FUZZ_BUILD_DIR/fuzz-logs"
ARTIFACTS="$FUZZ_BUILD_DIR/fuzz-artifacts"
rm -rf "$SEEDS" "$WORK" "$LOGS"
mkdir -p "$SEEDS" "$WORK" "$LOGS" "$ARTIFACTS"
/usr/bin/python3 "$ROOT_DIR/fuzz/seeds/make_seeds.py" "$SEEDS" "${TARGETS[@]}"

# The system libraries' own leaks (fuzz/lsan.supp says which and why).
export LSAN_OPTIONS="suppressions=$ROOT_DIR/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# In memory where there is room: several targets write a file per input.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_target() {
  local target="$1" runs="$FUZZ_RUNS"
  mkdir -p "$WORK/$target"
  local start end status=0
  start=$(date +%s)
  # -timeout: one input taking a minute is a hang. An outer bound catches a stuck start-up.
  timeout 1800 "$FUZZ_BUILD_DIR/fuzz/$target" -runs="$runs" -max_total_time="$FUZZ_MAX_TIME" -seed="$FUZZ_SEED" -timeout=60 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$target-" \
      "$WORK/$target" "$SEEDS/$target" >"$LOGS/$target.log" 2>&1 || status=$?
  end=$(date +%s)
  if [ "$status" -eq 0 ]; then
    local done
    done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOGS/$target.log" | tail -n 1)
    printf 'fuzz_smoke: %-20s ok    %7d runs  %4d s\n' "$target" "${done:-$runs}" "$((end - start))"
  else
    printf 'fuzz_smoke: %-20s FAIL  (exit %d, input in %s, log %s)\n' "$target" "$status" \
           "$ARTIFACTS" "$LOGS/$target.log"
    grep -m 20 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$LOGS/$target.log" || tail -n 20 "$LOGS/$target.log"
  fi
  return "$status"
}

failed=0
running=0
for target in "${TARGETS[@]}"; do
  # At most FUZZ_JOBS at once.
  if [ "$running" -ge "$FUZZ_JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

if [ "$failed" -ne 0 ]; then
  echo "fuzz_smoke: a fuzz target failed" >&2
  exit 1
fi
echo "fuzz_smoke: all ${#TARGETS[@]} targets clean"
