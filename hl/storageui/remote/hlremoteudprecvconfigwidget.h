#ifndef HLREMOTEUDPRECVCONFIGWIDGET_H
#define HLREMOTEUDPRECVCONFIGWIDGET_H

#include "hl/storageui/remote/hlremoteudpsideconfigwidget.h"

class HLConfigRemoteUdpRecv;
class HLRemoteUdpListenPointsConfigWidget;
class HLRemoteUdpMcastGroupsConfigWidget;
class QLabel;

// The receiving column of the remote-control page: whether commands are received, the listen ports and the
// multicast groups of the selected port. Every edit is one operation; without edit rights nothing can be changed.
// GUI thread only.
class HLRemoteUdpRecvConfigWidget : public HLRemoteUdpSideConfigWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpRecvConfigWidget(QWidget *parent = nullptr);
    ~HLRemoteUdpRecvConfigWidget() override;

    // Binds recv (not owned).
    void setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled);
    HLConfigRemoteUdpRecv *recvConfig() const;

    HLRemoteUdpListenPointsConfigWidget *listenPointsWidget() const { return m_listenPoints; }
    HLRemoteUdpMcastGroupsConfigWidget *mcastGroupsWidget() const { return m_mcastGroups; }

    void updateFromConfig() override;
    void retranslateUi() override;

protected:
    bool isSideEnabled() const override;
    void setSideControlsEnabled(bool on) override;
    HLConfigModificationOp *enabledOp(bool enabled) const override;

private:
    // Says from where commands are taken ("senders").
    QLabel *m_senders;
    HLRemoteUdpListenPointsConfigWidget *m_listenPoints;
    HLRemoteUdpMcastGroupsConfigWidget *m_mcastGroups;
};

#endif // HLREMOTEUDPRECVCONFIGWIDGET_H
