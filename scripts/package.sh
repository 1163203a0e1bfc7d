#!/usr/bin/env bash
# Builds the Debian packages libtrip1, libtrip-dev and hexor-tools
# (<name>_<version>_<arch>.deb; CPack, from the install rules) and checks
# them with lintian when lintian is installed.
#   scripts/package.sh [output-dir] [build-dir]
# The packages land in output-dir (default: the project folder), so that
#   sudo apt install ./libtrip1_*.deb ./hexor-tools_*.deb
# installs them from there. The build is one of its own (default: build/deb):
# the programs alone, for the prefix /usr, with the compiler and linker
# flags of Debian's own builds from dpkg-buildflags (all hardening on:
# fortify, stack protector, relro, bindnow).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$root}" && cd "${1:-$root}" && pwd)"
build="$(realpath -m "${2:-$root/build/deb}")"

# dpkg-buildflags maps the source folder to "." in the debug information;
# it takes the folder it is run in.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
flags() { dpkg-buildflags --get "$1"; }
cppflags="$(flags CPPFLAGS)"
ldflags="$(flags LDFLAGS)"

"$root/scripts/setup.sh" "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DHEXOR_TESTS=OFF -DHEXOR_BENCHMARKS=OFF \
  "-DCMAKE_C_FLAGS=$(flags CFLAGS) $cppflags" \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $cppflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags"

echo "Packing libtrip1, libtrip-dev and hexor-tools..."
staging="$(mktemp -d "${TMPDIR:-/tmp}/hexor-package.XXXXXX")"
trap 'rm -rf "$staging"' EXIT
(cd "$build" && cpack -G DEB -B "$staging" >"$staging/cpack.log") || {
  cat "$staging/cpack.log" >&2
  exit 1
}
# libtrip1 gets its symbols file, and loses the maintainer scripts CPack
# writes for a library under /usr/lib: they only run ldconfig, which the
# package's ldconfig trigger does (lintian: maintscript-calls-ldconfig).
# dpkg-gensymbols compares the functions the library exports with
# packaging/deb/libtrip1.symbols and fails when one of them is missing, so
# that a C function removed or renamed by mistake fails the package build;
# a new one is added to the package's file and should be added to ours.
# (The listed symbols carry 1.0.0~ as their first version: dpkg-gensymbols
# lets a symbol that is new in the version being built vanish unnoticed.)
finish_libtrip1() {
  local deb="$1" tree="$staging/libtrip1-tree" version lib
  version="$(dpkg-deb -f "$deb" Version)"
  dpkg-deb -R "$deb" "$tree"
  rm -f "$tree/DEBIAN/postinst" "$tree/DEBIAN/postrm"
  lib="$(find "$tree/usr/lib" -name 'libtrip.so.1.*' -type f)"
  (cd "$staging" && dpkg-gensymbols -plibtrip1 -P"$tree" -v"$version" -c1 \
    -I"$root/packaging/deb/libtrip1.symbols" -e"$lib" -O"$tree/DEBIAN/symbols") || {
    echo "package.sh: libtrip.so.1 lacks functions that packaging/deb/libtrip1.symbols lists" >&2
    exit 1
  }
  chmod 0644 "$tree/DEBIAN/symbols"
  dpkg-deb --root-owner-group -Zgzip --build "$tree" "$deb" >/dev/null
  rm -rf "$tree"
}

debs=()
for name in libtrip1 libtrip-dev hexor-tools; do
  made=("$staging/${name}_"*.deb)
  [[ -f "${made[0]}" ]] || { echo "package.sh: CPack made no $name package" >&2; exit 1; }
  deb="$out/$(basename "${made[0]}")"
  [[ "$name" == libtrip1 ]] && finish_libtrip1 "${made[0]}"
  mv "${made[0]}" "$deb"
  debs+=("$deb")
  echo "Package: $deb"
  dpkg-deb -f "$deb" Package Version Architecture Depends | sed 's/^/  /'
done

if command -v lintian >/dev/null; then
  echo "Checking them with lintian..."
  lintian --fail-on error --display-info "${debs[@]}" | tee "$staging/lintian.log"
  # A library package is named after the library's soname.
  if grep -q "package-name-doesnt-match-sonames" "$staging/lintian.log"; then
    echo "package.sh: a package name does not match the soname of its library" >&2
    exit 1
  fi
  echo "lintian found no error."
else
  echo "(lintian is not installed; the packages were not checked by it.)"
fi
