#ifndef HLCONFIGDEVICECHANNELS_H
#define HLCONFIGDEVICECHANNELS_H

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/devices/hlconfigdevicechannel.h"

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

// ADC data: range, unit and step of the ADC item, ICP mode and frames; kept and signalled on real changes.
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

// DAC data: range and unit of the output item, step of the synchronous output frequency.
class HLConfigChannelDacDevDataDescr : public HLConfigDeviceChannelDataDescr
{
    Q_OBJECT
public:
    using HLConfigDeviceChannelDataDescr::HLConfigDeviceChannelDataDescr;
    const HLChannelDataType &dataType() const override;
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;
    double dx() const override;
};

// A digital output line: discrete 0...1, step as DAC.
class HLConfigChannelDigOutDevDataDescr : public HLConfigChannelDacDevDataDescr
{
    Q_OBJECT
public:
    using HLConfigChannelDacDevDataDescr::HLConfigChannelDacDevDataDescr;
    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return 1; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override;
};

// A digital input line: discrete 0...1, step kept from the digital-input frequency.
class HLConfigChannelDigInDevDataDescr : public HLConfigDeviceChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelDigInDevDataDescr(HLConfigDevice *device, int chNumber, QObject *parent);
    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return 1; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override;

public slots:
    void updateFreq();
};

// A counter: 0...65535 unitless, step kept from the counter frequency.
class HLConfigChannelCntrInDevDataDescr : public HLConfigDeviceChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelCntrInDevDataDescr(HLConfigDevice *device, int chNumber, QObject *parent);
    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return 65535; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override;

public slots:
    void updateFreq();
};

// Received sync marks of one type: 0...65535 unitless, step kept from the reception frequency.
class HLConfigChannelSyncMarksDataDescr : public HLConfigDeviceChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelSyncMarksDataDescr(HLConfigDevice *device, int chNumber, QObject *parent);
    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return 65535; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override;

public slots:
    void updateFreq();
};

// An ADC input; its data is the output of its converter chain. Stored member "Converter".
class HLConfigChannelAdc : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    HLConfigChannelAdc(HLConfigDevice *device, int chNumber);
    ~HLConfigChannelAdc() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override;
    QString typeKey() const override;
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
    HLConfigDeviceOutChannel(HLConfigDevice *device, int chNumber);
    ~HLConfigDeviceOutChannel() override;

    const HLConfigChannelDirection &direction() const override;
    bool isEnabled() const override { return m_syncEnabled; }
    bool syncEnabled() const { return m_syncEnabled; }
    void setEnabled(bool en);
    // The generated signal for synchronous output; null when there is none.
    HLConfigSignal *signal() const { return m_signal.get(); }
    // Replaces the signal by the one json stores (none for an empty or unknown one) and marks the channel
    // modified, unless both old and new are none. The old signal is deleted at once.
    void setSignal(const QJsonObject &json, AcqError &err);

protected:
    // Whether this channel is a DAC channel (else a digital line): which output-item entries it uses.
    virtual bool isDac() const = 0;
    void pushSyncEnabled();
    void loadOutConfig(const QJsonObject &json, AcqError &err);
    void saveOutConfig(QJsonObject &json);

private:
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
    HLConfigChannelDac(HLConfigDevice *device, int chNumber);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString typeKey() const override;
    QString defaultName() const override;
    bool isAvailable() const override;

    double initValue() const { return m_initValue; }
    // Limited to the channel's range; not a modification.
    void setInitAsyncValue(double value);
    bool isCyclicOutputOnly() const;
    bool isSyncMode() const;

protected:
    bool isDac() const override { return true; }

private:
    HLConfigChannelDacDevDataDescr *m_descr;
    double m_initValue = 0;
};

// A digital output line: stored "Enabled", "Async" {"InitValue", "Input"}, "SyncSignal".
class HLConfigChannelDigOut : public HLConfigDeviceOutChannel
{
    Q_OBJECT
public:
    HLConfigChannelDigOut(HLConfigDevice *device, int chNumber);
    ~HLConfigChannelDigOut() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString typeKey() const override;
    QString defaultName() const override;
    bool isAvailable() const override;

    bool initValue() const { return m_initValue; }
    void setInitAsyncValue(bool value) { m_initValue = value; }
    HLConfigInputSingleChannel *asyncInput() const { return m_asyncInput; }
    bool isSyncMode() const;

protected:
    bool isDac() const override { return false; }

private:
    HLConfigChannelDigOutDevDataDescr *m_descr;
    HLConfigInputSingleChannel *m_asyncInput = nullptr;
    bool m_initValue = false;
};

// A digital input line.
class HLConfigChannelDigIn : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    HLConfigChannelDigIn(HLConfigDevice *device, int chNumber);

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString typeKey() const override;
    QString defaultName() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;
    void setEnabled(bool en);

private:
    HLConfigChannelDigInDevDataDescr *m_descr;
};

// A counter input.
class HLConfigChannelCntrIn : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    HLConfigChannelCntrIn(HLConfigDevice *device, int chNumber);

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString typeKey() const override;
    QString defaultName() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;

private:
    HLConfigChannelCntrInDevDataDescr *m_descr;
};

// The received marks of one sync mark type; numbered by the type's id.
class HLConfigChannelSyncMarks : public HLConfigDeviceChannel
{
    Q_OBJECT
public:
    HLConfigChannelSyncMarks(HLConfigDevice *device, int chNumber, const Acq::DevSyncMarkType &type);

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString typeKey() const override;
    QString defaultName() const override;
    QString chNumberText() const override;
    bool isAvailable() const override;
    bool isEnabled() const override;
    bool isContinuous() const override { return false; }

    const Acq::DevSyncMarkType &markType() const { return *m_type; }

private:
    const Acq::DevSyncMarkType *m_type;
    HLConfigChannelSyncMarksDataDescr *m_descr;
};

#endif // HLCONFIGDEVICECHANNELS_H
