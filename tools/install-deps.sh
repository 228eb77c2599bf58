#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Needs root (or sudo)
# only when something is actually missing.
set -euo pipefail

packages=(
    cmake ninja-build make g++   # native builds; the presets build with Ninja
    libgtest-dev libgmock-dev googletest
    libbenchmark-dev libinih-dev valgrind strace   # benchmarks, the peer INI parser, counts
    clang-14 libclang-rt-14-dev   # the fuzz preset: clang++-14, libFuzzer and its sanitizers
    libicu-dev pkgconf   # the table of Unicode characters the tools read, made at build time
    nlohmann-json3-dev   # the JSON records of the game stores the checker finds the game in
    # The Windows build: the mingw-w64 cross compiler, Wine to run its programs, zip and
    # unzip for the release and its test
    g++-mingw-w64-x86-64-posix wine64 zip unzip
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
