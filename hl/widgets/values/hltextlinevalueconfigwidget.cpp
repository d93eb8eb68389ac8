#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"

#include <QHBoxLayout>

HLTextLineValueConfigSubOpSetText::HLTextLineValueConfigSubOpSetText(const HLConfigTextValue &config,
                                                                     const HLTextChangeInfo &change)
    : m_oldText(config.text())
    , m_newText(change.text)
    , m_cursorBefore(change.posBefore)
    , m_cursorAfter(change.posAfter)
{}

QString HLTextLineValueConfigSubOpSetText::mergeKey() const
{
    return QStringLiteral("text_value");
}

QString HLTextLineValueConfigSubOpSetText::description(const QString &parentName) const
{
    return tr("%1 text change from '%2' to '%3'").arg(parentName, m_oldText, m_newText);
}

void HLTextLineValueConfigSubOpSetText::exec(HLConfigTextValue &config, AcqError &)
{
    config.setText(m_newText);
}

void HLTextLineValueConfigSubOpSetText::undo(HLConfigTextValue &config, AcqError &)
{
    config.setText(m_oldText);
}

bool HLTextLineValueConfigSubOpSetText::mergeWith(HLTextLineValueConfigSubOp &previous)
{
    auto *prev = dynamic_cast<HLTextLineValueConfigSubOpSetText *>(&previous);
    if (!prev)
        return false;
    m_oldText = prev->m_oldText;
    m_cursorBefore = prev->m_cursorBefore;
    return true;
}

const HLTextLineValueConfigWidgetOpFinishUpdater &HLTextLineValueConfigSubOpSetText::wgtUpdater() const
{
    class HLTextLineValueConfigWidgetOpFinishUpdaterText final : public HLTextLineValueConfigWidgetOpFinishUpdater
    {
    public:
        void update(HLTextLineValueConfigWidget &widget, const HLTextLineValueConfigSubOp &subOp,
                    const HLConfigModificationOpAction &action) const override
        {
            const auto *op = dynamic_cast<const HLTextLineValueConfigSubOpSetText *>(&subOp);
            HLLineEdit *edit = widget.textEdit();
            edit->setFocus(Qt::OtherFocusReason);
            if (op)
                edit->setCursorPosition(action.isUndo() ? op->cursorBefore() : op->cursorAfter());
        }
    };
    static const HLTextLineValueConfigWidgetOpFinishUpdaterText updater;
    return updater;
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
    auto *op = new HLTextLineValueConfigSubOpSetText(*textConfig(), change);
    const bool wasOwnEdit = m_ownEdit;
    m_ownEdit = true;
    execSubOp(op);
    m_ownEdit = wasOwnEdit;
}
