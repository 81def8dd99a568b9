#!/usr/bin/env bash
# The manual pages and the shell completion name exactly the options each program's --help
# lists:
#
#   option-lists.sh <quotera> <quotera-cli> <manual page folder> <completion file>
set -euo pipefail
quotera=$1
cli=$2
manuals=$3
completion=$4

options() {
    grep -oE -- '--[a-z][a-z-]*' | sort -u
}
# roff writes a hyphen as \-.
manual_options() {
    sed 's/\\-/-/g' "$manuals/$1" | options
}
# The words the completion offers after a space: its list of options.
completion_options() {
    sed -n '/local options="/,/"$/p' "$completion" | options
}

status=0
compare() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        echo "$what differs from --help (< --help, > $what):" >&2
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        status=1
    fi
}

window_help=$(QT_QPA_PLATFORM=offscreen "$quotera" --help | options)
cli_help=$("$cli" --help | options)
[ -n "$window_help" ] && [ -n "$cli_help" ] || { echo "a --help listed no option" >&2; exit 1; }
compare "quotera.1" "$window_help" "$(manual_options quotera.1)"
compare "quotera-cli.1" "$cli_help" "$(manual_options quotera-cli.1)"
compare "the bash completion" "$cli_help" "$(completion_options)"
exit $status
