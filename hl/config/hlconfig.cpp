/*
 * Builds, loads, saves and destroys one configuration as a set of named module slots. Factories
 * registered beforehand fill the slots, and a slot without a usable module gets a pass-through
 * one. Two orders matter: moduleSlots() gives the creation order, and reversed the destruction
 * order, while m_modules gives the order of init, reset, load and save. Loading resets everything,
 * checks the document version and then hands each module its own member; saving mirrors that. A
 * document of a newer version is held aside and written back instead.
 */
#include "hl/config/hlconfig.h"

#include "acq/core/acqunitsstorage.h"
#include "hl/config/hlconfigextension.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfiglog.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/config/hlconfigpassthroughmodule.h"
#include "hl/core/hlerrors.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

HLConfig::HLConfig(QObject *parent)
    : HLStoredObject(parent)
{
    // Made before the modules, so that their factories and init() already find it through
    // unitsStorage().
    m_unitsStorage = new Acq::UnitsStorage(this);
    createModules();
    // A second pass, so that in init() a module can look up any other, including those created
    // after it.
    for (HLConfigModule *m : qAsConst(m_modules))
        m->init();
    // Connected only after every init(), so changes signalled while the modules set themselves up
    // do not mark the new configuration modified.
    for (HLConfigModule *m : qAsConst(m_modules)) {
        // A module may have no stored object; load and save skip it as well.
        if (HLStoredObject *stored = m->storedObject())
            connect(stored, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
}

HLConfig::~HLConfig()
{
    // Consumers go before what they read: the extensions, then the modules in the reverse of their creation
    // (processing before the frame selectors it reads, everything before the channels module and the id
    // register). A module that is gone is no longer found by module().
    m_tearingDown = true;
    // The list is copied and the register cleared before anything is deleted, so extension() finds
    // none of them while they go.
    const QList<HLConfigExtension *> exts = extensions();
    m_extensions.clear();
    qDeleteAll(exts);
    QStringList order = moduleSlots();
    std::reverse(order.begin(), order.end());
    for (const QString &name : qAsConst(order)) {
        HLConfigModule *m = module(name);
        if (!m)
            continue;
        m_modules.removeOne(m);
        // Cleared before the delete, so idRegister() gives null and not a pointer to an object
        // being destroyed.
        if (m == m_idRegister)
            m_idRegister = nullptr;
        delete m;
    }
    // Takes whatever the slot names did not match. The member is emptied first, so module() finds
    // nothing while these go.
    qDeleteAll(std::exchange(m_modules, {}));
}

namespace {
QHash<QString, HLConfig::ModuleFactory> &moduleFactories()
{
    // Created on first use, so a registration that runs during static initialisation still finds a
    // constructed table.
    static QHash<QString, HLConfig::ModuleFactory> factories;
    return factories;
}
} // namespace

QStringList HLConfig::moduleSlots()
{
    // Creation order: a module may look up the ones created before it.
    return {moduleObjectsIdRegister(), moduleChannels(),       moduleDictionaries(), moduleExecCtl(),
            moduleDevices(),           moduleEvents(),         moduleFrameSelectors(), moduleProcModules(),
            moduleStorage(),           moduleDataview(),       moduleRemoteUdp()};
}

HLConfig::ModuleFactory HLConfig::setModuleFactory(const QString &moduleName, ModuleFactory factory, bool *ok)
{
    // The id register is listed among the slots but is built in, so it counts as unknown here,
    // like a misspelt name.
    const bool known = moduleName != moduleObjectsIdRegister() && moduleSlots().contains(moduleName);
    if (ok)
        *ok = known;
    if (!known)
        return {};
    ModuleFactory previous = moduleFactories().value(moduleName);
    // An empty factory removes the entry, so createModules() falls back to the pass-through
    // module.
    if (factory)
        moduleFactories().insert(moduleName, std::move(factory));
    else
        moduleFactories().remove(moduleName);
    return previous;
}

HLConfig::ModuleFactory HLConfig::moduleFactory(const QString &moduleName)
{
    return moduleFactories().value(moduleName);
}

void HLConfig::createModules()
{
    // Set before any factory runs, so modules can reach the id register while being constructed.
    // m_modules is filled only at the end, so module() finds nothing until then.
    m_idRegister = new HLConfigObjectsIDTracker(this, idScope());
    QHash<QString, HLConfigModule *> byName;
    for (const QString &name : moduleSlots()) {
        if (name == moduleObjectsIdRegister())
            continue;
        const ModuleFactory factory = moduleFactory(name);
        HLConfigModule *m = factory ? factory(this) : nullptr;
        if (m && m->moduleName() != name) {
            // A factory for the wrong slot would store its data under another name: refuse it.
            qCWarning(lcHlConfig, "module factory of slot %s made module %s; slot kept as stored",
                      qUtf8Printable(name), qUtf8Printable(m->moduleName()));
            delete m;
            m = nullptr;
        }
        // Each slot gets a module here, so the lookups that build m_modules below do not yield
        // null.
        byName.insert(name, m ? m : new HLConfigPassThroughModule(this, name));
    }

    // List order: the order of init, reset, load and save.
    m_modules = {m_idRegister};
    // Unlike in creation order, events come before execution control: the session-run event stored
    // in the events module must be loaded before the system events look for it. A new slot has to
    // be added both here and in moduleSlots(); missing here, its module would be created but not
    // initialised, loaded or saved.
    for (const QString &name : {moduleChannels(), moduleDictionaries(), moduleDevices(), moduleEvents(),
                                moduleExecCtl(), moduleFrameSelectors(), moduleProcModules(), moduleStorage(),
                                moduleDataview(), moduleRemoteUdp()})
        m_modules.append(byName.value(name));
}

QString HLConfig::idScope()
{
    return QStringLiteral("global_cfg");
}

QString HLConfig::moduleObjectsIdRegister()
{
    return HLConfigObjectsIDTracker::staticModuleName();
}

// This name and those below serve both as keys for module() and as member names in the document,
// so changing one cuts existing documents off from their data.
QString HLConfig::moduleChannels()
{
    return QStringLiteral("ConfigChannelsCtl");
}

QString HLConfig::moduleDictionaries()
{
    return QStringLiteral("ConfigDictsCtl");
}

QString HLConfig::moduleDevices()
{
    return QStringLiteral("ConfigDevicesCtl");
}

QString HLConfig::moduleEvents()
{
    return QStringLiteral("ConfigEventsCtl");
}

QString HLConfig::moduleExecCtl()
{
    return QStringLiteral("ConfigExecCtl");
}

QString HLConfig::moduleFrameSelectors()
{
    return QStringLiteral("ConfigFrameSelectorsCtl");
}

QString HLConfig::moduleProcModules()
{
    return QStringLiteral("ConfigProcChModulesCtl");
}

QString HLConfig::moduleStorage()
{
    return QStringLiteral("HLConfigStorage");
}

QString HLConfig::moduleDataview()
{
    return QStringLiteral("ConfigDataviewCtl");
}

QString HLConfig::moduleRemoteUdp()
{
    return QStringLiteral("ConfigRemoteUdpCtl");
}

QString HLConfig::keyExtensions()
{
    return QStringLiteral("Extensions");
}

HLConfigModule *HLConfig::module(const QString &name) const
{
    for (HLConfigModule *m : m_modules) {
        if (m->moduleName() == name)
            return m;
    }
    return nullptr;
}

void HLConfig::reset()
{
    // Dropping the held document also makes isSaveAllowed() true again.
    m_holdsNewerDocument = false;
    m_newerDocument = QJsonObject();
    // The id register comes first in m_modules: the objects other modules create on reset keep their ids.
    for (HLConfigModule *m : qAsConst(m_modules))
        m->reset();
    for (HLConfigExtension *ext : extensions())
        ext->reset();
}

void HLConfig::addExtension(HLConfigExtension *ext)
{
    if (!ext)
        return;
    ext->setParent(this);
    // The configuration owns the extension through the QObject parent. An extension with a key
    // already in use takes over the entry.
    m_extensions.insert(ext->key(), ext);
}

HLConfigExtension *HLConfig::extension(const QString &key) const
{
    return m_extensions.value(key).data();
}

QList<HLConfigExtension *> HLConfig::extensions() const
{
    QList<HLConfigExtension *> list;
    // QHash has no defined order, so extensions must not rely on being reset, loaded or saved in a
    // particular sequence.
    for (const QPointer<HLConfigExtension> &ext : m_extensions) {
        if (ext)
            list.append(ext.data());
    }
    return list;
}

void HLConfig::validInfoUpdate()
{
    const bool was = m_valid;
    m_valid = true;
    // Emitted only on the change from invalid to valid, so repeated calls stay silent.
    if (!was)
        emit validStateChanged(true);
}

// Maps the stored number to an int so that anything above currentVersion stays above it. With
// currentVersion 2, 2 gives 2, 1e12 gives the largest int, 2.5 also gives the largest int and so
// counts as newer, and 1.5 gives 0. A missing or non-numeric version gives 0, which protLoad takes
// as nothing to load.
int HLConfig::readVersion(const QJsonObject &obj)
{
    const QJsonValue v = obj.value(HLConfigKeys::version());
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    // Numbers beyond the int range (or with a fraction) never become an int by a bare cast.
    if (!std::isfinite(d))
        return d > 0 ? std::numeric_limits<int>::max() : 0;
    if (d >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (d != std::trunc(d))
        return d > currentVersion ? std::numeric_limits<int>::max() : 0;
    return int(d);
}

void HLConfig::protLoad(const QJsonObject &obj, AcqError &err)
{
    // Runs before the version check, so a newer or versionless document also leaves the modules
    // reset and not holding the previous data.
    reset();
    m_version = readVersion(obj);
    if (m_version > currentVersion) {
        // A document of a newer program: loading it as an empty configuration and saving that would wipe
        // the script, so it is reported and kept to be written back unchanged.
        m_holdsNewerDocument = true;
        m_newerDocument = obj;
        err.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    if (m_version != 0) {
        // The loop goes on after an error, so one bad module does not keep the others from
        // loading.
        for (HLConfigModule *m : qAsConst(m_modules)) {
            if (HLStoredObject *stored = m->storedObject())
                HLStoredItem::loadChild(obj, *stored, m->moduleName(), err);
        }
        const QJsonObject exts = obj.value(keyExtensions()).toObject();
        for (HLConfigExtension *ext : extensions())
            HLStoredItem::loadChild(exts, *ext, ext->key(), err);
    }
    // Pending events are handled here, so slots of other objects can run before the load returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A document of version 1 counts as version 2 once loaded and is saved as such.
    m_version = currentVersion;
}

void HLConfig::protSave(QJsonObject &obj)
{
    if (m_holdsNewerDocument) {
        for (auto it = m_newerDocument.constBegin(); it != m_newerDocument.constEnd(); ++it)
            obj.insert(it.key(), it.value());
        return;
    }
    obj.insert(HLConfigKeys::version(), m_version);
    for (HLConfigModule *m : qAsConst(m_modules)) {
        HLStoredObject *stored = m->storedObject();
        if (!stored)
            continue;
        QJsonObject mobj;
        stored->save(mobj);
        obj.insert(m->moduleName(), mobj);
    }
    const QList<HLConfigExtension *> exts = extensions();
    // The member is left out entirely when no extension is registered.
    if (!exts.isEmpty()) {
        QJsonObject extsObj;
        for (HLConfigExtension *ext : exts) {
            QJsonObject eobj;
            ext->save(eobj);
            extsObj.insert(ext->key(), eobj);
        }
        obj.insert(keyExtensions(), extsObj);
    }
}
