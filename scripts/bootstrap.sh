#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, so that the callers keep BUILD_DIR and ROOT_DIR.
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
JOBS="${JOBS:-$(nproc)}"

DEBIAN_PACKAGES=(
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev
  zlib1g-dev rapidjson-dev libeasyloggingpp-dev
  ocl-icd-libopencl1 ocl-icd-opencl-dev opencl-headers pocl-opencl-icd
  libusb-1.0-0-dev libjs-jquery
  libgtest-dev libgmock-dev libbenchmark-dev
  cmake ninja-build ccache pkg-config build-essential
  libssl-dev libasound2-dev fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei locales
  librsvg2-bin
  sigrok-cli tshark edid-decode i2c-tools python3 python3-crcmod python3-cryptography python3-numpy python3-pyscard
  python3-pil python3-soundfile octave
  python3-pyvisa python3-pyvisa-py
  chromium chromium-driver python3-selenium
  util-linux clang libclang-rt-14-dev lld dbus-daemon xdg-utils
  imagemagick
  libfftw3-dev
)

missing_packages() {
  local p
  for p in "${DEBIAN_PACKAGES[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
      printf '%s\n' "$p"
    fi
  done
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "error: root rights needed (no sudo) for: $*" >&2
    return 1
  fi
}

install_missing_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  # A comma-decimal locale, so that the tests can show numbers stay in the C form under it.
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    as_root localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
  fi
}

# configure_and_build [build folder [sanitizers [target]]]: the plain tree in BUILD_DIR by default;
# a sanitizer tree (JX_SANITIZE) in a folder of its own, built whole or only for one target.
# JX_UNITY_BUILD=ON compiles each target in batches (./test.sh sets it under CI=true);
# JX_DEBUG_INFO (full, lines, none) is the plain tree's debug information; JX_TEST_PER_PROGRAM=ON
# registers each test program as one CTest test; JX_COMPILER=clang builds with clang (the
# compiler's default otherwise); JX_FUZZ=ON adds the fuzz targets (a clang address,undefined tree).
# A tree whose settings differ from what is asked is configured again, one of another compiler
# from scratch. Every tree compiles through the same ccache.
configure_and_build() {
  local dir="${1:-$BUILD_DIR}" sanitize="${2:-}" target="${3:-}"
  local settings=(
    "JX_SANITIZE:STRING=$sanitize"
    "JX_UNITY_BUILD:BOOL=${JX_UNITY_BUILD:-OFF}"
    "JX_DEBUG_INFO:STRING=${JX_DEBUG_INFO:-full}"
    "JX_TEST_PER_PROGRAM:BOOL=${JX_TEST_PER_PROGRAM:-OFF}"
    "JX_FUZZ:BOOL=${JX_FUZZ:-OFF}")
  local launcher=() compiler=() defines=() setting configure=false
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  [ "${JX_COMPILER:-}" = clang ] && compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  for setting in "${settings[@]}"; do
    defines+=("-D$setting")
    [ -f "$dir/CMakeCache.txt" ] && grep -qxF "$setting" "$dir/CMakeCache.txt" || configure=true
  done
  [ -f "$dir/build.ninja" ] || configure=true
  if [ -f "$dir/CMakeCache.txt" ]; then
    local cached_compiler
    cached_compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")"
    if [ "$([[ "$cached_compiler" == *clang* ]] && echo clang)" != "${JX_COMPILER:-}" ]; then
      rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
      configure=true
    fi
  fi
  if [ "$configure" = true ]; then
    cmake -S "$ROOT_DIR" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
      "${launcher[@]}" "${compiler[@]}" "${defines[@]}"
  fi
  cmake --build "$dir" --parallel "$JOBS" ${target:+--target "$target"}
}
