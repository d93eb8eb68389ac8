#ifndef MULTIICONDELEGATE_H
#define MULTIICONDELEGATE_H

#include <QIcon>
#include <QItemDelegate>
#include <QList>
#include <QMetaType>

// A cell of a check box, a row of icons (Qt::DecorationRole as a list of QIcon) and the text.
class MultiIconDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit MultiIconDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

Q_DECLARE_METATYPE(QList<QIcon>)

#endif // MULTIICONDELEGATE_H
