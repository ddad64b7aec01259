#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#
# Under CI=true it runs four passes, each a unity build (JX_UNITY_BUILD=ON), and fails when any
# of them fails:
#   plain   builds the tree but its test programs (BUILD_DIR, build/, without debug information)
#           and runs only the cases that check what an instrumented build cannot show (CTest
#           label "plain")
#   asan    the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/,
#           clang), each test program as one CTest test; the tree also builds the fuzz targets
#   tsan    the thread tests (CTest label "thread") under ThreadSanitizer (build-tsan/, only
#           what they need is built)
#   fuzz    scripts/fuzz_smoke.sh on the asan pass's tree: every fuzz target briefly
# Each pass prints its wall and CPU time; README.md gives the budget they are held to. Every
# CTest run has a temporary folder of its own and fails, listing them, when the tests leave
# anything in it.
# Without CI it builds the plain tree and runs the suite there. A person runs one sanitizer
# pass with JX_SANITIZE=address,undefined or JX_SANITIZE=thread.
# Arguments go to ctest. JOBS sets the parallelism (default: every processor).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/bootstrap.sh"

ASAN_DIR="${BUILD_DIR}-asan"
TSAN_DIR="${BUILD_DIR}-tsan"
export QT_QPA_PLATFORM=offscreen

# Each CTest run has a temporary folder of its own (TMPDIR), and fails when the tests leave
# anything in it: on a machine that is not new each run, what they leave piles up. What was left
# is listed (and kept in TEMP_LEFT for the summary), then removed.
TEMP_LEFT=()
run_ctest() {
  local dir="$1" tmp status=0
  shift
  tmp="$(mktemp -d "${TMPDIR:-/tmp}/jxrun.XXXXXX")"
  (cd "$dir" && TMPDIR="$tmp" ctest --output-on-failure --parallel "$JOBS" --timeout 600 "$@") || status=$?
  mapfile -t TEMP_LEFT < <(find "$tmp" -mindepth 1 -maxdepth 1 -printf '%P%y\n' | sed 's/d$/\//; s/[^/]$//' | sort)
  rm -rf "$tmp"
  if [ "${#TEMP_LEFT[@]}" -gt 0 ]; then
    echo "The tests left ${#TEMP_LEFT[@]} names in their temporary folder:"
    printf '  %s\n' "${TEMP_LEFT[@]}"
    status=1
  fi
  return "$status"
}

# Under CI the suite runs in the AddressSanitizer tree: the plain tree builds everything but the
# test programs (target jx_plain_ci) and runs what only it can check.
pass_plain() {
  if [ "${CI:-}" = true ]; then
    JX_DEBUG_INFO=none timed_build "$BUILD_DIR" "" jx_plain_ci && run_ctest "$BUILD_DIR" -L plain "$@"
  else
    timed_build "$BUILD_DIR" && run_ctest "$BUILD_DIR" "$@"
  fi
}
# Under CI each test program runs as one process: a case's own process start, sanitizer set-up
# and leak check at exit cost more than many a case. The tree is clang's, which compiles it in
# less time than GCC and can fuzz: under CI it also builds the fuzz targets, so that the fuzz pass
# runs them without an instrumented build of its own.
pass_asan() {
  local per_program=OFF fuzz=OFF
  [ "${CI:-}" = true ] && per_program=ON && fuzz=ON
  JX_COMPILER=clang JX_FUZZ="$fuzz" JX_TEST_PER_PROGRAM="${JX_TEST_PER_PROGRAM:-$per_program}" \
    timed_build "$ASAN_DIR" address,undefined && run_ctest "$ASAN_DIR" "$@"
}
pass_tsan() { timed_build "$TSAN_DIR" thread jx_thread_tests && run_ctest "$TSAN_DIR" -L thread "$@"; }
# Each target runs 20,000 inputs or half a minute: the slow protocol-module targets spend the
# whole time, and half a minute each is what the pass's budget holds.
pass_fuzz() { FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$ASAN_DIR}" FUZZ_JOBS="${FUZZ_JOBS:-$JOBS}" FUZZ_MAX_TIME="${FUZZ_MAX_TIME:-30}" bash "$ROOT_DIR/scripts/fuzz_smoke.sh"; }

