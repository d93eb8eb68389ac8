/*
 * Lets a view edit an integer cell in place with a QSpinBox set up from the cell's roles. The
 * editor is configured first and loaded afterwards, so the limits already hold when the value
 * arrives, and a commit writes the number to Qt::EditRole.
 */
#include "hl/widgets/delegates/spinboxdelegate.h"

#include "hl/widgets/delegates/delegaterolevalue.h"

#include <QSpinBox>

SpinBoxDelegate::SpinBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QWidget *SpinBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *spin = new QSpinBox(parent);
    spin->setFrame(false);
    spin->setSingleStep(delegateRoleValue<int>(index, Qt::UserRole + 1, 1));
    spin->setMaximum(delegateRoleValue<int>(index, Qt::UserRole + 2, 9999));
    // With crossing limits the later call wins: maximum 5 and minimum 10 leave the range 10 to 10.
    spin->setMinimum(delegateRoleValue<int>(index, Qt::UserRole + 3, -9999));
    // QSpinBox shows this text in place of the number while the value equals the minimum.
    spin->setSpecialValueText(delegateRoleValue<QString>(index, Qt::UserRole + 4, QString()));
    spin->setPrefix(delegateRoleValue<QString>(index, Qt::UserRole + 5, QString()));
    spin->setSuffix(delegateRoleValue<QString>(index, Qt::UserRole + 6, QString()));
    return spin;
}

void SpinBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // setValue clamps: 12000 under the default limits shows as 9999, and a commit then stores
    // 9999.
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(index.data(Qt::EditRole).toInt());
}

void SpinBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
    }
}

void SpinBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
