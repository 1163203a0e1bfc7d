#!/usr/bin/env bash
# Checks that each program's manual page agrees with its --help: every item
# that --help lists in a section about options, requests, commands or the
# environment ("Options:", "Requests:", "Environment:", ...) has an entry
# under OPTIONS, REQUESTS, COMMANDS or ENVIRONMENT in the page, and every
# such entry names something --help still mentions. The pages must also format
# without a warning.
#   packaging/check_manpages.sh MAN_DIR PROGRAM...      (page: MAN_DIR/<name>.1)
set -uo pipefail
man_dir="$1"
shift
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The items --help lists: lines indented by two blanks inside the sections
# described above; aliases written "-v, --verbose" give each name.
help_items() {
  awk '
    /^[A-Za-z][A-Za-z ]*:/ { section = $0; sub(/:.*/, "", section); next }
    /^[^ ]/ { section = "" }
    tolower(section) ~ /option|request|command|environment/ && /^  [^ ]/ {
      for (i = 1; i <= NF; ++i) {
        name = $i; more = sub(/,$/, "", name)
        print name
        if (!more) break
      }
    }'
}

# The terms of the page entries (.TP) under OPTIONS, REQUESTS, COMMANDS and
# ENVIRONMENT: the first word of the term and every further word that is an
# option.
page_items() {
  awk '
    /^\.SH/ { section = $0; sub(/^\.SH +/, "", section); gsub(/"/, "", section); term = 0; next }
    section !~ /OPTIONS|REQUESTS|COMMANDS|ENVIRONMENT/ { next }
    /^\.TP/ { term = 1; next }
    term {
      term = 0
      line = $0
      sub(/^\.[A-Z]+ */, "", line)
      gsub(/\\f[BIRP]/, "", line); gsub(/\\-/, "-", line); gsub(/"/, " ", line)
      n = split(line, words, /[ ,]+/)
      first = 1
      for (i = 1; i <= n; ++i) {
        if (words[i] == "") continue
        if (first || words[i] ~ /^-/) print words[i]
        first = 0
      }
    }'
}

# Whether TEXT names ITEM as a word of its own.
mentions() {
  local text="$1" item="$2"
  if [[ "$item" =~ ^[A-Za-z0-9_-]+$ ]]; then
    grep -qE -- "(^|[^A-Za-z0-9_-])${item}($|[^A-Za-z0-9_-])" <<<"$text"
  else
    grep -qF -- "$item" <<<"$text"
  fi
}

for program in "$@"; do
  name="$(basename "$program")"
  failures_before=$failures
  page="$man_dir/$name.1"
  if [[ ! -f "$page" ]]; then
    fail "$name has no manual page $page"
    continue
  fi
  if ! help="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" --help 2>&1)"; then
    fail "$name --help failed: $help"
    continue
  fi
  mapfile -t listed < <(help_items <<<"$help" | sort -u)
  mapfile -t described < <(page_items <"$page" | sort -u)
  ((${#listed[@]})) || fail "$name --help lists no option, request or environment variable"
  ((${#described[@]})) || fail "$page describes nothing under OPTIONS, REQUESTS, COMMANDS or ENVIRONMENT"

  for item in "${listed[@]}"; do
    grep -qxF -- "$item" < <(printf '%s\n' "${described[@]}") ||
      fail "$name --help lists '$item', which $name.1 does not describe (add a .TP entry for it)"
  done
  for item in "${described[@]}"; do
    # --help is how the list is asked for; the list need not name it.
    [[ "$item" == "--help" ]] && continue
    mentions "$help" "$item" ||
      fail "$name.1 describes '$item', which $name --help does not mention"
  done

  # Formatting warnings (the package checker reports them too).
  warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [[ -z "$warnings" ]] || fail "$page formats with warnings: $warnings"
  ((failures == failures_before)) && echo "$name: ${#listed[@]} items agree with $name.1"
done

((failures == 0))
