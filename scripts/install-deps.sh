#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with; skips what is present.
set -euo pipefail

packages=(qt6-base-dev libcurl4-openssl-dev libpcre2-dev libgtest-dev libcpp-httplib-dev
          cmake ninja-build g++ pkg-config poppler-utils)
# A comma-decimal locale, so the tests can show that numbers keep their "." in any locale.
packages+=(locales)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}; run this script as root to install them." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run under de_DE.UTF-8 where it exists and skip with a message where it does not.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
        localedef -i de_DE -f UTF-8 de_DE.UTF-8
    else
        echo "The locale de_DE.UTF-8 is missing; run this script as root to make it." >&2
    fi
fi
