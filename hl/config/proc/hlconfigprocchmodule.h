#ifndef HLCONFIGPROCCHMODULE_H
#define HLCONFIGPROCCHMODULE_H

#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"

#include <QJsonObject>
#include <QList>

#include <memory>

class HLConfigChannelsCachedConfig;
class HLConfigInput;
class HLConfigProcChModule;
class HLConfigProcChModuleCalcParam;
class HLConfigProcChModuleCalcParamPlugin;
class HLProcChModulePlugin;

// The channel source of one module (type key "proc"): its output channels.
class HLConfigProcChModuleChannelsSource : public HLConfigChannelsSource
{
    Q_OBJECT
public:
    explicit HLConfigProcChModuleChannelsSource(HLConfigProcChModule *module);
    ~HLConfigProcChModuleChannelsSource() override;

    bool isEnabled() const override;
    QString typeKey() const override;
    QString sourceKey() const override;
    QString name() const override;

    HLConfigProcChModule *module() const { return m_module; }

private:
    HLConfigProcChModule *m_module;
};

// The configuration of one processing module: its kind, its calculated parameters, its output channels and
// the stored settings of those outputs ("Outputs").
class HLConfigProcChModule : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    HLConfigProcChModule(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLConfigProcChModule() override;

    static QString typeKeyFromJson(const QJsonObject &json);

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;
    // Also takes the module's events out of the events module, so that their ids are free again (and their
    // settings kept) for an undo that inserts the module anew.
    void unregisterInstance() override;

    // The plugin's type id.
    virtual QString typeKey() const;
    // The fixed, ordered parameter kinds the module offers.
    virtual QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const = 0;
    // Called before the settings toCheck are accepted for param; reports into err. Accepts everything.
    virtual void checkCalcParam(const HLConfigProcChModuleCalcParam *toCheck,
                                const HLConfigProcChModuleCalcParam *param, AcqError &err) const;
    // The module's input and kind-specific settings (GUI thread, during the module's load/save).
    virtual void loadInput(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveInput(QJsonObject &json) = 0;
    // After param was inserted at pos / while param is being removed; must not add or remove parameters.
    virtual void onParamAppend(int pos, HLConfigProcChModuleCalcParam *param);
    virtual void onParamRemove(HLConfigProcChModuleCalcParam *param);

    const HLProcChModulePlugin &plugin() const { return *m_plugin; }
    bool isEnabled() const { return m_enabled; }
    HLConfigProcChModuleChannelsSource *channelsSource() const { return m_source.get(); }
    HLConfigChannelsCachedConfig *outputsConfig() const { return m_outputs; }

    // Takes ownership; -22 for a key the module already holds, -35 past its kind's maxParamCount (the parameter is
    // deleted either way). The parameter goes after those of its kind, or at index at when that is among them (an
    // undone removal comes back there).
    void addCalcParam(HLConfigProcChModuleCalcParam *param, AcqError &err, int at = -1);
    void removeCalcParam(const QString &key);
    HLConfigProcChModuleCalcParam *findCalcParam(const QString &key) const;
    bool isCalcParamEnabled(const QString &key, HLConfigProcChModuleCalcParam **param = nullptr) const;
    const QList<HLConfigProcChModuleCalcParam *> &calcParams() const { return m_params; }
    QList<HLConfigProcChModuleCalcParam *> enabledCalcParams() const;
    int enabledCalcParamsCount() const;
    int enabledParamIndex(const HLConfigProcChModuleCalcParam *param) const;
    QList<const HLConfigProcChModuleCalcParamPlugin *> availableCalcParamPlugins() const;
    HLConfigProcChModuleCalcParam *firstParam() const { return m_params.value(0); }

signals:
    void enableStateChanged(bool en);
    void calcParameterAppend(HLConfigProcChModuleCalcParam *param);
    void calcParameterRemoved(HLConfigProcChModuleCalcParam *param);
    void enabledCalcParameterAppend(HLConfigProcChModuleCalcParam *param);
    void enabledCalcParameterRemoved(HLConfigProcChModuleCalcParam *param);

public slots:
    void setEnabled(bool en);
    void onParamEnableStateChanged(bool en);

private:
    void removeParamAt(int idx);

    const HLProcChModulePlugin *m_plugin;
    bool m_enabled = true;
    std::unique_ptr<HLConfigProcChModuleChannelsSource> m_source;
    HLConfigChannelsCachedConfig *m_outputs;
    QList<HLConfigProcChModuleCalcParam *> m_params;
};

// A module computing one set of outputs per input channel: for each input channel, in the input's order, one
// output per parameter, in parameter order. The input is stored as "InstInput".
class HLConfigProcChModuleInstPerCh : public HLConfigProcChModule
{
    Q_OBJECT
public:
    HLConfigProcChModuleInstPerCh(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLConfigProcChModuleInstPerCh() override;

    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;
    void onParamAppend(int pos, HLConfigProcChModuleCalcParam *param) override;
    void onParamRemove(HLConfigProcChModuleCalcParam *param) override;

    HLConfigInput *input() const { return m_input.get(); }
    // A new input over candidates (owned by the module), replacing the previous one.
    void setInputRefs(HLConfigChannelsRef *candidates, bool connectInput = true);
    // A parameter of every kind enabled by default (errors are dropped); kinds call it from their constructor.
    void createDefaultCalcParams();

public slots:
    void onInChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onInChannelsRemoved(const QList<HLConfigChannel *> &chs);
    void onInChannelsMoved(const QList<HLConfigChannel *> &chs);

private:
    std::unique_ptr<HLConfigInput> m_input;
};

// The candidate channels of a module's input: the usable channels of the source reference that pass the
// extra filters and are not computed from this module's outputs.
class HLConfigProcChModuleInChannelParentRef : public HLConfigChannelsRefNoSourceCycle
{
    Q_OBJECT
public:
    HLConfigProcChModuleInChannelParentRef(HLConfigProcChModule *module, HLConfigChannelsRef *source,
                                           const QList<HLConfigChannelsFilter *> &extraFilters = {},
                                           QObject *parent = nullptr);
    ~HLConfigProcChModuleInChannelParentRef() override;
};

// The input candidates of a frame module (one result per frame of each input): the module's candidate analog
// input channels that are framed and describe their frames. The outputs of frame modules are framed but carry
// no frame description, so they are not offered.
class HLConfigProcChModuleFramedInChannelsRef : public HLConfigProcChModuleInChannelParentRef
{
    Q_OBJECT
public:
    explicit HLConfigProcChModuleFramedInChannelsRef(HLConfigProcChModule *module);
    ~HLConfigProcChModuleFramedInChannelsRef() override;
};

#endif // HLCONFIGPROCCHMODULE_H
