/*
 * Defines the sample encodings a channel can be stored in and the lookups that choose among them.
 * Each kind is a small class private to this code that ties a type id and a display name to the
 * data types it serves and creates the matching access object for a segment. registerKinds puts
 * their singletons into the shared family; the lookups filter that family by data type, so
 * registration has to come first. Callers see the kinds only through the base class and the id
 * functions.
 */
#include "hl/storage/hlstoragedataaccessplugin.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/storage/hlstorageanalogdataaccess.h"
#include "hl/storage/hlstoragediscretedataaccess.h"
#include "hl/storage/hlstoragesyncmarksdataaccess.h"

#include <QCoreApplication>

namespace {
class HLStorageDataAccessAnalogDoublePlugin final : public HLStorageDataAccessPlugin
{
    // Gives tr() the base class's name as its context, so the display names of all kinds are
    // translated together. Renaming the context would detach existing translations.
    Q_DECLARE_TR_FUNCTIONS(HLStorageDataAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageDataAccessAnalogDoublePlugin)
public:
    QString typeId() const override { return analogDoubleId(); }
    QString displayName() const override { return tr("Double precision floating point"); }
    QList<const HLChannelDataType *> dataTypes() const override { return {&HLChannelDataTypes::analog()}; }
    std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &) const override
    {
        // The access gets the plugin's own id and records it in the information of each new
        // segment, so the stored id and the one findPlugin looks up are the same string.
        return std::make_unique<HLStorageAnalogDataAccessDouble>(typeId());
    }
};

// Serves the same data type as the double kind; being registered after it, this one has to be
// chosen by its id and is not the default.
class HLStorageDataAccessAnalogFloatPlugin final : public HLStorageDataAccessPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageDataAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageDataAccessAnalogFloatPlugin)
public:
    QString typeId() const override { return analogFloatId(); }
    QString displayName() const override { return tr("Single precision floating point"); }
    QList<const HLChannelDataType *> dataTypes() const override { return {&HLChannelDataTypes::analog()}; }
    std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &) const override
    {
        return std::make_unique<HLStorageAnalogDataAccessFloat>(typeId());
    }
};

class HLStorageDataAccessAnalogUInt16Plugin final : public HLStorageDataAccessPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageDataAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageDataAccessAnalogUInt16Plugin)
public:
    QString typeId() const override { return analogUInt16Id(); }
    QString displayName() const override { return tr("16-bit intger"); }
    QList<const HLChannelDataType *> dataTypes() const override { return {&HLChannelDataTypes::analog()}; }
    std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &params) const override
    {
        // The one kind here that uses the parameters: the access needs the value range to scale
        // samples to 16-bit codes. Both limits are 0.0 unless the caller fills them in, so the
        // range must be set before a segment is created.
        return std::make_unique<HLStorageAnalogDataAccessUInt16>(typeId(), params.minValue, params.maxValue);
    }
};

// Registered ahead of the byte kind, which makes it the default for discrete channels.
class HLStorageDataAccessDiscretePackedBitsPlugin final : public HLStorageDataAccessPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageDataAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageDataAccessDiscretePackedBitsPlugin)
public:
    QString typeId() const override { return discretePackedBitsId(); }
    QString displayName() const override { return tr("Packed bits"); }
    QList<const HLChannelDataType *> dataTypes() const override { return {&HLChannelDataTypes::discrete()}; }
    std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &) const override
    {
        // The value range is ignored, as discrete samples are not scaled.
        return std::make_unique<HLStorageDiscreteDataAccessPacked>(typeId());
    }
};

// The alternative to packed bits for discrete channels, reached by its id because the packed kind
// comes first in the registration.
class HLStorageDataAccessDiscreteBytePlugin final : public HLStorageDataAccessPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageDataAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageDataAccessDiscreteBytePlugin)
public:
    QString typeId() const override { return discreteByteId(); }
    QString displayName() const override { return tr("Byte"); }
    QList<const HLChannelDataType *> dataTypes() const override { return {&HLChannelDataTypes::discrete()}; }
    std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &) const override
    {
        return std::make_unique<HLStorageDiscreteDataAccessByte>(typeId());
    }
};

