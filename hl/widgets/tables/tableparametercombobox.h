#ifndef TABLEPARAMETERCOMBOBOX_H
#define TABLEPARAMETERCOMBOBOX_H

#include "hl/edit/tableparameter.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"

#include <QStringList>

// A column that picks one of a list of texts in a drop-down list (ComboBoxEditorDelegate): display and edit role
// the current text, Qt::UserRole the texts offered. A cell offering fewer than two texts is read-only.
template <typename T> class TableParameterComboBox : public TableParameter<T>
{
public:
    // The texts offered for the item, in list order.
    virtual QStringList valueTexts(T item) const = 0;
    // The current text; empty when there is none.
    virtual QString currentText(T item) const = 0;
    // The user chose text; true when it was taken.
    virtual bool setValueText(T item, const QString &text) = 0;

    QVariant value(T item, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return currentText(item);
        if (role == Qt::UserRole)
            return valueTexts(item);
        return QVariant();
    }
    // Only the edit role carries a choice.
    bool setValue(T item, const QVariant &val, int role) override
    {
        return role == Qt::EditRole && setValueText(item, val.toString());
    }
    bool isReadOnly(T item) const override { return valueTexts(item).size() < 2; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new ComboBoxEditorDelegate(parent);
    }
};

#endif // TABLEPARAMETERCOMBOBOX_H
