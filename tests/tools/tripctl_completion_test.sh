#!/bin/bash
# The bash completion of tripctl, with the two helpers of the completion
# package replaced by stubs that record what they were asked for.
#   tripctl_completion_test.sh COMPLETION_FILE TRIPCTL HISTORY_WRITER
set -u
completion="$1"
tripctl_program="$2"
history_writer="$3"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

_init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD - 1]}; }
_filedir() { COMPREPLY=("FILEDIR ${1:-}"); }
compopt() { :; }
tripctl() { "$tripctl_program" "$@"; }
# shellcheck source=/dev/null
source "$completion"
complete -p tripctl > /dev/null || fail "the file does not register a completion for tripctl"

# expect "WORDS..." EXPECTED: completes the last word of WORDS.
expect() {
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tripctl
  local got="${COMPREPLY[*]}"
  [ "$got" = "$2" ] || fail "'$1' completes to '$got', expected '$2'"
}

expect "tripctl --d" "--dry-run --device"
expect "tripctl st" "store-list store-export store-import"
expect "tripctl s" "send setup set-clock store-list store-export store-import"
expect "tripctl r" "restore record-sync record-server-setup"
expect "tripctl --json ap" "apply"
expect "tripctl apply " "FILEDIR s_u"
expect "tripctl apply f.s_u ch" "check"
expect "tripctl export f.s_u " ""
expect "tripctl export f.s_u Van di" "diff"
expect "tripctl --store " "FILEDIR -d"
expect "tripctl --store /tmp se" "send setup set-clock"
expect "tripctl send B3 P" "PRESS"
# Options anywhere: after requests, and before a request's argument.
expect "tripctl get VER send .Hour..1 120000 --" "--verbose --json --dry-run --device --port --against --force --next --timeout --store --workshop-file --language --vehicle --fleet --since --until --no-history --record-server --record-web --server --limit --all --certificate --version --help"
expect "tripctl apply --dr" "--dry-run"
expect "tripctl apply --dry-run " "FILEDIR s_u"
expect "tripctl check --against " "FILEDIR s_u"
expect "tripctl check --against f.s_u se" "send setup set-clock"
expect "tripctl --port COM1" "COM1 COM10 COM11 COM12 COM13 COM14 COM15 COM16 COM17 COM18 COM19"
expect "tripctl --device /dev/ttyUSB0 w" "wait"
expect "tripctl --timeout 600 wait --ne" "--next"
expect "tripctl --timeout " ""
expect "tripctl --record-server " ""
expect "tripctl --record-server postgresql://h/db rec" "record-sync record-server-setup"
expect "tripctl -- apply --" "FILEDIR s_u"
expect "tripctl store-export Fleet " "FILEDIR s_u"
expect "tripctl history --s" "--store --since --server"
expect "tripctl history --since " ""
expect "tripctl history --vehicle " ""
expect "tripctl history --fl" "--fleet"
expect "tripctl history --fleet " ""
expect "tripctl --record-web " ""
expect "tripctl --fleet North --record-web https://r.example cert" "certificate"
expect "tripctl history --vehicle Van --since 2026-01-01 hi" "history history-show"
expect "tripctl history-show 12 se" "send setup set-clock"
expect "tripctl --workshop-file " "FILEDIR ini"
expect "tripctl --workshop-file w.ini ce" "certificate"
expect "tripctl --workshop-file w.ini --j" "--json"
expect "tripctl --language " "en de es fr"
expect "tripctl --language de ce" "certificate"
expect "tripctl certificate 3 " "FILEDIR pdf"
expect "tripctl apply f.s_u --certificate " "FILEDIR pdf"
expect "tripctl apply f.s_u --certificate c.pdf se" "send setup set-clock"
expect "tripctl certificate 3 c.pdf se" "send setup set-clock"

# Entry names come from the store.
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
printf 'Default values\r\nVan 12\r\n' > "$store/setup.txt"
head -c 256 /dev/zero > "$store/setup.rnd"
expect "tripctl --store $store store-export V" "Van 12"
# Entry ids come from the workshop's record, newest first.
"$history_writer" "$store" "Van 12" "apply a.s_u" || fail "history_writer"
"$history_writer" "$store" "Bus 3" "apply b.s_u" || fail "history_writer"
expect "tripctl --store $store certificate " "last 2 1"
expect "tripctl --store $store history-show " "2 1"
expect "tripctl --store $store restore " "2 1"
expect "tripctl --vehicle " ""
expect "tripctl --vehicle VAN re" "restore record-sync record-server-setup"
expect "tripctl --vehicle VAN restore 2 --no" "--no-history"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
