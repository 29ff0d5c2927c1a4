#!/usr/bin/env bash
# Builds the Debian package from a build folder of the program and checks it as a distribution
# would: lintian must find no error (its warnings are shown).
#   packaging/check-package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/brevalon-*.deb | head -n 1)
if ! lintian --fail-on error "$deb"; then
    echo "check-package: lintian found errors in $(basename "$deb")" >&2
    exit 1
fi
echo "check-package: $(basename "$deb") passes lintian without errors"
