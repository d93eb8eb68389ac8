/*
 * Keeps a script's processing modules as a list of named objects and mirrors their channel sources
 * in a second list of the same order. The constructor ties the base list's append and remove
 * signals to two slots, which update the source list first and then emit the module signals. New
 * modules are built from JSON by the plugins, either those given to the constructor or the
 * registry's.
 */
#include "hl/config/proc/hlconfigprocchmodulectl.h"

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"

HLConfigProcChModuleCtl::HLConfigProcChModuleCtl(HLConfig *root, const HLProcChModulePlugin::List *plugins)
    : HLConfigInstanceIDNamedObjectList(root, root)
    , m_plugins(plugins)
    , m_sourceList(QStringLiteral("proc"))
{
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
            &HLConfigProcChModuleCtl::onObjInstanceAppend);
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceRemoved, this,
            &HLConfigProcChModuleCtl::onObjInstanceRemoved);
}

HLConfigProcChModuleCtl::~HLConfigProcChModuleCtl()
{
    // Members are destroyed before the base list, so a removal signalled during the base's
    // teardown would otherwise reach onObjInstanceRemoved and touch a source list that is already
    // gone.
    disconnect(this, nullptr, this, nullptr);
}

HLConfigProcChModuleCtl *HLConfigProcChModuleCtl::fromRoot(HLConfig *root)
{
    // Null for a null root, and also when the module under that name is absent or of another
    // class, so callers must test the result.
    return root ? dynamic_cast<HLConfigProcChModuleCtl *>(root->module(HLConfig::moduleProcModules())) : nullptr;
}

QString HLConfigProcChModuleCtl::moduleName() const
{
    return HLConfig::moduleProcModules();
}

void HLConfigProcChModuleCtl::reset()
{
    clear();
}

QString HLConfigProcChModuleCtl::listKey() const
{
    return HLConfigKeys::modules();
}

HLConfigInstanceIDNamedObject *HLConfigProcChModuleCtl::createObject(const QJsonObject &json, AcqError &err)
{
    return m_plugins ? HLProcChModulePlugin::configFromJson(*m_plugins, json, root(), err)
                     : HLProcChModulePlugin::configFromJson(json, root(), err);
}

QString HLConfigProcChModuleCtl::defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const
{
    const auto *module = qobject_cast<const HLConfigProcChModule *>(obj);
    return module ? module->plugin().shortName() : QString();
}

QString HLConfigProcChModuleCtl::newModuleName(const HLConfigProcChModule *module) const
{
    return uniqueObjectName(defaultObjectName(module));
}

QList<HLConfigProcChModule *> HLConfigProcChModuleCtl::modules() const
{
    QList<HLConfigProcChModule *> list;
    list.reserve(count());
    // The unchecked casts here and in the two slots rely on the list holding nothing but
    // HLConfigProcChModule objects.
    for (HLConfigInstanceIDNamedObject *o : objects())
        list.append(static_cast<HLConfigProcChModule *>(o));
    return list;
}

void HLConfigProcChModuleCtl::onObjInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos)
{
    auto &module = static_cast<HLConfigProcChModule &>(inst);
    // Added before the signal, so a listener to moduleAppend already finds the module's channels
    // in the source list.
    m_sourceList.addChannelsSrc(module.channelsSource(), pos);
    emit moduleAppend(module, pos);
}

void HLConfigProcChModuleCtl::onObjInstanceRemoved(HLConfigInstanceIDNamedObject &inst)
{
    auto &module = static_cast<HLConfigProcChModule &>(inst);
    m_sourceList.removeChannelsSrc(module.channelsSource());
    emit moduleRemoved(module);
}
