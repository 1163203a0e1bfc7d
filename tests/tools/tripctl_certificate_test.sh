#!/bin/sh
# tripctl's certificate request: the PDF's text (pdftotext) over entries
# written by the test helper, without a display.
#   tripctl_certificate_test.sh TRIPCTL CERTIFICATE_ENTRIES
set -u
tripctl="$1"
writer="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# No display of any kind: the certificate is painted offscreen.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

cat > "$work/workshop.ini" << 'INI'
[Workshop]
Name=Fast Fit Instruments
Address=1 Mill Lane, Leeds LS1 4AB
Phone=0113 496 0000
INI
"$writer" "$work" || fail "certificate_entries"

# certificate STATUS ID FILE [LOCALE]: runs the request, text in $work/text.
certificate() {
  LC_ALL="${4:-C}" "$tripctl" --store "$work" --workshop-file "$work/workshop.ini" certificate "$2" "$3" \
    > "$work/out" 2> "$work/err"
  got=$?
  [ "$got" -eq "$1" ] || fail "certificate $2 $3 exited $got, expected $1: $(cat "$work/err")"
  [ "$got" -eq 0 ] && pdftotext -layout "$3" "$work/text"
  return 0
}
has() { grep -q -- "$1" "$work/text" || fail "$2 lacks \"$1\""; }

certificate 0 1 "$work/set.pdf"
for text in "Setup certificate" "Fast Fit Instruments" "1 Mill Lane, Leeds LS1 4AB" "0113 496 0000" \
  "VAN 12" "3.0b,Hexor" "COM1 (/dev/ttyUSB0)" "12345 (calibration constant" "Setup as written" "Vehicle and instrument" \
  "Unit for distance *Miles" "Unit for speed *MPH" "0 s/24 h" "70 (the default)" "Basic setups *as required" \
  "Outcome: set" "Entry 1 of the workshop's record" "Installer's signature" "Fuel calibration" \
  "Registers before and after" "8 registers changed (marked \*)"; do
  has "$text" "the certificate of a set write"
done
grep -q "FAILED\|UNFINISHED" "$work/text" && fail "a set write's certificate speaks of a failure"
grep -q "Wrote the certificate of entry 1 (set) to $work/set.pdf" "$work/out" || fail "output: $(cat "$work/out")"

certificate 0 2 "$work/failed.pdf"
has "THIS WRITE FAILED: the instrument did not take E07" "a failed write's certificate"
has "Outcome: failed: E07" "a failed write's certificate"
certificate 0 3 "$work/unfinished.pdf"
has "THIS WRITE IS UNFINISHED" "an unfinished write's certificate"
has "not known" "an unfinished write's certificate"
certificate 0 4 "$work/clock.pdf"
has "Clock setting" "a clock setting's certificate"
has "09:58:01" "a clock setting's certificate"
has "Time set *10:00:00" "a clock setting's certificate"
# The clock is what it certifies: it writes no register, so neither the
# setup, the fuel calibration nor a table of the registers is shown.
for text in "Registers before and after" "E31" "Fuel calibration" "Setup as written" "Calibration value"; do
  grep -q "$text" "$work/text" && fail "a clock setting's certificate shows \"$text\": $(cat "$work/text")"
done

certificate 0 5 "$work/verified.pdf"
has "Verified: the setup was found as in fleet.s_u; nothing was written" "a verified entry's certificate"
has "Outcome: verified" "a verified entry's certificate"
has "Setup as found" "a verified entry's certificate"
grep -q "FAILED\|UNFINISHED" "$work/text" && fail "a verified entry's certificate speaks of a failure"

# Without a workshop: a warning naming --workshop-file; the header names
# no program's menu.
printf '[Workshop]\n' > "$work/empty.ini"
"$tripctl" --store "$work" --workshop-file "$work/empty.ini" certificate 1 "$work/anonymous.pdf" > "$work/out" 2> "$work/err" ||
  fail "a certificate without a workshop failed: $(cat "$work/err")"
grep -q "tripctl: certificate: warning: no workshop is named.*--workshop-file FILE" "$work/err" ||
  fail "no warning without a workshop: $(cat "$work/err")"
pdftotext -layout "$work/anonymous.pdf" "$work/text"
has "(workshop not named)" "a certificate without a workshop"
grep -q "Communicate" "$work/text" && fail "tripctl's certificate names a Diagnosis menu"
"$tripctl" --store "$work" --workshop-file "$work/workshop.ini" certificate 1 "$work/named.pdf" > /dev/null 2> "$work/err"
grep -q "warning" "$work/err" && fail "a certificate with a workshop warns: $(cat "$work/err")"

# The page follows the locale: Letter in the United States, A4 elsewhere.
certificate 0 1 "$work/us.pdf" en_US.UTF-8
pdfinfo "$work/us.pdf" | grep -q "Page size: *612 x 792" || fail "en_US: $(pdfinfo "$work/us.pdf" | grep "Page size")"
certificate 0 1 "$work/de.pdf" de_DE.UTF-8
pdfinfo "$work/de.pdf" | grep -q "Page size: *595.* x 842" || fail "de_DE: $(pdfinfo "$work/de.pdf" | grep "Page size")"

