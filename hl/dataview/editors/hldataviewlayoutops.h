#ifndef HLDATAVIEWLAYOUTOPS_H
#define HLDATAVIEWLAYOUTOPS_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/hlconfigdataview.h"
#include "hl/edit/hlpropertysnapshotop.h"

#include <QJsonObject>

class HLBaseConfigWidget;
class HLConfigDataviewLayout;
class HLConfigDataviewVisualElement;
class HLVisualElementPlugin;

// The layout and layout-element levels of the data-view operation chain, and the operations of the layout editor:
// add, remove and move an element, rename it, set its row, column and spans. None merges. GUI thread only.

// Address of a layout (a page's own or one nested in a group element); after an undo or a redo it shows the page
// and, for a nested layout, its group element.
class HLDataviewOpLayoutBgFinishTracker : public HLDataviewOpPageBgFinishTracker
{
public:
    explicit HLDataviewOpLayoutBgFinishTracker(const HLConfigDataviewLayout *layout);
    HLDataviewOpLayoutBgFinishTracker(const HLDataviewOpLayoutBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

    HLObjectInstanceId layoutId() const { return m_layoutId; }
    // The layout of the page with the tracker's id, nested ones included; null with "Layout <id>" not found in err.
    HLConfigDataviewLayout *findLayout(const HLConfigDataviewPage *page, AcqError &err) const;
    // The element of layout with that id; null with "Layout element <id>" not found in err.
    static HLConfigDataviewLayoutElement *findLayoutElement(const HLConfigDataviewLayout *layout, HLObjectInstanceId id,
                                                            AcqError &err);

private:
    HLObjectInstanceId m_layoutId;
};

// Address of a layout element and of its configuration; after an undo or a redo it shows the element's editor and
// lets showIn switch it to what the operation changed.
class HLDataviewOpLayoutElemBgFinishTracker : public HLDataviewOpLayoutBgFinishTracker
{
public:
    explicit HLDataviewOpLayoutElemBgFinishTracker(const HLConfigDataviewLayoutElement *element);
    explicit HLDataviewOpLayoutElemBgFinishTracker(const HLConfigDataviewVisualElement *config);
    HLDataviewOpLayoutElemBgFinishTracker(const HLDataviewOpLayoutElemBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;
    // Called after an undo or a redo with the editor now showing the element (refreshed already); deeper trackers
    // switch it to the part the operation changed. GUI thread; must not change the configuration.
    virtual void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action);

    // The element's name when the tracker was made.
    const QString &elementName() const { return m_elementName; }
    // Empty and 0 for an element without configuration.
    const QString &elementTypeId() const { return m_elementTypeId; }
    HLObjectInstanceId elementConfigId() const { return m_elementConfigId; }
    HLObjectInstanceId layoutElementId() const { return m_layoutElementId; }

    // The element configuration of the tracker's type and id in the tracker's layout; null with the first failure
    // in err ("Visual element <id>" when the layout holds none).
    HLConfigDataviewVisualElement *findElementConfig(HLConfig *target, AcqError &err) const;

private:
    QString m_elementName;
    QString m_elementTypeId;
    HLObjectInstanceId m_elementConfigId;
    HLObjectInstanceId m_layoutElementId;
};

// An edit of one layout; merges only within the same page and layout.
class HLDataviewOpLayoutSpec : public HLDataviewOpPageSpec
{
public:
    explicit HLDataviewOpLayoutSpec(const HLConfigDataviewLayout *layout);
    explicit HLDataviewOpLayoutSpec(const HLDataviewOpLayoutBgFinishTracker &tracker);

    const HLDataviewOpLayoutBgFinishTracker &layoutTracker() const;
    bool canMergeWith(const HLConfigModificationOp *previous) const override;

protected:
    void execPage(HLConfigDataviewPage *page, AcqError &err) override;
    void undoPage(HLConfigDataviewPage *page, AcqError &err) override;
    // The contract of execDataview, with the layout found.
    virtual void execLayout(HLConfigDataviewLayout *layout, AcqError &err) = 0;
    virtual void undoLayout(HLConfigDataviewLayout *layout, AcqError &err) = 0;
};

// An edit of one layout element; merges only within the same page, layout and element configuration.
class HLDataviewOpLayoutElementSpec : public HLDataviewOpLayoutSpec
{
public:
    explicit HLDataviewOpLayoutElementSpec(const HLConfigDataviewLayoutElement *element);
    explicit HLDataviewOpLayoutElementSpec(const HLDataviewOpLayoutElemBgFinishTracker &tracker);

