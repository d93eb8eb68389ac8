/*
 * Reads TEDS images from channels switched into TEDS mode and decodes their basic fields. The
 * public operations call the model's hooks and change the channel mask only on success; tedsRead
 * checks that mask, so tedsAccessEnable has to come first. The name getters only format what
 * basicInfo has stored.
 */
#include "acq/devices/acqdevtedsaccess.h"

#include "acq/core/acqstderrors.h"

#include <QTextCodec>

#include <cstring>

namespace Acq {

namespace {
// The TEDS decoding library shares the crate libraries' error domain.
const QString &tdsxDomain()
{
    static const QString domain = QStringLiteral("mbx");
    return domain;
}
} // namespace

TedsData::TedsData()
{
    std::memset(&m_basic, 0, sizeof m_basic);
    std::memset(&m_ctx, 0, sizeof m_ctx);
}

TedsData::TedsData(const QByteArray &bytes)
    : m_bytes(bytes)
{
    std::memset(&m_basic, 0, sizeof m_basic);
    TDSX_DecodeInit(&m_ctx, reinterpret_cast<const uint8_t *>(m_bytes.constData()), m_bytes.size(), 0);
}

const TDSX_BASIC_INFO &TedsData::basicInfo(AcqError &err)
{
    // A failed decode leaves m_decoded false, so a later call with a successful err asks the
    // library again.
    if (m_decoded || !err.isSuccess())
        return m_basic;
    const int code = TDSX_GetBasicInfo(&m_ctx, &m_basic);
    if (code != 0) {
        const char *text = TDSX_GetErrorString(code);
        err.keepFirst(AcqError(code, text ? AcqError::codec1251()->toUnicode(text) : QString(), tdsxDomain()));
        return m_basic;
    }
    m_decoded = true;
    return m_basic;
}

QString TedsData::manufacturerName() const
{
    if (m_basic.manufacturerId == makerId)
        return QStringLiteral("Korvel");
    return QString::number(m_basic.manufacturerId);
}

QString TedsData::modelStr() const
{
    return QString::number(m_basic.modelNumber);
}

DevTedsAccess::~DevTedsAccess() = default;

void DevTedsAccess::tedsAccessEnable(quint32 mask, AcqError &err)
{
    protTedsAccessEnable(mask, err);
    if (err.isSuccess())
        m_mask = mask;
}

void DevTedsAccess::tedsAccessDisable(AcqError &err)
{
    protTedsAccessDisable(err);
    if (err.isSuccess())
        m_mask = 0;
}

void DevTedsAccess::tedsRead(int ch, TedsData &out, AcqError &err)
{
    // The range test comes first because a shift by a negative count or by 32 and more is
    // undefined. With mask 0x5, channels 0 and 2 pass and channel 1 is refused.
    if (ch < 0 || ch >= 32 || !(m_mask & (1u << ch))) {
        err.keepFirst(StdErrors::devChNotInTedsMode());
        return;
    }
    QByteArray data;
    protTedsRead(data, ch, err);
    if (err.isSuccess())
        out = TedsData(data);
}

} // namespace Acq
