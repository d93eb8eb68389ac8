#!/usr/bin/env bash
# scripts/check-translations on small trees: a translated tree passes and is left untouched; a planted
# untranslated text, a translation that drops a placeholder and a class without a tr() context of its own are
# refused, each named by file:line; --update writes the new text into the module's file, unfinished.
# Usage: test-check-translations.sh <path of check-translations>
set -euo pipefail
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# put <file> <line>...: writes a file, one line an argument.
put() {
    local file=$1; shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" > "$file"
}

# ts <file> <context> <source> <translation>: a translation file with one message.
ts() {
    put "$1" '<?xml version="1.0" encoding="utf-8"?>' '<!DOCTYPE TS>' '<TS version="2.1" language="ru" sourcelanguage="en">' \
        '<context>' "    <name>$2</name>" '    <message>' "        <source>$3</source>" \
        "        <translation>$4</translation>" '    </message>' '</context>' '</TS>'
}

tree=$tmp/tree
mkdir -p "$tree" && cd "$tree"
put app/window.h '#pragma once' '#include <QObject>' 'class Window : public QObject' '{' '    Q_OBJECT' 'public:' \
    '    QString title() const;' '};'
put app/window.cpp '#include "app/window.h"' '' 'QString Window::title() const' '{' '    return tr("Open %1");' '}'
ts translations/axw_ru.ts Window 'Open %1' 'Открыть %1'

out=$("$check" "$tree" 2>&1) || fail "translated tree refused: $out"

# An untranslated text, a lost placeholder and a kind without its own context.
put app/window.cpp '#include "app/window.h"' '' 'QString Window::title() const' '{' '    return tr("Open %1");' '}' '' \
    'QString planted() { return Window::tr("Planted text"); }'
ts translations/axw_ru.ts Window 'Open %1' 'Открыть'
after=$(cat translations/axw_ru.ts)
put hl/config/kinds.cpp '#include "app/window.h"' '' 'namespace {' 'class Kind final : public Window' '{' 'public:' \
    '    QString name() const { return tr("Kind name"); }' '};' '} // namespace'
set +e
out=$("$check" "$tree" 2>/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "untranslated tree: exit code $rc, expected 1; output: $out"
grep -qF -- 'app/window.cpp:8: Window: "Planted text": no finished translation' <<<"$out" ||
    fail "the planted text is not reported at its line: $out"
grep -qF -- 'app/window.cpp:5: Window: "Open %1": placeholders %1 in the text, none in the translation' <<<"$out" ||
    fail "the lost placeholder is not reported: $out"
grep -qF -- 'hl/config/kinds.cpp:7: class Kind calls tr() without a context of its own' <<<"$out" ||
    fail "the class without a context is not reported: $out"
[ "$(cat translations/axw_ru.ts)" = "$after" ] || fail "the check wrote into the tree's translation file"
[ ! -e translations/acqhl_ru.ts ] || fail "the check made a translation file in the tree"

# --update writes the new text, unfinished, and keeps the existing translation.
"$check" --update "$tree" || fail "--update failed"
grep -q '<source>Planted text</source>' translations/axw_ru.ts || fail "--update did not add the planted text"
grep -A1 '<source>Planted text</source>' translations/axw_ru.ts | grep -q 'type="unfinished"' ||
    fail "--update did not leave the new text unfinished"
grep -q '<translation>Открыть</translation>' translations/axw_ru.ts || fail "--update lost a translation"
[ -f translations/acqhl_ru.ts ] || fail "--update did not make the file of the module acqhl"
echo "check-translations: a translated tree passes untouched; untranslated texts, lost placeholders and classes" \
    "without a context of their own are refused at their lines"
