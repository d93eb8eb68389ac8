#ifndef MBXPAGETEST_H
#define MBXPAGETEST_H

// A crate module's configuration page under test: a script stored with a crate "CN16-0001" and one module of the
// model in slot 2 whose ADC settings a tweak set, loaded into the devui fixture's document as a file is; the
// module's widget made through the Devices page, and what the checks read of it.

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/hlconfig.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"

#include <QComboBox>
#include <QJsonDocument>

#include <functional>

namespace MbxPageTest {

inline QStringList listTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The device's stored form, to compare before and after.
inline QByteArray stored(HLConfigDevice *device)
{
    return QJsonDocument(AxwTest::saved(*device)).toJson(QJsonDocument::Compact);
}

// The user picks the item of that value.
template <class Enum> void choose(QComboBox *box, int value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (int(box->itemData(i).value<Enum>()) == value)
            box->setCurrentIndex(i);
    }
}

template <class Adc, class Widget> struct ModuleScript
{
    ModuleScript(const QString &typeId, const Acq::DeviceInfo &info, const std::function<void(Adc &)> &tweak)
    {
        QJsonObject json;
        {
            HLConfig source;
            HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&source);
            HLConfigDevice *crate = MbxTest::addCrate(devices, "CN16-0001");
            HLConfigDevice *mbx = MbxTest::add(devices, typeId, MbxTest::moduleRef(crate, 2, info));
            if (tweak)
                tweak(*adcOf(mbx));
            source.save(json);
        }
        AcqError err;
        f.root.load(json, err);
        if (!err.isSuccess())
            qWarning("cannot load the script: %s", qPrintable(err.text()));
        for (HLConfigDevice *device : f.devices()->allDevices()) {
            if (device->devConfig() && adcOf(device))
                module = device;
        }
    }
    static Adc *adcOf(HLConfigDevice *device) { return qobject_cast<Adc *>(device->devConfig()->adcConfig()); }
    Widget *widget()
    {
        f.panel.selectDevice(module);
        return qobject_cast<Widget *>(f.panel.currentDeviceWidget());
    }
    auto *page()
    {
        Widget *w = widget();
        return w ? w->adcPage() : nullptr;
    }
    QString name() const { return module->displayName(); }
    Adc &adc() const { return *adcOf(module); }
    QString undoText() const { return f.tracker()->undoAction()->text(); }

    DevuiTest::Fixture f;
    HLConfigDevice *module = nullptr;
};

} // namespace MbxPageTest

#endif // MBXPAGETEST_H
