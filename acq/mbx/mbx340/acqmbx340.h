/*
 * Declares the MBX340 module class, which adds to the library handle the state needed while
 * reading: a phase correction flag, a count of values still to be discarded and a buffer for
 * overload marks. Configuring sets the flag, starting sets the count, and adcGetData() uses both.
 */
#ifndef ACQMBX340_H
#define ACQMBX340_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx340api.h"

#include <QVector>

namespace Acq {

// The MBX340 crate module: four simultaneous differential or ICP inputs.
class MBX340 : public MBXLibModule<MBX340_HANDLE>, public DevAdc
{
    Q_OBJECT
public:
    MBX340(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }

    // Set at start and lowered as adcGetData() discards values; 0 means that values reach the
    // caller.
    int valuesToDrop() const { return m_drop; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    void readValues(double *buf, int size, unsigned timeoutMs, int *received, AcqError &err);

    bool m_phaseCor = true;
    int m_drop = 0;
    // Scratch space for one conversion, resized on each read.
    QVector<quint8> m_overload;
};

} // namespace Acq

#endif // ACQMBX340_H
