#!/usr/bin/env bash
# Checks a Debian package of Quotera without installing it: the control fields, the file list,
# and the tree it installs, unpacked into a temporary root and run from there.
#
#   scripts/check-package.sh quotera_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
package=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

check_title=package
source scripts/lib/package-checks.sh

field() {
    package_field "$package" "$1"
}
check_package_identity "$package" quotera
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is \"$(field Architecture)\""
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends)
for needed in fonts-liberation libqt6widgets6 libqt6core6 libcurl4 libpcre2-8-0 libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Every file under /usr, nothing of the build or the tests.
listing=$(dpkg-deb -c "$package" | awk '{print $6}')
outside=$(grep -Ev '^\./(usr/.*)?$' <<<"$listing" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
built=$(grep -E '(test-bin|_tests|\.a|\.o|CMakeFiles)(/|$)' <<<"$listing" || true)
[ -z "$built" ] || fail "the package holds build files: $built"
for file in usr/bin/quotera usr/bin/quotera-cli usr/bin/quotera-carriers \
    usr/lib/quotera/modules/Posterna.rqm usr/lib/quotera/modules/Parcelon.rqm \
    usr/lib/quotera/modules/Posterna-pages.so usr/lib/quotera/modules/Parcelon-pages.so \
    usr/lib/quotera/modules/RateSheets.rqm usr/lib/quotera/modules/RateSheets-pages.so \
    usr/share/quotera/ratesheets/example.csv \
    usr/share/applications/com.kelvane.Quotera.desktop; do
    grep -qx "\./$file" <<<"$listing" || fail "$file is not in the package"
done

dpkg-deb -x "$package" "$root"
# The build's marker module, when there is one, is planted where the programs are started from.
planted=${QUOTERA_PLANTED_MODULE:-build/test-bin/modules/Marker.rqm}
if [ -f "$planted" ]; then
    export QUOTERA_PLANTED_MODULE
    QUOTERA_PLANTED_MODULE=$(realpath "$planted")
else
    echo "package: no $planted, no module is planted in the current directory" >&2
fi
check_unpacked_tree tests/install/installed-tree.sh "$root/usr"
echo "package: $(basename "$package") passed its checks"
