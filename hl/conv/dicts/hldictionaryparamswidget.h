#ifndef HLDICTIONARYPARAMSWIDGET_H
#define HLDICTIONARYPARAMSWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigModificationOp;

// Base of the parameters widget of a dictionary item: every edit is an undoable operation on the item, run with
// the widget's refresh held back. GUI thread only.
class HLDictionaryParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // An edit may run now: modifyAllowed() and no edit of this widget under way.
    bool editAllowed() const;
    // Runs op (taking ownership) with the refresh held back; false when it failed.
    bool execOp(HLConfigModificationOp *op);
    // An editor's subOp wrapped into an Op on item (taking ownership); refused, subOp deleted, while no edit is
    // allowed or without item.
    template <class Op, class Item, class SubOp> bool execSubOp(Item *item, SubOp *subOp)
    {
        if (!editAllowed() || !item) {
            delete subOp;
            return false;
        }
        return execOp(new Op(*item, subOp));
    }

protected:
    explicit HLDictionaryParamsWidget(QWidget *parent);

    // An edit of this widget is under way.
    bool isEditing() const { return m_editing; }

private:
    bool m_editing = false;
};

#endif // HLDICTIONARYPARAMSWIDGET_H
