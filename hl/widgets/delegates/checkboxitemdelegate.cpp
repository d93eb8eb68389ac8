/*
 * Paints a cell's check state as a check box and toggles it with the mouse. Painting and hit
 * testing share checkRect, so the box that is drawn is the box that reacts. A toggle takes two
 * events: the press stores the cell, and the release must find the same cell stored before it
 * writes the new state to the model.
 */
#include "hl/widgets/delegates/checkboxitemdelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

CheckBoxItemDelegate::CheckBoxItemDelegate(QObject *parent, Qt::Alignment alignment)
    : QStyledItemDelegate(parent)
    , m_alignment(alignment)
{}

// Only the size of the style's indicator is used; the position comes from the cell. With a 16
// pixel box in a cell from x 0 to 99, left alignment gives x = 8, right gives 99 - 24 = 75 and
// centre gives 49 - 8 = 41.
QRect CheckBoxItemDelegate::checkRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionButton button;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &button, option.widget);
    const int w = indicator.width();
    int x;
    if (m_alignment & Qt::AlignLeft)
        x = option.rect.left() + w / 2;
    else if (m_alignment & Qt::AlignRight)
        x = option.rect.right() - w * 3 / 2;
    else
        x = option.rect.center().x() - w / 2;
    const int y = option.rect.top() + (option.rect.height() - indicator.height()) / 2;
    return QRect(x, y, w, indicator.height());
}

void CheckBoxItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionButton button;
    button.rect = checkRect(option);
    const Qt::ItemFlags flags = index.flags();
    button.state = (flags & Qt::ItemIsEditable) ? QStyle::State_Enabled : QStyle::State_ReadOnly;
    if (option.state & QStyle::State_MouseOver)
        button.state |= QStyle::State_MouseOver;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        button.state |= QStyle::State_Selected | QStyle::State_MouseOver;
    switch (index.data(Qt::CheckStateRole).toInt()) {
    case Qt::PartiallyChecked:
        button.state |= QStyle::State_NoChange;
        break;
    case Qt::Checked:
        button.state |= QStyle::State_On;
        break;
    default:
        button.state |= QStyle::State_Off;
        break;
    }
    // A background from the model wins over the selection highlight.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(option.rect, background.value<QBrush>());
    else if (selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_CheckBox, &button, painter, option.widget);
}

QWidget *CheckBoxItemDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No editor widget is opened; the state changes in editorEvent.
    return nullptr;
}

bool CheckBoxItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    // Mouse events stay here: the base toggles on its own indicator at the cell's left, which is not the drawn box.
    const bool editable = model->flags(index) & Qt::ItemIsEditable;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Not consumed: the view still makes the pressed cell current, so Space then toggles the same box.
        m_pressed =
            editable && mouse->button() == Qt::LeftButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A persistent index is compared, so the pressed cell is still recognised if rows were
        // inserted above it meanwhile.
        if (!editable || m_pressed != index || mouse->button() != Qt::LeftButton)
            return false;
        // Cleared before the hit test, so a release outside the box ends the press as well.
        m_pressed = QPersistentModelIndex();
        if (!checkRect(option).contains(mouse->pos()))
            return false;
        // A partially checked box becomes checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    // The second press of a double click arrives as this event and stores no cell, so the release
    // after it does not toggle again.
    case QEvent::MouseButtonDblClick:
        return editable;
    default:
        // Other events, key presses among them, get the base class handling.
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}
