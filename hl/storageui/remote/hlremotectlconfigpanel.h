#ifndef HLREMOTECTLCONFIGPANEL_H
#define HLREMOTECTLCONFIGPANEL_H

#include <QWidget>

class HLConfig;
class HLRemoteUdpRecvConfigWidget;
class HLRemoteUdpSendConfigWidget;
class QTabWidget;

// The UDP tab of the remote-control page: the sending column beside the receiving one, at the top left.
class HLRemoteUdpCtlConfigPage : public QWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpCtlConfigPage(QWidget *parent = nullptr);
    ~HLRemoteUdpCtlConfigPage() override;

    // Hands the sending and receiving sides of root's remote-control module to the columns.
    void setConfig(HLConfig *root, bool editEnabled);

    HLRemoteUdpSendConfigWidget *sendWidget() const { return m_send; }
    HLRemoteUdpRecvConfigWidget *recvWidget() const { return m_recv; }

private:
    HLRemoteUdpSendConfigWidget *m_send;
    HLRemoteUdpRecvConfigWidget *m_recv;
};

// The configurator's "Remote Control" page: one tab, "UDP". The shown tab is kept in the view state. Every edit is
// an undoable operation whose undo brings this page back. GUI thread only.
class HLRemoteCtlConfigPanel : public QWidget
{
    Q_OBJECT
public:
    explicit HLRemoteCtlConfigPanel(QWidget *parent = nullptr);
    ~HLRemoteCtlConfigPanel() override;

    // Binds root (not owned, may be null); editEnabled is the access mode's.
    void setConfig(HLConfig *root, bool editEnabled);

    QTabWidget *pages() const { return m_pages; }
    HLRemoteUdpCtlConfigPage *udpPage() const { return m_udp; }
    void showUdpPage();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QTabWidget *m_pages;
    HLRemoteUdpCtlConfigPage *m_udp;
};

#endif // HLREMOTECTLCONFIGPANEL_H
