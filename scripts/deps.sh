#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and to make its Debian package, when any is
# missing; with `test`, also those of its tests and benchmarks (sanitizers, fuzzer, Xvfb, the
# desktop entries' validators).
set -euo pipefail

packages=(
    build-essential cmake pkg-config dpkg-dev file
    libsdl2-dev libx11-dev libxi-dev libxext-dev libfreetype-dev libpng-dev libjpeg62-turbo-dev liblz4-dev fonts-liberation2
)
if [ "${1:-}" = test ]; then
    packages+=(
        clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xdotool imagemagick x11-utils openbox fluxbox wmctrl
        desktop-file-utils appstream groff-base procps lintian
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
