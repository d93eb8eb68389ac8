#ifndef COMBOBOXEDITORDELEGATE_H
#define COMBOBOXEDITORDELEGATE_H

#include <QMetaType>
#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;

// A drop-down list of the strings of the cell's Qt::UserRole; the list opens with the editor and a choice
// ends the edit. Only a choice the user made is written.
class ComboBoxEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxEditorDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // Called in the GUI thread by createEditor and the editor data routines.
    virtual void fillItems(QComboBox *combo, const QModelIndex &index) const;
    virtual QVariant editorValue(QComboBox *combo) const;
    virtual QVariant modelValue(const QModelIndex &index) const;
    // The item showing the value, or -1.
    virtual int findItem(QComboBox *combo, const QVariant &value) const;

    bool eventFilter(QObject *object, QEvent *event) override;

private slots:
    void onItemActivated(int idx);

private:
    mutable QPointer<QComboBox> m_editor;
    mutable int m_index = -1;
    mutable bool m_chosen = false;
};

// A drop-down list of (text, value) pairs from the cell's Qt::UserRole + 1.
class ComboBoxValsEditorDelegate : public ComboBoxEditorDelegate
{
    Q_OBJECT
public:
    struct Item
    {
        QString text;
        QVariant value;
        bool operator==(const Item &other) const { return text == other.text && value == other.value; }
    };

    explicit ComboBoxValsEditorDelegate(QObject *parent);

protected:
    void fillItems(QComboBox *combo, const QModelIndex &index) const override;
    QVariant editorValue(QComboBox *combo) const override;
    int findItem(QComboBox *combo, const QVariant &value) const override;
};

Q_DECLARE_METATYPE(ComboBoxValsEditorDelegate::Item)
Q_DECLARE_METATYPE(QList<ComboBoxValsEditorDelegate::Item>)

#endif // COMBOBOXEDITORDELEGATE_H
