/*
 * Paints a cell from left to right as an optional check box, any number of icons and the text,
 * where QItemDelegate alone would draw a single decoration. A running offset, counted from the
 * left edge of the cell, passes from one element to the next, so the order of the drawing steps
 * fixes the layout. The background comes first and the focus frame last, so neither is covered
 * wrongly.
 */
#include "hl/widgets/delegates/multiicondelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

MultiIconDelegate::MultiIconDelegate(QObject *parent)
    : QItemDelegate(parent)
{
    static const int registered = qRegisterMetaType<QList<QIcon>>("QList<QIcon>");
    Q_UNUSED(registered)
}

void MultiIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) {
        // resolve fills whatever the cell's font leaves unset from the view's font; the metrics
        // are stored separately and must follow it.
        opt.font = font.value<QFont>().resolve(opt.font);
        opt.fontMetrics = QFontMetrics(opt.font);
    }
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        opt.displayAlignment = Qt::Alignment(alignment.toInt());
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        opt.palette.setBrush(QPalette::Text, foreground.value<QBrush>());

    // An option may come without a widget; the application style then stands in.
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    QStyleOptionViewItem checkOpt = opt;
    checkOpt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect c = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &checkOpt, opt.widget);
    const QSize d = opt.decorationSize;
    // Box and icons share one column width, that of the wider one, and at most one gap is above 0.
    // A box of 13 and icons of 16 give iconGap 0 and checkGap 1; a box of 20 gives iconGap 2 and
    // checkGap 0.
    const int iconGap = std::max(0, (c.width() - d.width()) / 2);
    const int checkGap = std::max(0, (d.width() - c.width()) / 2);

    drawBackground(painter, opt, index);
    int offset = 1;
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        // Where QItemDelegate::editorEvent looks for it, so that a click on the box toggles it.
        QRect r = doCheck(opt, opt.rect, check);
        QRect none;
        // Only the check rectangle is used afterwards; icons and text are placed by the code
        // below.
        doLayout(opt, &r, &none, &none, false);
        drawCheck(painter, opt, r, Qt::CheckState(check.toInt()));
        // QRect::right() is the last pixel inside, hence the first + 1. A cell at x 100 with a box
        // 13 wide at 102 and checkGap 1 gives 114 + 1 - 100 + 1 + 1 = 17.
        offset = r.right() + 1 - opt.rect.x() + checkGap + 1;
    }
    const QList<QIcon> icons = index.data(Qt::DecorationRole).value<QList<QIcon>>();
    for (const QIcon &icon : icons) {
        // From offset 17 with icons 16 wide and no gap, the first icon stands at 18 and leaves the
        // offset at 35.
        offset += iconGap + 1;
        const QRect r(opt.rect.x() + offset, opt.rect.y() + (opt.rect.height() - d.height()) / 2, d.width(),
                      d.height());
        drawDecoration(painter, opt, r, icon.pixmap(d, QIcon::Normal, QIcon::Off));
        offset += d.width() + iconGap + 1;
    }
    // The text gets the rest of the row: for a cell 200 wide and an offset of 35 that is 165.
    const QRect textRect(opt.rect.x() + offset, opt.rect.y(), opt.rect.right() - (opt.rect.x() + offset) + 1,
                         opt.rect.height());
    drawDisplay(painter, opt, textRect, index.data(Qt::DisplayRole).toString());
    drawFocus(painter, opt, opt.rect);
}
