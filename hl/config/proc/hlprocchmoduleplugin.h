#ifndef HLPROCCHMODULEPLUGIN_H
#define HLPROCCHMODULEPLUGIN_H

#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>

class AcqError;
class HLConfig;

// One kind of processing module (a singleton). This side covers the configuration; the run-time module and
// the configuration widget are hooks the execution and editor folders attach to the family by type id
// (HLPluginFamily<HLProcChModulePlugin>::hook); a kind without them has neither.
class HLProcChModulePlugin : public HLPlugin
{
    Q_OBJECT
public:
    using List = HLPluginFamily<HLProcChModulePlugin>::List;

    ~HLProcChModulePlugin() override;

    // The display name unless the kind has a shorter one; the base of generated module names.
    virtual QString shortName() const;
    // A new module configuration of this kind with its defaults, owned by the caller. Called from the GUI
    // thread (editor, list load, undo of a removal); must not insert the module anywhere.
    virtual HLConfigProcChModule *createConfig(HLConfig *root) const = 0;

    // The registered kinds, in the order of the add dialog and of lookups.
    static const List &plugins();
    // The first kind of list whose type id equals typeId exactly, or null.
    static const HLProcChModulePlugin *findPlugin(const List &list, const QString &typeId);
    static const HLProcChModulePlugin *findPlugin(const QString &typeId);
    // The module of the kind named by "TypeKey", loaded from json (its errors into err; the module is
    // returned all the same). Null, and no error, when no kind of list has that id.
    static HLConfigProcChModule *configFromJson(const List &list, const QJsonObject &json, HLConfig *root,
                                                AcqError &err);
    static HLConfigProcChModule *configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err);
    // Type ids other folders attach to.
    static QString avgId();
    static QString linearTransfId();
    static QString logicalNotId();
    static QString totalCurParamsId();
    static QString discreteEventId();
    static QString analogToDiscreteId();
    static QString valueChangeId();
    static QString timeIntegrationId();
    static QString acdcId();
    static QString fftId();
    static QString spectralFreqId();
    static QString eventCounterId();
    static QString eventsPerIntervalId();
    static QString setpointId();
    static QString pairMathOpId();
    static QString pairLogicalOpId();
    static QString fsmId();
    // Parameter ids of the total current values, looked up by the run time.
    static QString totalAvgParamId();
    static QString totalMaxParamId();
    static QString totalMinParamId();
    // Adds this folder's kinds to the family, in registry order (hlConfigRegister).
    static void registerKinds();

protected:
    HLProcChModulePlugin() = default;
};

#endif // HLPROCCHMODULEPLUGIN_H
