/*
 * Finds the editor for a signal by its type key and gives editors access to the parameters of the
 * signal they edit.
 */
#include "hl/widgets/signals/hlsignalconfigwidget.h"

#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"

HLSignalConfigWidget::HLSignalConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_signal(signal)
{}

Acq::SignalConfig *HLSignalConfigWidget::editedValue() const
{
    return m_signal ? m_signal->params() : nullptr;
}

HLSignalConfigWidget *HLSignalConfigWidget::create(HLConfigSignal *signal, const HLConfigChannel *channel,
                                                   const HLConfigChannelDataDescr *valueDescr, bool editEnabled,
                                                   QWidget *parent)
{
    if (!signal)
        return nullptr;
    // The lookup uses the same key the editor was attached under; an empty factory means that no
    // editor is attached, and the caller gets null.
    const auto make = HLSignalPlugin::Family::instance().hook<HLSignalConfigWidgetHook>(signal->typeKey());
    return make ? make(signal, channel, valueDescr, editEnabled, parent) : nullptr;
}
