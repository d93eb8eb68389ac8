#ifndef HLGRAPHAPPEARHELPERS_H
#define HLGRAPHAPPEARHELPERS_H

#include "hl/dataview/model/hlconfiggraph.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

// Small helpers the appearance editors share (focused also the element editors). GUI thread only.
namespace HLGraphAppearHelpers {

// The child editor of a parent editor, focused: after undo and redo the child's own show runs on it.
template <class Parent, class Child> std::function<QWidget *(QWidget &)> focused(Child *(Parent::*child)() const)
{
    return [child](QWidget &w) -> QWidget * {
        Child *editor = (static_cast<Parent &>(w).*child)();
        editor->setFocus(Qt::OtherFocusReason);
        return editor;
    };
}

// A child named as its parent is.
inline std::function<QString(const QString &)> sameName()
{
    return [](const QString &name) { return name; };
}

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// What the graph owning part (the nearest HLConfigGraph among its parents) offers; null outside a graph.
const HLConfigGraphCapInfo *capsOf(const QObject *part);

// Whether caps offers has; everything is offered without caps.
inline bool offers(const HLConfigGraphCapInfo *caps, bool (HLConfigGraphCapInfo::*has)() const)
{
    return !caps || (caps->*has)();
}

} // namespace HLGraphAppearHelpers

#endif // HLGRAPHAPPEARHELPERS_H
