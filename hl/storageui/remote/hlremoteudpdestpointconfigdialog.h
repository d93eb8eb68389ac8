#ifndef HLREMOTEUDPDESTPOINTCONFIGDIALOG_H
#define HLREMOTEUDPDESTPOINTCONFIGDIALOG_H

#include "hl/storageui/remote/hlremoteudpparamsdialog.h"

class HLConfig;
class HLConfigUdpDestinationPoint;
class HLIPv4AddrEdit;
class HLNetworkInterfaceEdit;
class HLSpinBox;
class QLabel;

// Edits a copy of a destination point (or a new one with the defaults): address, port, TTL (the multicast or the
// unicast one, after the address) and interface. Ok needs a valid IPv4 address. The caller reads point() after
// Accepted. GUI thread only.
class HLRemoteUdpDestPointConfigDialog : public HLRemoteUdpParamsDialog
{
    Q_OBJECT
public:
    HLRemoteUdpDestPointConfigDialog(QWidget *parent, HLConfig *root, const HLConfigUdpDestinationPoint *point);

    // The dialog's own copy.
    HLConfigUdpDestinationPoint *point() const { return m_point; }

    HLIPv4AddrEdit *ipAddrEdit() const { return m_ipAddr; }
    HLSpinBox *portBox() const { return m_port; }
    HLSpinBox *ttlBox() const { return m_ttl; }
    HLNetworkInterfaceEdit *netIfaceEdit() const { return m_netIface; }

    // Only with a valid address, whichever way the dialog is accepted.
    bool canAccept() override;
    void retranslateUi() override;

public slots:
    void setIpAddr();
    void setPort();
    void setTtl();
    void setNetIface();

private:
    void updateOkState();

    HLConfigUdpDestinationPoint *m_point;
    QLabel *m_labelAddr;
    HLIPv4AddrEdit *m_ipAddr;
    QLabel *m_labelPort;
    HLSpinBox *m_port;
    QLabel *m_labelTtl;
    HLSpinBox *m_ttl;
    QLabel *m_labelIface;
    HLNetworkInterfaceEdit *m_netIface;
};

#endif // HLREMOTEUDPDESTPOINTCONFIGDIALOG_H
