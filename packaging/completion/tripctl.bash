# bash completion for tripctl                              -*- shell-script -*-
# Options may stand anywhere ("--" ends them); each request takes a fixed
# number of arguments, after which the next request may follow.

_tripctl_arguments()
{
    case "$1" in
    init | get | diff | apply | store-import | history-show | restore) echo 1 ;;
    send | export | store-export | certificate) echo 2 ;;
    *) echo 0 ;;
    esac
}

# The --store option given on the line, for the requests that list.
_tripctl_store_option()
{
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == --store && $((i + 1)) -lt COMP_CWORD ]]; then
            echo --store
            echo "${COMP_WORDS[i + 1]}"
        fi
    done
}

_tripctl_store_names()
{
    local IFS=$'\n'
    local store=($(_tripctl_store_option))
    tripctl "${store[@]}" store-list 2>/dev/null | cut -f2-
}

# The ids of the workshop's record, newest first.
_tripctl_history_ids()
{
    local IFS=$'\n'
    local store=($(_tripctl_store_option))
    tripctl "${store[@]}" history 2>/dev/null | cut -f1
}

_tripctl()
{
    local cur prev
    _init_completion || return

    local requests="init get send testing setup ports export diff apply check set-clock wait store-list store-export store-import history history-show certificate restore record-sync record-server-setup"
    local options="--verbose --json --dry-run --device --port --against --force --next --timeout --store --workshop-file --language --vehicle --fleet --since --until --no-history --record-server --record-web --server --limit --all --certificate --version --help"

    case $prev in
    --store)
        _filedir -d
        return
        ;;
    --workshop-file)
        _filedir ini
        return
        ;;
    --certificate)
        _filedir pdf
        return
        ;;
    --against)
        _filedir 's_u'
        return
        ;;
    --device)
        _filedir
        return
        ;;
    --port)
        COMPREPLY=($(compgen -W "$(printf 'COM%d ' {1..19})" -- "$cur"))
        return
        ;;
    --language)
        COMPREPLY=($(compgen -W "en de es fr" -- "$cur"))
        return
        ;;
    --timeout | --vehicle | --fleet | --since | --until | --limit | --record-server | --record-web)
        return
        ;;
    esac

    # Walk the words before the cursor: options (with their values) wherever
    # they stand, requests with their arguments in between.
    local i=1 request="" index=0 left=0 options_ended=0 any=0
    while ((i < COMP_CWORD)); do
        local word=${COMP_WORDS[i]}
        if ((!options_ended)) && [[ $word == -- ]]; then
            options_ended=1
        elif ((!options_ended)) && [[ $word == --* ]]; then
            case $word in
            --store | --workshop-file | --language | --against | --device | --port | --timeout | --vehicle | --since | --until | --limit | --record-server | --fleet | --record-web | --certificate) ((i++)) ;;
            esac
        elif ((left > 0)); then
            ((left--, index++))
        else
            any=1
            request=$word
            index=0
            left=$(_tripctl_arguments "$word")
        fi
        ((i++))
    done

    if ((!options_ended)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if ((left == 0)); then
        COMPREPLY=($(compgen -W "$requests" -- "$cur"))
        ((!any && !options_ended)) && [[ -z $cur ]] && COMPREPLY+=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case "$request:$index" in
    export:0 | diff:0 | apply:0 | store-import:0 | store-export:1)
        _filedir 's_u'
        ;;
    store-export:0)
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$(_tripctl_store_names)" -- "$cur"))
        compopt -o filenames 2>/dev/null
        ;;
    certificate:0)
        COMPREPLY=($(compgen -W "last $(_tripctl_history_ids)" -- "$cur"))
        ;;
    history-show:0 | restore:0)
        COMPREPLY=($(compgen -W "$(_tripctl_history_ids)" -- "$cur"))
        ;;
    certificate:1)
        _filedir pdf
        ;;
    get:0)
        COMPREPLY=($(compgen -W "VER DLLVER M4?E0 ..FUEL. .Hour..1 ..SPEED. .Dist..1 .Dist..2 .CAL.DIS" -- "$cur"))
        ;;
    send:0)
        COMPREPLY=($(compgen -W ".Hour..1 .CAL.DIS B2 B3" -- "$cur"))
        ;;
    send:1)
        COMPREPLY=($(compgen -W "PRESS RELEASE" -- "$cur"))
        ;;
    init:0)
        COMPREPLY=($(compgen -W "COM1 COM2 COM3 COM4" -- "$cur"))
        ;;
    esac
} &&
    complete -F _tripctl tripctl