# CPU seconds of this shell's finished children (user + system), from /proc.
children_cpu() {
  local stat
  read -r stat </proc/$$/stat
  set -- ${stat##*) }
  awk -v u="${14}" -v s="${15}" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", (u + s) / hz }'
}

# configure_and_build, adding its CPU seconds to PASS_BUILD_CPU: the summary tells a pass's
# building from its running.
PASS_BUILD_CPU=0
timed_build() {
  local c0 status=0
  c0="$(children_cpu)"
  configure_and_build "$@" || status=$?
  PASS_BUILD_CPU="$(awk -v p="$PASS_BUILD_CPU" -v a="$c0" -v b="$(children_cpu)" 'BEGIN { printf "%.1f", p + b - a }')"
  return "$status"
}

summary=()
failed=0

# The least free disk beside the trees and under /tmp, and the memory available, in MiB.
free_disk_mib() { df -BM --output=avail "$ROOT_DIR" /tmp 2>/dev/null | tail -n +2 | tr -dc '0-9\n' | sort -n | head -1; }
free_memory_mib() { awk '/MemAvailable/ { print int($2 / 1024) }' /proc/meminfo; }

# watch_machine file: until ended, keeps in file the least free disk and memory seen: a pass that
# fails for want of either shows it in the summary.
watch_machine() {
  local out="$1" disk mem low_disk=-1 low_mem=-1
  set +e +o pipefail
  while :; do
    disk="$(free_disk_mib)"
    mem="$(free_memory_mib)"
    if [ -n "$disk" ] && { [ "$low_disk" -lt 0 ] || [ "$disk" -lt "$low_disk" ]; }; then low_disk="$disk"; fi
    if [ -n "$mem" ] && { [ "$low_mem" -lt 0 ] || [ "$mem" -lt "$low_mem" ]; }; then low_mem="$mem"; fi
    echo "least free: disk ${low_disk} MiB, memory ${low_mem} MiB" >"$out.new" && mv "$out.new" "$out"
    sleep 5
  done
}

# run_pass name args...: runs pass_<name>, notes its result, wall time and CPU time.
run_pass() {
  local name="$1" status=0 start cpu
  shift
  echo "=== pass $name"
  start="$(date +%s.%N)"
  cpu="$(children_cpu)"
  PASS_BUILD_CPU=0
  # A disk too full for the watcher's file leaves the pass without its lows, never stops it.
  local lows watcher=""
  lows="$(mktemp 2>/dev/null)" || lows=""
  if [ -n "$lows" ]; then
    watch_machine "$lows" &
    watcher=$!
  fi
  "pass_$name" "$@" || status=$?
  if [ -n "$watcher" ]; then
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null || true
  fi
  summary+=("$(awk -v n="$name" -v st="$status" -v t0="$start" -v t1="$(date +%s.%N)" -v c0="$cpu" -v c1="$(children_cpu)" \
    -v b="$PASS_BUILD_CPU" \
    'BEGIN { printf "%-6s %-7s wall %7.1f s  cpu %8.1f s", n, (st == 0 ? "passed" : "FAILED"), t1 - t0, c1 - c0;
             if (b > 0) printf "  (build %.1f s)", b }')")
  if [ -n "$lows" ]; then
    [ -s "$lows" ] && summary+=("       $(cat "$lows")")
    rm -f "$lows" "$lows.new"
  fi
  [ "$status" -eq 0 ] || { failed=1; note_failed_tests "$name"; }
  local left
  for left in "${TEMP_LEFT[@]}"; do summary+=("       left in the temporary folder: $left"); done
  TEMP_LEFT=()
  note_slow_tests "$name"
}

# pass_tree pass: the build tree a CTest pass ran in (none for the fuzz pass).
pass_tree() {
  case "$1" in
    plain) echo "$BUILD_DIR" ;;
    asan) echo "$ASAN_DIR" ;;
    tsan) echo "$TSAN_DIR" ;;
  esac
}

# note_slow_tests pass: names the tests of that pass that ran longer than a minute (CTest's cost
# record), so that one long program shows before it holds up the pass.
note_slow_tests() {
  local tree costs
  tree="$(pass_tree "$1")"
  costs="$tree/Testing/Temporary/CTestCostData.txt"
  [ -n "$tree" ] && [ -f "$costs" ] || return 0
  while IFS= read -r line; do summary+=("       slow: $line"); done < <(
    awk '$0 == "---" { exit } NF == 3 && $3 > 60 { printf "%s %.0f s\n", $1, $3 }' "$costs")
}

# note_failed_tests pass: adds the cases CTest last saw fail in that pass's tree to the summary,
# each with its time and why, so that the end of a long log still says what broke.
note_failed_tests() {
  local tree log
  tree="$(pass_tree "$1")"
  log="$tree/Testing/Temporary/LastTestsFailed.log"
  [ -n "$tree" ] && [ -f "$log" ] || return 0
  local output="$tree/Testing/Temporary/LastTest.log"
  [ -f "$output" ] || output=/dev/null
  while IFS= read -r line; do summary+=("       failed: $line"); done < <(
    awk -f "$ROOT_DIR/scripts/failed_reasons.awk" "$log" "$output")
}

install_missing_packages

# machine_state: free disk beside the trees and memory available, for the summary: a pass that
# fails for want of either shows it there.
machine_state() { echo "$(($(free_disk_mib) / 1024))G disk free, $(($(free_memory_mib) / 1024))G memory available"; }

if [ "${CI:-}" = true ]; then
  export JX_UNITY_BUILD="${JX_UNITY_BUILD:-ON}"
  machine_at_start="$(machine_state)"
  run_pass plain "$@"
  run_pass asan "$@"
  run_pass tsan "$@"
  if [ -f "$ROOT_DIR/scripts/fuzz_smoke.sh" ]; then
    run_pass fuzz
  fi
  echo "=== summary ($JOBS jobs; at the start $machine_at_start; at the end $(machine_state))"
  printf '%s\n' "${summary[@]}"
  exit "$failed"
fi

case "${JX_SANITIZE:-}" in
  "") pass_plain "$@" ;;
  address,undefined) pass_asan "$@" ;;
  thread) pass_tsan "$@" ;;
  *) echo "JX_SANITIZE must be address,undefined or thread (got '$JX_SANITIZE')" >&2; exit 2 ;;
esac
