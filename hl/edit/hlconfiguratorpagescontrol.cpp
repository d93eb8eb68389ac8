/*
 * Holds the pointer to the current pages control and distributes a configuration with edit
 * permissions to its pages. setAccMode asks the virtual page getters what exists and passes each
 * page found to setPageConfig, which an implementation overrides to reach the real widgets.
 */
#include "hl/edit/hlconfiguratorpagescontrol.h"

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigmodule.h"

namespace {
class HLConfigAccModeFull : public HLConfigAccMode
{
public:
    bool cfgEditEnabled() const override { return true; }
    bool dataviewEditEnabled() const override { return true; }
};

HLConfiguratorPagesControl *currentControl = nullptr;
} // namespace

HLConfigAccMode::~HLConfigAccMode() = default;

const HLConfigAccMode &HLConfigAccModes::full()
{
    // Built on first use and shared, so callers may keep the reference.
    static const HLConfigAccModeFull mode;
    return mode;
}

HLConfiguratorPagesControl::~HLConfiguratorPagesControl()
{
    // Another control may have been installed since, and its registration must survive this
    // destructor.
    if (currentControl == this)
        currentControl = nullptr;
}

HLConfiguratorPagesControl *HLConfiguratorPagesControl::instance()
{
    return currentControl;
}

void HLConfiguratorPagesControl::setInstance(HLConfiguratorPagesControl *control)
{
    currentControl = control;
}

void HLConfiguratorPagesControl::setAccMode(HLConfig *config, const HLConfigAccMode &mode)
{
    const bool cfgEdit = mode.cfgEditEnabled();
    if (QWidget *page = devicesPage()) {
        // A null configuration or a missing devices module gives the page a null object, so it
        // does not keep the previous one.
        HLConfigModule *devices = config ? config->module(HLConfig::moduleDevices()) : nullptr;
        setPageConfig(page, devices ? devices->storedObject() : nullptr, cfgEdit);
    }
    if (QWidget *page = frameSelectorsPage())
        setPageConfig(page, config, cfgEdit);
    if (QWidget *page = procModulesPage())
        setPageConfig(page, config, cfgEdit);
    if (QWidget *page = dataviewsPage())
        setPageConfig(page, config, mode.dataviewEditEnabled());
    if (QWidget *page = storagePage())
        setPageConfig(page, config, cfgEdit);
    if (QWidget *page = remoteCtlPage())
        setPageConfig(page, config, cfgEdit);
}

// Does nothing by default, so setAccMode has no effect on pages without an override.
void HLConfiguratorPagesControl::setPageConfig(QWidget *, HLStoredObject *, bool) {}
