#ifndef ACQDEVADCCONFIG_H
#define ACQDEVADCCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QVector>

namespace Acq {

class DevAdcInfo;
class Unit;

// The ADC item of a device configuration (key "Adc"). A channel number of -1 in a signal means all channels.
//
// Who calls what: the configuration pages edit a configuration in the GUI thread and run DeviceConfig::update
// after every edit; Device::configure updates its own clone in the configuring thread (a device task) and from then
// on the device, its receiver thread and the channel descriptors only read it. The const virtuals therefore answer
// from stored settings and derived values, change nothing and emit nothing: they may be called from several
// threads at once on a configured device. Derived values (the enabled list, resulting frequencies) exist only
// after update(); until then they hold what the constructor or the copy gave.
//
// The four frequencies, all in Hz:
// - adcFreq: the converter's resulting rate. For a multiplexed ADC (DevAdcInfo::adcType 1) the one converter's
//   rate over all enabled channels in turn; otherwise every channel's own converter rate.
// - adcChFreq: the rate of each enabled channel's samples while data flow, the step of its time axis
//   (1 / adcChFreq between two samples of a channel). Default: adcFreq / adcEnabledChCnt when multiplexed (with
//   at least one enabled channel), else adcFreq; a model whose cycle adds slots (MBX370, MBX395) answers less.
// - adcChAvgFreq(ch): the rate at which the channel's samples arrive averaged over a long run. Equal to adcChFreq
//   for continuous data; lower in frame mode, where frames of adcChFreq samples come with gaps (the MBX380 is
//   bounded by its interface transfer rate). The receiver sizes its blocks by it (about 25 ms of data), and
//   DeviceConfig::inputDataRate uses it; an acquiring channel needs a value above 0.
// - adcFrameFreq: in frame mode (adcFrameMode) the frames' repetition rate when they come periodically; 0 when
//   frames come on request or on a trigger, and outside frame mode. The channel descriptors take the frame
//   period from it.
class DevAdcConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevAdcConfig(const DevAdcInfo *info);
    DevAdcConfig(const DevAdcConfig &other);

    QString key() const override;

    virtual double adcFreq() const = 0;
    virtual double adcChFreq() const;
    // For a multiplexed ADC the channel's place in the scan: its index among the enabled channels / adcFreq (s).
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
    // Rebuilds the enabled channel list from adcChEnabled. Called through update() only: by DeviceConfig::update
    // (after each edit of a page, at the end of DeviceConfig::load, by Device::configure on its clone under the
    // device's configuration mutex) and by protUpdateInfo. An override calls this base first (everything after it
    // reads the enabled list), then recomputes its own derived values, and may emit the change signals; it must not
    // call update() or DeviceConfig::update (recursion), nor reach the device (its mutex may be held).
    void protUpdate() override;
    // Takes the new ADC description, then update().
    void protUpdateInfo(const DeviceTypeInfo *info) override;

private:
    const DevAdcInfo *m_info;
    QVector<int> m_enabledChs;
};

} // namespace Acq

#endif // ACQDEVADCCONFIG_H
