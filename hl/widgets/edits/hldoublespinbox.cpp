/*
 * Adapts QDoubleSpinBox for use in dialogs and scrolled pages: wheel events go on to the parent,
 * and a number typed out of range is corrected to the nearest limit.
 */
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>

HLDoubleSpinBox::HLDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &HLDoubleSpinBox::currentNumberChanged);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void HLDoubleSpinBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QDoubleSpinBox::changeEvent(event);
}

void HLDoubleSpinBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void HLDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    // The base class goes first so that Return still commits the typed number; accepting the event
    // afterwards keeps it from reaching the dialog's default button.
    QDoubleSpinBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Return)
        event->accept();
}
