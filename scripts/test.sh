#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a plain build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== Plain build"
scripts/build.sh build -DQUOTERA_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Debian packages of the plain build, checked unpacked"
packages=$(scripts/package.sh build | tail -n 2)
package=$(tail -n 1 <<<"$packages")
scripts/check-package.sh "$package"
scripts/check-dev-package.sh "$(head -n 1 <<<"$packages")" "$package"

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
scripts/build.sh build-sanitize -DQUOTERA_SANITIZE=ON -DQUOTERA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
