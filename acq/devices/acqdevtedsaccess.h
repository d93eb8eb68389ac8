#ifndef ACQDEVTEDSACCESS_H
#define ACQDEVTEDSACCESS_H

#include "acq/core/acqerror.h"
#include "platform/hwsim/sp40/tdsxapi.h"

#include <QByteArray>
#include <QString>

namespace Acq {

// One raw TEDS image and its basic TEDS fields, decoded on first use.
class TedsData
{
public:
    TedsData();
    explicit TedsData(const QByteArray &bytes);

    const QByteArray &rawData() const { return m_bytes; }
    bool isDecoded() const { return m_decoded; }
    // Decodes once; an error already in err skips decoding and returns the undecoded record.
    const TDSX_BASIC_INFO &basicInfo(AcqError &err);
    // "Korvel" for the maker's identifier, else the identifier in decimal.
    QString manufacturerName() const;
    QString modelStr() const;

    static constexpr int makerId = 1873;

private:
    QByteArray m_bytes;
    bool m_decoded = false;
    TDSX_BASIC_INFO m_basic;
    TDSX_CONTEXT m_ctx;
};

// TEDS access of an ADC device: channels switched into TEDS mode can have their sensor's memory read.
class DevTedsAccess
{
public:
    DevTedsAccess() = default;
    virtual ~DevTedsAccess();

    void tedsAccessEnable(quint32 mask, AcqError &err);
    void tedsAccessDisable(AcqError &err);
    // -15 without touching out or the device when ch is not in TEDS mode.
    void tedsRead(int ch, TedsData &out, AcqError &err);
    quint32 tedsAccessMask() const { return m_mask; }

protected:
    // Called by the public operations on the thread that uses the device (the TEDS reading task); the device's
    // configuration lock is not held. They must not call the public operations.
    virtual void protTedsAccessEnable(quint32 mask, AcqError &err) = 0;
    virtual void protTedsAccessDisable(AcqError &err) = 0;
    virtual void protTedsRead(QByteArray &data, int ch, AcqError &err) = 0;

private:
    quint32 m_mask = 0;
};

} // namespace Acq

#endif // ACQDEVTEDSACCESS_H
