#!/usr/bin/env bash
# scripts/check-layering on small trees: a clean one passes, a violating one fails naming each file:line (includes
# against the layer order, QtWidgets headers, Qt Widgets links and widget or plot classes declared forward in the
# engine below hl/edit, a mode folder of app/ including another, a UI folder's header outside its face, a UI folder
# without a face or listing a missing header).
# Usage: test-check-layering.sh <path of check-layering>
set -euo pipefail
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# put <file> <line>...: writes a source file, one include or statement a line.
put() {
    local file=$1; shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" > "$file"
}

clean=$tmp/clean
mkdir -p "$clean" && cd "$clean"
put CMakeLists.txt 'project(X)' 'set(AXW_FOLDERS' '    platform/singleapp acq/core # the base' \
    '    hl/config hl/exec hl/edit hl/chui' '    app)' 'foreach(folder IN LISTS AXW_FOLDERS)' 'endforeach()'
put platform/singleapp/CMakeLists.txt 'axw_add_library(singleapp DEPS Qt5::Widgets Qt5::Network)'
put platform/singleapp/singleapp.h '#pragma once' '#include <QApplication>'
put acq/core/CMakeLists.txt 'axw_add_library(acq_core DEPS Qt5::Core Qt5::Gui) # no Qt5::Widgets here'
put acq/core/acqerror.h '#pragma once' '#include <QString>' '#include <QtGui/QColor>'
put hl/config/hlconfig.h '#pragma once' '#include "acq/core/acqerror.h"' '#include <QWidgetList_not_qt>'
put hl/exec/CMakeLists.txt 'axw_add_library(hl_exec DEPS hl_config Qt5::Core)'
put hl/exec/hlexecscheme.cpp '#include "hl/config/hlconfig.h"' '#include <QObject>' \
    '// #include <QWidget> is only a comment'
put hl/edit/CMakeLists.txt 'axw_add_library(hl_edit DEPS hl_exec Qt5::Widgets)'
put hl/edit/hlundostack.h '#pragma once' '#include "hl/exec/hlexecscheme.h"' '#include <QWidget>' \
    '#include <QtWidgets/QUndoStack>'
put hl/config/channels/hlchannel.cpp '#include "hl/config/hlconfig.h"' '#  include <acq/core/acqerror.h>' \
    '#include "hlchannel.moc"' '// #include "app/axwregistration.h" is only a comment'
put hl/edit/hleditor.cpp '#include "hl/config/channels/hlchannel.h"' '#include "ui_hleditor.h"' \
    '#include "hl/conv/notalayer.h"' '#include "zlib.h"'
put app/axwregistration.cpp '#include "hl/edit/hleditor.h"' '#include "acq/core/acqerror.h"'
# Two mode folders and a folder they share; the window and the tests may include every one of them.
put app/configurator/axwconfiguratormode.h '#pragma once' '#include "app/axwmodeexecution.h"' \
    'class AXWConfiguratorMode final : public AXWModeExecution' '{' '};'
put app/experiment/axwexperimentexecution.h '#pragma once' '#include "app/recording/axwexecscheme.h"' \
    'class AXWExperimentExecution : public  AXWModeExecution {};'
put app/recording/axwexecscheme.h '#pragma once' '#include "hl/exec/hlexecscheme.h"'
put app/mainwindow.cpp '#include "app/configurator/axwconfiguratormode.h"' \
    '#include "app/experiment/axwexperimentexecution.h"'
put tests/app/tst_modes.cpp '#include "app/configurator/axwconfiguratormode.h"' \
    '#include "app/experiment/axwexperimentexecution.h"'
put tests/hl/config/tst_config.cpp '#include "tests/common/axwtest.h"' '#include "tests/hl/config/fixture.h"' \
    '#include "hl/config/hlconfig.h"' '#include "acq/core/acqerror.h"'
