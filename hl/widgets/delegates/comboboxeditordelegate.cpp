/*
 * Edits a cell through a drop-down list that opens at once. createEditor resets the edit state and
 * fills the list, setEditorData selects the current value, and showing the editor opens the popup.
 * A choice sets m_chosen, then asks the view to commit, which leads to setModelData, and to close.
 * The state belongs to the latest editor, and the second delegate replaces only the steps that
 * fill, read and search the list.
 */
#include "hl/widgets/delegates/comboboxeditordelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace {
void registerItemTypes()
{
    // The static initialiser registers the types once, however many delegates are created.
    static const bool registered = [] {
        qRegisterMetaType<ComboBoxValsEditorDelegate::Item>("ComboBoxValsEditorDelegate::Item");
        qRegisterMetaType<QList<ComboBoxValsEditorDelegate::Item>>("QList<ComboBoxValsEditorDelegate::Item>");
        return true;
    }();
    Q_UNUSED(registered)
}
} // namespace

ComboBoxEditorDelegate::ComboBoxEditorDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QWidget *ComboBoxEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                              const QModelIndex &index) const
{
    // State left from the previous edit would make setModelData misjudge this one.
    m_index = -1;
    m_chosen = false;
    auto *combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setFrame(false);
    fillItems(combo, index);
    combo->setAutoFillBackground(true);
    // Qt emits activated only for a user's choice, so setCurrentIndex in setEditorData does not
    // count as one.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &ComboBoxEditorDelegate::onItemActivated);
    combo->installEventFilter(const_cast<ComboBoxEditorDelegate *>(this));
    // While the popup is open the keys go to its view, so the view needs the filter too.
    combo->view()->installEventFilter(const_cast<ComboBoxEditorDelegate *>(this));
    m_editor = combo;
    return combo;
}

void ComboBoxEditorDelegate::fillItems(QComboBox *combo, const QModelIndex &index) const
{
    combo->addItems(index.data(Qt::UserRole).toStringList());
}

QVariant ComboBoxEditorDelegate::editorValue(QComboBox *combo) const
{
    return combo->currentText();
}

QVariant ComboBoxEditorDelegate::modelValue(const QModelIndex &index) const
{
    return index.data(Qt::EditRole);
}

int ComboBoxEditorDelegate::findItem(QComboBox *combo, const QVariant &value) const
{
    const QString text = value.toString();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return i;
    return -1;
}

void ComboBoxEditorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    const int i = findItem(combo, modelValue(index));
    // Keeps -1 for a value not in the list, although the first item is then shown.
    m_index = i;
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

// A value that is not among the choices shows the first one; it is written only when the user chose it.
void ComboBoxEditorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    const int current = combo->currentIndex();
    // With choices A and B and a cell holding C, m_index is -1 and A is shown. Closing writes
    // nothing, but choosing A gives 0, which differs from -1, and is written. Choosing the value
    // the cell already has is not written.
    if (current < 0 || current == m_index || !m_chosen)
        return;
    m_index = current;
    model->setData(index, editorValue(combo), Qt::EditRole);
}

void ComboBoxEditorDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                  const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void ComboBoxEditorDelegate::onItemActivated(int idx)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo || idx < 0)
        return;
    // Must be set before commitData, because setModelData tests it during that signal.
    m_chosen = true;
    emit commitData(combo);
    emit closeEditor(combo);
}

bool ComboBoxEditorDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        const bool result = QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::Show)
            combo->showPopup();
        return result;
    }
    // Escape in the popup closes the whole editor without a commit, not just the list.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_editor)
        emit closeEditor(m_editor);
    return false;
}

ComboBoxValsEditorDelegate::ComboBoxValsEditorDelegate(QObject *parent)
    : ComboBoxEditorDelegate(parent)
{
    registerItemTypes();
}

void ComboBoxValsEditorDelegate::fillItems(QComboBox *combo, const QModelIndex &index) const
{
    const QVariant choices = index.data(Qt::UserRole + 1);
    QList<Item> items;
    // Data of another type leaves the list empty.
    if (choices.canConvert<QList<Item>>())
        items = choices.value<QList<Item>>();
    for (const Item &item : qAsConst(items))
        combo->addItem(QIcon(), item.text, item.value);
}

QVariant ComboBoxValsEditorDelegate::editorValue(QComboBox *combo) const
{
    return QVariant::fromValue(Item{combo->currentText(), combo->currentData(Qt::UserRole)});
}

int ComboBoxValsEditorDelegate::findItem(QComboBox *combo, const QVariant &value) const
{
    // Items are matched by value alone; the text is not compared.
    const Item item = value.canConvert<Item>() ? value.value<Item>() : Item();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, Qt::UserRole) == item.value)
            return i;
    return -1;
}
