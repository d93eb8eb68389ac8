#ifndef HLSIGNALPLUGIN_H
#define HLSIGNALPLUGIN_H

#include "acq/core/acqerror.h"
#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace Acq {
class SignalType;
}
class HLConfig;
class HLConfigChannel;
class HLConfigChannelDataDescr;
class HLConfigSignal;

// One kind of generator signal as the configuration sees it (one static instance per kind, listed in
// HLPluginFamily<HLSignalPlugin>): the device library's signal type, the type key a channel stores, the
// defaults taken from the channel and a one-line summary. The kind's editor is a widget hook that a higher
// folder attaches by type key.
//
// The type id of the family is the type key ("Analog_Sinus"): the signal type's class id, "_" and its type id.
class HLSignalPlugin : public HLPlugin
{
    Q_OBJECT
public:
    using Family = HLPluginFamily<HLSignalPlugin>;

    ~HLSignalPlugin() override;

    QString typeId() const final { return typeKey(); }
    // The signal type's display name.
    QString displayName() const override;

    // The device library's kind this plugin serves; never null.
    virtual const Acq::SignalType *signalTypeInfo() const = 0;
    // The signal type's class id, "_" and its type id.
    virtual QString typeKey() const;
    // A new signal of this kind with the device library's defaults, owned by the caller. Called in the main
    // thread; must not load anything.
    virtual HLConfigSignal *createSignalConfig(HLConfig *root) const;
    // Fills a new signal's parameters from the output channel's data (range, unit, point interval dx).
    // Called in the main thread on a signal of this kind; channel may be null.
    virtual void setDefaults(HLConfigSignal *signal, const HLConfigChannel *channel,
                             const HLConfigChannelDataDescr *valueDescr) const = 0;
    // One translated line describing the parameters of signal, a signal of this kind.
    virtual QString summaryText(const HLConfigSignal *signal) const = 0;

    // The registered kinds in their fixed order: the analog kinds, then the discrete ones.
    static const Family::List &plugins();
    // The registered kinds of the analog class, in order.
    static Family::List analogPlugins();
    // The first kind of list serving that signal type, or null.
    static const HLSignalPlugin *pluginForType(const Family::List &list, const Acq::SignalType *type);
    // A new signal of the kind that json's "TypeKey" names (first match in list, case-sensitive), loaded from
    // json and owned by the caller; null when no kind matches. A load problem goes to err and the signal is
    // returned all the same.
    static HLConfigSignal *createFromJson(const Family::List &list, const QJsonObject &json, HLConfig *root,
                                          AcqError &err);

    // Adds the built-in kinds to the family; called from hlConfigRegister().
    static void registerKinds();

protected:
    HLSignalPlugin() = default;
};

#endif // HLSIGNALPLUGIN_H