put tests/common/axwtestmain.cpp '#include "app/axwregistration.h"' '#include "tests/hl/config/fixture.h"'
put tests/common/axwtest.h '#pragma once' '#include <QApplication>'
put tests/hl/exec/CMakeLists.txt 'axw_add_test(hl_exec) # no Qt5::Widgets'
put tests/hl/edit/CMakeLists.txt 'axw_add_test(hl_edit DEPS Qt5::Widgets)'
put tests/hl/edit/tst_undo.cpp '#include "hl/edit/hlundostack.h"' '#include <QLineEdit>'
# The UI folders' faces: hl/edit is open, hl/chui names two headers; the folder itself and tests include any.
put hl/edit/README.md '# hl/edit' '' 'Face: every header (`hleditor.h` and the rest). Tests: `tests/hl/edit`.'
put hl/chui/README.md '# hl/chui' '' 'Content: the panels.' '' 'Face: `hlchuipanel.h`,' \
    '`framesel/hlframeselpanel.h`. Tests: `tests/hl/chui`.' \
    '' 'Tests: `hlchuiinternal.h` in a later paragraph is no face.'
put hl/chui/hlchuipanel.h '#pragma once' '#include "hl/chui/hlchuiinternal.h"' '#include "hl/edit/hleditor.h"'
put hl/chui/framesel/hlframeselpanel.h '#pragma once' '#include "hl/chui/hlchuiinternal.h"'
put hl/chui/hlchuiinternal.h '#pragma once'
put app/axwconfigurator.cpp '#include "hl/chui/hlchuipanel.h"' '#include "hl/chui/framesel/hlframeselpanel.h"'
put tests/app/tst_chui.cpp '#include "hl/chui/hlchuiinternal.h"'
put bench/bench_chui.cpp '#include "hl/chui/hlchuiinternal.h"'
put bench/bench_config.cpp '#include "app/axwregistration.h"' '#include <QWidget>'
put hl/edit/hlplotview.h '#pragma once' 'class QWidget;' 'class QCPAxis;'
put hl/exec/hlexecformat.h '#pragma once' '// class QWidget; is only a comment' 'class QWidgetFactory;'

out=$("$check" "$clean" 2>&1) || fail "clean tree refused: $out"
[ -z "$out" ] || fail "clean tree printed: $out"

bad=$tmp/bad
cp -r "$clean" "$bad" && cd "$bad"
put acq/core/acqunits.cpp '#include "acq/core/acqerror.h"' '' '#include "hl/config/hlconfig.h"'
put hl/config/timeformats/hlformat.h '#pragma once' '#include <hl/edit/hleditor.h>'
put hl/config/hlkeys.cpp '#include "tests/common/axwtest.h"'
put hl/edit/hlundo.cpp '#include "hl/edit/hleditor.h"' '#include "app/axwregistration.h"' '#include "hlconfig.h"' \
    '#include "axwtest.h"'
put app/configurator/axwconfiguratormode.cpp '#include "app/configurator/axwconfiguratormode.h"' \
    '#include "app/recording/axwexecscheme.h"' '#include "app/experiment/axwexperimentexecution.h"'
put tests/acq/core/tst_units.cpp '#include "acq/core/acqerror.h"' '#include "hl/config/hlconfig.h"' \
    '#include "tests/hl/config/fixture.h"' '#include "tests/common/axwtest.h"'
# The engine runs headless: widgets planted in hl/exec, its tests and the links of acq/core and hl/exec.
put hl/exec/hlexecview.cpp '#include "hl/config/hlconfig.h"' '#include <QWidget>' '#include <QtWidgets/QAction>' \
    '#  include "qmenu.h"' '#include <QtWidgets>'
put tests/hl/exec/tst_view.cpp '#include "hl/exec/hlexecscheme.h"' '#include <QApplication>'
put hl/exec/hlexecformat.h '#pragma once' 'class HLPlotKeys;' 'class QWidget;' '  class QCPAxisTicker ;'
put tests/hl/exec/tst_format.cpp 'class QCPRange;'
put acq/core/CMakeLists.txt 'axw_add_library(acq_core' '    DEPS Qt5::Core Qt5::Gui Qt5::Widgets)'
put hl/exec/CMakeLists.txt 'axw_add_library(hl_exec DEPS hl_config Qt5::Core)' \
    'target_link_libraries(hl_exec PRIVATE ${Qt5Widgets_LIBRARIES}) # comment'
