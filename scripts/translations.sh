#!/usr/bin/env bash
# The translations of Diagnosis and of the setup certificate.
#   scripts/translations.sh update   refresh diagnosis/translations/*.ts from
#                                    the sources (new texts come in unfinished)
#   scripts/translations.sh check    fail when the .ts files are not current
#                                    (lupdate would change them) or when a
#                                    shipped language has an unfinished or
#                                    empty entry
# A new language: add its code to HEXOR_LANGUAGES in
# diagnosis/translations/CMakeLists.txt and to `languages` below, run
# update, translate the new .ts file with Qt Linguist (linguist-qt6), then
# check.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
languages=(de es fr)
bins="$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)"
lupdate="${LUPDATE:-$bins/lupdate}"

# The sources whose texts are translated: the program, its certificate and
# the core's texts they show, and the web's pages.
sources=("$root/diagnosis" "$root/web")

run_lupdate() {
  # No line numbers: a change elsewhere in a file leaves the .ts files alone.
  "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h "${sources[@]}" -ts "$@"
}

ts_files() {
  local folder="$1" language
  for language in "${languages[@]}"; do
    echo "$folder/diagnosis_$language.ts"
  done
}

case "${1:-}" in
  update)
    mapfile -t files < <(ts_files "$root/diagnosis/translations")
    run_lupdate "${files[@]}"
    ;;
  check)
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    mapfile -t files < <(ts_files "$root/diagnosis/translations")
    cp "${files[@]}" "$scratch/"
    mapfile -t copies < <(ts_files "$scratch")
    run_lupdate "${copies[@]}"
    status=0
    for language in "${languages[@]}"; do
      if ! diff -u "$root/diagnosis/translations/diagnosis_$language.ts" "$scratch/diagnosis_$language.ts"; then
        echo "diagnosis_$language.ts is not current: run scripts/translations.sh update" >&2
        status=1
      fi
    done
    python3 "$root/scripts/check_translations.py" "${files[@]}" || status=1
    exit "$status"
    ;;
  *)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
