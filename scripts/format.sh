#!/usr/bin/env bash
# Formats the tracked C and C++ sources with clang-format and the project's
# .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists every difference and
#                               exits non-zero if any file is not formatted
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
format="${CLANG_FORMAT:-clang-format}"

mode=apply
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

cd "$root"
files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(git ls-files -z -- '*.c' '*.h' '*.cc' '*.cpp' '*.hpp')
if [ "${#files[@]}" -eq 0 ]; then
  echo "scripts/format.sh: no tracked sources found" >&2
  exit 1
fi

if [ "$mode" = check ]; then
  # --Werror turns each difference into an error and the exit status with it.
  "$format" --style=file --dry-run --Werror "${files[@]}"
else
  "$format" --style=file -i "${files[@]}"
fi
