/*
 * Connects configuration classes with the widgets that edit them, so that code holding only a
 * kind's id or a base pointer can get the right page. hlConvRegister attaches one factory per
 * converter kind, one for a special measurement mode, and two for the dictionary pages. The
 * converter and mode factories check the class of the config they are given and return null when
 * it does not fit. Units, linear, exponential and current shunt pages are wrapped in a manual
 * output page; the others are returned as they are. No widget is built during registration.
 */
#include "hl/conv/hlconvregistration.h"

#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/conv/dicts/hltransducersconfigpage.h"
#include "hl/conv/dicts/hltransducertypesconfigpage.h"
#include "hl/conv/hldataconvertercurrentshuntparamswidget.h"
#include "hl/conv/hldataconverterlinearparamswidget.h"
#include "hl/conv/hldataconvertermanualoutparamswidget.h"
#include "hl/conv/hldataconverterrtdconfigwidget.h"
#include "hl/conv/hldataconvertersp40configwidget.h"
#include "hl/conv/hldataconvertertcconfigwidget.h"
#include "hl/conv/hldataconvexponentialparamswidget.h"
#include "hl/conv/hldataconvtransducerparamswidget.h"
#include "hl/conv/hldatameasmodeicpconfigwidget.h"

#include <QVBoxLayout>

namespace {
// "units" has nothing of its own beyond the output range page.
class HLDataConverterUnitsParamsWidget final : public HLDataConverterParamsWidget
{
public:
    // Takes the base config class, since it has no parameters to read; the expanding spacer merely
    // fills the page.
    HLDataConverterUnitsParamsWidget(HLConfigChannelDataConverter *config, bool editEnabled)
        : HLDataConverterParamsWidget(nullptr, config, editEnabled)
    {
        resize(400, 300);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addItem(new QSpacerItem(20, 297, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
};

// Makes the factory for a kind whose page is wrapped for manual output. Config is the class the
// object must have, and Page needs a constructor taking parent, config and edit flag in that
// order. The lambda captures nothing, as both types are fixed at compile time.
template <class Config, class Page> HLDataConverterParamsWidgetHook::Factory manualOutPage()
{
    return [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
        auto *conv = qobject_cast<Config *>(config);
        if (!conv)
            return nullptr;
        // The page is created without a parent and passed straight to the wrapper, which from here
        // on holds the only pointer to it.
        return new HLDataConverterManualOutParamsWidget(new Page(nullptr, conv, editEnabled));
    };
}
} // namespace

void hlConvRegister()
{
    auto &converters = HLDataConverterPlugin::Family::instance();
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::unitsId(),
        [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
            // The cast serves only as a check here, because the units page accepts the base
            // pointer. That two-argument constructor is also why this kind does not go through
            // manualOutPage.
            if (!qobject_cast<HLDataConverterUnitsConfig *>(config))
                return nullptr;
            return new HLDataConverterManualOutParamsWidget(new HLDataConverterUnitsParamsWidget(config, editEnabled));
        });
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::linearId(),
        manualOutPage<HLDataConverterLinearConfig, HLDataConverterLinearParamsWidget>());
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::exponentialId(),
        manualOutPage<HLDataConvExponentialConfig, HLDataConvExponentialParamsWidget>());
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::currentShuntId(),
        manualOutPage<HLDataConverterCurrentShuntConfig, HLDataConverterCurrentShuntParamsWidget>());

    // From here on the specific widget is returned without the manual output wrapper. The cast
    // result is tested first, so a config of another class yields null and no widget is built.
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::rtdId(),
        [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
            auto *rtd = qobject_cast<HLDataConverterRTDConfig *>(config);
            return rtd ? new HLDataConverterRTDConfigWidget(nullptr, rtd, editEnabled) : nullptr;
        });
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::tcId(),
        [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
            auto *tc = qobject_cast<HLDataConverterTCConfig *>(config);
            return tc ? new HLDataConverterTCConfigWidget(nullptr, tc, editEnabled) : nullptr;
        });
    // The two transducer kinds differ in config class: this one needs HLDataConvTransducerConfig,
    // the next HLDataConvTransducerTypeConfig. Swapping the ids would make both casts fail and
    // leave both kinds without a page.
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::transducerId(),
        [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
            auto *conv = qobject_cast<HLDataConvTransducerConfig *>(config);
            return conv ? new HLDataConvTransducerParamsWidget(conv, editEnabled) : nullptr;
        });
    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::transducerTypeId(),
        [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
            auto *conv = qobject_cast<HLDataConvTransducerTypeConfig *>(config);
            return conv ? new HLDataConvTransducerTypeParamsWidget(conv, editEnabled) : nullptr;
        });

    converters.attach<HLDataConverterParamsWidgetHook>(
        HLDataConverterPlugin::sp40Id(),
        [](HLConfigChannelDataConverter *config, bool editEnabled) -> HLDataConverterParamsWidget * {
            auto *conv = qobject_cast<HLDataConverterSP40Config *>(config);
            return conv ? new HLDataConverterSP40ConfigWidget(nullptr, conv, editEnabled) : nullptr;
        });

    // Goes to the family of special measurement modes, not to the converters. The product is the
    // type of editor that HLTransducerTypeSpecialModeConfigWidget places under its mode choice.
    HLPluginFamily<HLDataSpecMeasModePlugin>::instance().attach<HLDataSpecMeasModeConfigWidgetHook>(
        HLDataSpecMeasModePlugin::icpId(),
        [](HLConfigDataSpecMeasMode *config, bool editEnabled) -> HLDataSpecMeasModeConfigWidget * {
            auto *icp = qobject_cast<HLDataMeasModeICPConfig *>(config);
            return icp ? new HLDataMeasModeICPConfigWidget(nullptr, icp, editEnabled) : nullptr;
        });

    // The panel receives functions rather than pages, so a page is built only when the function is
    // called, with the parent given at that moment. The return type is the interface, which spares
    // the panel from knowing the concrete page class.
    HLDictionariesConfigPanel::setTransducerTypesPageFactory(
        [](QWidget *parent) -> HLTransducerTypesConfigPageIface * { return new HLTransducerTypesConfigPage(parent); });
    HLDictionariesConfigPanel::setTransducersPageFactory(
        [](QWidget *parent) -> HLTransducersConfigPageIface * { return new HLTransducersConfigPage(parent); });
}
