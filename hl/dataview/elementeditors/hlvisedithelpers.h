#ifndef HLVISEDITHELPERS_H
#define HLVISEDITHELPERS_H

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QString>
#include <QTabWidget>

// What the tabbed elements' editors share: the tab shown last.
namespace HLVisEditHelpers {
// The current tab under "PageNum" in the settings group.
inline void saveTab(const QTabWidget *tabs, const QString &group)
{
    HLUiStateWidgetSettings settings(group);
    HLUiStateHelpers::saveTabIndex(tabs, settings, HLUiStateKeys::pageNum());
}
// The stored tab; the first one when none or out of range.
inline void restoreTab(QTabWidget *tabs, const QString &group)
{
    HLUiStateWidgetSettings settings(group);
    HLUiStateHelpers::restoreTabIndex(tabs, settings, HLUiStateKeys::pageNum(), 0);
}
} // namespace HLVisEditHelpers

#endif // HLVISEDITHELPERS_H
