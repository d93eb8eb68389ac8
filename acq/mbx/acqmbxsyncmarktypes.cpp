/*
 * Supplies the two mark types as static objects, each built on the first call and shared by all
 * callers, which makes comparison by address valid.
 */
#include "acq/mbx/acqmbxsyncmarktypes.h"

#include <QCoreApplication>

namespace Acq {

namespace {
class MBXSyncMarkType final : public DevSyncMarkType
{
public:
    MBXSyncMarkType(const char *id, const char *name)
        : m_id(id)
        , m_name(name)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override { return QCoreApplication::translate("Acq::MBXSyncMarkTypes", m_name); }

private:
    // Only the pointers are kept, so the strings must outlive the object; the literals passed
    // below do.
    const char *m_id;
    const char *m_name;
};
} // namespace

const DevSyncMarkType &MBXSyncMarkTypes::start()
{
    // The macro merely marks the text for the translation tools; displayName() looks it up on each
    // call under the same context.
    static const MBXSyncMarkType v("start", QT_TRANSLATE_NOOP("Acq::MBXSyncMarkTypes", "START"));
    return v;
}

const DevSyncMarkType &MBXSyncMarkTypes::second()
{
    static const MBXSyncMarkType v("second", QT_TRANSLATE_NOOP("Acq::MBXSyncMarkTypes", "SECOND"));
    return v;
}

} // namespace Acq