class HLStorageDataAccessSyncMarksUInt16Plugin final : public HLStorageDataAccessPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageDataAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageDataAccessSyncMarksUInt16Plugin)
public:
    QString typeId() const override { return syncMarksUInt16Id(); }
    QString displayName() const override { return tr("16-bit intger"); }
    // The single kind for sync marks, so it is their default wherever it stands in the
    // registration order. It shares no data type with the analog 16-bit kind, so plugins(type)
    // does not list the two together.
    QList<const HLChannelDataType *> dataTypes() const override { return {&HLChannelDataTypes::syncMarks()}; }
    std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &) const override
    {
        return std::make_unique<HLStorageSyncMarksDataAccessUInt16>(typeId());
    }
};
} // namespace

// The id strings are part of the stored format: they are written into segment information, so
// changing one would leave existing segments with an id that no kind answers to.
QString HLStorageDataAccessPlugin::analogDoubleId()
{
    return QStringLiteral("AnalogDouble");
}
QString HLStorageDataAccessPlugin::analogFloatId()
{
    return QStringLiteral("AnalogFloat");
}
QString HLStorageDataAccessPlugin::analogUInt16Id()
{
    return QStringLiteral("AnalogUInt16");
}
QString HLStorageDataAccessPlugin::discretePackedBitsId()
{
    return QStringLiteral("DiscretePackedBits");
}
QString HLStorageDataAccessPlugin::discreteByteId()
{
    return QStringLiteral("DiscreteByte");
}
QString HLStorageDataAccessPlugin::syncMarksUInt16Id()
{
    return QStringLiteral("SyncMarksUInt16");
}

// Kept by hand in step with the dataTypes() of the kinds: a type listed here without a registered
// kind would get a null defaultPlugin.
QList<const HLChannelDataType *> HLStorageDataAccessPlugin::storableTypes()
{
    return {&HLChannelDataTypes::analog(), &HLChannelDataTypes::discrete(), &HLChannelDataTypes::syncMarks()};
}

QList<const HLStorageDataAccessPlugin *> HLStorageDataAccessPlugin::plugins(const HLChannelDataType &type)
{
    QList<const HLStorageDataAccessPlugin *> list;
    for (const HLStorageDataAccessPlugin *p : Family::instance().plugins()) {
        // serves compares addresses, so type must be one of the HLChannelDataTypes objects
        // themselves; a copy would match no kind. Appending in family order keeps the registration
        // order that defaultPlugin depends on.
        if (p->serves(type))
            list.append(p);
    }
    return list;
}

const HLStorageDataAccessPlugin *HLStorageDataAccessPlugin::defaultPlugin(const HLChannelDataType &type)
{
    const auto list = plugins(type);
    // Null when no registered kind serves the type, so callers have to check the result.
    return list.isEmpty() ? nullptr : list.first();
}

const HLStorageDataAccessPlugin *HLStorageDataAccessPlugin::findPlugin(const QString &typeId,
                                                                       const HLChannelDataType &type)
{
    // Only the kinds of the given type are searched: "AnalogFloat" asked for with the discrete
    // type finds nothing.
    return Family::find(typeId, plugins(type));
}

// The order of the calls is significant, because the first kind added for a data type becomes its
// default. Putting the float kind before the double one, for example, would change the default of
// analog channels. A new kind is not found by the lookups until it is added here.
void HLStorageDataAccessPlugin::registerKinds()
{
    Family &family = Family::instance();
    family.add(HLStorageDataAccessAnalogDoublePlugin::instance());
    family.add(HLStorageDataAccessAnalogFloatPlugin::instance());
    family.add(HLStorageDataAccessAnalogUInt16Plugin::instance());
    family.add(HLStorageDataAccessDiscretePackedBitsPlugin::instance());
    family.add(HLStorageDataAccessDiscreteBytePlugin::instance());
    family.add(HLStorageDataAccessSyncMarksUInt16Plugin::instance());
}
