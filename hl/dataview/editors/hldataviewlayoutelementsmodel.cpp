/*
 * Mirrors a layout's elements as table rows, with one parameter class per column that reads the
 * element and turns an edited cell into an operation. An edit does not touch the row directly: the
 * tracker executes the operation, the element emits its change signal, and onElementChanged()
 * refreshes the row. Elements added, removed or moved in the layout arrive through the layout's
 * signals in the same way, so changes made elsewhere show up too. The integer columns share one
 * base, which separates the number shown to the user from the value the operation takes.
 */
#include "hl/dataview/editors/hldataviewlayoutelementsmodel.h"

#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutops.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/delegates/spinboxdelegate.h"

#include <QBrush>
#include <QCoreApplication>

#include <algorithm>

namespace {
using Element = HLConfigDataviewLayoutElement;

// The tracker's result becomes the result of setValue(), so an operation that is not executed
// counts as a failed edit of the cell.
bool submit(HLConfigModificationOp *op)
{
    return HLConfigModificationTracker::instance()->execute(op);
}

// The macro gives tr() to the columns without making them QObjects, and files their texts under
// the model's translation context.
class HLDataviewLayoutElementsModelParam : public TableParameter<Element *>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)
};

class HLDataviewLayoutElementsModelParamName final : public HLDataviewLayoutElementsModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)

public:
    QString name() const override { return tr("Name"); }
    int defaultWidth() const override { return 175; }
    QVariant value(Element *element, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return element->name();
        return QVariant();
    }
    bool setValue(Element *element, const QVariant &value, int role) override
    {
        return role == Qt::EditRole && submit(new HLDataviewOpLayoutElementChangeTitle(element, value.toString()));
    }
};

class HLDataviewLayoutElementsModelParamWidgetType final : public HLDataviewLayoutElementsModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)

public:
    QString name() const override { return tr("Type"); }
    int defaultWidth() const override { return 175; }
    // The kind is fixed once the element exists, as far as this table goes: there is no setValue()
    // here, so the cell must not open an editor.
    bool isReadOnly(Element *) const override { return true; }
    // An element without configuration still gets a row, marked by a red "Unknown", so that it can
    // be seen, moved and removed.
    QVariant value(Element *element, int role) const override
    {
        const HLConfigDataviewVisualElement *config = element->elementConfig();
        if (role == Qt::DisplayRole)
            return config ? config->plugin()->displayName() : tr("Unknown");
        if (role == Qt::ForegroundRole && !config)
            return QBrush(Qt::red, Qt::SolidPattern);
        return QVariant();
    }
};

// An integer cell edited in a spin box; its limits reach the delegate through the roles it reads.
class HLDataviewLayoutElementsModelParamInt : public HLDataviewLayoutElementsModelParam
{
public:
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new SpinBoxDelegate(parent); }
    // Display and edit values differ on purpose: display() may return a text, while the edit role
    // stays an integer that the spin box can take.
    QVariant value(Element *element, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return display(element);
        case Qt::EditRole:
            return shown(element);
        case Qt::UserRole + 1:
            return 1;
        case Qt::UserRole + 2:
            return 100;
        case Qt::UserRole + 3:
            return minimum();
        case Qt::UserRole + 4:
            return specialText();
        default:
            return QVariant();
        }
    }
    bool setValue(Element *element, const QVariant &value, int role) override
    {
        bool ok = false;
        const int v = value.toInt(&ok);
        // The order of the tests matters: the operation is created only after the role and the
        // conversion have passed, so a value such as "abc" allocates nothing and returns false.
        return role == Qt::EditRole && ok && submit(makeOp(element, v));
    }

protected:
    // The number as the user sees it. makeOp() must undo whatever shift shown() applies, or
    // opening and confirming a cell would change the element.
    virtual int shown(const Element *element) const = 0;
    virtual int minimum() const = 0;
    virtual QString specialText() const { return QString(); }
    virtual QVariant display(const Element *element) const { return shown(element); }
    virtual HLConfigModificationOp *makeOp(Element *element, int value) const = 0;
};

