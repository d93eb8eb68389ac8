/*
 * Connects the stored and detected forms of a device reference with the device kind that
 * understands them. A saved reference names its model; findByTypeName() searches the registered
 * plugins for it, and loadRefAndInfo() of the one found builds the reference in two steps,
 * loadRef() choosing the class and parent and load() filling in the rest. In the other direction
 * makeConfigRef() turns a detected reference into one fit for a configuration. The plugins are
 * singletons, and registerKinds() has to add them before a lookup can find them.
 */
#include "hl/config/devices/hldeviceplugin.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmodels.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxresolver.h"
#include "acq/mbx/acqmbxserviceconfig.h"
#include "acq/mbx/acqmbxserviceinfo.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780netref.h"
#include "acq/z780/acqz780resolver.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"

#include <QCoreApplication>

#include <memory>

// Takes the name of the first modification, so a kind with an empty list, or none at all, has an
// empty name.
QString HLDevicePlugin::displayName() const
{
    const TypeInfoList list = typeInfoList();
    return list.isEmpty() || !list.first() ? QString() : list.first()->typeName();
}

QString HLDevicePlugin::typeId() const
{
    // Good only while the display name does not depend on the language. The server and crate kinds
    // translate theirs and so override this with a fixed id.
    return displayName();
}

HLDevicePlugin::TypeInfoList HLDevicePlugin::typeInfoList() const
{
    const Acq::DeviceTypeInfo *info = typeInfo();
    return info ? info->modificationList() : TypeInfoList();
}

HLDevicePlugin::TypeInfoList HLDevicePlugin::baseTypeInfoList() const
{
    const Acq::DeviceTypeInfo *info = typeInfo();
    return info ? info->visibleModificationList() : TypeInfoList();
}

Acq::DeviceRef *HLDevicePlugin::makeConfigRef(const Acq::DeviceRef *detected, HLConfigDevicesCtl *) const
{
    if (!detected)
        return nullptr;
    // The detected reference stays untouched and the caller owns the clone. A serial number is
    // dropped unless the reference is based on it, so that a device addressed in another way is
    // not tied to one particular unit.
    Acq::DeviceRef *ref = detected->clone();
    if (!ref->serialBased())
        ref->setSerial(QString());
    return ref;
}

void HLDevicePlugin::saveRef(QJsonObject &out, const Acq::DeviceRef *ref) const
{
    if (ref)
        ref->save(out);
}

QString HLDevicePlugin::refDisplayName(const QSharedPointer<const Acq::DeviceRef> &ref) const
{
    return refDisplayText(ref.data());
}

Acq::DeviceRef *HLDevicePlugin::loadRefAndInfo(const QJsonObject &saved) const
{
    // loadRef() decides only which class of reference is made and, for some kinds, its parent; the
    // virtual load() then reads the same object for the remaining members. A null from the first
    // step means the entry cannot be read.
    Acq::DeviceRef *ref = loadRef(saved);
    if (ref)
        ref->load(saved);
    return ref;
}

QString HLDevicePlugin::refDisplayText(const Acq::DeviceRef *ref) const
{
    return ref ? ref->displayText() : QString();
}

const HLDevicePlugin::Family::List &HLDevicePlugin::plugins()
{
    return Family::instance().plugins();
}

const HLDevicePlugin *HLDevicePlugin::findByTypeName(const QString &modName, const Acq::DeviceTypeInfo **typeInfo)
{
    // An entry without a model name belongs to no kind; the early return keeps it from matching an
    // information object whose name is empty as well.
    if (modName.isEmpty())
        return nullptr;
    for (const HLDevicePlugin *plugin : plugins()) {
        const TypeInfoList list = plugin->typeInfoList();
        for (const Acq::DeviceTypeInfo *info : list) {
            if (info && info->modificationName() == modName) {
                // Written only on a match, so a caller that passes a pointer must set it
                // beforehand to recognise a miss.
                if (typeInfo)
                    *typeInfo = info;
                return plugin;
            }
        }
    }
    return nullptr;
}

const HLDevicePlugin *HLDevicePlugin::findByRef(const Acq::DeviceRef *ref)
{
    return ref ? findByTypeName(ref->devInfo().modificationName()) : nullptr;
}

QString HLDevicePlugin::refTypeName(const QJsonObject &saved)
{
    return Acq::DeviceRef::modNameFromJson(saved);
}

