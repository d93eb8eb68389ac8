#ifndef MBXOUTCHANNELSMODELS_H
#define MBXOUTCHANNELSMODELS_H

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldacchannelconfigmodelparam.h"
#include "hl/devui/channels/hldacchannelconfigui.h"
#include "hl/devui/channels/hldigoutchannelconfigui.h"

#include <functional>

class QTableView;

// The row of a crate module's DAC output with the module's DAC ranges: a chosen range is written with the model's
// output item Out (Out::outDacSetChRangeNum).
template <class Out> class MBXDacChannelUI : public HLDacChannelConfigRangeUI
{
public:
    MBXDacChannelUI(HLConfigDevice *device, int index)
        : HLDacChannelConfigRangeUI(device, index, false)
    {}

protected:
    void writeRange(int id) override
    {
        const Acq::DeviceConfig *config = device() ? device()->devConfig().data() : nullptr;
        if (auto *out = config ? qobject_cast<Out *>(config->outConfig()) : nullptr)
            out->outDacSetChRangeNum(channelNum(), id);
    }
};

// A crate module's DAC table: En, Channel, Custom name, Range, "Init value", "Signal"; one row per DAC channel,
// made by the model's row factory. GUI thread only.
class MBXDacChannelsModel : public HLDacChannelsConfigModel
{
    Q_OBJECT
public:
    using MakeRow = std::function<HLDevChannelConfigUI *(HLConfigDevice *device, int index)>;

    explicit MBXDacChannelsModel(MakeRow makeRow, QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setDevice(HLConfigDevice *device);
    // The signal column in synchronous output, the initial value column otherwise; then every row shown again.
    void updateViewColumns(QTableView *view, bool sync);
    const HLOutChannelColumns &outColumns() const { return m_columns; }

private:
    MakeRow m_makeRow;
    HLOutChannelColumns m_columns;
};

// A crate module's digital output table: En, Channel, Custom name, "Init value", "Signal"; one row per line.
class MBXDigOutChannelsModel : public HLDigOutChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBXDigOutChannelsModel(QObject *parent = nullptr);

    void updateViewColumns(QTableView *view, bool sync);
    const HLOutChannelColumns &outColumns() const { return m_columns; }

private:
    HLOutChannelColumns m_columns;
};

// A crate module's asynchronous digital output table: En, Channel, Custom name, "Init value", "Source channel".
class MBXDigOutAsyncChannelsModel : public HLDigOutChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBXDigOutAsyncChannelsModel(QObject *parent = nullptr);
};

#endif // MBXOUTCHANNELSMODELS_H
