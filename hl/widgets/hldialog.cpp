/*
 * Puts the overridable questions of the dialog in front of accepting and of the Return, Enter and
 * Escape keys.
 */
#include "hl/widgets/hldialog.h"

#include <QEvent>
#include <QKeyEvent>

HLDialog::HLDialog(QWidget *parent)
    : QDialog(parent)
{}

void HLDialog::accept()
{
    if (canAccept())
        QDialog::accept();
}

void HLDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QDialog::changeEvent(event);
}

void HLDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Returning early keeps the key from QDialog, which would click the default button.
    if (!acceptOnEnter() && (key == Qt::Key_Enter || key == Qt::Key_Return))
        return;
    if (rejectOnEscape() || key != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}
