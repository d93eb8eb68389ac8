#ifndef HLDATAVIEWPAGEOPS_H
#define HLDATAVIEWPAGEOPS_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/model/hlconfigdataview.h"

// The page edits of the pages list. None merges.

// A new page with an empty grid.
using HLDataviewOpPageAdd = HLDataviewListEditOp<HLConfigDataviewWindow, HLConfigDataviewPage>;
using HLDataviewOpPageRemove = HLDataviewListEditOp<HLConfigDataviewWindow, HLConfigDataviewPage>;
using HLDataviewOpPageMove = HLDataviewMoveOp<HLConfigDataviewPage>;

// An unchanged or empty title is recorded as well.
class HLDataviewOpPageChangeTitle : public HLDataviewPropertyOp<HLConfigDataviewPage, QString>
{
public:
    HLDataviewOpPageChangeTitle(HLConfigDataviewPage *page, const QString &title);

    static const HLEditProperty<HLConfigDataviewPage, QString> &title();
};

#endif // HLDATAVIEWPAGEOPS_H
