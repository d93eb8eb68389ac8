#ifndef ACQDEVADCSTDSEQ32CONFIG_H
#define ACQDEVADCSTDSEQ32CONFIG_H

#include "acq/devices/adc/acqdevadcseqbaseconfig.h"

namespace Acq {

// Multiplexed ADC item with an input mode and a range number per channel, up to 32 channels.
class DevAdcStdSeq32Config : public DevAdcSeqBaseConfig
{
    Q_OBJECT
public:
    enum AdcChMode { AdcChModeComm = 0, AdcChModeDiff = 1, AdcChModeZero = 2 };
    Q_ENUM(AdcChMode)

    static constexpr int maxChannels = 32;

    explicit DevAdcStdSeq32Config(const DevAdcInfo *info);
    DevAdcStdSeq32Config(const DevAdcStdSeq32Config &other);

    int adcChRangeNum(int ch) const override;
    AdcChMode adcChMode(int ch) const;
    // An enabled channel has its input on the zero reference.
    bool adcHasZeroChannels() const;

    // JSON id of a mode, empty for a value outside the table.
    static QString modeId(AdcChMode mode);
    // The mode with that id; "comm" for an unknown id.
    static AdcChMode modeFromId(const QString &id);

public slots:
    void adcSetChMode(int ch_num, Acq::DevAdcStdSeq32Config::AdcChMode mode);
    void adcSetChRangeNum(int ch_num, int range_num);

protected:
    void protChSave(int ch, QJsonObject &obj) const override;
    void protChLoad(int ch, const QJsonObject &obj) override;
    void protChSetDefault(int ch) override;

private:
    struct ChEntry
    {
        AdcChMode mode = AdcChModeComm;
        int rangeNum = 0;
    };

    static bool validCh(int ch) { return ch >= 0 && ch < maxChannels; }

    ChEntry m_chs[maxChannels];
};

} // namespace Acq

#endif // ACQDEVADCSTDSEQ32CONFIG_H
