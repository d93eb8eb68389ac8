/*
 * Changes how a spin box answers language switches, the wheel and the Return key.
 */
#include "hl/widgets/edits/hlspinbox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>

HLSpinBox::HLSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &HLSpinBox::currentNumberChanged);
}

void HLSpinBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QSpinBox::changeEvent(event);
}

void HLSpinBox::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent, so a surrounding scroll area can scroll.
    event->ignore();
}

void HLSpinBox::keyPressEvent(QKeyEvent *event)
{
    // The base class commits the typed value but leaves Return ignored, so it is accepted only
    // afterwards.
    QSpinBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Return)
        event->accept();
}
