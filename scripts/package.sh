#!/usr/bin/env bash
# Makes the game's Debian package: installs what is missing, configures a release build of the
# game alone in build-package/ (the other build folders stay as they are), runs cpack there and
# prints the package's path as its last line. Needs no display; runs as root or not.
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's folders and the archive's members take their modes from the umask: with 022 the
# package is the same whatever the caller's.
umask 022
bash scripts/deps.sh
cmake --preset package >/dev/null
cmake --build --preset package -j"$(nproc)" >/dev/null
(cd build-package && cpack) >build-package/cpack.log 2>&1 || { cat build-package/cpack.log; exit 1; }
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' build-package/cpack.log)
[ -f "$deb" ] || { cat build-package/cpack.log; echo "cpack made no package" >&2; exit 1; }
echo "$deb"
