/*
 * Holds a crate's SYNC connector settings and converts them to and from JSON. Modes live in memory
 * as enum values and in JSON as text ids; the static tables link the two, with a parallel set of
 * translatable names for display. Setters emit configChanged only on a real change, while loading
 * writes the fields directly and replaces anything missing or unknown with a default. The crate
 * configuration owns one such settings object as a QObject child, and cloning it makes a separate
 * copy of both.
 */
#include "acq/mbx/acqmbxcrateconfig.h"

#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

namespace Acq {

namespace {
const QLatin1String childrenSyncStartKey("ChildrenSyncStart");

// Each table is indexed by the enum value, so its order must follow the enum in the header. The
// texts are stored in saved configurations: changing one makes older files load as the first
// value.
const char *const digOutIds[] = {"const0", "const1", "digin1", "digin2", "startmarks", "secmarks"};
const char *const startMarkIds[] = {"off", "manual", "onstart", "digin1rise", "digin1fall", "digin2rise", "digin2fall"};
const char *const secondMarkIds[] = {"off", "periodictmr", "digin1rise", "digin1fall", "digin2rise", "digin2fall"};

// QT_TRANSLATE_NOOP only marks the text for extraction; nameOf does the translation. The order
// must match the enum, as in the id tables.
const char *const digOutNames[] = {
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Constant low"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Constant high"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN1 state"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN2 state"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "START marks"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "SECOND marks"),
};
const char *const startMarkNames[] = {
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Off"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Manual"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Single shot on start"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN1 rising edge"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN1 falling edge"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN2 rising edge"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN2 falling edge"),
};
const char *const secondMarkNames[] = {
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Off"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "Periodic timer"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN1 rising edge"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN1 falling edge"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN2 rising edge"),
    QT_TRANSLATE_NOOP("Acq::MBXCrateSyncConfig", "DIGIN2 falling edge"),
};

template <size_t N> QStringList idList(const char *const (&ids)[N])
{
    QStringList list;
    for (const char *id : ids)
        list.append(QString::fromLatin1(id));
    return list;
}

// Searches linearly and returns the table index, which the caller casts to the enum. The same id
// can have different values: "digin1rise" is 3 among the START ids but 2 among the SECOND ids, so
// the table must belong to the enum. An empty or unknown id gives 0, which is "const0" or "off".
template <size_t N> int indexOfId(const char *const (&ids)[N], const QString &id)
{
    for (size_t i = 0; i < N; ++i) {
        if (id == QLatin1String(ids[i]))
            return int(i);
    }
    return 0;
}

// The range check covers a value cast from an arbitrary int: it gives an empty string instead of a
// read past the table.
template <size_t N> QString idOf(const char *const (&ids)[N], int v)
{
    return v >= 0 && size_t(v) < N ? QString::fromLatin1(ids[v]) : QString();
}

// Translates on each call, so a name follows the language installed at that moment. The context
// string must equal the one in the QT_TRANSLATE_NOOP entries, otherwise no translation is found
// and the source text is returned.
template <size_t N> QString nameOf(const char *const (&names)[N], int v)
{
    return v >= 0 && size_t(v) < N ? QCoreApplication::translate("Acq::MBXCrateSyncConfig", names[v]) : QString();
}

QJsonObject modeObj(const QString &id)
{
    QJsonObject o;
    o[StdConfigKeys::mode()] = id;
    return o;
}
} // namespace

MBXCrateSyncConfig::MBXCrateSyncConfig(QObject *parent)
    : DevSyncMarksGenConfig(parent)
{}

// QObject cannot be copied, so the base is built afresh without a parent and the settings are
// copied one by one. A new field has to be added here too, or clones silently get its default.
// Signal connections are not carried over.
MBXCrateSyncConfig::MBXCrateSyncConfig(const MBXCrateSyncConfig &other)
    : DevSyncMarksGenConfig(nullptr)
    , m_enabled(other.m_enabled)
    , m_doutsEnabled(other.m_doutsEnabled)
    , m_startMode(other.m_startMode)
    , m_secondMode(other.m_secondMode)
    , m_childrenSyncStart(other.m_childrenSyncStart)
{
    m_doutModes[0] = other.m_doutModes[0];
    m_doutModes[1] = other.m_doutModes[1];
}

QString MBXCrateSyncConfig::key() const
{
    return QStringLiteral("MBXCrateSync");
}

// An index other than 0 or 1 reads as constant low instead of reaching outside the array.
MBXCrateSyncConfig::DigOutMode MBXCrateSyncConfig::doutMode(int out) const
{
    return out >= 0 && out < doutCount ? m_doutModes[out] : DigOutConst0;
}

// Mark types are compared by address, which works because each is a single shared object. Any
// other type, null included, gives false. Only the mode decides; m_enabled is not consulted here.
bool MBXCrateSyncConfig::markGenEnabled(const DevSyncMarkType *type) const
{
    if (type == &MBXSyncMarkTypes::start())
        return m_startMode != StartMarkOff;
    if (type == &MBXSyncMarkTypes::second())
        return m_secondMode != SecondMarkOff;
    return false;
}

// The stored flag alone is not enough: with START marks off there would be no mark for the modules
// to start on. The flag keeps its value meanwhile and takes effect again once a START mode is
// chosen.
bool MBXCrateSyncConfig::childrenSyncStartActive() const
{
    return m_startMode != StartMarkOff && m_childrenSyncStart;
}

QStringList MBXCrateSyncConfig::digOutModeIds()
{
    return idList(digOutIds);
}

QStringList MBXCrateSyncConfig::startMarkModeIds()
{
    return idList(startMarkIds);
}

