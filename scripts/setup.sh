#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Idempotent: a second run installs nothing and rebuilds only what changed.
#   scripts/setup.sh [--programs] [build-dir] [extra cmake args...]
# --programs builds only the programs and the component (target "programs"),
# not the tests; a later full build in the same folder reuses all of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
only_programs=0
if [[ "${1:-}" == "--programs" ]]; then
  only_programs=1
  shift
fi
build="${1:-$root/build}"
shift || true

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != *"install ok installed"* ]]; then
    missing+=("$pkg")
  fi
done < "$root/scripts/packages.txt"

if ((${#missing[@]})); then
  echo "Installing packages: ${missing[*]}"
  echo "(a few minutes on a fresh machine)"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

echo "Configuring the build in $build..."
cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING "$@"
if ((only_programs)); then
  echo "Building the programs (about a minute)..."
  cmake --build "$build" --target programs -j2
else
  echo "Building everything, tests included (several minutes the first time)..."
  cmake --build "$build" -j2
fi
