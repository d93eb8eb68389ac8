/*
 * Supplies the standard device series as shared objects, each created on the first call of its
 * accessor. A series pairs a fixed id with a name and description that are translated when asked
 * for. fromId walks the list to find the object for an id.
 */
#include "acq/devices/acqdevicetypeseries.h"

#include <QCoreApplication>

namespace Acq {

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP calls below, which spell it out because the
// extraction tool reads only literals. With a different text the lookups would miss and return the
// source strings.
const char *const trContext = "Acq::DeviceTypeStdSeries";

// Stores the pointers without copying the text, which is why the instances are built from
// literals.
class StdSeries final : public DeviceTypeSeries
{
public:
    StdSeries(const char *id, const char *name, const char *descr)
        : m_id(id)
        , m_name(name)
        , m_descr(descr)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override { return QCoreApplication::translate(trContext, m_name); }
    QString description() const override { return QCoreApplication::translate(trContext, m_descr); }

private:
    const char *m_id;
    const char *m_name;
    const char *m_descr;
};

} // namespace

const DeviceTypeSeries &DeviceTypeStdSeries::umodules()
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; the translation happens in displayName
    // and description.
    static const StdSeries v("devser_umodules", QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "U Series"),
                             QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "External ADC/DAC modules (U Series)"));
    return v;
}

const DeviceTypeSeries &DeviceTypeStdSeries::pboards()
{
    static const StdSeries v("devser_pboards", QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "P Series"),
                             QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "PCI plug-in ADC/DAC boards (P Series)"));
    return v;
}

const DeviceTypeSeries &DeviceTypeStdSeries::mbx()
{
    static const StdSeries v("devser_mbx", QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "MBX"),
                             QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "MBX Rack System"));
    return v;
}

const DeviceTypeSeries &DeviceTypeStdSeries::unknown()
{
    static const StdSeries v("devser_unkn", QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "Unspecified"),
                             QT_TRANSLATE_NOOP("Acq::DeviceTypeStdSeries", "Unspecified"));
    return v;
}

QList<const DeviceTypeSeries *> DeviceTypeStdSeries::list()
{
    // Fixes the order in which callers receive the series, with the unspecified one last. A new
    // series has to be added here for fromId to find it.
    return {&umodules(), &pboards(), &mbx(), &unknown()};
}

const DeviceTypeSeries &DeviceTypeStdSeries::fromId(const QString &id, const DeviceTypeSeries &def)
{
    for (const DeviceTypeSeries *v : list()) {
        if (v->id() == id)
            return *v;
    }
    // An empty or unlisted id ends here, so the caller picks the fallback, for instance unknown().
    return def;
}

} // namespace Acq
