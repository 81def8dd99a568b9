#!/usr/bin/env bash
# Runs an installed tree the way a user of it would, away from the source and the build:
#
#   installed-tree.sh <prefix>                  a tree laid out by `cmake --install` or a package
#   installed-tree.sh --install <build folder>  installs that build into a temporary prefix first
#
# With QUOTERA_PAGE_PROBE naming the build's module-page-probe, it also opens each installed
# module's options page as the configuration dialog does, and one of a module without its page
# file, which must show a note naming the missing file. With QUOTERA_PLANTED_MODULE naming a
# module library that leaves "Marker.loaded" in the current directory when it is loaded, it
# plants that library in the folder the programs are started from and checks it never runs.
#
# Checks the files the tree must hold, then, from folders that hold no program file: quotes from
# the installed modules against the installed simulator, the named parcel kept in the user's data
# folder, the user's own module folder searched last with a module title loaded once (case
# ignored), nothing taken from the current directory, the portable layout (the program unpacked
# with its modules into one folder) served from its own folder, and the same after the tree has
# been moved.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/carrier-simulator.sh"

work=$(mktemp -d)
simulator=
cleanup() {
    if [ -n "$simulator" ]; then
        kill "$simulator" 2>/dev/null || true
        wait "$simulator" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

check_title="installed tree"
source "$(dirname "$0")/tree-to-check.sh"
app_id=com.kelvane.Quotera
modules=$prefix/lib/quotera/modules

expected=(bin/quotera bin/quotera-cli bin/quotera-carriers
          lib/quotera/modules/Posterna.rqm lib/quotera/modules/Parcelon.rqm
          lib/quotera/modules/Posterna-pages.so lib/quotera/modules/Parcelon-pages.so
          lib/quotera/modules/RateSheets.rqm lib/quotera/modules/RateSheets-pages.so
          share/quotera/Country.txt share/quotera/help/Contents.htm share/quotera/help/help.css
          share/quotera/ratesheets/example.csv
          share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
          share/icons/hicolor/scalable/apps/$app_id.svg
          share/man/man1/quotera.1.gz share/man/man1/quotera-cli.1.gz
          share/man/man1/quotera-carriers.1.gz
          share/bash-completion/completions/quotera-cli)
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file -b "$icon" | grep -q "PNG image data, $size x $size," ||
        fail "${size}x${size} icon: $(file -b "$icon" 2>&1)"
done

# A module loaded for a lookup brings no widget toolkit; its page file does.
for title in Posterna Parcelon RateSheets; do
    ! ldd "$modules/$title.rqm" | grep -q 'libQt6\(Widgets\|Gui\)' ||
        fail "$title.rqm links the widget toolkit"
    ! ldd "$modules/$title-pages.so" | grep -q 'not found' ||
        fail "$title-pages.so misses a library: $(ldd "$modules/$title-pages.so" | grep 'not found')"
done

# A home of its own: the user's settings, data and module folders start empty.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$HOME"
started=0
start_carrier_simulator "$prefix/bin/quotera-carriers" "$work/carriers.out" || started=$?
simulator=$simulator_pid
[ "$started" -eq 0 ] || fail "quotera-carriers did not start: $(cat "$work/carriers.out")"
host=127.0.0.1:$port
# Extra, a copy of the parcel module, is planted in the user's module folder below.
write_carrier_settings "$host" "$host" "$host" Extra

user_data="$XDG_DATA_HOME/Kelvane Software/Quotera"
parcel=(--to canada --zip "K1A 0B1" --weight 3lb --length 12in --height 8in --width 4in
        --value 50 --verbose)

# quote <cli> <folder> <item name>: runs a query in folder; the table on standard output, the
# module report in $work/err.
quote() {
    local cli=$1 folder=$2 item=$3
    (cd "$folder" && "$cli" "${parcel[@]}" --item "$item") >"$work/out" 2>"$work/err" ||
        fail "quotera-cli in $folder ended with status $?: $(cat "$work/err")"
}
# came_from <title> <folder>: the module ran, with quotes, from that folder and only once.
came_from() {
    local line
    line=$(grep -F "quotera-cli: $1: " "$work/err") || fail "$1 did not run: $(cat "$work/err")"
    [ "$(wc -l <<<"$line")" -eq 1 ] || fail "$1 ran more than once: $line"
    grep -Eq "^quotera-cli: $1: [1-9][0-9]* quotes?, .* \[$2\]\$" <<<"$line" ||
        fail "$1 did not quote from $2: $line"
}

elsewhere=$work/elsewhere
mkdir "$elsewhere"
quote "$prefix/bin/quotera-cli" "$elsewhere" "Gift box"
came_from Posterna "$modules"
came_from Parcelon "$modules"
grep -q "^Parcelon " "$work/out" || fail "no Parcelon quote in: $(cat "$work/out")"
[ "$(stat -c %s "$user_data/Quotera.dat")" -eq 74 ] || fail "the named parcel is not in $user_data"
[ ! -e "$elsewhere/Quotera.dat" ] || fail "Quotera.dat was written into the current directory"

# The shop's own carriers: the installed example sheet in the user's sheet folder quotes, with
# the country list of the installed tree.
mkdir -p "$user_data/ratesheets"
cp "$prefix/share/quotera/ratesheets/example.csv" "$user_data/ratesheets/"
(cd "$elsewhere" && "$prefix/bin/quotera-cli" --to usa --zip 60614 --weight 4lb --length 10in \
    --width 8in --height 6in --value 120 --format csv) >"$work/out" 2>"$work/err" ||
    fail "quotera-cli with a rate sheet: $(cat "$work/err")"
grep -q '^Midwest Courier Ground,1-2 Days,Pickup,1.50,1.00,9.18,11.68,' "$work/out" ||
    fail "no quote of the example sheet in: $(cat "$work/out" "$work/err")"
rm -r "$user_data/ratesheets"

# The user's module folder comes last: a title met before (in any case) is skipped, a new one
# loads.
mkdir -p "$user_data/modules"
cp "$modules/Posterna.rqm" "$user_data/modules/Posterna.rqm"
cp "$modules/Parcelon.rqm" "$user_data/modules/parcelon.rqm"
cp "$modules/Parcelon.rqm" "$user_data/modules/Extra.rqm"
quote "$prefix/bin/quotera-cli" "$elsewhere" "Gift box"
came_from Posterna "$modules"
came_from Parcelon "$modules"
came_from Extra "$user_data/modules"
! grep -q "^quotera-cli: parcelon: " "$work/err" || fail "parcelon.rqm ran beside Parcelon.rqm"
rm -r "$user_data/modules"

# A folder the programs are started from is no module folder, whatever it holds: not a planted
# library (which would run its constructor on loading), not a module of a shipped name, not a
# country list, and nothing is written there.
if [ -n "${QUOTERA_PLANTED_MODULE:-}" ]; then
    downloads=$work/downloads
    mkdir "$downloads"
    cp "$QUOTERA_PLANTED_MODULE" "$downloads/Marker.rqm"
    cp "$QUOTERA_PLANTED_MODULE" "$downloads/Posterna.rqm"
    printf 'Atlantis\n' >"$downloads/Country.txt"
    quote "$prefix/bin/quotera-cli" "$downloads" "Gift box"
    came_from Posterna "$modules"
    came_from Parcelon "$modules"
    ! grep -q "Marker" "$work/err" || fail "the planted module was listed: $(cat "$work/err")"
    printf 'order,to,zip,weight,length,height,width\n1,usa,90210,2lb,10in,6in,4in\n' \
        >"$downloads/orders.csv"
    (cd "$downloads" && "$prefix/bin/quotera-cli" --batch orders.csv) >"$work/out" 2>"$work/err" ||
        fail "--batch in $downloads ended with status $?: $(cat "$work/err")"
    [ ! -e "$downloads/Marker.loaded" ] || fail "a module planted in the current directory ran"
    [ ! -e "$downloads/Quotera.dat" ] || fail "Quotera.dat was written into the current directory"
fi

# The portable layout: the program unpacked with its modules and country list into one folder,
# started from elsewhere. Its modules, and the named parcels, stay there.
portable=$work/portable
mkdir "$portable"
cp "$prefix/bin/quotera-cli" "$modules/Parcelon.rqm" "$modules/Posterna.rqm" \
    "$prefix/share/quotera/Country.txt" "$portable/"
quote "$portable/quotera-cli" "$elsewhere" "Portable box"
came_from Parcelon "$portable"
came_from Posterna "$portable"
[ "$(stat -c %s "$portable/Quotera.dat")" -eq 74 ] || fail "no Quotera.dat in the portable folder"
[ "$(stat -c %s "$user_data/Quotera.dat")" -eq 74 ] || fail "the portable run wrote to $user_data"

# The tree moved as a whole still finds its modules and country list.
cp -a "$prefix" "$work/moved"
quote "$work/moved/bin/quotera-cli" "$elsewhere" "Gift box"
came_from Posterna "$work/moved/lib/quotera/modules"
came_from Parcelon "$work/moved/lib/quotera/modules"

# The options pages open from the tree, and a module without its page file says which is missing.
if [ -n "${QUOTERA_PAGE_PROBE:-}" ]; then
    for title in Posterna Parcelon RateSheets; do
        "$QUOTERA_PAGE_PROBE" "$modules/$title.rqm" >"$work/out" 2>"$work/err" ||
            fail "the $title page did not open: $(cat "$work/out" "$work/err")"
        grep -Eq '^page: [1-9][0-9]* controls$' "$work/out" || fail "$title page: $(cat "$work/out")"
    done
    mkdir "$work/pageless"
    cp "$modules/Parcelon.rqm" "$work/pageless/"
    status=0
    "$QUOTERA_PAGE_PROBE" "$work/pageless/Parcelon.rqm" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] && grep -q '^note: .*Parcelon-pages\.so.* missing' "$work/out" ||
        fail "a module without its page file: status $status, $(cat "$work/out" "$work/err")"
fi

# The window's command line works from the tree too.
QT_QPA_PLATFORM=offscreen "$prefix/bin/quotera" --help >"$work/out" 2>"$work/err" ||
    fail "quotera --help: $(cat "$work/err")"
grep -q -- "--get-rates" "$work/out" || fail "quotera --help lists no options"
echo "installed tree: all checks passed ($prefix)"
