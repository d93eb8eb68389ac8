/*
 * Declares getters that each return a reference to one constant string, so code that saves a value
 * and code that restores it cannot spell the key differently.
 */
#ifndef HLUISTATEKEYS_H
#define HLUISTATEKEYS_H

#include <QString>

// Key names of the saved view state shared by all widgets.
namespace HLUiStateKeys {
// A new getter needs a declaration here besides its macro line, because a qualified definition
// compiles only for a name already declared in the namespace.
const QString &channelsView();
const QString &dialogSize();
const QString &enabled();
const QString &frameFreqUnit();
const QString &freq();
const QString &freqUnit();
const QString &winFullScreen();
const QString &language();
const QString &lastFileFilterNum();
const QString &lastFile();
const QString &lastSelected();
const QString &winMaximized();
const QString &pageNum();
const QString &pointsView();
const QString &winPos();
const QString &resultUnit();
const QString &winSize();
const QString &splitterState();
const QString &winState();
const QString &tableView();
const QString &timeMS();
const QString &timeUnit();
const QString &unit();
const QString &value();
} // namespace HLUiStateKeys

#endif // HLUISTATEKEYS_H
