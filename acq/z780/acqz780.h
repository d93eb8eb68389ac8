#ifndef ACQZ780_H
#define ACQZ780_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/acqdevice.h"
#include "acq/devices/input/acqdevinasyncdig.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "acq/devices/output/acqdevoutasync.h"
#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "platform/hwsim/z780/z780api.h"

#include <QElapsedTimer>
#include <QMutex>

#include <vector>

namespace Acq {

class z780Info;
class z780TypeInfo;

// The device object common to the P780, U780 and U240: one z780api handle, the configure sequence, the
// shared input stream split into ADC values and digital-input words, and the output in stream or cycle mode.
//
// Threads: the receiver thread reads (adcGetData, inDigGetData), the output stream thread sends, the engine's
// threads start, stop and configure. The stream mutex serialises reads with the starts and stops of the three
// stream users (ADC, digital inputs, output); sending takes no lock (one sender at a time).
class z780 : public Device,
             public DevAdc,
             public DevOutSync,
             public DevOutAsyncDac,
             public DevOutAsyncDig,
             public DevInAsyncDig,
             public DevInSyncDig,
             public DevOutSyncIfaceStream,
             public DevOutSyncIfaceCycle,
             public DevOutDacConverter
{
    Q_OBJECT
public:
    z780(const Z780_DEV_RECORD &record, const DeviceInfo &info);
    ~z780() override;

    // Takes a copy of record in place of the own one (the resolver finds the device again).
    void setDevRecord(const Z780_DEV_RECORD &record);
    const Z780_DEV_RECORD &devRecord() const { return m_record; }
    // ADC values per digital-input word, from the last configure.
    double wordRatio() const { return m_wordRatio; }

    QString location() const override;
    bool isOpened() const override { return m_opened; }
    bool checkConnection() override;
    DevOutSync *devOutSync() override { return this; }
    DevOutAsyncDac *devOutAsyncDac() override { return this; }
    DevOutAsyncDig *devOutAsyncDig() override { return this; }
    DevOutDacConverter *devOutDacConverter() override { return this; }
    DevAdc *devAdc() override { return this; }
    DevInAsyncDig *devInAsyncDig() override { return this; }
    DevInSyncDig *devInSyncDig() override { return this; }

    // One receive from the shared input stream into the ADC and digital-input buffers. Stream mutex held.
    void recvStreams(int words, int timeoutMs, AcqError &err);
    // Receives until the pending values of one stream (adc, else the digital inputs) reach size or timeoutMs
    // passes; with a time-out of 0 it receives only while nothing is pending. Stream mutex held.
    void recvUntil(bool adc, int size, unsigned timeoutMs, AcqError &err);

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;
    void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err) override;
    void outAsyncDacRaw(int ch, double value, AcqError &err) override;
    void outAsyncDig(quint32 value, quint32 keepMask, AcqError &err) override;
    void inAsyncDig(unsigned *word, AcqError &err) override;

    void outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount, int timeoutMs,
                         AcqError &err) override;
    bool outSyncHasUnsentData() const override { return m_unsentCount > 0; }
    void outSyncSendUnsentData(int timeoutMs, AcqError &err) override;
    void outSyncDropUnsentData(AcqError &err) override;
    bool outSyncUnderflowOccured() override;

    void outStreamPrepare(AcqError &err) override;
    void outStreamStart(AcqError &err) override;
    void outStreamStop(int timeoutMs, AcqError &err) override;

    int outCycleMaxPoints(const DevOutSyncGenerator &generator) const override;
    void outCycleLoadStart(const DevOutSyncGenerator &generator, int points, AcqError &err) override;
    void outCycleSetup(AcqError &err) override;
    void outCycleStart(AcqError &err) override;
    void outCycleSwitch(AcqError &err) override;
    void outCycleStop(int timeoutMs, AcqError &err) override;
    void outCycleStopWait(AcqError &err) override;

    // The library's code as an error value of domain "z780": step text, ": ", the library's text.
    static AcqError libError(int code, const QString &step = QString());

protected:
    // Called by protOpen with what Z780_GetDevInfo reported, in the opening thread, no lock held: the model's
    // device information (owned by the caller). Must not call setDevInfo.
    virtual z780Info *createDevInfo(const Z780_DEV_INFO &info) const = 0;
    // Output words one cycle may hold on this model.
    virtual quint64 outCycleWordBudget() const = 0;

    void protOpen(int flags, AcqError &err) override;
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;

    void protAdcPreStart(AcqError &err) override;
    void protAdcPreStop(AcqError &err) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;
    void protInDigPreStart(AcqError &err) override;
    void protInDigPreStop(AcqError &err) override;
    void protInDigStart(AcqError &err) override;
    void protInDigStop(AcqError &err) override;

    Z780_HANDLE handle() const { return m_handle; }

private:
    enum User { UserAdc = 1, UserDin = 2, UserOut = 4 };

    const z780TypeInfo &typeInfo() const;
    void switchInStream(quint32 mask, bool enable, bool &flag, AcqError &err);
    void startStreams(User user, AcqError &err);
    void stopStreams(User user, AcqError &err);
    void setupOutStreams(AcqError &err);
    void sendWords(const quint32 *words, int count, int timeoutMs, AcqError &err);

    Z780_DEV_RECORD m_record;
    Z780_HANDLE m_handle;
    bool m_opened = false;
    int m_users = 0;
    bool m_adcEnabled = false;
    bool m_dinEnabled = false;
    quint32 m_outMask = 0;
    std::vector<quint32> m_unsent;
    int m_unsentCount = 0;
    int m_unsentBlock = 1;
    std::vector<quint32> m_raw;
    std::vector<double> m_adcBuf;
    int m_adcPending = 0;
    std::vector<quint32> m_dinBuf;
    int m_dinPending = 0;
    std::vector<quint32> m_prepared;
    std::vector<double> m_dac1, m_dac2;
    int m_adcChCnt = 1;
    double m_wordRatio = 1;
    int m_cycleStopLimitMs = 0;
    QElapsedTimer m_cycleStopTimer;
    QMutex m_streamMutex;
};

} // namespace Acq

#endif // ACQZ780_H
