#!/usr/bin/env bash
# Installs what is missing, builds, and starts mixscope (or the program named: ./run.sh scopeapp).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/bootstrap.sh"

program="${1:-mixscope}"
case "$program" in
  mixscope|scopeapp) ;;
  *) echo "usage: ./run.sh [mixscope|scopeapp]" >&2; exit 2 ;;
esac
shift || true

install_missing_packages
configure_and_build

binary="$BUILD_DIR/bin/$program"
if [ ! -x "$binary" ]; then
  echo "$program is not built yet: this tree has no $program program so far." >&2
  exit 1
fi
cd "$BUILD_DIR/bin"
exec "$binary" "$@"
