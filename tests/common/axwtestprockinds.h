/*
 * Builds test frame selectors and per-channel processing modules on the real configuration
 * classes, with fixed plugin objects standing for their kinds. A selector derives its frame from
 * its length setting and the sample step of the channel it is asked about. A module lists its
 * parameter kinds, each kind creates parameters under a key that is free in that module, and each
 * parameter builds output channels that copy the data description of their input. Parameters hold
 * raw pointers to their kinds and modules keep references to their plugin, so those objects are
 * globals or function-local statics.
 */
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
    // The key array fixes the order of the selection, so passing channels b, a stores b before a.
    // An empty chs gives an empty manual list, not a selection of everything.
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
        // Passes an edit of the length on to the selector, so changing only the length also marks
        // the selector as modified.
        connect(length, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
    void frameDescrFor(HLConfigChannelDataFrameDescrManual &frame, HLConfigChannel *input) const override
    {
        // The step is read from the given channel on each call, so one length can give different
        // point counts for inputs sampled at different rates. The input must have a data
        // description, because the pointer is used unchecked.
        const HLRelTime step = HLRelTime::fromSecs(input->dataDescr()->dx());
        frame = HLConfigChannelDataFrameDescrManual(length->pointsFor(step), length->timeFor(step), HLRelTime());
    }
    // The length reads and writes the selector's own JSON object, with no nested object in
    // between, so further settings added here must not reuse its keys.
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
    QString description() const override { return QStringLiteral("Frames of a length"); }
    HLConfigFrameSelector *createConfig(HLConfig *root) const override { return new TstSelector(root, *this); }
};

inline const TstSelectorKind &tstSelectorKind()
{
    static const TstSelectorKind k;
    return k;
}

// Returns null when the controller refuses the insertion, so callers check the result before using
// it. The downcast holds because createConfig of this kind builds nothing but TstSelector.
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
    // maxCount > 1: each parameter gets its own key (the id and a number); editor: the parameter has a "Level"
    // setting and says it has an editor.
    TstParamKind(const char *id, bool defaultEnabled, bool pair = false, bool optional = true, int maxCount = 1,
                 bool editor = false)
        : m_id(QLatin1String(id))
        , m_default(defaultEnabled)
        , m_pair(pair)
        , m_optional(optional)
        , m_maxCount(maxCount)
        , m_editor(editor)
    {}
    QString paramId() const override { return m_id; }
    QString displayName() const override { return QStringLiteral("Param ") + m_id; }
    QString description() const override { return QStringLiteral("Computes ") + m_id; }
    bool isDefaultEnabled() const override { return m_default; }
    bool isOptional() const override { return m_optional; }
    int maxParamCount() const override { return m_maxCount; }
    bool hasParamConfigWidget() const override { return m_editor; }
    // Defined further down, since it needs the complete TstParam type.
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override;

    QString m_id;
    bool m_default;
    bool m_pair;
    bool m_optional;
    int m_maxCount;
    bool m_editor;
};

// The flags after the id are, in order, default enabled, pair, optional, maximum count and editor.
// Being inline, each kind is one object for the whole program, so its address is the same in every
// source file that includes this header.
inline const TstParamKind kindP("P", true);
inline const TstParamKind kindR("R", false);
inline const TstParamKind kindQ("Q", true);
inline const TstParamKind kindS("S", false, true);
inline const TstParamKind kindMulti("M", false, false, true, 3);
inline const TstParamKind kindEdit("E", false, false, true, 1, true);
inline const TstParamKind kindFixed("F", false, false, false);

