#!/bin/bash
# tripctl certifies the entry a request just made: apply, restore and
# set-clock with --certificate FILE write the certificate of their own entry
# (also of a verified one), `certificate last` that of the newest entry of
# the store; the fleet loop of the README, against a simulated Hexor.
#   tripctl_certify_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"
command -v pdftotext > /dev/null || { echo "pdftotext is missing (poppler-utils)"; exit 1; }
# Twelve registers apart from the factory's.
fleet=4,210,4,210,4,210,85,129,129,129,71,3,1,0,100,5,1,144,0,0,0,0,0,0,64,64,64,128,64,192,63,255

run() {
  name="$1"; shift
  TRIP_PORTS="$dir/$name" "$tripctl" --store "$dir/store" "$@" > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}
# The text of the certificate PDF FILE on one line.
text_of() { pdftotext "$1" - 2> /dev/null | tr -s ' \n' '  '; }
newest() { "$tripctl" --store "$dir/store" history | head -n 1 | cut -f 1; }

mkdir "$dir/store"
make_file "$dir/fleet.s_u" "Fleet 2026" "$fleet"
start_sim van --setup "$factory"

# apply then set-clock on one line: the certificate is apply's, not the
# clock's entry made after it.
run van --vehicle VAN-1 apply "$dir/fleet.s_u" --certificate "$dir/van1.pdf" set-clock
expect_status 0 "apply --certificate, set-clock"
apply_id=$("$tripctl" --store "$dir/store" history | grep -F "apply" | head -n 1 | cut -f 1)
[ -s "$dir/van1.pdf" ] || fail "apply --certificate wrote no file"
printf '%s\n' "$out" | grep -qF "Wrote the certificate of entry $apply_id (set) to $dir/van1.pdf" ||
  fail "apply --certificate does not name its entry $apply_id: $out"
text=$(text_of "$dir/van1.pdf")
printf '%s\n' "$text" | grep -q "Entry $apply_id " || fail "the certificate is not of apply's entry $apply_id: $text"
printf '%s\n' "$text" | grep -q "set-clock" && fail "the certificate is the clock's: $text"
[ "$(newest)" -gt "$apply_id" ] || fail "set-clock made no entry after apply's"

# `certificate last`: the newest entry, set-clock's.
run van certificate last "$dir/last.pdf"
expect_status 0 "certificate last"
printf '%s\n' "$out" | grep -qF "Wrote the certificate of entry $(newest) " || fail "certificate last: $out"

# A van already right: apply records it verified and certifies that entry.
run van --vehicle VAN-1 apply "$dir/fleet.s_u" --certificate "$dir/verified.pdf"
expect_status 0 "apply --certificate of a verified entry"
printf '%s\n' "$out" | grep -qF "Wrote the certificate of entry $(newest) (verified)" || fail "verified: $out"

# set-clock and restore certify their own entries.
run van set-clock --certificate "$dir/clock.pdf"
expect_status 0 "set-clock --certificate"
printf '%s\n' "$out" | grep -qF "Wrote the certificate of entry $(newest) " || fail "set-clock --certificate: $out"
run van restore "$apply_id" --certificate "$dir/restore.pdf"
expect_status 0 "restore --certificate"
printf '%s\n' "$out" | grep -qF "Wrote the certificate of entry $(newest) (set)" || fail "restore --certificate: $out"

# Refusals: an existing file without --force, no entry (--no-history),
# not one certified request, last of an empty store, last with --server.
run van apply "$dir/fleet.s_u" --certificate "$dir/van1.pdf"
expect_status 1 "--certificate over an existing file"
run van --no-history apply "$dir/fleet.s_u" --certificate "$dir/none.pdf"
expect_status 1 "--certificate without an entry"
printf '%s\n' "$err" | grep -q "no entry was made" || fail "--no-history --certificate: $err"
[ -e "$dir/none.pdf" ] && fail "a certificate was written without an entry"
run van --certificate "$dir/x.pdf" setup
expect_status 2 "--certificate without apply, restore or set-clock"
run van apply "$dir/fleet.s_u" --certificate "$dir/x.pdf" --certificate "$dir/y.pdf"
expect_status 2 "two --certificate for one apply"
[ -e "$dir/x.pdf" ] && fail "a refused command line wrote a certificate"
# Before its request, --certificate belongs to the first one after it.
run van --certificate "$dir/first.pdf" set-clock setup
expect_status 0 "--certificate before set-clock"
printf '%s\n' "$out" | grep -qF "Wrote the certificate of entry $(newest) " || fail "--certificate before set-clock: $out"
mkdir "$dir/empty"
TRIP_PORTS="$dir/van" "$tripctl" --store "$dir/empty" certificate last "$dir/empty.pdf" > /dev/null 2> "$dir/err"
[ $? -eq 1 ] || fail "certificate last of an empty store does not fail"
run van --server certificate last "$dir/server.pdf"
[ "$status" -ne 0 ] || fail "certificate --server last does not fail"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