QStringList MBXCrateSyncConfig::secondMarkModeIds()
{
    return idList(secondMarkIds);
}

QString MBXCrateSyncConfig::digOutModeName(DigOutMode mode)
{
    return nameOf(digOutNames, mode);
}

QString MBXCrateSyncConfig::startMarkModeName(StartMarkMode mode)
{
    return nameOf(startMarkNames, mode);
}

QString MBXCrateSyncConfig::secondMarkModeName(SecondMarkMode mode)
{
    return nameOf(secondMarkNames, mode);
}

// Like the other setters, returns early on an unchanged value, so listeners get no needless signal
// and a control that writes back what it was told cannot loop.
void MBXCrateSyncConfig::setEnabled(bool en)
{
    if (m_enabled == en)
        return;
    m_enabled = en;
    emit configChanged();
}

void MBXCrateSyncConfig::setDoutsEnabled(bool en)
{
    if (m_doutsEnabled == en)
        return;
    m_doutsEnabled = en;
    emit configChanged();
}

// An output index outside 0 to 1 is ignored without a signal.
void MBXCrateSyncConfig::setDoutMode(int out, DigOutMode mode)
{
    if (out < 0 || out >= doutCount || m_doutModes[out] == mode)
        return;
    m_doutModes[out] = mode;
    emit configChanged();
}

void MBXCrateSyncConfig::setStartMarkMode(StartMarkMode mode)
{
    if (m_startMode == mode)
        return;
    m_startMode = mode;
    emit configChanged();
}

void MBXCrateSyncConfig::setSecondMarkMode(SecondMarkMode mode)
{
    if (m_secondMode == mode)
        return;
    m_secondMode = mode;
    emit configChanged();
}

void MBXCrateSyncConfig::setChildrenSyncStartEnabled(bool en)
{
    if (m_childrenSyncStart == en)
        return;
    m_childrenSyncStart = en;
    emit configChanged();
}

// Modes are written as ids, not numbers, nested one object per group. Outputs form an array in
// which position is the output number: DIGOUT1 at 1 and DIGOUT2 low gives "const1", then "const0".
// protLoad reads the same layout, so both must change together.
void MBXCrateSyncConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::enabled()] = m_enabled;

    QJsonObject dout;
    dout[StdConfigKeys::enabled()] = m_doutsEnabled;
    QJsonArray outs;
    for (DigOutMode m : m_doutModes)
        outs.append(modeObj(idOf(digOutIds, m)));
    dout[StdConfigKeys::outputs()] = outs;
    obj[StdConfigKeys::digOut()] = dout;

    QJsonObject marks;
    marks[StdConfigKeys::start()] = modeObj(idOf(startMarkIds, m_startMode));
    marks[StdConfigKeys::second()] = modeObj(idOf(secondMarkIds, m_secondMode));
    obj[StdConfigKeys::marks()] = marks;

    QJsonObject children;
    children[StdConfigKeys::enabled()] = m_childrenSyncStart;
    obj[childrenSyncStartKey] = children;
}

// Every field is assigned, so nothing of the previous state survives a load. A missing group reads
// as an empty object, which turns its flags to false and its modes to the first value.
void MBXCrateSyncConfig::protLoad(const QJsonObject &obj)
{
    m_enabled = obj.value(StdConfigKeys::enabled()).toBool(false);

    const QJsonObject dout = obj.value(StdConfigKeys::digOut()).toObject();
    m_doutsEnabled = dout.value(StdConfigKeys::enabled()).toBool(false);
    const QJsonArray outs = dout.value(StdConfigKeys::outputs()).toArray();
    // Runs over the outputs, not the stored array: with one entry stored the second output becomes
    // constant low, and entries beyond the second are ignored.
    for (int i = 0; i < doutCount; ++i) {
        const QString id = i < outs.size() ? outs.at(i).toObject().value(StdConfigKeys::mode()).toString() : QString();
        m_doutModes[i] = DigOutMode(indexOfId(digOutIds, id));
    }

    const QJsonObject marks = obj.value(StdConfigKeys::marks()).toObject();
    m_startMode = StartMarkMode(indexOfId(
        startMarkIds, marks.value(StdConfigKeys::start()).toObject().value(StdConfigKeys::mode()).toString()));
    m_secondMode = SecondMarkMode(indexOfId(
        secondMarkIds, marks.value(StdConfigKeys::second()).toObject().value(StdConfigKeys::mode()).toString()));

    m_childrenSyncStart = obj.value(childrenSyncStartKey).toObject().value(StdConfigKeys::enabled()).toBool(false);
}

MBXCrateConfig::MBXCrateConfig(QObject *parent)
    : DeviceConfig(parent)
    , m_sync(new MBXCrateSyncConfig(this))
{
    init();
}

// Copies the settings object itself, not the pointer, so changes to the clone leave the original
// alone. The copy starts without a parent and is attached in the body, which makes this
// configuration delete it.
MBXCrateConfig::MBXCrateConfig(const MBXCrateConfig &other)
    : DeviceConfig(nullptr)
    , m_sync(new MBXCrateSyncConfig(*other.m_sync))
{
    m_sync->setParent(this);
    init();
}

DevSyncMarksGenConfig *MBXCrateConfig::syncMarksGenConfig() const
{
    return m_sync;
}

QString MBXCrateConfig::typeName() const
{
    return typeNameText();
}

QString MBXCrateConfig::typeNameText()
{
    return QStringLiteral("MBXCrate");
}

// The clone has no parent, so the caller takes ownership.
DeviceConfig *MBXCrateConfig::clone() const
{
    return new MBXCrateConfig(*this);
}

} // namespace Acq
