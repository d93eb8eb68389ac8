/*
 * Supplies the two descriptions from which the frequency edit is assembled: where the setting
 * lives, and how it is read, set, compared and worded. The generic property operation finds the
 * configuration through dinConfig, and after undo or redo focusFreq picks the editor.
 */
#include "hl/devui/hldinsyncfreqconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"

#include <QLocale>
#include <QWidget>

using Din = Acq::DevInDigSyncBaseConfig;

namespace {
// Null when the device has no configuration, no digital input part or one of another type;
// applying the edit then fails.
Din *dinConfig(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    return config ? qobject_cast<Din *>(config->inDigConfig()) : nullptr;
}

// The field name is not needed, as the widget itself hands out its frequency editor, or null.
void focusFreq(HLDeviceConfigWidget *widget, const QString &)
{
    if (QWidget *editor = widget->dinSyncFreqWidget())
        editor->setFocus(Qt::OtherFocusReason);
}
} // namespace

const HLDeviceEditPlace<Din> &HLDinSyncFreqConfigOp::place()
{
    static const HLDeviceEditPlace<Din> place{&dinConfig, HLDeviceConfigPageIds::din(), true, true, &focusFreq};
    return place;
}

const HLEditProperty<Din, double> &HLDinSyncFreqConfigOp::freq()
{
    // Static because each operation keeps a pointer to the property, not a copy.
    static const HLEditProperty<Din, double> p =
        HLEditProperty<Din, double>(QStringLiteral("dinSyncFreq"), &Din::inDigReqFreq, &Din::inDigSetFreq)
            .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); })
            .withText([](const QString &name, double from, double to) {
                // The locale is read whenever the text is built. No decimals are shown, so 99.6
                // reads as 100.
                const QLocale locale = QTranslationSwitch::instance()->locale();
                return HLDeviceConfigWidget::tr("Change device '%1' discrete input frequency from %2 to %3 %4")
                    .arg(name, locale.toString(from, 'f', 0), locale.toString(to, 'f', 0),
                         Acq::Units::Frequency::Hz().symbol());
            });
    return p;
}
