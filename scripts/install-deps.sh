#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with; skips what is present.
set -euo pipefail

# Build: compiler, CMake/Ninja and the libraries' development packages.
packages=(qt6-base-dev libcurl4-openssl-dev libpcre2-dev libgtest-dev libcpp-httplib-dev
          cmake ninja-build g++ pkg-config)
# Run time of the program and the tests: the printout's face (metric-compatible with Arial) and
# the wide face the print tests draw with, and the PDF tools that read printed pages back.
packages+=(fontconfig fonts-liberation fonts-dejavu-core poppler-utils)
# TLS: the system's certificate store the modules verify against, the simulator's TLS server
# (OpenSSL, as the HTTP library's package is built with it) and the tools that make a test
# authority for the tests and the demo.
packages+=(ca-certificates libssl-dev openssl)
# A comma-decimal locale, so the tests can show that numbers keep their "." in any locale.
packages+=(locales)
# A virtual X server, for the clipboard tests that need a real clipboard owner.
packages+=(xvfb xauth)
# Installing like a desktop program: the icon renderer, the checks of the desktop entry and the
# metadata, and the Debian package (dpkg-shlibdeps, file).
packages+=(qt6-svg-dev desktop-file-utils appstream dpkg-dev file)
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
