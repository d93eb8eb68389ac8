#ifndef HLREMOTEUDPMCASTGROUPSCONFIGDIALOG_H
#define HLREMOTEUDPMCASTGROUPSCONFIGDIALOG_H

#include "hl/storageui/remote/hlremoteudpparamsdialog.h"

class HLConfig;
class HLConfigUdpMcastGroup;
class HLIPv4AddrEdit;
class HLNetworkInterfaceEdit;
class QLabel;

// Edits a copy of a multicast group (or a new group 224.0.0.1 on the default interface): its address, which must be
// a multicast IPv4 address for Ok, and its interface. The caller reads group() after Accepted. GUI thread only.
class HLRemoteUdpMcastGroupsConfigDialog : public HLRemoteUdpParamsDialog
{
    Q_OBJECT
public:
    HLRemoteUdpMcastGroupsConfigDialog(QWidget *parent, HLConfig *root, const HLConfigUdpMcastGroup *group);

    // The dialog's own copy.
    HLConfigUdpMcastGroup *group() const { return m_group; }
    HLIPv4AddrEdit *ipAddrEdit() const { return m_ipAddr; }
    HLNetworkInterfaceEdit *netIfaceEdit() const { return m_netIface; }

    // Only with a multicast address, whichever way the dialog is accepted.
    bool canAccept() override;
    void retranslateUi() override;

public slots:
    void setIpAddr();
    void setNetIface();
    void updateUi();
    void updateUiState();

private:
    HLConfigUdpMcastGroup *m_group;
    QLabel *m_labelAddr;
    HLIPv4AddrEdit *m_ipAddr;
    QLabel *m_labelIface;
    HLNetworkInterfaceEdit *m_netIface;
};

#endif // HLREMOTEUDPMCASTGROUPSCONFIGDIALOG_H