# The certificate's language: the locale's, or --language's; tripctl's own
# line stays English for scripts.
has "Konfigurationsnachweis" "the certificate under LC_ALL=de_DE.UTF-8"
for text in "Fahrzeug *VAN 12" "Eintrag 1 des Werkstattprotokolls" "Ergebnis: eingestellt" "Unterschrift des Einbauers"; do
  has "$text" "the German certificate"
done
grep -q "Wrote the certificate of entry 1 (set) to $work/de.pdf" "$work/out" || fail "German run's output: $(cat "$work/out")"
language() {
  LC_ALL="$2" "$tripctl" --store "$work" --workshop-file "$work/workshop.ini" --language "$3" certificate "$4" "$5" \
    > "$work/out" 2> "$work/err"
  got=$?
  [ "$got" -eq "$1" ] || fail "--language $3 exited $got, expected $1: $(cat "$work/err")"
  [ "$got" -eq 0 ] && pdftotext -layout "$5" "$work/text"
  return 0
}
language 0 C fr 4 "$work/fr.pdf"
for text in "Certificat de réglage" "Véhicule *VAN 12" "Réglage de l'horloge" "Résultat.*: réglé"; do
  has "$text" "the French certificate"
done
language 0 C es 2 "$work/es.pdf"
for text in "Certificado de configuración" "Vehículo *VAN 12" "ESTA ESCRITURA FALLÓ" "Resultado: fallido: E07"; do
  has "$text" "the Spanish certificate"
done
language 0 de_DE.UTF-8 en 1 "$work/en.pdf"
has "Vehicle and instrument" "--language en under a German locale"
grep -q "Fahrzeug" "$work/text" && fail "--language en wrote German"
language 1 C xx 1 "$work/xx.pdf"
grep -q 'no certificate in language "xx"; there are: en, de, es, fr' "$work/err" || fail "--language xx: $(cat "$work/err")"
[ -e "$work/xx.pdf" ] && fail "--language xx left a file"
"$tripctl" --store "$work" certificate 1 "$work/y.pdf" --language 2> /dev/null
[ $? -eq 2 ] || fail "--language without a code is not a usage error"

# Two pages at most, whatever the entry and the paper.
for pdf in set failed unfinished clock us de fr es en; do
  pages=$(pdfinfo "$work/$pdf.pdf" | sed -n 's/^Pages: *//p')
  [ "${pages:-0}" -ge 1 ] && [ "$pages" -le 2 ] || fail "$pdf.pdf has ${pages:-no} pages"
done

# An existing file is left as it is; refusals and unknown entries fail.
echo "keep me" > "$work/kept.pdf"
certificate 1 1 "$work/kept.pdf"
[ "$(cat "$work/kept.pdf")" = "keep me" ] || fail "an existing file was replaced"
grep -q "kept.pdf exists; it is left as it is (--force replaces it)" "$work/err" || fail "refusal: $(cat "$work/err")"
# With --force, as export: the file, even a read-only one, becomes the
# certificate.
chmod a-w "$work/kept.pdf"
"$tripctl" --store "$work" --workshop-file "$work/workshop.ini" certificate --force 1 "$work/kept.pdf" > /dev/null 2>&1 ||
  fail "--force did not replace the file"
pdfinfo "$work/kept.pdf" > /dev/null 2>&1 || fail "--force left no PDF: $(head -c 20 "$work/kept.pdf")"
certificate 1 99 "$work/none.pdf"
grep -q "the history holds no entry 99" "$work/err" || fail "unknown entry: $(cat "$work/err")"
certificate 1 one "$work/none.pdf"
certificate 1 1 "$work/no/such/folder/x.pdf"
[ -e "$work/none.pdf" ] && fail "a failed request left a file"
"$tripctl" --store "$work" --workshop-file "$work/missing.ini" certificate 1 "$work/m.pdf" 2> /dev/null
[ $? -eq 1 ] || fail "a missing --workshop-file does not fail"
[ -e "$work/m.pdf" ] && fail "a missing --workshop-file left a file"
"$tripctl" --store "$work" --workshop-file 2> /dev/null
[ $? -eq 2 ] || fail "--workshop-file without a file is not a usage error"

# JSON: one object with the file, the id and the outcome.
"$tripctl" --json --store "$work" --workshop-file "$work/workshop.ini" certificate 2 "$work/j.pdf" > "$work/out"
python3 - "$work/out" << 'PY' || fail "--json certificate: $(cat "$work/out")"
import json, sys
o = json.loads(open(sys.argv[1]).read())
assert o["ok"] is True and o["id"] == 2 and o["outcome"] == "failed" and o["file"].endswith("j.pdf"), o
PY

[ "$failures" -eq 0 ] && echo "tripctl certificate: all checks passed"
[ "$failures" -eq 0 ]
