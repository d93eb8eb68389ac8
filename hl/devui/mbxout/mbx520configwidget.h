#ifndef MBX520CONFIGWIDGET_H
#define MBX520CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxout/mbxdigconfigpage.h"
#include "hl/devui/mbxout/mbxoutchannelsmodels.h"

// The MBX520's output table: En, Channel, Custom name, "Init value", "Source channel".
using MBX520ConfigChannelsModel = MBXDigOutAsyncChannelsModel;

// The MBX520's "Discrete Output" page: the 16 output lines. View state group "MBX520OutConfigPage" ("TableView").
// GUI thread only.
class MBX520OutConfigPage : public MBXDigConfigPage
{
    Q_OBJECT
public:
    explicit MBX520OutConfigPage(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    MBX520ConfigChannelsModel *channelsModel() { return &m_model; }

private:
    MBX520ConfigChannelsModel m_model;
};

// The MBX520's configuration widget: the output page alone; it has no digital input frequency.
class MBX520ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX520ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX520OutConfigPage *outPage() const { return m_outPage; }

private:
    MBX520OutConfigPage *m_outPage;
};

#endif // MBX520CONFIGWIDGET_H
