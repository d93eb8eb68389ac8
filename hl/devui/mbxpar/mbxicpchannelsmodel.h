#ifndef MBXICPCHANNELSMODEL_H
#define MBXICPCHANNELSMODEL_H

#include "acq/mbx/mbx340/acqmbx340config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"

#include <QPointer>

// What the availability check of the ICP modules' tables sets on a row.
class MBXIcpChannelAvailability
{
public:
    virtual ~MBXIcpChannelAvailability() = default;
    // Whether the row may be enabled; an unavailable row's channel is switched off (never on a read-only row; a
    // switch-off outside an operation leaves the script modified).
    virtual void setAvailable(bool available) = 0;
};

// A row of an ICP module (Base: an ADC row kind) whose availability the model's check decides: it starts
// available, and its "En" refuses enabling while it is not.
template <class Base> class MBXIcpChannelRow : public Base, public MBXIcpChannelAvailability
{
public:
    using Base::Base;

    bool canEnable() const override { return m_available; }
    void setAvailable(bool available) override
    {
        const bool changed = available != m_available;
        m_available = available;
        const QPointer<Base> self(this);
        if (!available)
            this->disableUnavailable();
        if (self && changed)
            emit this->availabilityChanged();
    }
    Acq::MBXIcpAdcConfig *icpAdc() const { return qobject_cast<Acq::MBXIcpAdcConfig *>(this->adcConfig()); }

protected:
    void adcSetChEnabled(bool en) override
    {
        if (Acq::MBXIcpAdcConfig *adc = icpAdc())
            adc->adcSetChEnabled(this->channelNum(), en);
    }

private:
    bool m_available = true;
};

// The channel table of an ICP module (MBX340, MBX350): as many channels may be enabled as the frequency and the
// data format allow (Acq::MBXIcpAdcConfig::adcAvailableChCnt). Once that many are enabled the others cannot be;
// when the limit falls, the enabled channels beyond it in channel order are switched off. The check runs after
// every change of the number of enabled channels, and is never re-entered. The last column is "Sensor Rout".
class MBXIcpChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBXIcpChannelsModel(QObject *parent = nullptr);

public slots:
    void checkChAvailability();

protected:
    // Rebuilds the rows for the device (makeRow per ADC channel, in one model reset), then checks.
    void rebuild(HLConfigDevice *device, int channels);
    virtual HLDevChannelConfigUI *makeRow(HLConfigDevice *device, int index) = 0;

private:
    QPointer<HLConfigDevice> m_device;
    bool m_checking = false;
};

#endif // MBXICPCHANNELSMODEL_H
