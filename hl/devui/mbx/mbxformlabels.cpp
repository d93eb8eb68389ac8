/*
 * Finds a row's label through its buddy; only the first match changes, and without one nothing
 * happens.
 */
#include "hl/devui/mbx/mbxformlabels.h"

#include <QLabel>

void MBXFormLabels::setLabelOf(QWidget *form, QWidget *field, const QString &text)
{
    for (QLabel *label : form->findChildren<QLabel *>()) {
        if (label->buddy() == field) {
            label->setText(text);
            return;
        }
    }
}
