#ifndef ACQMBX610_H
#define ACQMBX610_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/input/acqdevincntr.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx610api.h"

#include <QMutex>
#include <QVector>

namespace Acq {

// The MBX610 crate module: frequencies through the ADC interface and raw counts through the counter
// interface, both cut from one data stream. Reads, starts and stops hold the device mutex.
class MBX610 : public MBXLibModule<MBX610_HANDLE>, public DevAdc, public DevInCntr
{
    Q_OBJECT
public:
    MBX610(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    DevInCntr *devInCntr() override { return this; }
    bool adcIsRunning() const override;
    bool cntrIsRunning() const override;

    int bufferedFreqValues() const;

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;
    void cntrGetData(DevInCntrData *values, int size, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcPreStart(AcqError &err) override;
    void protAdcPreStop(AcqError &err) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;
    void protCntrPreStart(AcqError &err) override;
    void protCntrPreStop(AcqError &err) override;
    void protCntrStart(AcqError &err) override;
    void protCntrStop(AcqError &err) override;

private:
    // Under the mutex.
    void sharedStart(AcqError &err);
    void stopIfLast(bool otherStarted, AcqError &err);
    void process(int frames, unsigned timeoutMs, AcqError &err);
    // Processes frames until the frequency (or counter) buffer holds wanted values or the time-out passed;
    // returns the count to hand out: wanted, else the buffered count cut to whole units.
    int fill(bool counters, int wanted, int unit, unsigned timeoutMs, AcqError &err);

    mutable QMutex m_mutex;
    bool m_adcInUse = false;
    bool m_cntrInUse = false;
    bool m_adcStarted = false;
    bool m_cntrStarted = false;
    bool m_running = false;
    QVector<double> m_freq;
    QVector<quint32> m_cntr;
};

} // namespace Acq

#endif // ACQMBX610_H
