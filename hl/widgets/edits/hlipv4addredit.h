#ifndef HLIPV4ADDREDIT_H
#define HLIPV4ADDREDIT_H

#include "hl/widgets/edits/hlvalidityindicationlineedit.h"

#include <QHostAddress>

#include <memory>

class HLHostAddrVerifier;

// An IPv4 address edit, optionally with a further test of the parsed address (multicast only, say).
class HLIPv4AddrEdit : public HLValidityIndicationLineEdit
{
    Q_OBJECT
public:
    explicit HLIPv4AddrEdit(QWidget *parent = nullptr);
    ~HLIPv4AddrEdit() override;

    // Null while the text is not valid.
    QHostAddress address() const;
    void setAddress(const QHostAddress &address);
    // Takes ownership.
    void setAdditionalVerifier(HLHostAddrVerifier *verifier);

    bool isTextValid(const QString &text) const override;

private:
    std::unique_ptr<HLHostAddrVerifier> m_extraVerifier;
};

#endif // HLIPV4ADDREDIT_H
