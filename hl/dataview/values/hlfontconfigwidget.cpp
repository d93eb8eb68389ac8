/*
 * Displays a held font as text drawn in that font and lets the user change it in a dialog.
 * setFontConfig() stores and shows a copy without a signal, while configure() emits
 * fontConfigChanged() after a real change.
 */
#include "hl/dataview/values/hlfontconfigwidget.h"

#include "hl/dataview/model/hlconfigappearvalues.h"
#include "hl/widgets/edits/hllineedit.h"

#include <QFontDialog>
#include <QIcon>

HLFontConfigWidget::HLFontConfigWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
{
    setObjectName(QStringLiteral("HLFontConfigWidget"));
    setButtonIcon(QIcon(QStringLiteral(":/hlicons/font.png")));
    textEdit()->setMinimumWidth(100);
}

HLFontConfigWidget::~HLFontConfigWidget() = default;

void HLFontConfigWidget::setFontConfig(const HLConfigFont &font)
{
    m_font.reset(new HLConfigFont(font));
    showFont();
}

// Needs a held font; both callers make sure of one first.
void HLFontConfigWidget::showFont()
{
    setText(m_font->displayText(), true);
    setTextFont(m_font->qtFont());
}

void HLFontConfigWidget::configure()
{
    if (!m_font || isReadOnly())
        return;
    QFont selected = m_font->qtFont();
    // selectFont() overwrites its argument, so the result is compared with the font still held.
    if (!selectFont(selected) || selected == m_font->qtFont())
        return;
    m_font->setQtFont(selected);
    showFont();
    emit fontConfigChanged();
}

bool HLFontConfigWidget::selectFont(QFont &font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, this, tr("Font selection"));
    // On cancel getFont() returns the initial font, so only ok tells a cancel from a choice.
    if (ok)
        font = chosen;
    return ok;
}
