/*
 * Shows one configuration text in a line edit and submits what is typed as edits that can merge.
 * The tracker's signal reaches setText, which sends the edit and sets a flag meanwhile, so that
 * updateFromConfig leaves the line and its cursor alone. setConfig makes that connection after
 * loading the text.
 */
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"

#include <QCoreApplication>
#include <QHBoxLayout>

HLTextLineValueConfigSubOpSetText::HLTextLineValueConfigSubOpSetText(const HLConfigTextValue &config,
                                                                     const HLTextChangeInfo &change)
{
    const QString text = change.text;
    key = QStringLiteral("text_value");
    from = config.text();
    // The old text comes in as an argument and is not captured, so a merged step can name an
    // earlier one. The cast throws unless it holds a QString, as from does.
    describe = [text](const QString &name, const std::any &old) {
        return QCoreApplication::translate("HLTextLineValueConfigSubOpSetText", "%1 text change from '%2' to '%3'")
            .arg(name, std::any_cast<QString>(old), text);
    };
    apply = [text](HLConfigTextValue &value, AcqError &) { value.setText(text); };
    show = [before = change.posBefore, after = change.posAfter](QWidget &widget,
                                                                const HLConfigModificationOpAction &action) {
        HLLineEdit *edit = static_cast<HLTextLineValueConfigWidget &>(widget).textEdit();
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCursorPosition(action.isUndo() ? before : after);
    };
    mergeable = true;
    // A move of the cursor alone is no change here.
    changes = text != config.text();
}

HLTextLineValueConfigWidget::HLTextLineValueConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLTextLineValueConfigWidget"));
    resize(330, 26);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new HLLineEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    layout->addWidget(m_text);
}

void HLTextLineValueConfigWidget::setConfig(HLConfigTextValue *config, bool editEnabled)
{
    // Removes the previous connection first: loading then reaches no slot, and repeated calls do
    // not connect twice.
    disconnect(m_textConnection);
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_text->setReadOnly(!editEnabled);
    uiUpdate();
    if (editEnabled)
        m_textConnection =
            connect(m_text->tracker(), &HLTextChangeTracker::textChanged, this, &HLTextLineValueConfigWidget::setText);
}

void HLTextLineValueConfigWidget::editEnabledChanged(bool enabled)
{
    m_text->setReadOnly(!enabled);
}

void HLTextLineValueConfigWidget::updateFromConfig()
{
    // Setting the text again would move the cursor during typing.
    if (m_ownEdit)
        return;
    HLConfigTextValue *cfg = textConfig();
    m_text->setText(cfg ? cfg->text() : QString());
    m_text->tracker()->reset();
}

void HLTextLineValueConfigWidget::setText(const HLTextChangeInfo &change)
{
    if (!modifyAllowed())
        return;
    // Restoring the former value keeps the flag set for an outer call if calls nest.
    const bool wasOwnEdit = m_ownEdit;
    m_ownEdit = true;
    submitEdit(HLTextLineValueConfigSubOpSetText(*textConfig(), change));
    m_ownEdit = wasOwnEdit;
}
