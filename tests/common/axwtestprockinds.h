#ifndef AXWTESTPROCKINDS_H
#define AXWTESTPROCKINDS_H

// Test kinds of frame selectors and processing modules whose outputs follow their inputs.

#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlerrors.h"

#include <QJsonArray>

// Makes chs, in this order, the channels of input (a manual reference).
inline void tstSelectInputs(HLConfigInput *input, const QList<HLConfigChannel *> &chs)
{
    QJsonArray keys;
    for (const HLConfigChannel *ch : chs)
        keys.append(QJsonObject{{"ChKey", ch->configKey()}});
    AcqError err;
    input->setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(
        input->candidatesRef(), {{"TypeKey", "ManualMultiple"}, {"Channels", keys}, {"DupChannelsEn", false}}, err));
}

// A selector whose frames cover its length at the input's sample step.
class TstSelector : public HLConfigFrameSelector
{
public:
    TstSelector(HLConfig *root, const HLFrameSelectorPlugin &plugin)
        : HLConfigFrameSelector(root, plugin)
        , length(new HLConfigPointTimeParam(root, this))
    {
        connect(length, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
    void frameDescrFor(HLConfigChannelDataFrameDescrManual &frame, HLConfigChannel *input) const override
    {
        const HLRelTime step = HLRelTime::fromSecs(input->dataDescr()->dx());
        frame = HLConfigChannelDataFrameDescrManual(length->pointsFor(step), length->timeFor(step), HLRelTime());
    }
    void loadParams(const QJsonObject &json, AcqError &err) override { length->load(json, err); }
    void saveParams(QJsonObject &json) override { length->save(json); }
    void selectAll()
    {
        AcqError err;
        input()->setChannelsRef(
            HLConfigChannelsRefPlugins::configFromJson(input()->candidatesRef(), {{"TypeKey", "All"}}, err));
    }

    HLConfigPointTimeParam *length;
};

class TstSelectorKind : public HLFrameSelectorPlugin
{
public:
    QString typeId() const override { return QStringLiteral("TstSel"); }
    QString displayName() const override { return QStringLiteral("Test selector"); }
    HLConfigFrameSelector *createConfig(HLConfig *root) const override { return new TstSelector(root, *this); }
};

inline const TstSelectorKind &tstSelectorKind()
{
    static const TstSelectorKind k;
    return k;
}

inline TstSelector *addSelector(HLConfig &cfg)
{
    auto *s = static_cast<TstSelector *>(tstSelectorKind().createConfig(&cfg));
    AcqError err;
    HLConfigFrameSelectorsCtl::fromRoot(&cfg)->insertObject(s, err);
    return err.isSuccess() ? s : nullptr;
}
class TstParamKind : public HLConfigProcChModuleCalcParamPlugin
{
public:
    TstParamKind(const char *id, bool defaultEnabled, bool pair = false, bool optional = true)
        : m_id(QLatin1String(id))
        , m_default(defaultEnabled)
        , m_pair(pair)
        , m_optional(optional)
    {}
    QString paramId() const override { return m_id; }
    QString displayName() const override { return QStringLiteral("Param ") + m_id; }
    QString description() const override { return QString(); }
    bool isDefaultEnabled() const override { return m_default; }
    bool isOptional() const override { return m_optional; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override;

    QString m_id;
    bool m_default;
    bool m_pair;
    bool m_optional;
};

inline const TstParamKind kindP("P", true);
inline const TstParamKind kindR("R", false);
inline const TstParamKind kindQ("Q", true);
inline const TstParamKind kindS("S", false, true);
inline const TstParamKind kindFixed("F", false, false, false);

// A test module kind: per channel, parameters [P, R, Q, S, F]; S is a pair kind whose second input is the
// module's pointer.
class TstModule : public HLConfigProcChModuleInstPerCh
{
public:
    TstModule(HLConfig *root, const HLProcChModulePlugin &plugin)
        : HLConfigProcChModuleInstPerCh(root, plugin)
    {
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
        setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, ctl->enabledChannelsRef()));
        second = new HLConfigChannelPtr(ctl->allChannelsRef(), true);
        second->setParent(this);
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        return {&kindP, &kindR, &kindQ, &kindS, &kindFixed};
    }
    void selectAll()
    {
        AcqError err;
        input()->setChannelsRef(
            HLConfigChannelsRefPlugins::configFromJson(input()->candidatesRef(), {{"TypeKey", "All"}}, err));
    }

    HLConfigChannelPtr *second = nullptr;
};

class TstParam : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    TstParam(HLConfigProcChModule *module, const TstParamKind *kind)
        : HLConfigProcChModuleInstPerChCalcParam(module)
        , m_kind(kind)
    {}
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override { return m_kind; }
    void loadConfig(const QJsonObject &json, AcqError &err) override
    {
        HLConfigProcChModuleCalcParam::loadConfig(json, err);
        if (json.value("Bad").toBool())
            err.keepFirst(HLErrors::invalidConfigFormat());
    }
    HLConfigChannel *createOutChannel(HLConfigChannel *in) override
    {
        auto *descr = new HLConfigChannelDataDescrInChannelCopy(in);
        if (m_kind->m_pair)
            return new HLConfigProcChannelPairIn(this, in, static_cast<TstModule *>(module())->second, descr);
        return new HLConfigProcChannelSingleIn(this, in, descr);
    }

private:
    const TstParamKind *m_kind;
};

inline HLConfigProcChModuleCalcParam *TstParamKind::createParam(HLConfigProcChModule *module) const
{
    return new TstParam(module, this);
}

class TstModuleKind : public HLProcChModulePlugin
{
public:
    QString typeId() const override { return QStringLiteral("TstPerCh"); }
    QString displayName() const override { return QStringLiteral("Test module"); }
    QString shortName() const override { return QStringLiteral("Tst"); }
    HLConfigProcChModule *createConfig(HLConfig *root) const override { return new TstModule(root, *this); }
};

inline const TstModuleKind &tstModuleKind()
{
    static const TstModuleKind k;
    return k;
}

#endif // AXWTESTPROCKINDS_H
