#!/usr/bin/env bash
# Builds the Debian package from a build into a scratch folder, checks its
# name, control fields and contents, unpacks it into a scratch root and runs
# the unpacked programs there: tripctl against the unpacked simulator.
#   packaging/check_package.sh BUILD_DIR VERSION LIBDIR
set -uo pipefail
build="$1"
version="$2"
libdir="$3"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/hexor-deb.XXXXXX")"
sim_pid=""
cleanup() {
  [[ -n "$sim_pid" ]] && { kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; }
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! (cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack -G DEB failed" >&2
  exit 1
fi
deb="$scratch/out/hexor-tools_${version}_$(dpkg --print-architecture).deb"
if [[ ! -f "$deb" ]]; then
  echo "FAIL: no $(basename "$deb"); CPack made:" >&2
  ls "$scratch/out" >&2
  exit 1
fi

# Control fields: from the project, dependencies computed from the binaries.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == hexor-tools ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ "$(field Section)" == utils ]] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
depends="$(field Depends)"
for library in libc6 libstdc++6 libqt6core6 libqt6serialport6 libqt6widgets6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ -n "$(field Description)" ]] || fail "the package has no description"

# Contents.
dpkg-deb -c "$deb" >"$scratch/contents" || fail "dpkg-deb -c failed"
has() {
  grep -qE -- " \./usr/$1( -> .*)?\$" "$scratch/contents" || fail "the package lacks /usr/$1"
}
for program in Diagnosis tripctl hexor-sim; do
  has "bin/$program"
  has "share/man/man1/$program\.1\.gz"
done
has "share/bash-completion/completions/tripctl"
has "$libdir/libtrip\.so\.1\.[0-9.]+"
grep -qE " \./usr/$libdir/libtrip\.so\.1 -> libtrip\.so\.1\." "$scratch/contents" ||
  fail "libtrip.so.1 is not a link to the versioned library"
grep -qE " \./usr/$libdir/libtrip\.so -> libtrip\.so\.1\$" "$scratch/contents" ||
  fail "libtrip.so is not a link to libtrip.so.1"
has "include/zel_trip\.h"
has "share/applications/diagnosis\.desktop"
for size in 48 128; do
  has "share/icons/hicolor/${size}x${size}/apps/hexor-diagnosis\.png"
done
has "share/doc/hexor-tools/copyright"
has "share/doc/hexor-tools/changelog\.gz"

# Unpacked into a scratch root, the programs run from there.
root="$scratch/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
for page in Diagnosis tripctl hexor-sim; do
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

if ((failures)); then
  echo "--- dpkg-deb -c:"; cat "$scratch/contents"
  exit 1
fi
echo "$(basename "$deb") ok: $(wc -l <"$scratch/contents") entries; tripctl read '$answer' from the simulator"
