#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks the layout a user gets:
# programs, the component library with its version links, C header and
# pkg-config file, the desktop entry with the icon it names and the
# AppStream metadata, the compressed manual pages, the bash completion of
# tripctl, and run paths that reach the library.
#   packaging/check_install.sh BUILD_DIR LIBDIR
set -euo pipefail
build="$1"
libdir="$2"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/hexor-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for program in Diagnosis tripctl hexor-sim hexor-record-web; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is missing"
done
lib="$prefix/$libdir"
[[ -L "$lib/libtrip.so" ]] || fail "$libdir/libtrip.so is not a link"
[[ -L "$lib/libtrip.so.1" ]] || fail "$libdir/libtrip.so.1 is not a link"
real="$(readlink -f "$lib/libtrip.so" || true)"
[[ -f "$real" && "$real" == "$lib"/libtrip.so.1.* ]] || fail "libtrip.so does not lead to the versioned library"
[[ -f "$prefix/include/zel_trip.h" ]] || fail "include/zel_trip.h is missing"
pc="$lib/pkgconfig/trip.pc"
if [[ -f "$pc" ]]; then
  # Compiled for the prefix given at configuration, not this one: only the
  # names are compared.
  grep -q '^Libs: -L${libdir} -ltrip$' "$pc" || fail "trip.pc does not link -ltrip"
  grep -q '^Cflags: -I${includedir}$' "$pc" || fail "trip.pc does not name the header's folder"
else
  fail "$libdir/pkgconfig/trip.pc is missing"
fi

desktop="$prefix/share/applications/diagnosis.desktop"
if [[ -f "$desktop" ]]; then
  exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
  icon_name="$(sed -n 's/^Icon=//p' "$desktop")"
  [[ -x "$prefix/bin/$exec_name" ]] || fail "the desktop entry starts '$exec_name', which is not installed"
  for size in 48 128; do
    [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ]] ||
      fail "icon $icon_name is missing at ${size}x${size}"
  done
  grep -q '^Type=Application$' "$desktop" || fail "the desktop entry is not an application"
  metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
  [[ -f "${metainfo[0]}" ]] || fail "share/metainfo holds no AppStream metadata"
else
  fail "share/applications/diagnosis.desktop is missing"
fi

for program in Diagnosis tripctl hexor-sim hexor-record-web; do
  page="$prefix/share/man/man1/$program.1.gz"
  if [[ ! -f "$page" ]]; then
    fail "share/man/man1/$program.1.gz is missing"
  elif ! gzip -t "$page" 2>/dev/null; then
    fail "share/man/man1/$program.1.gz is not compressed"
  fi
done

[[ -f "$prefix/lib/systemd/system/hexor-record-web.service" ]] || fail "lib/systemd/system/hexor-record-web.service is missing"
completion="$prefix/share/bash-completion/completions/tripctl"
if [[ ! -f "$completion" ]]; then
  fail "share/bash-completion/completions/tripctl is missing"
elif ! bash -n "$completion"; then
  fail "the bash completion of tripctl is not valid bash"
fi

# The installed programs must not lean on the build tree.
for program in Diagnosis tripctl hexor-sim hexor-record-web; do
  [[ -x "$prefix/bin/$program" ]] || continue
  if grep -q "not found" < <(ldd "$prefix/bin/$program"); then
    fail "$program has unresolved libraries"
  fi
  if readelf -d "$prefix/bin/$program" | grep -E 'R(UN)?PATH' | grep -F -- "$build" >/dev/null; then
    fail "$program keeps a run path into the build tree"
  fi
done
# Diagnosis loads the component from ../<libdir> beside its own folder.
[[ -f "$prefix/bin/../$libdir/libtrip.so" ]] || fail "Diagnosis would not find ../$libdir/libtrip.so"

if ((failures)); then
  exit 1
fi
echo "install layout ok under $prefix"
