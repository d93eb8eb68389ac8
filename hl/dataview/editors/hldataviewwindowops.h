#ifndef HLDATAVIEWWINDOWOPS_H
#define HLDATAVIEWWINDOWOPS_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/model/hlconfigdataview.h"

// The window edits of the windows list and the position editor. None merges.

// A new window with its "Main Page".
class HLDataviewOpWindowAdd : public HLDataviewListEditOp<HLConfigDataview, HLConfigDataviewWindow>
{
public:
    HLDataviewOpWindowAdd(HLConfigDataview *dataview, int position)
        : HLDataviewListEditOp(dataview, position)
    {}
    HLObjectInstanceId windowId() const { return itemId(); }
};

using HLDataviewOpWindowRemove = HLDataviewListEditOp<HLConfigDataview, HLConfigDataviewWindow>;
using HLDataviewOpWindowMove = HLDataviewMoveOp<HLConfigDataviewWindow>;

// An unchanged or empty title is recorded as well.
class HLDataviewOpWindowChangeTitle : public HLDataviewPropertyOp<HLConfigDataviewWindow, QString>
{
public:
    HLDataviewOpWindowChangeTitle(HLConfigDataviewWindow *window, const QString &title)
        : HLDataviewPropertyOp(window, HLDataviewOpWindowChangeTitle::title(), title, QString(), true)
    {}

    static const HLEditProperty<HLConfigDataviewWindow, QString> &title();
};

// All six values of the position at once (its stored form); always recorded.
class HLDataviewOpWindowSetPosition : public HLDataviewPropertyOp<HLConfigDataviewWindow, QJsonObject>
{
public:
    HLDataviewOpWindowSetPosition(HLConfigDataviewWindow *window, const HLConfigDataviewWindowPosition &position);

    static const HLEditProperty<HLConfigDataviewWindow, QJsonObject> &position();
};

#endif // HLDATAVIEWWINDOWOPS_H