namespace {

// The saved parent of a saved reference, read by the parent's own kind; null when it cannot be read.
std::unique_ptr<Acq::DeviceRef> loadParentRef(const QJsonObject &saved)
{
    // Works upwards by recursion: a module's parent is read by the crate kind, whose loadRef()
    // reads the server in turn. If no registered kind matches, the result is null and the caller
    // decides what that means.
    const QJsonObject parent = Acq::DeviceRef::parentFromJson(saved);
    const HLDevicePlugin *plugin = HLDevicePlugin::findByTypeName(HLDevicePlugin::refTypeName(parent));
    return std::unique_ptr<Acq::DeviceRef>(plugin ? plugin->loadRefAndInfo(parent) : nullptr);
}

class MBXServiceDevicePlugin final : public HLDevicePlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLDevicePlugin)
    HL_PLUGIN_SINGLETON(MBXServiceDevicePlugin)
public:
    QString displayName() const override { return tr("mbxd Service"); }
    QString typeId() const override { return QStringLiteral("mbxd"); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &Acq::MBXServiceTypeInfo::defaultTypeInfo(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::mbxService(); }
    Acq::DevicesResolver *devicesResolver() const override { return Acq::MBXResolver::instance(); }
    Acq::DeviceConfig *createDeviceConfig() const override { return new Acq::MBXServiceConfig; }
    // Starts blank; loadRefAndInfo() has it read the saved members afterwards.
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return new Acq::MBXServiceRef; }
    // The local default server is implied: it is configured only by hand.
    Acq::DeviceRef *makeConfigRef(const Acq::DeviceRef *detected, HLConfigDevicesCtl *devices) const override
    {
        const auto *server = dynamic_cast<const Acq::MBXServiceRef *>(detected);
        // Null tells the caller that there is nothing to configure for this server. Other servers
        // get the normal clone.
        if (server && server->isLocalDefault())
            return nullptr;
        return HLDevicePlugin::makeConfigRef(detected, devices);
    }
};

class MBXCrateDevicePlugin final : public HLDevicePlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLDevicePlugin)
    HL_PLUGIN_SINGLETON(MBXCrateDevicePlugin)
public:
    QString displayName() const override { return tr("MBX Crate"); }
    QString typeId() const override { return QStringLiteral("MBXCrate"); }
    // The unspecified model: its modification list holds the crate models, not itself.
    const Acq::DeviceTypeInfo *typeInfo() const override { return &Acq::MBXCrateTypeInfo::unknown(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::mbxCrate(); }
    Acq::DevicesResolver *devicesResolver() const override { return Acq::MBXResolver::instance(); }
    Acq::DeviceConfig *createDeviceConfig() const override { return new Acq::MBXCrateConfig; }
    // A crate saved without "Parent" is on the local default server; a server part that cannot be read leaves
    // the crate without server as well. Model, serial and interface are read by the reference's own load().
    Acq::DeviceRef *loadRef(const QJsonObject &saved) const override
    {
        const Acq::MBXCrateInfo info(Acq::MBXCrateTypeInfo::unknown(), QString());
        auto *crate = new Acq::MBXCrateRef(info, Acq::DeviceInterfaces::unknown(), nullptr);
        const QJsonObject parent = Acq::DeviceRef::parentFromJson(saved);
        if (parent.isEmpty())
            return crate;
        // Read directly by the server kind, without a lookup by name, as that is the only parent
        // this function accepts for a crate. The temporary server is deleted on return.
        const std::unique_ptr<Acq::DeviceRef> server(MBXServiceDevicePlugin::instance().loadRefAndInfo(parent));
        if (server)
            crate->setParentRef(*server);
        return crate;
    }
    // Serial based: the clone keeps its serial number. The local default server stays out of the reference
    // unless the script configures that server.
    Acq::DeviceRef *makeConfigRef(const Acq::DeviceRef *detected, HLConfigDevicesCtl *devices) const override
    {
        Acq::DeviceRef *ref = HLDevicePlugin::makeConfigRef(detected, devices);
        const auto *server = ref ? dynamic_cast<const Acq::MBXServiceRef *>(ref->parentRef()) : nullptr;
        // A parent left in the reference must be found in the tree, or checkDevicePlacement()
        // refuses the crate. The local default server is therefore kept only if it is configured;
        // without a devices module to ask, it is dropped.
        if (server && server->isLocalDefault() && !(devices && devices->findDevice(*server)))
            ref->clearParent();
        return ref;
    }
};

