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

check_title="dev package"
source scripts/lib/package-checks.sh

field() {
    package_field "$dev" "$1"
}
check_package_identity "$dev" quotera-dev
version=$(project_version)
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
check_unpacked_tree tests/install/module-kit.sh "$root/usr"
echo "dev package: $(basename "$dev") passed its checks"
