#ifndef HLVALIDITYINDICATIONLINEEDIT_H
#define HLVALIDITYINDICATIONLINEEDIT_H

#include "hl/widgets/edits/hllineedit.h"

#include <memory>

class HLTextVerifier;

// A line edit that checks its text and shows the result dark green (valid) or dark red (invalid).
class HLValidityIndicationLineEdit : public HLLineEdit
{
    Q_OBJECT
public:
    explicit HLValidityIndicationLineEdit(QWidget *parent = nullptr);
    ~HLValidityIndicationLineEdit() override;

    bool isValid() const { return m_valid; }
    // Takes ownership and checks the text again.
    void setVerifier(HLTextVerifier *verifier);
    void setIndicationEnabled(bool enabled);

    // Called by checkText in the GUI thread: true without a verifier, else the verifier's answer. Derived
    // edits add conditions.
    virtual bool isTextValid(const QString &text) const;

signals:
    void validStateChanged(bool valid);

public slots:
    void checkText();

private:
    void applyColor();

    bool m_valid = false;
    bool m_checkedOnce = false;
    bool m_indicationEnabled = true;
    std::unique_ptr<HLTextVerifier> m_verifier;
};

#endif // HLVALIDITYINDICATIONLINEEDIT_H
