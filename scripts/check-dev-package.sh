#!/usr/bin/env bash
# Checks the module kit's Debian package without installing it: its control fields, and, unpacked
# with the program's package into a temporary root, the module template built against it alone
# and quoting from the user's module folder.
#
#   scripts/check-dev-package.sh quotera-dev_<version>_<arch>.deb quotera_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dev=$(realpath "$1")
main=$(realpath "$2")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
    echo "dev package: $*" >&2
    exit 1
}

field() {
    dpkg-deb -f "$dev" "$1"
}
version=$(sed -n 's/^project(Quotera VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
[ "$(field Package)" = quotera-dev ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", not $version"
[ "$(basename "$dev")" = "quotera-dev_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the file is named $(basename "$dev")"
grep -Eq "(^|, )quotera \(= $version\)" <<<"$(field Depends)" ||
    fail "Depends does not name quotera $version: $(field Depends)"

# The kit is in quotera-dev only: the two packages share no file.
listing() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort
}
shared=$(comm -12 <(listing "$dev") <(listing "$main"))
[ -z "$shared" ] || fail "files in both packages: $shared"

dpkg-deb -x "$main" "$root"
dpkg-deb -x "$dev" "$root"
probe=${QUOTERA_PAGE_PROBE:-build/test-bin/module-page-probe}
if [ -x "$probe" ]; then
    QUOTERA_PAGE_PROBE=$(realpath "$probe") bash tests/install/module-kit.sh "$root/usr"
else
    bash tests/install/module-kit.sh "$root/usr"
fi
echo "dev package: $(basename "$dev") passed its checks"
