/*
 * Turns a group's title and look settings into one Qt style sheet. Title and box rules are
 * gathered separately, because colour and placement belong to the ::title part, while font,
 * padding, margin, border and background belong to the frame. Each call builds the whole sheet
 * anew and replaces the former one.
 */
#include "hl/dataview/runtime/hldataviewgroupbox.h"

#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"

HLDataviewGroupBox::HLDataviewGroupBox(QWidget *parent)
    : QGroupBox(parent)
{}

HLDataviewGroupBox::~HLDataviewGroupBox() = default;

void HLDataviewGroupBox::applyTitleAppear(const HLConfigTextValue &title, const HLConfigVisGroupAppear &appear)
{
    const HLConfigVisGroupTitleAppear &t = *appear.title();
    const HLConfigWidgetBorder &b = *appear.border();
    QString css;
    QString titleCss;
    QString boxCss;
    if (t.isVisible()) {
        setTitle(title.text());
        boxCss += t.textStyle()->font().styleSheet();
        titleCss += QStringLiteral("color: %1;").arg(t.textStyle()->color().colorName());

        const HLConfigHorizontalAlignment &align = t.horizontalAlignment();
        const HLConfigVisGroupTitleOverlayPosition &overlay = t.overlayPosition();
        int left = 0;
        // Keeps a side-aligned title clear of the corner. A custom border of radius 4 and width 2
        // gives 4 + 2 = 6, plus 2 + 1 = 3 unless the title lies outside, so 9 px, or -9 px when
        // right-aligned.
        if (b.isVisible() && &align != &HLConfigHorizontalAlignments::center()) {
            left = b.isCustomAppearance() ? b.radius() + 2 : 5;
            if (&overlay != &HLConfigVisGroupTitleOverlayPositions::outside())
                left += b.isCustomAppearance() ? b.width() + 1 : 2;
            if (&align == &HLConfigHorizontalAlignments::right())
                left = -left;
        }
        titleCss += QStringLiteral("subcontrol-origin: margin;subcontrol-position: top %1;left: %2px;")
                        .arg(align.cssName())
                        .arg(left);

        double paddingTop = 1;
        double marginTop = 0;
        if (b.isVisible()) {
            // The title's 1em of room is margin above the frame (outside), half margin and half
            // padding (over), or padding inside the frame.
            if (&overlay == &HLConfigVisGroupTitleOverlayPositions::outside()) {
                paddingTop = 0;
                marginTop = 1;
            } else if (&overlay == &HLConfigVisGroupTitleOverlayPositions::over()) {
                paddingTop = 0.5;
                marginTop = 0.5;
            } else {
                // Must stay the last title rule, since it ends without a semicolon.
                titleCss += QStringLiteral("top: %1px").arg(b.width());
            }
        }
        const QString em = QStringLiteral("em");
        boxCss += QStringLiteral("padding-top: %1%2;margin-top: %3%4;")
                      .arg(QString::number(paddingTop, 'g'), em, QString::number(marginTop, 'g'), em);
        css += QStringLiteral("QGroupBox::title {%1}\n").arg(titleCss);
    }
    boxCss += b.styleSheet();
    boxCss += appear.background()->styleSheet();
    css += QStringLiteral("QGroupBox {%1}\n").arg(boxCss);
    setStyleSheet(css);
}
