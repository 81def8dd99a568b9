# Sourced by the package checks, from the project's root, after setting check_title (the word
# their messages begin with).

fail() {
    echo "$check_title: $*" >&2
    exit 1
}

# The value of one control field: package_field DEB FIELD.
package_field() {
    dpkg-deb -f "$1" "$2"
}

# The project's version, as the top CMakeLists.txt declares it.
project_version() {
    sed -n 's/^project(Quotera VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt
}

# Fails unless the package's name and version, in its control fields and in its file name, are
# NAME and the project's: check_package_identity DEB NAME.
check_package_identity() {
    local package=$1 name=$2 version
    version=$(project_version)
    [ "$(package_field "$package" Package)" = "$name" ] ||
        fail "Package is \"$(package_field "$package" Package)\""
    [ "$(package_field "$package" Version)" = "$version" ] ||
        fail "Version is \"$(package_field "$package" Version)\", not $version"
    [ "$(basename "$package")" = "${name}_${version}_$(dpkg --print-architecture).deb" ] ||
        fail "the file is named $(basename "$package")"
}

# Runs a check of an unpacked tree, with the build's page probe opening the modules' options
# pages when there is one: check_unpacked_tree SCRIPT PREFIX.
check_unpacked_tree() {
    local probe=${QUOTERA_PAGE_PROBE:-build/test-bin/module-page-probe}
    if [ -x "$probe" ]; then
        QUOTERA_PAGE_PROBE=$(realpath "$probe") bash "$1" "$2"
    else
        echo "$check_title: no $probe, the options pages are not opened" >&2
        bash "$1" "$2"
    fi
}