put tests/hl/exec/CMakeLists.txt 'axw_add_test(hl_exec DEPS Qt5::Widgets)'
# Faces: a header outside hl/chui's face, hl/edit's face gone, a face entry naming no header.
put app/axwconfigurator.cpp '#include "hl/chui/hlchuipanel.h"' '#include "hl/chui/hlchuiinternal.h"'
put hl/edit/README.md '# hl/edit' 'Only a title.'
put hl/chui/README.md '# hl/chui' '' 'Face: `hlchuipanel.h`, `framesel/hlframeselpanel.h`,' '`hlgone.h`.'

set +e
out=$("$check" "$bad" 2>/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "violating tree: exit code $rc, expected 1; output: $out"
got=$(printf '%s\n' "$out" | cut -d: -f1,2 | sort)
want=$(printf '%s\n' acq/core/acqunits.cpp:3 hl/config/timeformats/hlformat.h:2 hl/config/hlkeys.cpp:1 \
    hl/edit/hlundo.cpp:2 hl/edit/hlundo.cpp:3 hl/edit/hlundo.cpp:4 tests/acq/core/tst_units.cpp:2 \
    tests/acq/core/tst_units.cpp:3 hl/exec/hlexecview.cpp:2 hl/exec/hlexecview.cpp:3 hl/exec/hlexecview.cpp:4 \
    hl/exec/hlexecview.cpp:5 tests/hl/exec/tst_view.cpp:2 acq/core/CMakeLists.txt:2 hl/exec/CMakeLists.txt:2 \
    app/configurator/axwconfiguratormode.cpp:3 tests/hl/exec/CMakeLists.txt:1 \
    hl/exec/hlexecformat.h:3 hl/exec/hlexecformat.h:4 tests/hl/exec/tst_format.cpp:1 app/axwconfigurator.cpp:2 \
    hl/edit/README.md:1 hl/chui/README.md:3 | sort)
[ "$got" = "$want" ] || fail "violating tree reported
$out
expected the lines
$want"
line='acq/core/acqunits.cpp:3: #include "hl/config/hlconfig.h" (hl/config comes after acq/core'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the offending include: $out"
line='hl/exec/hlexecview.cpp:2: #include <QWidget> (the engine before hl/edit runs headless: no QtWidgets header)'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the QtWidgets include: $out"
line='acq/core/CMakeLists.txt:2: DEPS Qt5::Core Qt5::Gui Qt5::Widgets) (the engine before hl/edit runs headless'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the Qt Widgets link: $out"
line='app/configurator/axwconfiguratormode.cpp:3: #include "app/experiment/axwexperimentexecution.h" (a mode folder'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the mode folder include: $out"
line='hl/exec/hlexecformat.h:3: class QWidget; (the engine before hl/edit runs headless: no widget or plot class)'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the widget class: $out"
line='app/axwconfigurator.cpp:2: #include "hl/chui/hlchuiinternal.h" (not in the face of hl/chui'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the include outside the face: $out"
line='hl/chui/README.md:3: Face: `hlgone.h` (no such header in hl/chui)'
grep -qF -- "$line" <<<"$out" || fail "the report does not name the missing face header: $out"

# A tree without the folder list is an error of its own, not a pass.
nolist=$tmp/nolist
mkdir -p "$nolist/acq/core" && echo 'project(X)' > "$nolist/CMakeLists.txt"
set +e
"$check" "$nolist" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "tree without AXW_FOLDERS: exit code $rc, expected 2"

# Without the QtWidgets header names the engine cannot be checked: an error, not a pass.
set +e
AXW_QTWIDGETS_INCLUDE_DIR=$tmp/none "$check" "$clean" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "no QtWidgets headers: exit code $rc, expected 2"
echo "check-layering: the clean tree passes, the violating tree fails at each offending line"