    const HLDataviewOpLayoutElemBgFinishTracker &elementTracker() const;
    bool canMergeWith(const HLConfigModificationOp *previous) const override;

protected:
    void execLayout(HLConfigDataviewLayout *layout, AcqError &err) override;
    void undoLayout(HLConfigDataviewLayout *layout, AcqError &err) override;
    // The contract of execDataview, with the layout element found.
    virtual void execLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err) = 0;
    virtual void undoLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err) = 0;
};

// A new element of a kind at a list index (the element count appends): named after the kind ("Time graph 2" when
// taken) in the row after the list's last element. Undo keeps its form, so a redo brings back the same ids.
class HLDataviewOpLayoutAddElement : public HLDataviewOpLayoutSpec
{
public:
    HLDataviewOpLayoutAddElement(const HLConfigDataviewLayout *layout, const HLVisualElementPlugin *plugin, int index);

    QString description() const override;
    bool hasEffect() const override { return m_plugin != nullptr; }
    // 0 until the first execution.
    HLObjectInstanceId elementId() const { return m_id; }

protected:
    void execLayout(HLConfigDataviewLayout *layout, AcqError &err) override;
    void undoLayout(HLConfigDataviewLayout *layout, AcqError &err) override;

private:
    const HLVisualElementPlugin *m_plugin;
    HLObjectInstanceId m_id;
    QJsonObject m_snapshot;
    int m_index;
};

// Removes an element with its configuration; undo puts it back at its index from its form, ids included.
class HLDataviewOpLayoutRemoveElement : public HLDataviewOpLayoutSpec
{
public:
    explicit HLDataviewOpLayoutRemoveElement(const HLConfigDataviewLayoutElement *element);

    QString description() const override;

protected:
    void execLayout(HLConfigDataviewLayout *layout, AcqError &err) override;
    void undoLayout(HLConfigDataviewLayout *layout, AcqError &err) override;

private:
    HLObjectInstanceId m_id;
    QJsonObject m_snapshot;
    QString m_name;
    int m_index;
};

class HLDataviewOpLayoutMoveElement : public HLDataviewOpLayoutElementSpec
{
public:
    HLDataviewOpLayoutMoveElement(const HLConfigDataviewLayoutElement *element, int newIndex);

    QString description() const override;
    bool hasEffect() const override { return m_oldIndex != m_newIndex; }

protected:
    void execLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err) override;
    void undoLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &err) override;

private:
    int m_oldIndex;
    int m_newIndex;
};

// The element's name; empty and duplicate names are taken. A snapshot edit as the cell fields below.
class HLDataviewOpLayoutElementChangeTitle : public HLPropertySnapshotOp<HLConfigDataviewLayoutElement, QString>
{
public:
    HLDataviewOpLayoutElementChangeTitle(const HLConfigDataviewLayoutElement *element, const QString &name);

    static const HLEditProperty<HLConfigDataviewLayoutElement, QString> &title();
};

// One field of the element's cell: row and column count from 0, a span of 0 reaches the end of the grid. A snapshot
// edit of the field's declared property on the element found again from its address (the first failed lookup is
// the error); the value the element has already makes no history entry. Undo and redo show the element's editor.
class HLDataviewOpLayoutElementSetCell : public HLPropertySnapshotOp<HLConfigDataviewLayoutElement, int>
{
public:
    enum Field { Row, Column, RowSpan, ColumnSpan };
    using Property = HLEditProperty<HLConfigDataviewLayoutElement, int>;

    static const Property &cellField(Field field);

protected:
    HLDataviewOpLayoutElementSetCell(const HLConfigDataviewLayoutElement *element, Field field, int value);
};

class HLDataviewOpLayoutElementSetRow : public HLDataviewOpLayoutElementSetCell
{
public:
    HLDataviewOpLayoutElementSetRow(const HLConfigDataviewLayoutElement *element, int row)
        : HLDataviewOpLayoutElementSetCell(element, Row, row)
    {}
};

class HLDataviewOpLayoutElementSetColumn : public HLDataviewOpLayoutElementSetCell
{
public:
    HLDataviewOpLayoutElementSetColumn(const HLConfigDataviewLayoutElement *element, int column)
        : HLDataviewOpLayoutElementSetCell(element, Column, column)
    {}
};

class HLDataviewOpLayoutElementSetRowSpan : public HLDataviewOpLayoutElementSetCell
{
public:
    HLDataviewOpLayoutElementSetRowSpan(const HLConfigDataviewLayoutElement *element, int span)
        : HLDataviewOpLayoutElementSetCell(element, RowSpan, span)
    {}
};

class HLDataviewOpLayoutElementSetColumnSpan : public HLDataviewOpLayoutElementSetCell
{
public:
    HLDataviewOpLayoutElementSetColumnSpan(const HLConfigDataviewLayoutElement *element, int span)
        : HLDataviewOpLayoutElementSetCell(element, ColumnSpan, span)
    {}
};

#endif // HLDATAVIEWLAYOUTOPS_H
