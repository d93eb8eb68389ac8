#ifndef HLCONFIGDEVICECHANNEL_H
#define HLCONFIGDEVICECHANNEL_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/devices/hldevicechannelkind.h"

class HLConfigDevice;

// The channel source of one configured device ("dev"): enabled with the device, keyed by its instance key.
class HLConfigDeviceChannelSource : public HLConfigChannelsSource
{
    Q_OBJECT
public:
    explicit HLConfigDeviceChannelSource(HLConfigDevice *device);

    bool isEnabled() const override;
    QString typeKey() const override;
    QString sourceKey() const override;
    QString typeName() const override;
    QString name() const override;

    HLConfigDevice *device() const { return m_device; }

    static QString sourceTypeKey();

private:
    HLConfigDevice *m_device;
};

// A channel of a device: its kind (its type key comes from the kind's row) and its number within the kind
// (from 0).
class HLConfigDeviceChannel : public HLConfigChannel
{
    Q_OBJECT
public:
    HLConfigDeviceChannel(HLConfigDevice *device, HLDeviceChannelKindId kind, int chNumber);

    HLDeviceChannelKindId kind() const { return m_kind; }
    QString typeKey() const final;
    QString idText() const override;
    QString fullName() const override;
    QList<HLConfigChannel *> inputChannels() const override;
    // Number + 1 once the document is of version 2 or later (keys made while a version-1 document loads are
    // 0-based, as that version wrote them).
    virtual QString chNumberText() const;
    // The id of the channel's item in its kind's stored list, for kinds whose items carry one (the kind's
    // itemIdKey); empty for the others.
    virtual QString listItemId() const;

    HLConfigDevice *device() const { return m_device; }
    int chNumber() const { return m_chNumber; }

signals:
    void channelNumberChanged(int num);

public slots:
    void setChannelNumber(int num);
    // The cached usable flag (available and enabled) follows the device item: on a change the channels module
    // is told and the channel is marked modified.
    void checkEnabled();
    // The device item changed the settings of this channel (or of all, negative).
    void onDevChConfigChanged(int ch_num);

protected:
    // Sets the cached flag and follows the device's configuration (every change of it, a load too, is checked);
    // called by each kind once it is built.
    void initUsable();

private:
    HLConfigDevice *m_device;
    HLDeviceChannelKindId m_kind;
    int m_chNumber;
    bool m_usable = false;
};

// The data of a device channel, derived from the device library's configuration.
class HLConfigDeviceChannelDataDescr : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigDeviceChannelDataDescr(HLConfigDevice *device, int chNumber, QObject *parent);

    const Acq::Unit &dxUnit() const override;
    // The kept step.
    double dx() const override { return m_dx; }

    HLConfigDevice *device() const { return m_device; }
    int chNumber() const { return m_chNumber; }

signals:
    void channelNumberChanged(int ch_num);

public slots:
    void setChannelNumber(int ch_num);

protected:
    // Stores dx and emits dxChanged when it differs (fuzzy); for the descriptors that keep their step.
    void keepDx(double dx);
    double m_dx = 0;

private:
    HLConfigDevice *m_device;
    int m_chNumber;
};

#endif // HLCONFIGDEVICECHANNEL_H
