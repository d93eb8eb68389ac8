#!/usr/bin/env bash
# The headless engine program links no Qt Widgets: not among the libraries it names, nor among those ldd resolves
# for it and them.
# Usage: check-nowidgets.sh <program>
set -euo pipefail
prog=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

needed=$(readelf -d "$prog" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
resolved=$(ldd "$prog")
# The lists are read right: Qt Core is there.
printf '%s\n' "$needed" | grep -q '^libQt5Core\.so' || fail "no libQt5Core among the needed libraries of $prog"
printf '%s\n' "$resolved" | grep -q 'libQt5Core\.so' || fail "ldd shows no libQt5Core for $prog"

widgets='libQt[0-9]*Widgets'
if printf '%s\n' "$needed" | grep -E "$widgets"; then
    fail "$prog names Qt Widgets among its libraries"
fi
if printf '%s\n' "$resolved" | grep -E "$widgets"; then
    fail "$prog loads Qt Widgets through one of its libraries"
fi
echo "$(basename "$prog"): no Qt Widgets among its $(printf '%s\n' "$resolved" | wc -l) libraries"