// Row and column: shown from 1.
class HLDataviewLayoutElementsModelParamPos : public HLDataviewLayoutElementsModelParamInt
{
protected:
    int minimum() const override { return 1; }
};

// Spans: 0 reaches the end of the grid.
class HLDataviewLayoutElementsModelParamSpan : public HLDataviewLayoutElementsModelParamInt
{
protected:
    int minimum() const override { return 0; }
    // The same text serves the cell, through display(), and the spin box, through its role, so
    // both name the value 0 alike.
    QString specialText() const override { return HLDataviewLayoutConfigWidget::tr("Up to end"); }
    // A span of 3 shows as 3; 0 or less shows the special text.
    QVariant display(const Element *element) const override
    {
        const int span = shown(element);
        return span <= minimum() ? QVariant(specialText()) : QVariant(span);
    }
};

class HLDataviewLayoutElementsModelParamRow final : public HLDataviewLayoutElementsModelParamPos
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)

public:
    QString name() const override { return tr("Row"); }
    int defaultWidth() const override { return 75; }

protected:
    // Cell rows count from 0: row 0 shows as 1, and entering 3 makes an operation for row 2.
    int shown(const Element *element) const override { return element->cellPosition().row() + 1; }
    HLConfigModificationOp *makeOp(Element *element, int value) const override
    {
        return new HLDataviewOpLayoutElementSetRow(element, value - 1);
    }
};

class HLDataviewLayoutElementsModelParamColumn final : public HLDataviewLayoutElementsModelParamPos
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)

public:
    QString name() const override { return tr("Column"); }
    int defaultWidth() const override { return 75; }

protected:
    // Shifted like the row: column 2 shows as 3, and makeOp() takes the 1 off again.
    int shown(const Element *element) const override { return element->cellPosition().column() + 1; }
    HLConfigModificationOp *makeOp(Element *element, int value) const override
    {
        return new HLDataviewOpLayoutElementSetColumn(element, value - 1);
    }
};

class HLDataviewLayoutElementsModelParamColumnSpan final : public HLDataviewLayoutElementsModelParamSpan
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)

public:
    QString name() const override { return tr("Width"); }
    int defaultWidth() const override { return 85; }

protected:
    // A span is a count and not an index, so it goes through unshifted in both directions.
    int shown(const Element *element) const override { return element->cellPosition().columnSpan(); }
    HLConfigModificationOp *makeOp(Element *element, int value) const override
    {
        return new HLDataviewOpLayoutElementSetColumnSpan(element, value);
    }
};

class HLDataviewLayoutElementsModelParamRowSpan final : public HLDataviewLayoutElementsModelParamSpan
{
    Q_DECLARE_TR_FUNCTIONS(HLDataviewLayoutElementsModel)

public:
    QString name() const override { return tr("Height"); }
    int defaultWidth() const override { return 85; }

protected:
    // The height is counted in grid rows, not pixels; as with the width, no shift applies.
    int shown(const Element *element) const override { return element->cellPosition().rowSpan(); }
    HLConfigModificationOp *makeOp(Element *element, int value) const override
    {
        return new HLDataviewOpLayoutElementSetRowSpan(element, value);
    }
};
} // namespace

HLDataviewLayoutElementsModel::HLDataviewLayoutElementsModel(QObject *parent)
    : TableParamsModel(parent)
{
    addParam(new HLDataviewLayoutElementsModelParamName);
    addParam(new HLDataviewLayoutElementsModelParamWidgetType);
    addParam(new HLDataviewLayoutElementsModelParamRow);
    addParam(new HLDataviewLayoutElementsModelParamColumn);
    addParam(new HLDataviewLayoutElementsModelParamColumnSpan);
    addParam(new HLDataviewLayoutElementsModelParamRowSpan);
}

