#ifndef HLDEVADCHWTARECHANNELSMODEL_H
#define HLDEVADCHWTARECHANNELSMODEL_H

#include "acq/devices/adc/acqdevadctare.h"
#include "hl/edit/tableparamsmodel.h"

#include <QObject>
#include <QSharedPointer>

#include <memory>
#include <vector>

namespace Acq {
class Device;
}
class HLConfigChannelAdc;
class HLConfigDevice;

// One listed channel of the tare dialog: whether it takes part and the coefficients the device holds for it.
class HLDevAdcHwTareChannelState : public QObject
{
    Q_OBJECT
public:
    HLDevAdcHwTareChannelState(Acq::Device *device, HLConfigChannelAdc *channel, QObject *parent = nullptr);

    HLConfigChannelAdc *channel() const { return m_channel; }
    int chNumber() const;
    bool isTareEnabled() const { return m_enabled; }
    void setTareEnabled(bool en);
    const Acq::DevAdcTareCoefs &coefs() const { return m_coefs; }
    // Reads the channel's coefficients from the device again.
    void update();

signals:
    void stateChanged();
    void enableStateChanged(bool en);

private:
    Acq::Device *m_device;
    HLConfigChannelAdc *m_channel;
    bool m_enabled = true;
    Acq::DevAdcTareCoefs m_coefs;
};

// The channels of the tare dialog: "En", "Channel", then one column per coefficient kind of the device.
class HLDevAdcHwTareChannelsModel : public TableParamsModel<HLDevAdcHwTareChannelState>
{
    Q_OBJECT
public:
    explicit HLDevAdcHwTareChannelsModel(QObject *parent = nullptr);
    ~HLDevAdcHwTareChannelsModel() override;

    // Lists the available and enabled ADC channels of deviceConfig with their coefficients read from device.
    void setup(HLConfigDevice *deviceConfig, const QSharedPointer<Acq::Device> &device);
    // Bit (channel number mod 32) of every channel whose tare is enabled.
    quint32 enabledChMask() const;
    // Reads every channel's coefficients again.
    void refresh();

signals:
    void enabledChannelsChanged();

public slots:
    void onChStateChanged();

private:
    std::vector<std::unique_ptr<HLDevAdcHwTareChannelState>> m_states;
};

#endif // HLDEVADCHWTARECHANNELSMODEL_H
