#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt, and those named as arguments, and the locked npm assets;
# does nothing when all are present already.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/debian-packages.txt")
wanted+=("$@")
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -ne 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Third-party assets (icon drawings, the outlined icon font, the colour-scheme reference for the tests), versions
# locked by third_party/package-lock.json; installed again only when the lock file changed.
lock="$here/../third_party/package-lock.json"
stamp="$here/../third_party/node_modules/.installed-lock"
if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
    (cd "$here/../third_party" && npm ci --no-audit --no-fund)
    cp "$lock" "$stamp"
fi
