/*
 * Adds to QComboBox a language hook, a single change signal and protection from accidental wheel
 * changes; a free helper selects an item by its boolean data.
 */
#include "hl/widgets/edits/hlcombobox.h"

#include <QEvent>
#include <QWheelEvent>

HLComboBox::HLComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &HLComboBox::currentItemChanged);
}

void HLComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QComboBox::changeEvent(event);
}

void HLComboBox::wheelEvent(QWheelEvent *event)
{
    // An ignored event goes on to the parent, so a surrounding scroll area can scroll.
    event->ignore();
}

void setComboCurrentByBoolData(QComboBox *combo, bool value)
{
    for (int i = 0; i < combo->count(); ++i) {
        // An item without data reads as false and so matches value false.
        if (combo->itemData(i).toBool() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(0);
}
