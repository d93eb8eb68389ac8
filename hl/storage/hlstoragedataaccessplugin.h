#ifndef HLSTORAGEDATAACCESSPLUGIN_H
#define HLSTORAGEDATAACCESSPLUGIN_H

#include "hl/core/hlpluginfamily.h"

#include <QList>

#include <memory>

class HLChannelDataType;
class HLStorageTimeDataAccess;

// What an encoding takes from a channel's settings when it makes a segment's access: the value range the
// scaled codes span.
struct HLStorageAccessParams
{
    double minValue = 0.0;
    double maxValue = 0.0;
};

// A sample encoding of the storage ("Type" in the settings). Registration order: AnalogDouble, AnalogFloat,
// AnalogUInt16, DiscretePackedBits, DiscreteByte, SyncMarksUInt16; the first of a data type is its default.
//
// Contract: a stateless singleton (see HLPlugin); createAccess may be called from any thread.
class HLStorageDataAccessPlugin : public HLPlugin
{
    Q_OBJECT
public:
    using Family = HLPluginFamily<HLStorageDataAccessPlugin>;

    virtual QList<const HLChannelDataType *> dataTypes() const = 0;
    // A new access for one segment.
    virtual std::unique_ptr<HLStorageTimeDataAccess> createAccess(const HLStorageAccessParams &params) const = 0;

    bool serves(const HLChannelDataType &type) const { return dataTypes().contains(&type); }

    static QString analogDoubleId();
    static QString analogFloatId();
    static QString analogUInt16Id();
    static QString discretePackedBitsId();
    static QString discreteByteId();
    static QString syncMarksUInt16Id();

    // The data types that can be stored: analog, discrete, sync marks.
    static QList<const HLChannelDataType *> storableTypes();
    static const HLStorageDataAccessPlugin *defaultPlugin(const HLChannelDataType &type);
    // The first kind of the type with that id; null also when the id belongs to another type.
    static const HLStorageDataAccessPlugin *findPlugin(const QString &typeId, const HLChannelDataType &type);
    static QList<const HLStorageDataAccessPlugin *> plugins(const HLChannelDataType &type);

    // Adds the kinds to the family (hlStorageRegister).
    static void registerKinds();
};

#endif // HLSTORAGEDATAACCESSPLUGIN_H
