#ifndef HLTABLETIMEINTERVALDELEGATE_H
#define HLTABLETIMEINTERVALDELEGATE_H

#include "acq/core/acqunit.h"
#include "hl/core/hlreltime.h"

#include <QList>
#include <QMetaType>
#include <QStyledItemDelegate>

class HLConfig;

// A time interval edited as a value with a unit; UserRole + 3 / + 4 maximum and minimum in seconds,
// UserRole + 5 the units to offer (seconds only when none are given). Tab, Return or the focus leaving the
// edit commits once.
class HLTableTimeIntervalDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Data
    {
        HLConfig *config = nullptr;
        HLRelTime time;
        const Acq::Unit *unit = nullptr;
    };

    explicit HLTableTimeIntervalDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // Keys and focus changes in the parts of an open edit end the edit as they would on the edit itself.
    bool eventFilter(QObject *object, QEvent *event) override;
};

Q_DECLARE_METATYPE(HLTableTimeIntervalDelegate::Data)
Q_DECLARE_METATYPE(const Acq::Unit *)
Q_DECLARE_METATYPE(QList<const Acq::Unit *>)

#endif // HLTABLETIMEINTERVALDELEGATE_H
