/*
 * Lets a view edit a number cell in place with a QDoubleSpinBox that takes its precision, step,
 * limits and affixes from the cell's own roles. The view asks for an editor, has it loaded from
 * Qt::EditRole and on commit has the number written back to that role. The delegate keeps no state
 * between these calls, so one instance can serve many cells.
 */
#include "hl/widgets/delegates/doublespinboxdelegate.h"

#include "hl/widgets/delegates/delegaterolevalue.h"

#include <QDoubleSpinBox>

#include <cmath>

DoubleSpinBoxDelegate::DoubleSpinBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QWidget *DoubleSpinBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setFrame(false);
    const int decimals = delegateRoleValue<int>(index, Qt::UserRole + 1, 2);
    const QVariant step = index.data(Qt::UserRole + 2);
    // Decimals go before the limits because QDoubleSpinBox rounds a limit to the decimals in
    // force: 0.125 set under the default of 2 would lose its third digit.
    spin->setDecimals(decimals);
    // Without a step role one step moves the last shown digit: 3 decimals give 0.001, 0 decimals
    // give 1.
    spin->setSingleStep(step.isValid() ? step.toDouble() : decimals > 0 ? std::pow(10.0, -decimals) : 1.0);
    spin->setMaximum(delegateRoleValue<double>(index, Qt::UserRole + 3, 9999.0));
    spin->setMinimum(delegateRoleValue<double>(index, Qt::UserRole + 4, -9999.0));
    spin->setPrefix(delegateRoleValue<QString>(index, Qt::UserRole + 5, QString()));
    spin->setSuffix(delegateRoleValue<QString>(index, Qt::UserRole + 6, QString()));
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    spin->setKeyboardTracking(false);
    return spin;
}

void DoubleSpinBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
        spin->setValue(index.data(Qt::EditRole).toDouble());
}

void DoubleSpinBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        // Typed text may still be pending, as keyboard tracking is off; value() must be read after
        // it is interpreted.
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
    }
}

void DoubleSpinBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
