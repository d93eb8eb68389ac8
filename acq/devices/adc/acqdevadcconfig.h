#ifndef ACQDEVADCCONFIG_H
#define ACQDEVADCCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QVector>

namespace Acq {

class DevAdcInfo;
class Unit;

// The ADC item of a device configuration (key "Adc"). A channel number of -1 in a signal means all channels.
class DevAdcConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevAdcConfig(const DevAdcInfo *info);
    DevAdcConfig(const DevAdcConfig &other);

    QString key() const override;

    virtual double adcFreq() const = 0;
    virtual double adcChFreq() const;
    virtual double adcChTimeOffset(int ch) const;
    virtual bool adcChEnabled(int ch) const = 0;
    virtual bool adcExtSyncUsed() const { return false; }
    virtual int adcEnabledChCnt() const { return m_enabledChs.size(); }
    virtual int adcChRangeNum(int ch) const = 0;
    virtual double adcChRangeMaxVal(int ch) const;
    virtual double adcChRangeMinVal(int ch) const;
    virtual bool adcChAvailable(int ch) const;
    virtual int adcChMeasMode(int ch) const;
    virtual const Unit &adcChUnit(int ch) const;
    virtual const Unit &adcChDataUnit(int ch) const;
    virtual double adcChAvgFreq(int ch) const;
    virtual bool adcChDcValid(int ch) const;
    virtual bool adcFrameMode() const { return false; }
    virtual int adcFrameSize() const { return 0; }
    virtual double adcFrameFreq() const { return 0; }
    virtual bool adcFrameReqSupported() const { return false; }
    virtual bool adcFrameReqUsed() const { return false; }
    // Number of the i-th enabled channel, -1 past the end.
    virtual int adcChNum(int i) const;
    // Index of ch among the enabled channels, -1 when disabled.
    virtual int adcChIdx(int ch) const;
    virtual int adcSampleSize() const = 0;

    const DevAdcInfo *adcInfo() const { return m_info; }
    int adcChannelsCnt() const;
    double adcFreqDefault() const;
    double adcFreqMax() const;
    bool adcMultiplexed() const;
    const QVector<int> &adcEnabledChannels() const { return m_enabledChs; }

    void notifyChEnableStateChanged(int ch);
    void notifyChFreqChanged(int ch);
    void notifyChModeChanged(int ch);
    void notifyChRangeChanged(int ch);

    static QString adcKey();

signals:
    void adcChRangeChanged(int ch_num, double minVal, double maxVal);
    void adcChEnableStateChanged(int ch_num, bool en);
    void adcChModeChanged(int ch_num);
    void adcChConfiguredFreqChanged(int ch_num);
    void adcChConfigChanged(int ch_num);
    void adcConfiguredFreqChanged();

protected:
    // Rebuilds the enabled channel list.
    void protUpdate() override;
    // Takes the new ADC description, then update().
    void protUpdateInfo(const DeviceTypeInfo *info) override;

private:
    const DevAdcInfo *m_info;
    QVector<int> m_enabledChs;
};

} // namespace Acq

#endif // ACQDEVADCCONFIG_H
