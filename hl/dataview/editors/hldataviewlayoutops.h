#ifndef HLDATAVIEWLAYOUTOPS_H
#define HLDATAVIEWLAYOUTOPS_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/model/hlconfigdataview.h"

class HLVisualElementPlugin;

// The edits of the layout editor: add, remove and move an element, its name, row, column and spans (the value the
// element has already makes no history entry). None merges. GUI thread only.

// A new element of a kind at a list index (the element count appends): named after the kind ("Time graph 2" when
// taken) in the row after the list's last element.
class HLDataviewOpLayoutAddElement : public HLDataviewListEditOp<HLConfigDataviewLayout, HLConfigDataviewLayoutElement>
{
public:
    HLDataviewOpLayoutAddElement(const HLConfigDataviewLayout *layout, const HLVisualElementPlugin *plugin, int index);

    QString description() const override;
    bool hasEffect() const override { return m_plugin != nullptr; }
    HLObjectInstanceId elementId() const { return itemId(); }

protected:
    HLConfigDataviewLayoutElement *insertNew(HLConfigDataviewLayout *layout, int index, AcqError &err) override;

private:
    const HLVisualElementPlugin *m_plugin;
};

using HLDataviewOpLayoutRemoveElement = HLDataviewListEditOp<HLConfigDataviewLayout, HLConfigDataviewLayoutElement>;
using HLDataviewOpLayoutMoveElement = HLDataviewMoveOp<HLConfigDataviewLayoutElement>;

// The element's name; empty and duplicate names are taken.
class HLDataviewOpLayoutElementChangeTitle : public HLDataviewPropertyOp<HLConfigDataviewLayoutElement, QString>
{
public:
    HLDataviewOpLayoutElementChangeTitle(const HLConfigDataviewLayoutElement *element, const QString &name)
        : HLDataviewPropertyOp(element, title(), name)
    {}

    static const HLEditProperty<HLConfigDataviewLayoutElement, QString> &title();
};

// One field of the element's cell: row and column count from 0, a span of 0 reaches the end of the grid.
class HLDataviewOpLayoutElementSetCell : public HLDataviewPropertyOp<HLConfigDataviewLayoutElement, int>
{
public:
    enum Field { Row, Column, RowSpan, ColumnSpan };
    using Property = HLEditProperty<HLConfigDataviewLayoutElement, int>;

    HLDataviewOpLayoutElementSetCell(const HLConfigDataviewLayoutElement *element, Field field, int value)
        : HLDataviewPropertyOp(element, cellField(field), value, element->name())
    {}

    static const Property &cellField(Field field);
};

template <HLDataviewOpLayoutElementSetCell::Field field>
class HLDataviewOpLayoutElementSetCellField : public HLDataviewOpLayoutElementSetCell
{
public:
    HLDataviewOpLayoutElementSetCellField(const HLConfigDataviewLayoutElement *element, int value)
        : HLDataviewOpLayoutElementSetCell(element, field, value)
    {}
};

using HLDataviewOpLayoutElementSetRow = HLDataviewOpLayoutElementSetCellField<HLDataviewOpLayoutElementSetCell::Row>;
using HLDataviewOpLayoutElementSetColumn =
    HLDataviewOpLayoutElementSetCellField<HLDataviewOpLayoutElementSetCell::Column>;
using HLDataviewOpLayoutElementSetRowSpan =
    HLDataviewOpLayoutElementSetCellField<HLDataviewOpLayoutElementSetCell::RowSpan>;
using HLDataviewOpLayoutElementSetColumnSpan =
    HLDataviewOpLayoutElementSetCellField<HLDataviewOpLayoutElementSetCell::ColumnSpan>;

#endif // HLDATAVIEWLAYOUTOPS_H
