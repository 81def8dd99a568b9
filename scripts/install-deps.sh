#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with; skips what is present.
set -euo pipefail

packages=(qt6-base-dev libcurl4-openssl-dev libpcre2-dev libgtest-dev libcpp-httplib-dev
          cmake ninja-build g++ pkg-config poppler-utils)
missing=()
# Installing like a desktop program: the icon renderer, the checks of the desktop entry and the
# metadata, and the Debian package (dpkg-shlibdeps, file).
packages+=(qt6-svg-dev desktop-file-utils appstream dpkg-dev file)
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
