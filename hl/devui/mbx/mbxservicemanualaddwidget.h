#ifndef MBXSERVICEMANUALADDWIDGET_H
#define MBXSERVICEMANUALADDWIDGET_H

#include "hl/devui/hldevicemanualaddwidget.h"

namespace Acq {
class MBXServiceRef;
}
class HLIPv4AddrEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

// The form that adds a crate server by IPv4 address and, when asked for, a TCP port of its own. Without a device
// to change it opens on the last valid entry, kept as compact JSON text of a server reference under "LastRef" in
// the view-state group "MBXServiceManualAddWidget" whenever the form closes with a valid address (accepted or
// not). GUI thread only.
class MBXServiceManualAddWidget : public HLDeviceManualAddWidget
{
    Q_OBJECT
public:
    // changeDev: the configured server whose reference is changed, or null.
    MBXServiceManualAddWidget(QWidget *parent, HLConfigDevice *changeDev);
    ~MBXServiceManualAddWidget() override;

    void retranslateUi() override;
    // The address is valid.
    bool isParamsValid() const override { return m_paramsValid; }
    // A new Acq::MBXServiceRef from the form (caller owns).
    Acq::DeviceRef *createRef() const override;

    // Fills the form from the reference.
    void setRef(const Acq::MBXServiceRef *ref);

    HLIPv4AddrEdit *ipAddr() const { return m_ipAddr; }
    QCheckBox *useCustomTcpPort() const { return m_useCustomPort; }
    QSpinBox *customTcpPort() const { return m_port; }

    static const QString &uiStateGroup();
    static const QString &lastRefKey();

public slots:
    // The port field is editable exactly when its box is ticked.
    void updateUiState();
    // Announces paramsStateChanged when the address became valid or invalid.
    void updateParamsStatus();

private:
    Acq::MBXServiceRef *refFromForm() const;

    QGroupBox *m_group;
    QLabel *m_addrLabel;
    QLabel *m_useCustomPortLabel;
    QLabel *m_portLabel;
    HLIPv4AddrEdit *m_ipAddr;
    QCheckBox *m_useCustomPort;
    QSpinBox *m_port;
    bool m_paramsValid = false;
};

#endif // MBXSERVICEMANUALADDWIDGET_H
