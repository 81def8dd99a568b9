#!/usr/bin/env bash
# Builds the module template against an installed module kit, away from the source tree's own
# build, and uses the module as a developer and a user would:
#
#   module-kit.sh <prefix>                  a tree holding the kit and the program
#   module-kit.sh --install <build folder>  installs that build into a temporary prefix first
#
# The installed template is configured with nothing but the prefix to find the kit (the CMake package, and
# the pkg-config file for a one-file module), its own tests run (its quotes, and the module
# checker on it), its options page opens (with QUOTERA_PAGE_PROBE naming the build's
# module-page-probe), and the module, copied into the user's module folder, quotes on the
# installed quotera-cli.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_title="module kit"
source "$(dirname "$0")/tree-to-check.sh"
for file in include/quotera/rate_query.h lib/cmake/QuoteraModule/QuoteraModuleConfig.cmake \
    lib/cmake/QuoteraModule/QuoteraModuleConfigVersion.cmake share/pkgconfig/quotera-module.pc \
    bin/quotera-module-check share/doc/quotera-dev/writing-a-carrier-module.md \
    share/doc/quotera-dev/examples/module-template/CMakeLists.txt; do
    [ -s "$prefix/$file" ] || fail "$file is missing from the kit"
done

# The installed template, copied as a developer starts from it.
cp -r "$prefix/share/doc/quotera-dev/examples/module-template" "$work/template"
cmake -S "$work/template" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1 ||
    fail "the template does not configure: $(cat "$work/configure.log")"
cmake --build "$work/build" >"$work/build.log" 2>&1 ||
    fail "the template does not build: $(cat "$work/build.log")"
grep -qF "$prefix/include" "$work/build/build.ninja" ||
    fail "the template did not take the kit's header from $prefix/include"
ctest --test-dir "$work/build" --output-on-failure >"$work/ctest.log" 2>&1 ||
    fail "the template's tests fail: $(cat "$work/ctest.log")"
grep -q "template_module_check .*Passed" "$work/ctest.log" ||
    fail "the module checker did not run on the template: $(cat "$work/ctest.log")"

# The options page opens from its page file as the configuration dialog opens it.
if [ -n "${QUOTERA_PAGE_PROBE:-}" ]; then
    "$QUOTERA_PAGE_PROBE" "$work/build/Template.rqm" >"$work/out" 2>"$work/err" ||
        fail "the template's page did not open: $(cat "$work/out" "$work/err")"
    grep -q '^page: 6 controls$' "$work/out" || fail "the template's page: $(cat "$work/out")"
fi

# pkg-config, for a build system without CMake: a module of one file.
cat >"$work/Tiny.cpp" <<'MODULE'
#include <quotera/rate_query.h>
RQM_DECLARE_EXPORTS
void SetProxy(const char*) {}
std::int32_t QueryShipRate(RateQuery*, QuoteCallback) { return 0; }
RQMOptionsPage* CreateRQMCfgDialog(void*) { return nullptr; }
MODULE
flags=$(PKG_CONFIG_PATH=$prefix/share/pkgconfig pkg-config --cflags quotera-module) ||
    fail "pkg-config does not know quotera-module"
# shellcheck disable=SC2086
c++ $flags -shared -o "$work/Tiny.rqm" "$work/Tiny.cpp" || fail "a module does not build with: $flags"
[ "$(nm -D --defined-only "$work/Tiny.rqm" | grep -c ' T ')" -eq 3 ] ||
    fail "the pkg-config flags leave more than the three exports visible"

# The module from the user's module folder, beside the installed ones, on the command line.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
modules="$XDG_DATA_HOME/Kelvane Software/Quotera/modules"
mkdir -p "$HOME" "$modules" "$XDG_CONFIG_HOME/Kelvane Software"
cp "$work/build/Template.rqm" "$work/build/Template-pages.so" "$modules/"
{
    printf '[General]\nOZip=10001\nOCountry=USA\n'
    # The installed carriers would ask the web: only the template takes part.
    for installed in "$prefix"/lib/quotera/modules/*.rqm; do
        printf '[%s]\nEnabled=0\n' "$(basename "$installed" .rqm)"
    done
} >"$XDG_CONFIG_HOME/Kelvane Software/Quotera.conf"
(cd "$work" && "$prefix/bin/quotera-cli" --to usa --zip 90210 --weight 1kg --length 20cm \
    --height 10cm --width 10cm --verbose) >"$work/out" 2>"$work/err" ||
    fail "quotera-cli with the template: $(cat "$work/out" "$work/err")"
grep -q "^Template Ground .* 6\.50 " "$work/out" || fail "no quote of the template: $(cat "$work/out")"
grep -qF "[$modules]" "$work/err" || fail "the template did not come from $modules: $(cat "$work/err")"
echo "module kit: the template builds, passes its tests and the checker, and quotes ($prefix)"
