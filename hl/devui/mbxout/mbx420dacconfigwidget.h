#ifndef MBX420DACCONFIGWIDGET_H
#define MBX420DACCONFIGWIDGET_H

#include "acq/mbx/mbx420/acqmbx420config.h"
#include "hl/devui/mbxout/mbxoutchannelswidget.h"

using MBX420DacChannelUI = MBXDacChannelUI<Acq::MBX420OutConfig>;

// The MBX420's DAC table: one MBX420DacChannelUI per DAC channel, ranges of the module's modification.
class MBX420DacChannelsModel : public MBXDacChannelsModel
{
    Q_OBJECT
public:
    explicit MBX420DacChannelsModel(QObject *parent = nullptr);
};

using MBX420DoutChannelsModel = MBXDigOutChannelsModel;

// "DAC Channels" of the MBX420's input/output page; view state group "MBX420DacConfigWidget".
class MBX420DacConfigWidget : public MBXOutChannelsWidget
{
    Q_OBJECT
public:
    explicit MBX420DacConfigWidget(QWidget *parent = nullptr);

    MBX420DacChannelsModel *dacModel() { return &m_model; }

protected:
    HLDevChannelsConfigModel *channelsModel() override { return &m_model; }
    void rebuild(HLConfigDevice *device) override { m_model.setDevice(device); }
    bool isSyncOutput() const override;
    void updateViewColumns(bool sync) override;

private:
    MBX420DacChannelsModel m_model;
};

// "Discrete outputs" of the MBX420's input/output page; view state group "MBX420DoutConfigWidget".
class MBX420DoutConfigWidget : public MBXOutChannelsWidget
{
    Q_OBJECT
public:
    explicit MBX420DoutConfigWidget(QWidget *parent = nullptr);

    MBX420DoutChannelsModel *doutModel() { return &m_model; }

protected:
    HLDevChannelsConfigModel *channelsModel() override { return &m_model; }
    void rebuild(HLConfigDevice *device) override { m_model.setOutDigConfig(device); }
    bool isSyncOutput() const override;
    void updateViewColumns(bool sync) override;

private:
    MBX420DoutChannelsModel m_model;
};

#endif // MBX420DACCONFIGWIDGET_H
