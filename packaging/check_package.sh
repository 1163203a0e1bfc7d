#!/usr/bin/env bash
# Builds the Debian packages with scripts/package.sh (which checks them with
# lintian) into a scratch folder and checks their names, control fields,
# contents, hardening and metadata; then unpacks them into scratch roots and
# runs what they hold there: tripctl against the unpacked simulator,
# Diagnosis loading the unpacked library, and a C host built from the
# development package alone through pkg-config.
#   packaging/check_package.sh PACKAGE_BUILD_DIR VERSION
set -uo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
package_build="$1"
version="$2"
arch="$(dpkg --print-architecture)"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
libdir="lib/$multiarch"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/hexor-deb.XXXXXX")"
sim_pid=""
cleanup() {
  [[ -n "$sim_pid" ]] && { kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; }
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! "$source_dir/scripts/package.sh" "$scratch/out" "$package_build" >"$scratch/package.log" 2>&1; then
  cat "$scratch/package.log" >&2
  echo "FAIL: scripts/package.sh failed" >&2
  exit 1
fi
# lintian's notes on hardening (it runs when installed, as it is by setup.sh).
if grep -E "hardening-no-" "$scratch/package.log" >&2; then
  fail "lintian finds a binary built without the hardening flags"
fi

declare -A deb
for name in libtrip1 libtrip-dev hexor-tools; do
  deb[$name]="$scratch/out/${name}_${version}_${arch}.deb"
  if [[ ! -f "${deb[$name]}" ]]; then
    echo "FAIL: no $(basename "${deb[$name]}"); package.sh made:" >&2
    ls "$scratch/out" >&2
    exit 1
  fi
done
[[ "$(ls "$scratch/out" | wc -l)" -eq 3 ]] || fail "package.sh made more than the three packages: $(ls "$scratch/out")"

# Control fields: from the project, dependencies computed from the binaries.
field() { dpkg-deb -f "${deb[$1]}" "$2"; }
declare -A section=([libtrip1]=libs [libtrip-dev]=libdevel [hexor-tools]=utils)
for name in libtrip1 libtrip-dev hexor-tools; do
  [[ "$(field "$name" Package)" == "$name" ]] || fail "$name: Package is '$(field "$name" Package)'"
  [[ "$(field "$name" Version)" == "$version" ]] || fail "$name: Version is '$(field "$name" Version)', not $version"
  [[ "$(field "$name" Section)" == "${section[$name]}" ]] || fail "$name: Section is '$(field "$name" Section)'"
  [[ "$(field "$name" Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "$name: Maintainer '$(field "$name" Maintainer)' is not 'Name <address>'"
  [[ "$(field "$name" Description | wc -l)" -ge 3 ]] || fail "$name: the description has no long text"
done
needs() {
  local depends
  depends="$(field "$1" Depends)"
  shift
  for wanted in "$@"; do
    [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends of the package lacks $wanted: $depends"
  done
}
needs libtrip1 libc6 libstdc++6 libqt6core6 libqt6serialport6
needs hexor-tools "libtrip1 (= $version)" libc6 libqt6core6 libqt6serialport6 libqt6widgets6 libsqlite3-0 libpq5
needs libtrip-dev "libtrip1 (= $version)"
[[ "$(field libtrip1 Depends)" != *libtrip1* ]] || fail "libtrip1 depends on itself"
dpkg-deb -I "${deb[libtrip1]}" shlibs 2>/dev/null | grep -qx "libtrip 1 libtrip1 (>= $version)" ||
  fail "libtrip1 has no shlibs entry for libtrip.so.1"
dpkg-deb -I "${deb[libtrip1]}" triggers 2>/dev/null | grep -qx "activate-noawait ldconfig" ||
  fail "libtrip1 does not activate the ldconfig trigger"
# ldconfig runs through the trigger alone, not from maintainer scripts.
for script in postinst postrm preinst prerm; do
  ! dpkg-deb -I "${deb[libtrip1]}" "$script" >/dev/null 2>&1 || fail "libtrip1 has a $script script"
done
# The symbols file lists every C function, as packaging/deb/libtrip1.symbols.
dpkg-deb -I "${deb[libtrip1]}" symbols >"$scratch/symbols" 2>/dev/null || fail "libtrip1 has no symbols file"
diff -u "$source_dir/packaging/deb/libtrip1.symbols" "$scratch/symbols" >&2 ||
  fail "libtrip1's symbols file differs from packaging/deb/libtrip1.symbols"

# Contents: each file in the package it belongs to, and only there.
for name in libtrip1 libtrip-dev hexor-tools; do
  dpkg-deb -c "${deb[$name]}" >"$scratch/$name.contents" || fail "dpkg-deb -c $name failed"
done
has() {
  grep -qE -- " \./usr/$2( -> .*)?\$" "$scratch/$1.contents" || fail "$1 lacks /usr/$2"
}
lacks() {
  ! grep -qE -- " \./usr/$2( -> .*)?\$" "$scratch/$1.contents" || fail "$1 holds /usr/$2"
}
has libtrip1 "$libdir/libtrip\.so\.1\.[0-9.]+"
grep -qE " \./usr/$libdir/libtrip\.so\.1 -> libtrip\.so\.1\." "$scratch/libtrip1.contents" ||
  fail "libtrip.so.1 is not a link to the versioned library"
lacks libtrip1 "$libdir/libtrip\.so"
grep -qE " \./usr/$libdir/libtrip\.so -> libtrip\.so\.1\$" "$scratch/libtrip-dev.contents" ||
  fail "libtrip-dev: libtrip.so is not a link to libtrip.so.1"
has libtrip-dev "include/zel_trip\.h"
has libtrip-dev "$libdir/pkgconfig/trip\.pc"
for program in Diagnosis tripctl hexor-sim hexor-record-web; do
  has hexor-tools "bin/$program"
  has hexor-tools "share/man/man1/$program\.1\.gz"
done
has hexor-tools "share/bash-completion/completions/tripctl"
# hexor-record-web's service is shipped (and never enabled: no maintainer
# script of the package names it).
has hexor-tools "lib/systemd/system/hexor-record-web\.service"
has hexor-tools "share/hexor-record-web/hexor-record-web\.conf\.example"
has hexor-tools "share/hexor-record-web/hexor-record-web-verify\.sql"
! dpkg-deb -I "${deb[hexor-tools]}" postinst 2>/dev/null | grep -q "hexor-record-web" ||
  fail "hexor-tools enables or starts hexor-record-web from its postinst"
has hexor-tools "share/applications/diagnosis\.desktop"
has hexor-tools "share/metainfo/[a-z0-9.]+\.metainfo\.xml"
for size in 48 128; do
  has hexor-tools "share/icons/hicolor/${size}x${size}/apps/hexor-diagnosis\.png"
done
for name in libtrip1 libtrip-dev; do
  lacks "$name" "bin/.*"
done
# No library or header in the programs' package (its systemd unit is the
# one file it keeps under lib/).
lacks hexor-tools "include/.*"
lacks hexor-tools "$libdir/.*"
lacks hexor-tools "lib/[^/]+\.so.*"
for name in libtrip1 libtrip-dev hexor-tools; do
  has "$name" "share/doc/$name/copyright"
  has "$name" "share/doc/$name/changelog\.gz"
done

# Unpacked: the run-time packages into one root, the library with its
# development files into another.
root="$scratch/root"
dev="$scratch/dev"
for name in libtrip1 hexor-tools; do dpkg-deb -x "${deb[$name]}" "$root" || fail "dpkg-deb -x $name failed"; done
for name in libtrip1 libtrip-dev; do dpkg-deb -x "${deb[$name]}" "$dev" || fail "dpkg-deb -x $name failed"; done

# A C function that the library lost fails the package build: package.sh's
# dpkg-gensymbols call, against a list that names one function more.
lost="$scratch/lost.symbols"
sed 's/^ zel_trip_testing@TRIP_1.0 \(.*\)$/&\n zel_trip_removed@TRIP_1.0 \1/' \
  "$source_dir/packaging/deb/libtrip1.symbols" >"$lost"
grep -q zel_trip_removed "$lost" || fail "the list with a lost function was not made"
if (cd "$scratch" && dpkg-gensymbols -plibtrip1 -P"$dev" -v"$version" -c1 -I"$lost" \
  -e"$(echo "$dev/usr/$libdir"/libtrip.so.1.*)" -O"$scratch/lost.out" >/dev/null 2>&1); then
  fail "dpkg-gensymbols accepts a library that lacks a listed function"
fi

# Debian's hardening: relro with immediate binding in every binary, the
# stack protector and fortified functions in the library.
for binary in "$root/usr/bin/Diagnosis" "$root/usr/bin/tripctl" "$root/usr/bin/hexor-sim" "$root/usr/$libdir"/libtrip.so.1.*; do
  headers="$(readelf -lW "$binary")"
  grep -q GNU_RELRO <<<"$headers" || fail "$(basename "$binary") is linked without relro"
  dynamic="$(readelf -dW "$binary")"
  grep -qE "BIND_NOW|FLAGS.*\bNOW\b" <<<"$dynamic" || fail "$(basename "$binary") is linked without bindnow"
done
for binary in "$root/usr/bin/Diagnosis" "$root/usr/bin/tripctl" "$root/usr/$libdir"/libtrip.so.1.*; do
  symbols="$(readelf -sW --dyn-syms "$binary")"
  grep -q "__stack_chk_fail" <<<"$symbols" || fail "$(basename "$binary") is built without the stack protector"
done
# The library calls nothing the compiler can fortify (lintian's note on it
# is overridden in the package): its compile commands must ask for it.
symbols="$(readelf -sW --dyn-syms "$root/usr/bin/tripctl")"
grep -qE "__[a-z]+_chk@" <<<"$symbols" || fail "tripctl is built without fortified functions"
commands="$package_build/compile_commands.json"
if [[ -f "$commands" ]]; then
  for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    without="$(grep '"command"' "$commands" | grep -cv -e "$flag ")"
    [[ "$without" -eq 0 ]] || fail "$without files of the package build are compiled without $flag"
  done
else
  fail "the package build has no $commands"
fi

# Metadata for software centres and application menus.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
desktop="$root/usr/share/applications/diagnosis.desktop"
appstreamcli validate --no-net --pedantic "${metainfo[0]}" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
grep -q "<launchable type=\"desktop-id\">diagnosis.desktop</launchable>" "${metainfo[0]}" ||
  fail "the AppStream metadata does not name the desktop entry"
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$scratch/desktop.log")"

for page in Diagnosis tripctl hexor-sim hexor-record-web; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1.gz is not compressed"
done
top="$(gzip -dc "$root/usr/share/doc/hexor-tools/changelog.gz" 2>/dev/null | head -n1)"
[[ "$top" == "hexor-tools ($version) "* ]] || fail "the change log starts '$top', not with version $version"

"$root/usr/bin/tripctl" --help >"$scratch/help.out" 2>&1 || fail "the unpacked tripctl --help failed"
grep -q "^Usage: tripctl" "$scratch/help.out" || fail "the unpacked tripctl --help printed: $(cat "$scratch/help.out")"
diag_version="$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/Diagnosis" --version 2>&1)"
[[ "$diag_version" == "Diagnosis $version" ]] || fail "the unpacked Diagnosis --version printed '$diag_version'"

"$root/usr/bin/hexor-sim" --link "$scratch/hexor" >"$scratch/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do
  [[ -e "$scratch/hexor" ]] && break
  sleep 0.1
done
answer="$(TRIP_PORTS="$scratch/hexor" timeout 60 "$root/usr/bin/tripctl" get VER 2>&1)"
status=$?
[[ $status -eq 0 && "$answer" != n.a. && -n "$answer" ]] ||
  fail "the unpacked tripctl did not read the unpacked simulator: status $status, '$answer'"

# A C host built from the development package alone: the header, the link
# and the flags all come from the unpacked package through pkg-config.
export PKG_CONFIG_LIBDIR="$dev/usr/$libdir/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$dev"
cp "$source_dir/tests/trip/c_host/c_host_test.c" "$scratch/host.c"
if pc_flags="$(pkg-config --cflags --libs trip)"; then
  [[ "$(pkg-config --modversion trip)" == "$version" ]] || fail "trip.pc gives version $(pkg-config --modversion trip)"
  # shellcheck disable=SC2086 # the flags are words
  if cc -std=c99 -Wall -o "$scratch/host" "$scratch/host.c" $pc_flags 2>"$scratch/cc.log"; then
    linked="$(LD_LIBRARY_PATH="$dev/usr/$libdir" ldd "$scratch/host")"
    grep -qF "$dev/usr/$libdir/libtrip.so.1" <<<"$linked" ||
      fail "the C host does not use the unpacked libtrip.so.1"
    LD_LIBRARY_PATH="$dev/usr/$libdir" TRIP_PORTS="$scratch/hexor" timeout 120 "$scratch/host" >"$scratch/host.out" 2>&1 ||
      fail "the C host failed against the simulator: $(tail -n 20 "$scratch/host.out")"
  else
    fail "cc host.c \$(pkg-config --cflags --libs trip) failed: $(cat "$scratch/cc.log")"
  fi
else
  fail "pkg-config does not know trip from the unpacked libtrip-dev"
fi
unset PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR

# Diagnosis loads libtrip.so.1 from the multiarch folder beside its own,
# where the run-time package puts it (it has no libtrip.so link), at its
# first call, half a second after the start.
mkdir -p "$scratch/home"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data" \
  QT_QPA_PLATFORM=offscreen TRIP_PORTS="$scratch/hexor" LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" \
  timeout 5 "$root/usr/bin/Diagnosis" >"$scratch/diagnosis.out" 2>&1
grep -qsF "file=$root/usr/$libdir/libtrip.so.1 " "$scratch"/ld.* ||
  fail "the unpacked Diagnosis did not load $libdir/libtrip.so.1 beside it: $(cat "$scratch/diagnosis.out")"

if ((failures)); then
  echo "--- package.sh:"; cat "$scratch/package.log"
  for name in libtrip1 libtrip-dev hexor-tools; do echo "--- dpkg-deb -c $name:"; cat "$scratch/$name.contents"; done
  exit 1
fi
echo "libtrip1, libtrip-dev, hexor-tools $version ok; tripctl read '$answer' from the simulator;" \
  "a C host built with pkg-config ran against it"
