#ifndef HLDEVICEPLUGIN_H
#define HLDEVICEPLUGIN_H

#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Acq {
class DeviceConfig;
class DeviceInfo;
class DeviceRef;
class DeviceTypeInfo;
class DevicesResolver;
} // namespace Acq
class HLConfigDevicesCtl;
class HLDeviceClass;

// One kind of device a script can hold (crate server, crate, a crate module model, a stand-alone device):
// its type information, references, stored form and configuration. The registry is
// HLPluginFamily<HLDevicePlugin>, filled in its fixed order by registerKinds() (hl/config registration).
// Higher folders attach the configuration pages, the manual-add and information widgets as hooks by type id.
//
// Contract of the virtuals: called from the main thread while configurations load and are edited, and
// from the devices monitor's and the network browser's threads; they keep no state, take no lock and never
// call back into the family. A result the caller owns is newly allocated.
class HLDevicePlugin : public HLPlugin
{
    Q_OBJECT
public:
    using Family = HLPluginFamily<HLDevicePlugin>;
    using TypeInfoList = QList<const Acq::DeviceTypeInfo *>;

    // The typeName of the first entry of typeInfoList().
    QString displayName() const override;
    // displayName().
    QString typeId() const override;

    // The family's default type information (a static instance).
    virtual const Acq::DeviceTypeInfo *typeInfo() const = 0;
    // Every modification the kind handles: the modification list of typeInfo().
    virtual TypeInfoList typeInfoList() const;
    virtual TypeInfoList baseTypeInfoList() const;
    virtual const HLDeviceClass &deviceClass() const = 0;
    // The reference a detected device is configured under (caller owns): a clone, whose serial number is
    // cleared when the reference is not serial based.
    virtual Acq::DeviceRef *makeConfigRef(const Acq::DeviceRef *detected, HLConfigDevicesCtl *devices) const;
    virtual void saveRef(QJsonObject &out, const Acq::DeviceRef *ref) const;
    virtual QString refDisplayName(const QSharedPointer<const Acq::DeviceRef> &ref) const;
    // The family's resolver (a static object, not owned), or null.
    virtual Acq::DevicesResolver *devicesResolver() const = 0;
    // A new configuration with the family's defaults (caller owns), or null for kinds without one.
    virtual Acq::DeviceConfig *createDeviceConfig() const = 0;
    // A reference of the family's class with its structural members (parent, slot) set from a saved
    // reference, or null when the saved form cannot describe a device of the family. Caller owns.
    virtual Acq::DeviceRef *loadRef(const QJsonObject &saved) const = 0;

    // loadRef(), then the reference's own load() from the same object; null when loadRef gives none.
    Acq::DeviceRef *loadRefAndInfo(const QJsonObject &saved) const;
    QString refDisplayText(const Acq::DeviceRef *ref) const;

    // The registered kinds in their fixed order.
    static const Family::List &plugins();
    // The first kind (in registry order) with a modification of that name; *typeInfo gets the modification.
    static const HLDevicePlugin *findByTypeName(const QString &modName, const Acq::DeviceTypeInfo **typeInfo = nullptr);
    static const HLDevicePlugin *findByRef(const Acq::DeviceRef *ref);
    // "Mod" of "DevInfo" of a saved reference; empty when absent.
    static QString refTypeName(const QJsonObject &saved);

    // Adds the kinds of the families below hl/config, in their fixed order (hlConfigRegister).
    static void registerKinds();

protected:
    HLDevicePlugin() = default;
};

#endif // HLDEVICEPLUGIN_H
