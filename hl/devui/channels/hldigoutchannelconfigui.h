#ifndef HLDIGOUTCHANNELCONFIGUI_H
#define HLDIGOUTCHANNELCONFIGUI_H

#include "hl/devui/channels/hldacchannelconfigui.h"

#include <memory>

class HLConfigChannelDigOut;
class HLDigOutChannelConfigOpExecChAsyncInRef;

// The row of one digital output: its signal dialog offers the discrete signal kinds, and it holds the executor its
// source channel picker hands edits to.
class HLDigOutChannelConfigUI : public HLDacChannelConfigUI
{
    Q_OBJECT
public:
    // The device's digital output at index.
    HLDigOutChannelConfigUI(HLConfigDevice *device, int index);
    ~HLDigOutChannelConfigUI() override;

    // Those of class "Discrete".
    HLSignalPlugin::Family::List signalPlugins() const override;
    HLConfigChannelDigOut *digOutChannel() const;
    HLDigOutChannelConfigOpExecChAsyncInRef *asyncSourceExecutor() const { return m_asyncSourceExecutor.get(); }

private:
    std::unique_ptr<HLDigOutChannelConfigOpExecChAsyncInRef> m_asyncSourceExecutor;
};

// The table of digital outputs: one row per output of the device.
class HLDigOutChannelsConfigModel : public HLDevChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLDigOutChannelsConfigModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setOutDigConfig(HLConfigDevice *device);
};

#endif // HLDIGOUTCHANNELCONFIGUI_H
