/*
 * Builds its style sheet from the object name: an area named "page" styles the contents widget
 * through QWidget#pageWidgetContents.
 */
#include "hl/widgets/hlvscrolltransparentarea.h"

HLVScrollTransparentArea::HLVScrollTransparentArea(QWidget *parent)
    : QScrollArea(parent)
{
    // Renaming the area rebuilds the selector; until the first name is set there is no style
    // sheet.
    connect(this, &QObject::objectNameChanged, this, &HLVScrollTransparentArea::updateStyleSheet);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
}

void HLVScrollTransparentArea::updateStyleSheet()
{
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }\n QWidget#") + objectName() +
                  QStringLiteral("WidgetContents { background: transparent; }"));
}
