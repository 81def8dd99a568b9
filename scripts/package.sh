#!/usr/bin/env bash
# Makes the Debian package quotera_<version>_<arch>.deb with CPack and prints its path as the
# last line of output.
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
# CPack leaves the package in the build folder; the file name comes from CPack's own report.
report=$(cd "$folder" && cpack --config CPackConfig.cmake)
echo "$report"
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$report" | tail -n 1)
if [ -z "$package" ] || [ ! -f "$package" ]; then
    echo "package: CPack made no .deb" >&2
    exit 1
fi
echo "$package"