// A crate module model of Acq::MBXModels.
template <class Model> class MBXModuleDevicePlugin final : public HLDevicePlugin
{
    HL_PLUGIN_SINGLETON(MBXModuleDevicePlugin)
public:
    const Acq::DeviceTypeInfo *typeInfo() const override { return &Model::TypeInfo::defaultTypeInfo(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::mbxModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return Acq::MBXResolver::instance(); }
    Acq::DeviceConfig *createDeviceConfig() const override { return new typename Model::Config; }
    // A module below a readable crate, in a slot of that crate (from 1).
    Acq::DeviceRef *loadRef(const QJsonObject &saved) const override
    {
        const int slot = Acq::MBXModuleRef::slotFromJson(saved);
        // Null here, as in the two checks below, makes HLConfigDevicesCtl::loadConfig() keep the
        // entry unloaded instead of placing a module at a wrong spot.
        if (slot < 1)
            return nullptr;
        const std::unique_ptr<Acq::DeviceRef> crate = loadParentRef(saved);
        // The cast gives null both for a missing parent and for one that is not a crate, so one
        // test covers the two cases.
        if (!dynamic_cast<const Acq::MBXCrateRef *>(crate.get()))
            return nullptr;
        const Acq::DeviceTypeInfo *crateType = crate->devInfo().typeInfo();
        // Slots count from 1, so the last one equals maxChildCount(): with 16 slots, 16 is
        // accepted and 17 refused. A crate without type information is not checked.
        if (crateType && slot > crateType->maxChildCount())
            return nullptr;
        const typename Model::Info info;
        return new Acq::MBXModuleRef(info, *crate, slot);
    }
};

// A Z780 family model of Acq::Z780Models (external modules; a PCI Express board). An external module's reference
// by IP address or network service is read by its own class, any other kind as a USB serial reference; a board is
// always found by serial. Every reference starts from the model's own information, which its load() then fills in.
template <class Model> class Z780DevicePlugin final : public HLDevicePlugin
{
    HL_PLUGIN_SINGLETON(Z780DevicePlugin)
    using TypeInfo = typename Model::TypeInfo;
    using Info = typename Model::Info;
    // Taken from the model at compile time; it selects both the device class and the kind of
    // reference for the whole template instance.
    static constexpr bool board = Model::board;
    // Connection timeout handed to both network references; the serial number references take
    // none.
    static constexpr int conTimeoutMs = 3000;

public:
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TypeInfo::defaultTypeInfo(); }
    const HLDeviceClass &deviceClass() const override
    {
        return board ? HLDeviceStdClasses::pciModule() : HLDeviceStdClasses::extModule();
    }
    Acq::DevicesResolver *devicesResolver() const override { return &Acq::z780Resolver::instance(); }
    Acq::DeviceConfig *createDeviceConfig() const override { return new Acq::z780Config(&TypeInfo::defaultTypeInfo()); }
    Acq::DeviceRef *loadRef(const QJsonObject &saved) const override
    {
        const Info info(&TypeInfo::defaultTypeInfo(), QString());
        // A board returns here before the saved reference type is looked at, so that member has no
        // influence on it.
        if (board)
            return new Acq::DeviceRef(info, Acq::DeviceInterfaces::pcie(), Acq::DeviceRefMethods::serialNumber());
        const QString refType = Acq::DeviceRef::refTypeFromJson(saved);
        // The class must be right at this point because load() cannot change it afterwards. The
        // empty address, like the empty service name below, only holds the place until load() has
        // run.
        if (refType == Acq::z780DeviceRefIPAddr::refTypeName())
            return new Acq::z780DeviceRefIPAddr(info, QHostAddress(), conTimeoutMs);
        if (refType == Acq::z780DeviceRefNetSvc::refTypeName())
            return new Acq::z780DeviceRefNetSvc(info, QString(), conTimeoutMs);
        return new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
    }
};

} // namespace

// Must run before a configuration is loaded: without these kinds findByTypeName() finds none of
// their models, and loadConfig() would keep such devices unloaded.
void HLDevicePlugin::registerKinds()
{
    Family &family = Family::instance();
    family.add(MBXServiceDevicePlugin::instance());
    family.add(MBXCrateDevicePlugin::instance());
    // The argument matters only for its type: decltype(model) picks the template instance, so each
    // model gets a plugin object of its own. A model added to the list is registered here without
    // further changes.
    Acq::MBXModels::forEach(
        [&family](auto model) { family.add(MBXModuleDevicePlugin<decltype(model)>::instance()); });
    Acq::Z780Models::forEach(
        [&family](auto model) { family.add(Z780DevicePlugin<decltype(model)>::instance()); });
}
