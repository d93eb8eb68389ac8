#ifndef HLSIGNALCONFIGWIDGET_H
#define HLSIGNALCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <functional>

class HLConfigChannel;
class HLConfigChannelDataDescr;
class HLConfigSignal;
class HLSignalConfigWidget;

// The parameter editor of a signal kind, attached by type key to HLPluginFamily<HLSignalPlugin> from the
// registration of the folder that has the editors: a new editor of signal (not owned; it outlives the editor)
// for the output channel and its value descriptor (either may be null), child of parent. GUI thread.
struct HLSignalConfigWidgetHook
{
    using Factory = std::function<HLSignalConfigWidget *(HLConfigSignal *signal, const HLConfigChannel *channel,
                                                         const HLConfigChannelDataDescr *valueDescr,
                                                         bool editEnabled, QWidget *parent)>;
};

// Base of every signal parameter editor. An editor writes each change at once into the parameters of the signal
// it was given (the signal dialog's own copy), makes no operation and never binds the signal with setConfig.
class HLSignalConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLSignalConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled);

    HLConfigSignal *signalConfig() const { return m_signal; }

    // The editor of signal's kind as the hook makes it; null when the kind has no editor or signal is null.
    static HLSignalConfigWidget *create(HLConfigSignal *signal, const HLConfigChannel *channel,
                                        const HLConfigChannelDataDescr *valueDescr, bool editEnabled,
                                        QWidget *parent);

private:
    HLConfigSignal *m_signal;
};

#endif // HLSIGNALCONFIGWIDGET_H
