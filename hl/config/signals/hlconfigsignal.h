#ifndef HLCONFIGSIGNAL_H
#define HLCONFIGSIGNAL_H

#include "hl/config/hlconfigitem.h"

#include <QLatin1String>

#include <memory>

namespace Acq {
class SignalConfig;
}
class HLSignalPlugin;

// A generator signal of an output channel: the device library's parameters and the kind that edits and
// summarises them. Stored as {"TypeKey": the kind's type key, "BaseSignal": the parameters}; the kind is
// read first, by HLSignalPlugin::createFromJson, which then loads the item.
class HLConfigSignal : public HLConfigItem
{
public:
    // Takes params (may be null); plugin is not owned.
    HLConfigSignal(HLConfig *root, Acq::SignalConfig *params, const HLSignalPlugin *plugin);
    ~HLConfigSignal() override;

    // Reads "BaseSignal" into the parameters (nothing when it names another kind).
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // The virtuals below are called in the main thread (editors, summaries) and must not change the item.
    // A new item with the same root and kind and a copy of the parameters, owned by the caller.
    virtual HLConfigSignal *clone() const;
    // The kind's display name, ": " and its summary of the parameters.
    virtual QString displayText() const;
    virtual QString typeKey() const;

    // Both without parameters, or both with equal parameters.
    bool isEqual(const HLConfigSignal &other) const;

    Acq::SignalConfig *params() const { return m_params.get(); }
    const HLSignalPlugin *plugin() const { return m_plugin; }

    // "TypeKey" of a stored signal; empty when missing.
    static QString typeKeyFromJson(const QJsonObject &json);
    static const QLatin1String &baseSignalKey();

private:
    std::unique_ptr<Acq::SignalConfig> m_params;
    const HLSignalPlugin *m_plugin;
};

#endif // HLCONFIGSIGNAL_H
