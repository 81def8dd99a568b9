# Sourced by the installed-tree checks, with check_title set (the word their messages begin
# with) and work a temporary folder of theirs: defines fail, and sets prefix to the tree to
# check, the one the arguments name or, with --install BUILD, that build installed into work.

fail() {
    echo "$check_title: $*" >&2
    exit 1
}

if [ "${1:-}" = "--install" ]; then
    cmake --install "$2" --prefix "$work/usr" >/dev/null
    prefix=$work/usr
else
    prefix=$(cd "$1" && pwd)
fi
