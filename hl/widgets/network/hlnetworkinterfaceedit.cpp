/*
 * Line edit that owns a copy of a network interface configuration and lets the dialog change it.
 * Changes from setNetIface and from an accepted dialog are announced only if the value differs.
 */
#include "hl/widgets/network/hlnetworkinterfaceedit.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/widgets/network/hlnetworkinterfaceconfigdialog.h"

HLNetworkInterfaceEdit::HLNetworkInterfaceEdit(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
{
    setText(QString(), true);
}

// The copy is a child of the edit, so a configuration root that goes first cannot leave it dangling.
void HLNetworkInterfaceEdit::setNetIface(const HLConfigNetworkIface &iface)
{
    // An equal value keeps the present object; a different one replaces it, so pointers obtained
    // from netIface() become invalid.
    if (m_iface && *m_iface == iface)
        return;
    delete m_iface;
    m_iface = new HLConfigNetworkIface(iface, this);
    emit netIfaceConfigChanged();
    refreshText();
}

void HLNetworkInterfaceEdit::configure()
{
    if (!m_iface)
        return;
    HLNetworkInterfaceConfigDialog dialog(parentWidget(), *m_iface);
    const int result = dialog.exec();
    if (result != QDialog::Accepted || *dialog.netIface() == *m_iface)
        return;
    *m_iface = *dialog.netIface();
    // Listeners run before the text is refreshed: they see the new configuration but still the old
    // text.
    emit netIfaceConfigChanged();
    refreshText();
}

void HLNetworkInterfaceEdit::refreshText()
{
    setText(m_iface ? m_iface->displayText() : QString(), true);
}
