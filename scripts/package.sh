#!/usr/bin/env bash
# Makes the Debian packages quotera-dev_<version>_<arch>.deb (the module kit and checker) and
# quotera_<version>_<arch>.deb (the program) with one CPack run, and prints their paths as the
# last two lines of output, the program's last.
#
#   scripts/package.sh [build folder]
#
# Without a folder a release build is made (or brought up to date) in build-release; with one,
# that folder's build is packaged as it is configured.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-release}
if [ $# -eq 0 ]; then
    scripts/build.sh "$folder" -DCMAKE_BUILD_TYPE=Release -DQUOTERA_TESTS=OFF -DQUOTERA_WERROR=ON
else
    scripts/build.sh "$folder"
fi
folder=$(cd "$folder" && pwd)
# CPack leaves the packages in the build folder; the file names come from CPack's own report.
report=$(cd "$folder" && cpack --config CPackConfig.cmake)
echo "$report"
made=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$report")
dev=$(grep '/quotera-dev_[^/]*\.deb$' <<<"$made" || true)
main=$(grep '/quotera_[^/]*\.deb$' <<<"$made" || true)
for package in "$dev" "$main"; do
    if [ -z "$package" ] || [ ! -f "$package" ]; then
        echo "package: CPack did not make both packages: $made" >&2
        exit 1
    fi
done
echo "$dev"
echo "$main"
