/*
 * Lets a name be typed or chosen: configure() offers the current name to selectFile(), and text
 * changes go out as fileNameChanged.
 */
#include "hl/widgets/hlconfigfileselectionwidget.h"

#include "hl/widgets/edits/hllineedit.h"

HLConfigFileSelectionWidget::HLConfigFileSelectionWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, true)
    , m_dialogParent(parent)
{
    connect(this, &HLConfigurableLineEdit::textChanged, this, &HLConfigFileSelectionWidget::fileNameChanged);
}

HLTextChangeTracker *HLConfigFileSelectionWidget::textChangeTracker() const
{
    return textEdit()->tracker();
}

void HLConfigFileSelectionWidget::configure()
{
    const QString name = selectFile(m_dialogParent, fileName());
    // An empty name means the dialog was cancelled, so the old text stays.
    if (!name.isEmpty())
        setText(name, true);
}
