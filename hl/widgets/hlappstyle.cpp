#include "hl/widgets/hlappstyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

HLAppStyle::HLAppStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

void HLAppStyle::install()
{
    // The current style honours -style and QT_STYLE_OVERRIDE; a bare QProxyStyle would take the desktop default.
    QApplication::setStyle(new HLAppStyle(QStyleFactory::create(QApplication::style()->objectName())));
}

QRect HLAppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_GroupBox || subControl != SC_GroupBoxLabel)
        return rect;
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box || box->text.isEmpty())
        return rect;
    // The width the title is drawn with: advances, as the text layout places the glyphs.
    const int needed = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width();
    const int missing = needed - rect.width();
    if (missing <= 0)
        return rect;
    if (box->textAlignment & Qt::AlignRight)
        rect.setLeft(rect.left() - missing);
    else if (box->textAlignment & Qt::AlignHCenter)
        rect.adjust(-missing / 2, 0, missing - missing / 2, 0);
    else
        rect.setRight(rect.right() + missing);
    return rect;
}
