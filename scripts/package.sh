#!/usr/bin/env bash
# Builds the Debian package hexor-tools_<version>_<arch>.deb (CPack, from the
# install rules) and checks it with lintian when lintian is installed.
#   scripts/package.sh [output-dir] [build-dir]
# The package lands in output-dir (default: the project folder), so that
#   sudo apt install ./hexor-tools_*.deb
# installs it from there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$root}" && cd "${1:-$root}" && pwd)"
build="${2:-$root/build}"

"$root/scripts/setup.sh" "$build"

echo "Packing hexor-tools..."
staging="$(mktemp -d "${TMPDIR:-/tmp}/hexor-package.XXXXXX")"
trap 'rm -rf "$staging"' EXIT
(cd "$build" && cpack -G DEB -B "$staging" >"$staging/cpack.log") || {
  cat "$staging/cpack.log" >&2
  exit 1
}
debs=("$staging"/hexor-tools_*.deb)
[[ -f "${debs[0]}" ]] || { echo "package.sh: CPack made no package" >&2; exit 1; }
deb="$out/$(basename "${debs[0]}")"
mv "${debs[0]}" "$deb"
echo "Package: $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends

if command -v lintian >/dev/null; then
  echo "Checking it with lintian..."
  lintian --fail-on error --display-info "$deb"
  echo "lintian found no error."
else
  echo "(lintian is not installed; the package was not checked by it.)"
fi
