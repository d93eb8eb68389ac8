#ifndef AXWTESTPIPELINEDEVICE_H
#define AXWTESTPIPELINEDEVICE_H

// A device of the test model that delivers data for the acquisition pipeline: ADC value n of enabled channel
// i is i * 1000 + n, digital word k is dinWord(k), with a budget of values that may be handed out (the rest waits),
// chunk sizes per receive call, injectable failures and a recorded call order.

#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/acqdevfwloader.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"

#include <QMutex>
#include <QWaitCondition>

#include <algorithm>

namespace TestModel {

// A stand-alone device of the test model (ADC, digital input, DAC and DOUT), found by serial number.
class DevicePlugin final : public HLDevicePlugin
{
public:
    QString typeId() const override { return QStringLiteral("TESTDEV"); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TypeInfo::m1(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new Config; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return makeRef(QString()); }

    static Acq::DeviceRef *makeRef(const QString &serial)
    {
        const Acq::DeviceInfo info(&TypeInfo::m1(), serial);
        return new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
    }
};

class PipelineDevice : public Acq::Device, public Acq::DevAdc, public Acq::DevInSyncDig, public Acq::DevFwLoader
{
    Q_OBJECT
public:
    explicit PipelineDevice(const QString &serial = QStringLiteral("P1"))
        : Acq::Device(new Config(TypeInfo::m1()), Acq::DeviceInfo(&TypeInfo::m1(), serial),
                      Acq::DeviceInterfaces::usb())
        , Acq::DevAdc(this, 8)
        , Acq::DevInSyncDig(this)
    {}

    bool isOpened() const override { return m_opened; }
    Acq::DevAdc *devAdc() override { return this; }
    Acq::DevInSyncDig *devInSyncDig() override { return this; }
    Acq::DevFwLoader *devFwLoader() override { return fwKinds.isEmpty() ? nullptr : this; }

    QStringList fwTypes() const override { return fwKinds; }
    bool fwIsLoaded(const QString &type, AcqError &) override { return fwLoaded.contains(type); }
    void fwLoad(const QString &type, const QString &, Acq::DevFwLoadProgress *, AcqError &err) override
    {
        record(QStringLiteral("fwLoad ") + type);
        if (type == fwFailing)
            err.keepFirst(testError(-31, QStringLiteral("firmware failed")));
        else
            fwLoaded << type;
    }

    QStringList fwKinds;  // firmware kinds, none: no loader
    QStringList fwLoaded; // kinds already loaded
    QString fwFailing;    // the kind whose load fails
    Config &cfg() { return *static_cast<Config *>(config().data()); }

    // Lets count more ADC values (or digital words) be received; -1 budgets mean unlimited.
    void allowAdc(int count)
    {
        QMutexLocker lock(&m_mutex);
        m_adcBudget += count;
        m_cond.wakeAll();
    }
    void allowDin(int count)
    {
        QMutexLocker lock(&m_mutex);
        m_dinBudget += count;
        m_cond.wakeAll();
    }
    // Ends a receive call that waits for data.
    void wake()
    {
        QMutexLocker lock(&m_mutex);
        m_wake = true;
        m_cond.wakeAll();
    }
    qint64 adcDelivered() const
    {
        QMutexLocker lock(&m_mutex);
        return m_adcPos;
    }
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

    void adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err) override
    {
        QMutexLocker lock(&m_mutex);
        *received = 0;
        if (adcFailAfter >= 0 && m_adcCalls++ >= adcFailAfter) {
            err.keepFirst(testError(-77, QStringLiteral("receive failed")));
            return;
        }
        if (m_adcBudget == 0 && !m_wake)
            m_cond.wait(&m_mutex, timeoutMs);
        m_wake = false;
        const int chCnt = adcConfig()->adcEnabledChCnt();
        const int n = std::min({size, adcChunk, m_adcBudget < 0 ? size : m_adcBudget});
        for (int k = 0; k < n; ++k, ++m_adcPos)
            buf[k] = (m_adcPos % chCnt) * 1000 + m_adcPos / chCnt;
        if (m_adcBudget > 0)
            m_adcBudget -= n;
        *received = n;
    }
    void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &) override
    {
        QMutexLocker lock(&m_mutex);
        *received = 0;
        if (m_dinBudget == 0 && timeoutMs > 0 && !m_wake)
            m_cond.wait(&m_mutex, timeoutMs);
        const int n = std::min(size, m_dinBudget < 0 ? size : m_dinBudget);
        for (int k = 0; k < n; ++k)
            words[k] = dinWord(m_dinPos++);
        if (m_dinBudget > 0)
            m_dinBudget -= n;
        *received = n;
    }

    // Digital word k: every bit pattern turns up within a few words.
    static unsigned dinWord(qint64 k) { return unsigned(k) * 2654435761u; }

    // The calls of every pipeline device in order, "<serial> <call>".
    static QStringList &journal()
    {
        static QStringList list;
        return list;
    }
    static QMutex &journalMutex()
    {
        static QMutex mutex;
        return mutex;
    }

    int adcChunk = 1 << 30;  // most values per receive call
    int adcFailAfter = -1;   // receive calls that succeed before one fails
    AcqError prepareErr;

protected:
    void protOpen(int, AcqError &) override
    {
        record(QStringLiteral("open"));
        m_opened = true;
    }
    void protClose(AcqError &) override
    {
        record(QStringLiteral("close"));
        m_opened = false;
    }
    void protConfigure(QSharedPointer<Acq::DeviceConfig>, AcqError &) override { record(QStringLiteral("configure")); }
    void protAdcPrepare(AcqError &err) override
    {
        record(QStringLiteral("adcPrepare"));
        err.keepFirst(prepareErr);
    }
    void protAdcPreStart(AcqError &) override { record(QStringLiteral("adcPreStart")); }
    void protAdcStart(AcqError &) override { record(QStringLiteral("adcStart")); }
    void protAdcStop(AcqError &) override { record(QStringLiteral("adcStop")); }
    void protInDigStart(AcqError &) override { record(QStringLiteral("inDigStart")); }
    void protInDigStop(AcqError &) override { record(QStringLiteral("inDigStop")); }

private:
    void record(const QString &call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
        QMutexLocker journalLock(&journalMutex());
        journal() << serial() + QLatin1Char(' ') + call;
    }

    mutable QMutex m_mutex;
    QWaitCondition m_cond;
    QStringList m_calls;
    int m_adcBudget = 0;
    int m_dinBudget = 0;
    int m_adcCalls = 0;
    qint64 m_adcPos = 0;
    qint64 m_dinPos = 0;
    bool m_wake = false;
    bool m_opened = false;
};

} // namespace TestModel

#endif // AXWTESTPIPELINEDEVICE_H
