/*
 * Edits integer cells in a spin box that the model configures through item roles: Qt::UserRole + 1
 * to + 6 give step, maximum, minimum, special text, prefix and suffix. The editor is set up first,
 * then loaded from EditRole, and its value is written back under the same role.
 */
#include "hl/widgets/spinboxdelegate.h"

#include <QSpinBox>

namespace {
template <typename T> T roleValue(const QModelIndex &index, int role, T defaultValue)
{
    const QVariant v = index.data(role);
    // Without this test a role the model does not answer would read as 0, giving a step of 0
    // instead of the default.
    return v.isValid() ? v.value<T>() : defaultValue;
}
} // namespace

SpinBoxDelegate::SpinBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QWidget *SpinBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *spin = new QSpinBox(parent);
    spin->setFrame(false);
    spin->setSingleStep(roleValue<int>(index, Qt::UserRole + 1, 1));
    spin->setMaximum(roleValue<int>(index, Qt::UserRole + 2, 9999));
    spin->setMinimum(roleValue<int>(index, Qt::UserRole + 3, -9999));
    spin->setSpecialValueText(roleValue<QString>(index, Qt::UserRole + 4, QString()));
    spin->setPrefix(roleValue<QString>(index, Qt::UserRole + 5, QString()));
    spin->setSuffix(roleValue<QString>(index, Qt::UserRole + 6, QString()));
    return spin;
}

void SpinBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(index.data(Qt::EditRole).toInt());
}

void SpinBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // Takes over text still being typed, which value() might not reflect yet.
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
    }
}

void SpinBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
