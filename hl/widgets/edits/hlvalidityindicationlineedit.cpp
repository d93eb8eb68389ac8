/*
 * Checks the text on each change and whenever the verifier is replaced, and colours it by the
 * result. The first check only records the state; later ones emit validStateChanged when the
 * validity flips.
 */
#include "hl/widgets/edits/hlvalidityindicationlineedit.h"

#include "hl/config/values/hltextverifier.h"

HLValidityIndicationLineEdit::HLValidityIndicationLineEdit(QWidget *parent)
    : HLLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &HLValidityIndicationLineEdit::checkText);
}

// Defined here because unique_ptr needs the complete HLTextVerifier type to delete it.
HLValidityIndicationLineEdit::~HLValidityIndicationLineEdit() = default;

void HLValidityIndicationLineEdit::setVerifier(HLTextVerifier *verifier)
{
    m_verifier.reset(verifier);
    checkText();
}

void HLValidityIndicationLineEdit::setIndicationEnabled(bool enabled)
{
    if (m_indicationEnabled == enabled)
        return;
    m_indicationEnabled = enabled;
    applyColor();
}

bool HLValidityIndicationLineEdit::isTextValid(const QString &text) const
{
    return !m_verifier || m_verifier->check(text);
}

void HLValidityIndicationLineEdit::checkText()
{
    const bool v = isTextValid(text());
    // The first check must pass even if its result equals the initial false, or invalid text would
    // stay uncoloured.
    if (v == m_valid && m_checkedOnce)
        return;
    // Stored before the signal, so slots that call isValid() see the new state.
    m_valid = v;
    applyColor();
    const bool emitChange = m_checkedOnce;
    m_checkedOnce = true;
    if (emitChange)
        emit validStateChanged(v);
}

void HLValidityIndicationLineEdit::applyColor()
{
    if (!m_indicationEnabled)
        setStyleSheet(QString());
    else
        setStyleSheet(m_valid ? QStringLiteral("QLineEdit { color: darkGreen }")
                              : QStringLiteral("QLineEdit { color: darkRed }"));
}
