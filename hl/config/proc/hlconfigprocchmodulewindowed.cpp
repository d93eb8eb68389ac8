/*
 * Adds a window function to a per-channel frame module. The constructor limits the input to framed
 * channels, and loading and saving run the base class first, then handle the window nested under
 * the spec params.
 */
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"

#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

HLConfigProcChModuleWindowed::HLConfigProcChModuleWindowed(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
    , m_window(new HLConfigMathWindow(root, this))
{
    setInputRefs(new HLConfigProcChModuleFramedInChannelsRef(this));
    connect(m_window, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigProcChModuleWindowed::~HLConfigProcChModuleWindowed() = default;

void HLConfigProcChModuleWindowed::loadInput(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    HLStoredItem::loadChild(json.value(HLConfigKeys::specParams()).toObject(), *m_window, HLConfigKeys::window(), err);
}

void HLConfigProcChModuleWindowed::saveInput(QJsonObject &json)
{
    HLConfigProcChModuleInstPerCh::saveInput(json);
    // Starts from the object already in json: the insert below replaces the whole member and would
    // drop anything else written there.
    QJsonObject spec = json.value(HLConfigKeys::specParams()).toObject();
    HLStoredItem::saveChild(spec, *m_window, HLConfigKeys::window());
    json.insert(HLConfigKeys::specParams(), spec);
}

void HLConfigProcChModuleWindowed::setWindowParams(const HLConfigMathWindow &win)
{
    *m_window = win;
    // Runs even when the assigned window equals the old one.
    setModified();
}
