/*
 * Drives the simulated crate rig through the MBX C API for tests: a test resets the rig, opens a
 * module by crate and slot, then sets up the ADC on that same handle. Open and configure return
 * the API's own code, which errorText turns into readable text.
 */
#ifndef AXWTESTHWSIM_H
#define AXWTESTHWSIM_H

#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/mbx/mbx310api.h"

#include <QTextCodec>
#include <QVector>

#include <cstring>

namespace HwSimTest {

constexpr uint32_t kLocal = 0x7F000001;
constexpr uint16_t kPort = MBX_DEFAULT_PORT;

inline QString errorText(int code)
{
    return QTextCodec::codecForName("Windows-1251")->toUnicode(MBX_GetErrorString(code));
}

inline QByteArray cp1251(const QString &text)
{
    return QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
}

inline void freshRig()
{
    HwSim::useDemoRig();
    HwSim::setClock(HwSim::Clock::Fast);
}

// Opens the MBX310 of a crate slot and configures it with the given table at about freq Hz.
inline int openMbx310(MBX310_HANDLE *h, const QString &crate = QStringLiteral("CN16-0001"), int slot = 1)
{
    MBX310_Init(h);
    return MBX310_Open(h, kLocal, kPort, cp1251(crate).constData(), slot);
}

inline int configureMbx310(MBX310_HANDLE *h, const QVector<uint8_t> &table, double freq, int startMode = 0)
{
    MBX310_FindAdcFreqParams(freq, &h->ratePrescaler, &h->rateDivider, nullptr);
    h->startMode = uint8_t(startMode);
    h->convMode = MBX310_CONV_INT;
    h->adcMode = 0;
    h->lchCount = uint8_t(table.size());
    // The caller keeps the table within lchTable, and its size within the single byte that
    // lchCount holds.
    std::memcpy(h->lchTable, table.constData(), size_t(table.size()));
    return MBX310_SetADC(h);
}

} // namespace HwSimTest

#endif // AXWTESTHWSIM_H
