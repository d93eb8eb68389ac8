/*
 * Turns a language change into a retranslateUi call and passes other change events to QWidget.
 */
#include "hl/widgets/hlbasewidget.h"

#include <QEvent>

HLBaseWidget::HLBaseWidget(QWidget *parent)
    : QWidget(parent)
{}

void HLBaseWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QWidget::changeEvent(event);
}
