#ifndef HLCONFIGEVENTDIGINCHANNELSREF_H
#define HLCONFIGEVENTDIGINCHANNELSREF_H

#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

// Usable digital inputs and usable input event channels whose state kind is in the mask.
class HLConfigEventDigInChannelsRef : public HLConfigChannelsRefEnabled
{
    Q_OBJECT
public:
    HLConfigEventDigInChannelsRef(HLConfigChannelsRef *source, int stateMask, QObject *parent = nullptr);
    ~HLConfigEventDigInChannelsRef() override;

    int stateMask() const { return m_stateMask; }
    HLConfigChannelsRef *clone() const override;

private:
    int m_stateMask;
};

#endif // HLCONFIGEVENTDIGINCHANNELSREF_H
