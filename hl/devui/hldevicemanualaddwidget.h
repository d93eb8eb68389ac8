#ifndef HLDEVICEMANUALADDWIDGET_H
#define HLDEVICEMANUALADDWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <functional>

namespace Acq {
class DeviceRef;
}
class HLConfig;
class HLConfigDevice;
class HLDevicePlugin;
class HLDeviceManualAddWidget;

// The manual-add form factory of a device kind, attached by type id to HLPluginFamily<HLDevicePlugin> from
// hlDevuiRegister(): a new form without parent for the script's configuration and the configured device whose
// reference is being changed (null when a device is added).
struct HLDeviceManualAddWidgetHook
{
    using Factory = std::function<HLDeviceManualAddWidget *(HLConfig *config, HLConfigDevice *changeDev)>;
};

// The part of the manual adding dialog that belongs to a device family: it says what identifies the device and
// builds its reference. GUI thread only.
class HLDeviceManualAddWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDeviceManualAddWidget(QWidget *parent = nullptr);

    // The kind's form (HLDeviceManualAddWidgetHook), or null when its kind has none.
    static HLDeviceManualAddWidget *create(const HLDevicePlugin *plugin, HLConfig *config, HLConfigDevice *changeDev);

    // Whether the form describes a device; the dialog asks it after every paramsStateChanged.
    virtual bool isParamsValid() const = 0;
    // A new reference built from the form (caller owns), or null.
    virtual Acq::DeviceRef *createRef() const = 0;

signals:
    // The answer of isParamsValid changed.
    void paramsStateChanged(bool ok);
};

#endif // HLDEVICEMANUALADDWIDGET_H
