#ifndef HLADCCHCONFIGOPDATACONVCHAIN_H
#define HLADCCHCONFIGOPDATACONVCHAIN_H

#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/devui/channels/hldevchannelconfigop.h"

#include <QJsonObject>

class HLConfigChannelAdc;

// A change of an ADC channel's converter chain made in the chain editor: the editor's chain edit run on the chain
// of the channel found by key. The first execution keeps the device's configuration as it was before (an empty
// snapshot when the device has none); undo reverses the edit and, when that succeeded, loads that configuration
// back, so device settings that followed the chain go back too. Merges with the same change of the same converter
// of the same channel within the merge window, and keeps the older snapshot. GUI thread only.
class HLAdcChConfigOpDataConvChain : public HLDevChannelSpecConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcChConfigOpDataConvChain)
public:
    HLAdcChConfigOpDataConvChain(const HLConfigChannelAdc &channel, HLDataConvertersChainConfigSubOp edit);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override;
    bool isMergeable() const override;
    // The device's rule, the same channel, and the edits agree.
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;

protected:
    void execCh(HLConfigChannel *channel, AcqError &err) override;
    void undoCh(HLConfigChannel *channel, AcqError &err) override;

private:
    HLEmbeddedEditRun<HLConfigChannelDataConvertersChain> m_run;
    QJsonObject m_snapshot;
};

#endif // HLADCCHCONFIGOPDATACONVCHAIN_H
