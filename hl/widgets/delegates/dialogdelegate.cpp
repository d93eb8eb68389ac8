/*
 * Edits cells in a modal dialog that does not block the caller. editorEvent creates and shows the
 * dialog and remembers model and cell; onDialogFinished later hands an accepted result to
 * applyDialog and frees the dialog. Subclasses supply just the creating and the applying.
 */
#include "hl/widgets/delegates/dialogdelegate.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QWidget>

DialogDelegate::DialogDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_dialogParent(nullptr)
{
    // A parent that is not a widget leaves the dialogs without a parent window.
    if (auto *widget = qobject_cast<QWidget *>(parent))
        m_dialogParent = widget->window();
}

DialogDelegate::~DialogDelegate()
{
    if (m_dialog) {
        // Disconnected first, since close() emits finished and would call back into this
        // half-destroyed delegate.
        m_dialog->disconnect(this);
        m_dialog->close();
        m_dialog->deleteLater();
    }
}

QWidget *DialogDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}

bool DialogDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    const bool opens = event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::KeyPress;
    if (opens && !m_dialog && (model->flags(index) & Qt::ItemIsEditable)) {
        if (QDialog *dialog = createDialog(m_dialogParent, model, index)) {
            m_dialog = dialog;
            m_model = model;
            m_index = index;
            dialog->setModal(true);
            dialog->show();
            connect(dialog, &QDialog::finished, this, &DialogDelegate::onDialogFinished);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void DialogDelegate::onDialogFinished(int result)
{
    QDialog *dialog = m_dialog;
    if (!dialog)
        return;
    // The cell may have been removed or the model destroyed while the dialog was open; the result
    // is then dropped.
    if (result == QDialog::Accepted && m_model && m_index.isValid())
        applyDialog(dialog, m_model, m_index);
    // The dialog is still emitting its signal, so it is deleted later. Clearing the pointer lets
    // the next dialog open without waiting for that.
    dialog->deleteLater();
    m_dialog.clear();
}

ColorDelegate::ColorDelegate(QObject *parent)
    : DialogDelegate(parent)
{}

void ColorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->fillRect(option.rect, QColor(index.data(Qt::EditRole).toString()));
}

QDialog *ColorDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *, const QModelIndex &index)
{
    return new QColorDialog(QColor(index.data(Qt::EditRole).toString()), dialogParent);
}

void ColorDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index)
{
    if (auto *colorDialog = qobject_cast<QColorDialog *>(dialog))
        model->setData(index, colorDialog->currentColor().name(), Qt::EditRole);
}
