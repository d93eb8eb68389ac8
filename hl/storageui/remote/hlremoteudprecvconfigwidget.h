#ifndef HLREMOTEUDPRECVCONFIGWIDGET_H
#define HLREMOTEUDPRECVCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigRemoteUdpRecv;
class HLRemoteUdpListenPointsConfigWidget;
class HLRemoteUdpMcastGroupsConfigWidget;
class QCheckBox;
class QGroupBox;
class QLabel;

// The receiving column of the remote-control page: whether commands are received, the listen ports and the
// multicast groups of the selected port. Every edit is one operation; without edit rights nothing can be changed.
// GUI thread only.
class HLRemoteUdpRecvConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpRecvConfigWidget(QWidget *parent = nullptr);
    ~HLRemoteUdpRecvConfigWidget() override;

    // Binds recv (not owned).
    void setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled);
    HLConfigRemoteUdpRecv *recvConfig() const;

    QCheckBox *enabledBox() const { return m_en; }
    HLRemoteUdpListenPointsConfigWidget *listenPointsWidget() const { return m_listenPoints; }
    HLRemoteUdpMcastGroupsConfigWidget *mcastGroupsWidget() const { return m_mcastGroups; }

    void updateFromConfig() override;
    void retranslateUi() override;

    using QWidget::setEnabled;

public slots:
    void setEnabled();
    void uiStateUpdate();

private:
    QGroupBox *m_group;
    QCheckBox *m_en;
    // Says from where commands are taken ("senders").
    QLabel *m_senders;
    HLRemoteUdpListenPointsConfigWidget *m_listenPoints;
    HLRemoteUdpMcastGroupsConfigWidget *m_mcastGroups;
};

#endif // HLREMOTEUDPRECVCONFIGWIDGET_H
