#ifndef HLCONFIGDEVICECHANNELS_H
#define HLCONFIGDEVICECHANNELS_H

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/config/devices/hldevicechannelkind.h"

#include <QJsonObject>

#include <memory>

namespace Acq {
class DevSyncMarkType;
}
class HLConfigChannelDataConvertersChain;
class HLConfigChannelDataConverterContext;
class HLConfigInputSingleChannel;
class HLConfigSignal;
class HLDataMeasModeICPConfig;

// ADC data: range, unit and step of the ADC item (as its kind's row reads them), ICP mode and frames; kept and
// signalled on real changes.
class HLConfigChannelAdcDevDataDescr : public HLConfigDeviceChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelAdcDevDataDescr(HLConfigDevice *device, int chNumber, QObject *parent);
    ~HLConfigChannelAdcDevDataDescr() override;

    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return m_max; }
    double minValue() const override { return m_min; }
    const Acq::Unit &valueUnit() const override;
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override { return m_specModes; }
    bool isFramed() const override { return m_framed; }
    const HLConfigChannelDataFrameDescr *frameDescr() const override { return &m_frame; }

public slots:
    void updateOutParams();

private:
    const Acq::Unit *m_unit = nullptr;
    double m_min = 0;
    double m_max = 0;
    QList<HLConfigDataSpecMeasMode *> m_specModes;
    HLDataMeasModeICPConfig *m_icp = nullptr;
    bool m_framed = false;
    HLConfigChannelDataFrameDescrManual m_frame;
};

// The data of a channel of every other kind: type, range, unit and step as its kind's row gives them; the step
// is kept and signalled or read when asked, as the row says.
class HLConfigDeviceKindDataDescr final : public HLConfigDeviceChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigDeviceKindDataDescr(const HLDeviceChannelKind &kind, HLConfigDevice *device, int chNumber, QObject *parent);

    const HLChannelDataType &dataType() const override;
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;
    double dx() const override;

public slots:
    void updateStep();

private:
    const HLDeviceChannelKind &m_kind;
};

// An ADC input; its data is the output of its converter chain. Stored member "Converter".
class HLConfigChannelAdc : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    static constexpr HLDeviceChannelKindId staticKind = HLDeviceChannelKindId::Adc;

    HLConfigChannelAdc(HLConfigDevice *device, int chNumber);
    ~HLConfigChannelAdc() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override;
    QString defaultName() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;

    HLConfigChannelAdcDevDataDescr *devDataDescr() const { return m_descr; }
    HLConfigChannelDataConvertersChain *converterChain() const { return m_chain; }

private:
    HLConfigChannelAdcDevDataDescr *m_descr;
    std::unique_ptr<HLConfigChannelDataConverterContext> m_context;
    HLConfigChannelDataConvertersChain *m_chain;
};

// Shared part of the DAC and digital output channels: synchronous participation and the generator signal.
// A stored signal of a kind this program has no plugin for leaves the channel without a signal; its stored
// form is kept and written back unchanged until another signal is set.
class HLConfigDeviceOutChannel : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    HLConfigDeviceOutChannel(HLConfigDevice *device, HLDeviceChannelKindId kind, int chNumber);
    ~HLConfigDeviceOutChannel() override;

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    bool isEnabled() const override { return m_syncEnabled; }
    bool syncEnabled() const { return m_syncEnabled; }
    void setEnabled(bool en);
    // The generated signal for synchronous output; null when there is none.
    HLConfigSignal *signal() const { return m_signal.get(); }
    // Replaces the signal by the one json stores (none for an empty or unknown one) and marks the channel
    // modified, unless both old and new are none. The old signal is deleted at once.
    void setSignal(const QJsonObject &json, AcqError &err);
    // True when the device's output only repeats its buffer: every signal plays periodically.
    bool isCyclicOutputOnly() const;

protected:
    void pushSyncEnabled();
    void loadOutConfig(const QJsonObject &json, AcqError &err);
    void saveOutConfig(QJsonObject &json);

private:
    HLConfigDeviceKindDataDescr *m_descr;
    bool m_syncEnabled = false;
    std::unique_ptr<HLConfigSignal> m_signal;
    // The stored form of a signal without a plugin.
    QJsonObject m_keptSignal;
};

// A DAC output: stored "Enabled", "Async" {"InitValue"}, "SyncSignal".
class HLConfigChannelDac : public HLConfigDeviceOutChannel
{
    Q_OBJECT
public:
    static constexpr HLDeviceChannelKindId staticKind = HLDeviceChannelKindId::Dac;

    HLConfigChannelDac(HLConfigDevice *device, int chNumber);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    QString defaultName() const override;
    bool isAvailable() const override;

    double initValue() const { return m_initValue; }
    // Limited to the channel's range; marks the channel modified when it changes.
    void setInitAsyncValue(double value);
    bool isSyncMode() const;

private:
    double m_initValue = 0;
};

// A digital output line: stored "Enabled", "Async" {"InitValue", "Input"}, "SyncSignal".
class HLConfigChannelDigOut : public HLConfigDeviceOutChannel
{
    Q_OBJECT
public:
    static constexpr HLDeviceChannelKindId staticKind = HLDeviceChannelKindId::DigOut;

    HLConfigChannelDigOut(HLConfigDevice *device, int chNumber);
    ~HLConfigChannelDigOut() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    QString defaultName() const override;
    bool isAvailable() const override;

    bool initValue() const { return m_initValue; }
    // Marks the channel modified when it changes.
    void setInitAsyncValue(bool value);
    HLConfigInputSingleChannel *asyncInput() const { return m_asyncInput; }
    bool isSyncMode() const;

private:
    HLConfigInputSingleChannel *m_asyncInput = nullptr;
    bool m_initValue = false;
};

// A digital input line.
class HLConfigChannelDigIn : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    static constexpr HLDeviceChannelKindId staticKind = HLDeviceChannelKindId::DigIn;

    HLConfigChannelDigIn(HLConfigDevice *device, int chNumber);

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString defaultName() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;
    void setEnabled(bool en);

private:
    HLConfigDeviceKindDataDescr *m_descr;
};

// A counter input.
class HLConfigChannelCntrIn : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    static constexpr HLDeviceChannelKindId staticKind = HLDeviceChannelKindId::CntrIn;

    HLConfigChannelCntrIn(HLConfigDevice *device, int chNumber);

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString defaultName() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;

private:
    HLConfigDeviceKindDataDescr *m_descr;
};

// The received marks of one sync mark type; numbered by the type's id.
class HLConfigChannelSyncMarks : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    static constexpr HLDeviceChannelKindId staticKind = HLDeviceChannelKindId::SyncMarks;

    HLConfigChannelSyncMarks(HLConfigDevice *device, int chNumber, const Acq::DevSyncMarkType &type);

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString defaultName() const override;
    QString chNumberText() const override;
    // The mark type's id.
    QString listItemId() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;
    bool isContinuous() const override { return false; }

    const Acq::DevSyncMarkType &markType() const { return *m_type; }

private:
    const Acq::DevSyncMarkType *m_type;
    HLConfigDeviceKindDataDescr *m_descr;
};

#endif // HLCONFIGDEVICECHANNELS_H
