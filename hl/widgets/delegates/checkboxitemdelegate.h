#ifndef CHECKBOXITEMDELEGATE_H
#define CHECKBOXITEMDELEGATE_H

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// A check box drawn in the cell (centred unless aligned otherwise) that toggles only on editable cells and
// only when the left button is released inside the indicator of the cell it was pressed on.
class CheckBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CheckBoxItemDelegate(QObject *parent, Qt::Alignment alignment = Qt::AlignHCenter);

    QRect checkRect(const QStyleOptionViewItem &option) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QPersistentModelIndex m_pressed;
    Qt::Alignment m_alignment;
};

#endif // CHECKBOXITEMDELEGATE_H