// A test module kind: per channel, parameters [P, R, Q, S, M, E, F]; S is a pair kind whose second input is the
// module's pointer, M allows three parameters, E has a "Level" setting that the module refuses above 100.
class TstModule : public HLConfigProcChModuleInstPerCh
{
public:
    TstModule(HLConfig *root, const HLProcChModulePlugin &plugin)
        : HLConfigProcChModuleInstPerCh(root, plugin)
    {
        // The parameters come last: a pair parameter hands second to its output channel, so second
        // must exist before they do. The call also has to stay in this constructor, because during
        // the base constructor virtual calls such as calcParamPlugins would not reach TstModule.
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
        setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, ctl->enabledChannelsRef()));
        second = new HLConfigChannelPtr(ctl->allChannelsRef(), true);
        second->setParent(this);
        createDefaultCalcParams();
    }
    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override
    {
        return {&kindP, &kindR, &kindQ, &kindS, &kindMulti, &kindEdit, &kindFixed};
    }
    void checkCalcParam(const HLConfigProcChModuleCalcParam *toCheck, const HLConfigProcChModuleCalcParam *param,
                        AcqError &err) const override;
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
    TstParam(HLConfigProcChModule *module, const TstParamKind *kind, const QString &key)
        : HLConfigProcChModuleInstPerChCalcParam(module)
        , m_kind(kind)
        , m_key(key)
    {}
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override { return m_kind; }
    QString key() const override { return m_key; }
    QString paramText() const override
    {
        // An editor kind shows its level, for example "level 5", a multiple kind shows its key,
        // for example "M2", and the others show nothing.
        if (m_kind->m_editor)
            return QStringLiteral("level %1").arg(level);
        return m_kind->m_maxCount > 1 ? m_key : QString();
    }
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override
    {
        // The cast relies on every kind of this module creating TstParam objects.
        return HLConfigProcChModuleCalcParam::isEqual(other) && static_cast<const TstParam *>(other)->level == level;
    }
    void loadConfig(const QJsonObject &json, AcqError &err) override
    {
        HLConfigProcChModuleCalcParam::loadConfig(json, err);
        // A stored key replaces the one createParam picked, so a loaded M3 stays M3 even if M1 was
        // free. Kinds with a single parameter ignore it and keep their id as key.
        if (m_kind->m_maxCount > 1 && json.contains("InstanceId"))
            m_key = json.value("InstanceId").toString();
        // Assigned directly, without setLevel, so this line reports no modification; a missing
        // "Level" gives 0.
        if (m_kind->m_editor)
            level = json.value("Level").toInt();
        // Lets a test make loading fail on demand; the key and level have already been taken over
        // by then.
        if (json.value("Bad").toBool())
            err.keepFirst(HLErrors::invalidConfigFormat());
    }
    void saveConfig(QJsonObject &json) override
    {
        HLConfigProcChModuleCalcParam::saveConfig(json);
        if (m_kind->m_editor)
            json.insert("Level", level);
    }
    HLConfigChannel *createOutChannel(HLConfigChannel *in) override
    {
        auto *descr = new HLConfigChannelDataDescrInChannelCopy(in);
        if (m_kind->m_pair)
            return new HLConfigProcChannelPairIn(this, in, static_cast<TstModule *>(module())->second, descr);
        return new HLConfigProcChannelSingleIn(this, in, descr);
    }
    void setLevel(int value)
    {
        // Setting the same value again reports no modification. There is no range check here: 150
        // is stored, and checkCalcParam refuses it.
        if (value == level)
            return;
        level = value;
        setModified();
    }

    int level = 0;

private:
    const TstParamKind *m_kind;
    QString m_key;
};

inline HLConfigProcChModuleCalcParam *TstParamKind::createParam(HLConfigProcChModule *module) const
{
    QString key = m_id;
    // The first free number of the kind's keys in the module.
    for (int n = 1; m_maxCount > 1; ++n) {
        // With M1 and M3 present, n = 1 is taken and n = 2 is free, so the key is M2. Kinds with a
        // maximum of one skip the loop and use the bare id. The loop does not enforce the maximum:
        // with M1 to M3 present it yields M4.
        key = m_id + QString::number(n);
        if (!module->findCalcParam(key))
            break;
    }
    return new TstParam(module, this, key);
}

inline void TstModule::checkCalcParam(const HLConfigProcChModuleCalcParam *toCheck, const HLConfigProcChModuleCalcParam *,
                                      AcqError &err) const
{
    // The limit is inclusive: 100 passes and 101 is refused. Parameters without an editor pass
    // while their level keeps its initial 0.
    if (static_cast<const TstParam *>(toCheck)->level > 100)
        err.keepFirst(HLErrors::invalidConfigFormat());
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
