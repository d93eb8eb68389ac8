#ifndef HLNETWORKINTERFACEEDIT_H
#define HLNETWORKINTERFACEEDIT_H

#include "hl/widgets/edits/hlconfigurablelineedit.h"

class HLConfigNetworkIface;

// Shows the chosen network interface and opens the selection dialog.
class HLNetworkInterfaceEdit : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLNetworkInterfaceEdit(QWidget *parent = nullptr);

    // Null before the first setNetIface.
    HLConfigNetworkIface *netIface() const { return m_iface; }
    void setNetIface(const HLConfigNetworkIface &iface);

    void configure() override;

signals:
    void netIfaceConfigChanged();

private:
    void refreshText();

    HLConfigNetworkIface *m_iface = nullptr;
};

#endif // HLNETWORKINTERFACEEDIT_H
