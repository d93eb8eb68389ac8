#ifndef HLSIGNALCONFIGWIDGET_H
#define HLSIGNALCONFIGWIDGET_H

#include "acq/devices/signals/acqsignalconfig.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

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

// Base of every signal parameter editor, an embedded editor of the signal's parameters: each change is an
// HLEmbeddedEdit of the parameters. The signal dialog sets no host, so its edits go at once into the dialog's own
// copy (which belongs to no document) and make no operation; a host set with setEditHost gets them instead. The
// editor never binds the signal with setConfig and never reads it again after construction. With editing off its
// controls are disabled and it submits nothing.
class HLSignalConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<Acq::SignalConfig>
{
    Q_OBJECT
public:
    HLSignalConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled);

    HLConfigSignal *signalConfig() const { return m_signal; }
    // The parameters of the edited signal, as the kind's class Config; null when they are of another class.
    template <class Config> Config *paramsAs() const
    {
        return qobject_cast<Config *>(editedValue());
    }

    // The editor of signal's kind as the hook makes it; null when the kind has no editor or signal is null.
    static HLSignalConfigWidget *create(HLConfigSignal *signal, const HLConfigChannel *channel,
                                        const HLConfigChannelDataDescr *valueDescr, bool editEnabled,
                                        QWidget *parent);

protected:
    Acq::SignalConfig *editedValue() const override;
    // Writes value to a declared property of the parameters (of the kind's class Config) as an embedded edit;
    // nothing when editing is off.
    template <class Config, class T> void submitProperty(const HLEditProperty<Config, T> &property, const T &value)
    {
        Config *params = paramsAs<Config>();
        if (params && isEditEnabled())
            submitEdit(HLPropertyEmbeddedEdit<Acq::SignalConfig, Config, T>(property.key(), property, *params, value));
    }
    // Submits setter calls on the parameters (of the kind's class Config) under key; nothing when editing is off.
    template <class Config> void submitChange(const QString &key, std::function<void(Config &params)> change)
    {
        if (!paramsAs<Config>() || !isEditEnabled())
            return;
        HLEmbeddedEdit<Acq::SignalConfig> edit;
        edit.key = key;
        edit.apply = [change](Acq::SignalConfig &value, AcqError &) { change(static_cast<Config &>(value)); };
        submitEdit(std::move(edit));
    }

private:
    HLConfigSignal *m_signal;
};

#endif // HLSIGNALCONFIGWIDGET_H
