/*
 * Connects the widget toolkit to the rest of the program at start-up: it initialises the icon
 * resources, then attaches the editor widgets to the configuration kinds they edit.
 */
#include "hl/widgets/hlwidgetsregistration.h"

#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/widgets/channels/hlchannelsfreqmanualparamswidget.h"
#include "hl/widgets/channels/hlchannelsfreqparamswidget.h"
#include "hl/widgets/signals/hlsignaleditors.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's resources are not linked otherwise.
static void initHlWidgetsResources()
{
    Q_INIT_RESOURCE(hlwidgets);
}

void hlWidgetsRegister()
{
    initHlWidgetsResources();

    HLPluginFamily<HLChannelsFreqPlugin>::instance().attach<HLChannelsFreqParamsWidgetHook>(
        HLChannelsFreqPlugin::manualId(), [](HLConfigChannelsFreq *config, bool editEnabled) {
            // A configuration of another class, or a null one, casts to null, and the hook then
            // makes no widget.
            auto *manual = qobject_cast<HLChannelsFreqManualConfig *>(config);
            return manual ? new HLChannelsFreqManualParamsWidget(nullptr, manual, editEnabled) : nullptr;
        });
    HLSignalEditors::attachAll();
}
