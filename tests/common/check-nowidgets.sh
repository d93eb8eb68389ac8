#!/usr/bin/env bash
# A headless engine program links no Qt Widgets: not among the libraries it names, nor among those ldd resolves
# for it and them.
# Usage: check-nowidgets.sh <program>
set -euo pipefail
prog=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

needed=$(readelf -d "$prog" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
resolved=$(ldd "$prog")
# The lists are read right: Qt Core is there. (A here-string, not a pipe: grep -q leaves as soon as it matches, and
# under pipefail the writer's broken pipe would fail the check.)
grep -q '^libQt5Core\.so' <<<"$needed" || fail "no libQt5Core among the needed libraries of $prog"
grep -q 'libQt5Core\.so' <<<"$resolved" || fail "ldd shows no libQt5Core for $prog"

widgets='libQt[0-9]*Widgets'
if grep -E "$widgets" <<<"$needed"; then
    fail "$prog names Qt Widgets among its libraries"
fi
if grep -E "$widgets" <<<"$resolved"; then
    fail "$prog loads Qt Widgets through one of its libraries"
fi
echo "$(basename "$prog"): no Qt Widgets among its $(wc -l <<<"$resolved") libraries"
