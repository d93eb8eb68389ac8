#ifndef Z780MANUALADDWIDGET_H
#define Z780MANUALADDWIDGET_H

#include "acq/z780/acqz780typeinfo.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"

#include <QMetaType>

class HLComboBox;
class Z780ManualAddNetSvcConfigWidget;
class Z780ManualAddTCPIpAddrConfigWidget;
class Z780ManualAddWidget;

// One way of finding a U780 / U240: by USB serial number, by IP address or by network service name. Stateless
// singletons, created on first use. GUI thread only.
class Z780ManualConnectionMethodUI
{
public:
    virtual ~Z780ManualConnectionMethodUI();
    // Stored under "ConMethod" of the form's view state.
    virtual QString id() const = 0;
    virtual QString displayName() const = 0;
    // A new reference from the form (caller owns).
    virtual Acq::DeviceRef *createRef(const Z780ManualAddWidget &form) const = 0;
    // Shows the method's parameters and offers its modifications.
    virtual void activate(Z780ManualAddWidget &form) const = 0;
    virtual bool isValid(const Z780ManualAddWidget &form) const = 0;
    // Whether the configured device's reference is of this method; if so its values go into the form.
    virtual bool loadRef(const HLConfigDevice &device, Z780ManualAddWidget &form) const = 0;
};

Q_DECLARE_METATYPE(const Z780ManualConnectionMethodUI *)

// The manual-add form of the U780 and U240: the standard form plus the connection method ("usb", "eth_ip",
// "net_svc") with its parameters. The Ethernet methods offer only the modifications that have Ethernet. The
// last method is kept in the view-state group "Z780ManualAddWidget" under "ConMethod" and restored only when no
// configured device is given. GUI thread only.
class Z780ManualAddWidget : public HLDeviceManualAddStdWidget
{
    Q_OBJECT
public:
    Z780ManualAddWidget(QWidget *parent, HLConfigDevice *changeDev, const TypeList &types);
    ~Z780ManualAddWidget() override;

    void retranslateUi() override;
    bool isParamsValid() const override;
    Acq::DeviceRef *createRef() const override;
    // A new device information (caller owns) of the model for the current modification and the typed serial.
    virtual Acq::DeviceInfo *createDevInfo() const = 0;

    const Z780ManualConnectionMethodUI *currentMethod() const;
    HLComboBox *methodBox() const { return m_methodBox; }
    Z780ManualAddTCPIpAddrConfigWidget *ipWidget() const { return m_ipWidget; }
    Z780ManualAddNetSvcConfigWidget *netSvcWidget() const { return m_netSvcWidget; }
    const TypeList &fullTypes() const { return m_fullTypes; }
    const TypeList &ethTypes() const { return m_ethTypes; }

    static const Z780ManualConnectionMethodUI *conMethodUsb();
    static const Z780ManualConnectionMethodUI *conMethodEthIP();
    static const Z780ManualConnectionMethodUI *conMethodNetSvc();
    static QList<const Z780ManualConnectionMethodUI *> conMethods();

public slots:
    void updateUi();

private:
    HLComboBox *m_methodBox;
    Z780ManualAddTCPIpAddrConfigWidget *m_ipWidget;
    Z780ManualAddNetSvcConfigWidget *m_netSvcWidget;
    TypeList m_fullTypes;
    TypeList m_ethTypes;
};

// The form of one model: its device information class tells the model (U780ManualAddWidget,
// U240ManualAddWidget).
template <class Info> class Z780ModelManualAddWidget final : public Z780ManualAddWidget
{
public:
    Z780ModelManualAddWidget(QWidget *parent, HLConfigDevice *changeDev, const TypeList &types)
        : Z780ManualAddWidget(parent, changeDev, types)
    {}
    Acq::DeviceInfo *createDevInfo() const override { return new Info(currentTypeInfo(), serial()); }
};

using U780ManualAddWidget = Z780ModelManualAddWidget<Acq::U780Info>;
using U240ManualAddWidget = Z780ModelManualAddWidget<Acq::U240Info>;

#endif // Z780MANUALADDWIDGET_H
