#!/bin/sh
# tripctl's store requests under hostile conditions: two writers at once,
# names with every byte, files that are not regular files, a full disk.
#   tripctl_store_test.sh TRIPCTL
set -u
tripctl="$1"
failures=0
work=$(mktemp -d)
trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# cell N: N (0..65535) as a little-endian int32.
cell() {
  printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\000\\000"
}

# setupfile FILE MARK BYTE...: a set-up file whose name is the given bytes
# (numbers) and whose 32 registers are MARK, MARK+1, ...
setupfile() {
  file="$1"; mark="$2"; shift 2
  { cell $#; for b in "$@"; do cell "$b"; done
    r=0; while [ $r -lt 32 ]; do cell $((mark + r)); r=$((r + 1)); done; } > "$file"
}

# Two import loops into one new store at once, several rounds: every import
# that reported success is in the store under its own name with its own
# registers (its export is the imported file, byte for byte).
round=1
while [ $round -le 3 ]; do
  store="$work/store$round"
  for w in 1 2; do
    (i=0
     while [ $i -lt 20 ]; do
       f="$work/w$w-$i.s_u"
       setupfile "$f" $((w * 1000 + i * 40)) 119 $((48 + w)) 45 $((65 + i))   # "w1-A", "w2-B", ...
       "$tripctl" --store "$store" store-import "$f" || echo "refused $f"
       i=$((i + 1))
     done) > "$work/out$w" 2>&1 &
  done
  wait
  for w in 1 2; do
    if grep -q refused "$work/out$w"; then fail "round $round: writer $w was refused"; cat "$work/out$w"; fi
    i=0
    while [ $i -lt 20 ]; do
      k=$(sed -n "$((i + 1))s/^Imported \".*\" as entry #\\([0-9]*\\)\$/\\1/p" "$work/out$w")
      if [ -z "$k" ]; then fail "round $round: writer $w import $i reported no entry"; i=$((i + 1)); continue; fi
      "$tripctl" --store "$store" store-export --force "#$k" "$work/back.s_u" > /dev/null
      cmp -s "$work/back.s_u" "$work/w$w-$i.s_u" || fail "round $round: entry #$k is not writer $w's import $i"
      i=$((i + 1))
    done
  done
  entries=$("$tripctl" --store "$store" store-list | wc -l)
  [ "$entries" -eq 41 ] || fail "round $round: $entries entries listed, 41 expected"
  round=$((round + 1))
done

# Names keep every byte, also those Windows-1252 leaves unassigned: listed,
# exported by the listed name and compared with the imported file.
store="$work/names"
setupfile "$work/bytes.s_u" 7 129 141 143 144 157 255 32 110
"$tripctl" --store "$store" store-import "$work/bytes.s_u" > /dev/null || fail "import of a name with every byte"
name=$("$tripctl" --store "$store" store-list | sed -n 's/^1\t//p')
"$tripctl" --store "$store" store-export "$name" "$work/bytes-back.s_u" > /dev/null || fail "export by the listed name"
cmp -s "$work/bytes.s_u" "$work/bytes-back.s_u" || fail "a name with bytes 81 8D 8F 90 9D FF did not come back whole"

# setup.txt that is a FIFO or a link to /dev/zero: refused at once, naming
# the file, exit status 1.
for kind in fifo zero; do
  rm -f "$store/setup.txt"
  if [ $kind = fifo ]; then mkfifo "$store/setup.txt"; else ln -s /dev/zero "$store/setup.txt"; fi
  for request in store-list "store-import $work/bytes.s_u"; do
    timeout 20 "$tripctl" --store "$store" $request > /dev/null 2> "$work/err"
    status=$?
    [ $status -eq 1 ] || fail "$request with setup.txt as $kind exited $status, expected 1"
    grep -q "$store/setup.txt: it is not a regular file" "$work/err" || { fail "$request with setup.txt as $kind"; cat "$work/err"; }
  done
done

# A full disk (a 64 KiB tmpfs, where mounting is permitted): the import
# fails with the reason, exit status 1, and leaves no half-made store.
mkdir "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2> /dev/null; then
  dd if=/dev/zero of="$work/full/filler" bs=1024 2> /dev/null
  "$tripctl" --store "$work/full/store" store-import "$work/bytes.s_u" > /dev/null 2> "$work/err"
  status=$?
  [ $status -eq 1 ] || fail "import on a full disk exited $status, expected 1"
  grep -q "No space left on device" "$work/err" || { fail "import on a full disk"; cat "$work/err"; }
  [ ! -e "$work/full/store/setup.rnd" ] || fail "a full disk left setup.rnd"
  rm "$work/full/filler"
  "$tripctl" --store "$work/full/store" store-import "$work/bytes.s_u" > /dev/null || fail "import once there is room"
  umount "$work/full"
else
  echo "skipped the full-disk part: mounting a tmpfs is not permitted here"
fi

[ $failures -eq 0 ] && echo "all passed"
exit $failures
