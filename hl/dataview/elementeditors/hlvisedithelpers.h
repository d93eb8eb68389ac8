#ifndef HLVISEDITHELPERS_H
#define HLVISEDITHELPERS_H

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <functional>

// What the small elements' editors share: the tab shown last and the sub-editor brought up after undo and redo.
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
// The child editor of a parent editor (Parent), given the focus.
template <class Parent, class Child> std::function<QWidget *(QWidget &)> focused(Child *(Parent::*child)() const)
{
    return [child](QWidget &w) -> QWidget * {
        Child *editor = (static_cast<Parent &>(w).*child)();
        editor->setFocus(Qt::OtherFocusReason);
        return editor;
    };
}
} // namespace HLVisEditHelpers

#endif // HLVISEDITHELPERS_H
