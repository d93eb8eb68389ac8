/*
 * Lets the user choose how a device is to be found, and builds the matching device reference. Each
 * way is a stateless method object whose pointer is stored as item data in the method box, so the
 * form asks the current item to show its widgets, check the input or create the reference. A
 * change of the box runs updateUi, which activates the method and then has the form's state
 * checked again. When a configured device is changed, the methods are tried in turn until one
 * recognises its reference. Otherwise the method saved last is chosen.
 */
#include "hl/devui/z780/z780manualaddwidget.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/z780/acqz780netref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/z780/z780manualaddnetsvcconfigwidget.h"
#include "hl/devui/z780/z780manualaddtcpipaddrconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

namespace {

const QString &uiGroup()
{
    static const QString group = QStringLiteral("Z780ManualAddWidget");
    return group;
}

// Read in the constructor and written in the destructor, always with the id of a method and not
// its translated name, so a change of language does not lose the choice.
const QString &methodKey()
{
    static const QString key = QStringLiteral("ConMethod");
    return key;
}

// The methods are no QObject classes with a tr() of their own. The context here must equal the one
// in the QT_TRANSLATE_NOOP marks, or the lookup finds no translation.
QString trMethod(const char *text)
{
    return QCoreApplication::translate("Z780ManualAddWidget", text);
}

// Shows the method's parameters widget (or none) and offers its modifications.
void showMethod(Z780ManualAddWidget &form, QWidget *shown, const HLDeviceManualAddStdWidget::TypeList &types)
{
    // A null shown matches neither widget, so both are hidden, which is what the USB method needs.
    form.ipWidget()->setVisible(shown == form.ipWidget());
    form.netSvcWidget()->setVisible(shown == form.netSvcWidget());
    form.updateTypeList(types);
}

// Needs nothing beyond the serial number of the standard form, so it has no parameters widget and
// offers the full list of modifications.
class MethodUsb final : public Z780ManualConnectionMethodUI
{
public:
    QString id() const override { return QStringLiteral("usb"); }
    QString displayName() const override { return trMethod(QT_TRANSLATE_NOOP("Z780ManualAddWidget", "USB by device serial")); }
    Acq::DeviceRef *createRef(const Z780ManualAddWidget &form) const override
    {
        // The information is freed when this method returns, so a reference must not rely on this
        // object afterwards.
        const std::unique_ptr<Acq::DeviceInfo> info(form.createDevInfo());
        return new Acq::DeviceRef(*info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
    }
    void activate(Z780ManualAddWidget &form) const override { showMethod(form, nullptr, form.fullTypes()); }
    // Any serial text, an empty one included.
    bool isValid(const Z780ManualAddWidget &) const override { return true; }
    // There are no values to put into the form here, so the answer depends on the interface alone.
    // A device without a reference gives false.
    bool loadRef(const HLConfigDevice &device, Z780ManualAddWidget &) const override
    {
        return device.ref() && device.ref()->iface() == Acq::DeviceInterfaces::usb();
    }
};

// Delegates its parameters to ipWidget and adds the device information that only the form can
// create.
class MethodEthIP final : public Z780ManualConnectionMethodUI
{
public:
    QString id() const override { return QStringLiteral("eth_ip"); }
    QString displayName() const override
    {
        return trMethod(QT_TRANSLATE_NOOP("Z780ManualAddWidget", "Ethernet by IP Address"));
    }
    Acq::DeviceRef *createRef(const Z780ManualAddWidget &form) const override
    {
        const std::unique_ptr<Acq::DeviceInfo> info(form.createDevInfo());
        return form.ipWidget()->createRef(*info);
    }
    void activate(Z780ManualAddWidget &form) const override { showMethod(form, form.ipWidget(), form.ethTypes()); }
    bool isValid(const Z780ManualAddWidget &form) const override { return form.ipWidget()->isAddrValid(); }
    bool loadRef(const HLConfigDevice &device, Z780ManualAddWidget &form) const override
    {
        const auto *ref = dynamic_cast<const Acq::z780DeviceRefIPAddr *>(device.ref());
        // The cast also accepts classes derived from this reference, so the type name is compared
        // too, and a reference that reports another name is refused. The form is left untouched in
        // that case.
        if (!ref || ref->refType() != Acq::z780DeviceRefIPAddr::refTypeName())
            return false;
        form.ipWidget()->loadRef(*ref);
        return true;
    }
};

// The counterpart of MethodEthIP for the instance name, with the same steps but using
// netSvcWidget.
class MethodNetSvc final : public Z780ManualConnectionMethodUI
{
public:
    QString id() const override { return QStringLiteral("net_svc"); }
    QString displayName() const override
    {
        return trMethod(QT_TRANSLATE_NOOP("Z780ManualAddWidget", "Ethernet by network name"));
    }
    Acq::DeviceRef *createRef(const Z780ManualAddWidget &form) const override
    {
        const std::unique_ptr<Acq::DeviceInfo> info(form.createDevInfo());
        return form.netSvcWidget()->createRef(*info);
    }
    void activate(Z780ManualAddWidget &form) const override
    {
        showMethod(form, form.netSvcWidget(), form.ethTypes());
    }
    // Reads the flag that checkOkState of that widget keeps, not the text itself.
    bool isValid(const Z780ManualAddWidget &form) const override { return form.netSvcWidget()->isNameSet(); }
    bool loadRef(const HLConfigDevice &device, Z780ManualAddWidget &form) const override
    {
        const auto *ref = dynamic_cast<const Acq::z780DeviceRefNetSvc *>(device.ref());
        // As with the IP method, both the class and the reported type name must match before the
        // form is changed.
        if (!ref || ref->refType() != Acq::z780DeviceRefNetSvc::refTypeName())
            return false;
        form.netSvcWidget()->loadRef(*ref);
        return true;
    }
};

} // namespace

Z780ManualConnectionMethodUI::~Z780ManualConnectionMethodUI() = default;

Z780ManualAddWidget::Z780ManualAddWidget(QWidget *parent, HLConfigDevice *changeDev, const TypeList &types)
    : HLDeviceManualAddStdWidget(parent, types, tr("Modifications"), Acq::DeviceInterfaces::usb(), changeDev, true)
    , m_methodBox(new HLComboBox(this))
    , m_ipWidget(new Z780ManualAddTCPIpAddrConfigWidget(this))
    , m_netSvcWidget(new Z780ManualAddNetSvcConfigWidget(this))
    , m_fullTypes(types)
{
    setObjectName(QStringLiteral("Z780ManualAddWidget"));
    for (const Acq::DeviceTypeInfo *type : types) {
        // Filters once, in the given order, so that changing the method only swaps between two
        // ready lists. Null entries are skipped here but stay in m_fullTypes.
        if (type && type->supportedConInterfaces().contains(&Acq::DeviceInterfaces::ethernet()))
            m_ethTypes.append(type);
    }
    m_methodBox->setObjectName(QStringLiteral("conMethodBox"));
    // Items are added in the order of conMethods, so a method's index in that list is also its
    // index in the box. The stored pointers stay valid because the methods are static objects.
    for (const Z780ManualConnectionMethodUI *method : conMethods())
        m_methodBox->addItem(method->displayName(), QVariant::fromValue(method));
    addFormRow(tr("Connection Method"), m_methodBox);
    insertExtraWidget(m_ipWidget, 0);
    insertExtraWidget(m_netSvcWidget, 0);

    const Z780ManualConnectionMethodUI *chosen = nullptr;
    if (changeDev) {
        for (const Z780ManualConnectionMethodUI *method : conMethods()) {
            // loadRef both recognises the reference and fills the parameters, so the search stops
            // at the first method that accepts it.
            if (method->loadRef(*changeDev, *this)) {
                chosen = method;
                break;
            }
        }
    } else {
        const HLUiStateWidgetSettings settings(uiGroup());
        const QString stored = settings.value(methodKey()).toString();
        for (const Z780ManualConnectionMethodUI *method : conMethods()) {
            if (method->id() == stored) {
                chosen = method;
                break;
            }
        }
    }
    // With nothing chosen, indexOf gives -1 and max turns it into 0, the USB method. A stored
    // "net_svc" gives index 2.
    m_methodBox->setCurrentIndex(std::max(0, conMethods().indexOf(chosen)));

    connect(m_methodBox, &HLComboBox::currentItemChanged, this, &Z780ManualAddWidget::updateUi);
    connect(m_ipWidget, &Z780ManualAddTCPIpAddrConfigWidget::okStateChanged, this,
            &HLDeviceManualAddStdWidget::checkOkState);
    connect(m_netSvcWidget, &Z780ManualAddNetSvcConfigWidget::okStateChanged, this,
            &HLDeviceManualAddStdWidget::checkOkState);
    // Called directly because the index was set before the box was connected. The part of the
    // object that knows the model is not built yet, so neither activate nor loadRef may call
    // createDevInfo, which is pure virtual in this class.
    updateUi();
}

// The box is a child and still exists here. The method is saved also after changing a configured
// device, so it becomes the choice for the next new one. The parameter widgets save their own
// values when they are destroyed.
Z780ManualAddWidget::~Z780ManualAddWidget()
{
    if (const Z780ManualConnectionMethodUI *method = currentMethod()) {
        HLUiStateWidgetSettings settings(uiGroup());
        settings.setValue(methodKey(), method->id());
    }
}

void Z780ManualAddWidget::retranslateUi()
{
    HLDeviceManualAddStdWidget::retranslateUi();
    typesLabel()->setText(tr("Modifications"));
    // The texts are replaced in place. Rebuilding the items would lose the current choice and run
    // updateUi.
    for (int i = 0; i < m_methodBox->count(); ++i) {
        if (const auto *method = m_methodBox->itemData(i).value<const Z780ManualConnectionMethodUI *>())
            m_methodBox->setItemText(i, method->displayName());
    }
}

bool Z780ManualAddWidget::isParamsValid() const
{
    const Z780ManualConnectionMethodUI *method = currentMethod();
    return method && method->isValid(*this);
}

// Returns null without a method or a modification, so the caller has to test the result. Whether
// the input is valid is not checked here but in isParamsValid.
Acq::DeviceRef *Z780ManualAddWidget::createRef() const
{
    const Z780ManualConnectionMethodUI *method = currentMethod();
    return method && currentTypeInfo() ? method->createRef(*this) : nullptr;
}

// Without a current item the data is an empty QVariant, which converts to a null pointer, hence
// the tests in the callers.
const Z780ManualConnectionMethodUI *Z780ManualAddWidget::currentMethod() const
{
    return m_methodBox->currentData().value<const Z780ManualConnectionMethodUI *>();
}

// The method is activated first, because it may replace the list of modifications, and the check
// should see the new list.
void Z780ManualAddWidget::updateUi()
{
    if (const Z780ManualConnectionMethodUI *method = currentMethod())
        method->activate(*this);
    checkOkState();
}

// Each call returns the same address, so methods can be compared by pointer, as indexOf does in
// the constructor.
const Z780ManualConnectionMethodUI *Z780ManualAddWidget::conMethodUsb()
{
    static const MethodUsb method;
    return &method;
}

const Z780ManualConnectionMethodUI *Z780ManualAddWidget::conMethodEthIP()
{
    static const MethodEthIP method;
    return &method;
}

const Z780ManualConnectionMethodUI *Z780ManualAddWidget::conMethodNetSvc()
{
    static const MethodNetSvc method;
    return &method;
}

// The order sets the items of the box, the order in which references are tried and the fallback at
// index 0. A new method has to be added here to be offered at all.
QList<const Z780ManualConnectionMethodUI *> Z780ManualAddWidget::conMethods()
{
    return {conMethodUsb(), conMethodEthIP(), conMethodNetSvc()};
}