HLDataviewLayoutElementsModel::~HLDataviewLayoutElementsModel() = default;

// Takes any row, including the negative one of an empty selection, so callers need not check it
// first.
HLConfigDataviewLayoutElement *HLDataviewLayoutElementsModel::elementAt(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLDataviewLayoutElementsModel::setLayout(HLConfigDataviewLayout *lout)
{
    // Also removes the lambda on destroyed below, since its context is this model. Otherwise the
    // later deletion of a former layout would clear the rows of the present one, and setting the
    // same layout twice would double the connections.
    if (m_layout)
        disconnect(m_layout, nullptr, this, nullptr);
    m_layout = lout;
    if (m_layout) {
        connect(m_layout, &HLConfigDataviewLayout::elementAppend, this, &HLDataviewLayoutElementsModel::onAppend);
        connect(m_layout, &HLConfigDataviewLayout::elementRemoved, this, &HLDataviewLayoutElementsModel::onRemoved);
        connect(m_layout, &HLConfigDataviewLayout::elementMoved, this, &HLDataviewLayoutElementsModel::onMoved);
        // A data view deleted at once takes its layouts and elements along without signals.
        connect(m_layout, &QObject::destroyed, this, [this]() {
            // Cleared before the reset, so that whoever reacts to it, such as the editor's
            // updateActionsState(), no longer finds the dying layout.
            m_layout = nullptr;
            resetItems({});
        });
    }
    resetItems(m_layout ? m_layout->elements() : QList<HLConfigDataviewLayoutElement *>());
}

void HLDataviewLayoutElementsModel::onAppend(HLConfigDataviewLayoutElement *elem)
{
    // The place is looked up, not assumed to be the last: an element the layout holds at index 1
    // gets row 1. An element that already has a row is skipped, and the row is capped at the row
    // count, so index 4 with only three rows present inserts at 3.
    const int row = int(m_layout->elements().indexOf(elem));
    if (row >= 0 && itemRow(elem) < 0)
        insertItem(std::min(row, int(items.size())), elem);
}

void HLDataviewLayoutElementsModel::onRemoved(HLConfigDataviewLayoutElement *elem)
{
    // The row comes from the model's own items, which still hold the element whether or not the
    // layout lists it.
    removeItemAt(itemRow(elem));
}

void HLDataviewLayoutElementsModel::onMoved(HLConfigDataviewLayoutElement *elem)
{
    // The model still has the old order and the layout the new one. When [A, B, C] becomes [B, C,
    // A], A goes from 0 to 2, so moveItem() is given the final index.
    const int from = itemRow(elem);
    const int to = int(m_layout->elements().indexOf(elem));
    if (from >= 0 && to >= 0)
        moveItem(from, to);
}

void HLDataviewLayoutElementsModel::onElementChanged()
{
    // sender() is valid only in a call made by a signal, and the cast relies on itemAdded()
    // connecting nothing but layout elements to this slot.
    const int row = itemRow(static_cast<HLConfigDataviewLayoutElement *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLDataviewLayoutElementsModel::itemAdded(int, HLConfigDataviewLayoutElement *item)
{
    // Both signals refresh the whole row, so one slot serves every editable column. A unique
    // connection keeps an element added again from refreshing twice.
    connect(item, &HLConfigDataviewLayoutElement::nameChanged, this, &HLDataviewLayoutElementsModel::onElementChanged,
            Qt::UniqueConnection);
    connect(item, &HLConfigDataviewLayoutElement::positionChanged, this,
            &HLDataviewLayoutElementsModel::onElementChanged, Qt::UniqueConnection);
}

void HLDataviewLayoutElementsModel::itemRemoved(int, HLConfigDataviewLayoutElement *item)
{
    // An element that lives on outside the table must stop calling onElementChanged().
    disconnect(item, nullptr, this, nullptr);
}
