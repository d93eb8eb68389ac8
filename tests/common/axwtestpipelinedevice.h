#ifndef AXWTESTPIPELINEDEVICE_H
#define AXWTESTPIPELINEDEVICE_H

// A device of the test model that delivers data for the acquisition pipeline: ADC value n of enabled channel
// i is i * 1000 + n, digital word k is dinWord(k), with a budget of values that may be handed out (the rest waits),
// chunk sizes per receive call, injectable failures and a recorded call order. It also offers TEDS access (an
// image per channel) and hardware tare (points zero and scale, a "reset" and an "ext" operation that needs the tare
// signal, a fractional and an integer coefficient kind).

#include "tests/common/axwtestdevicemodel.h"

#include "acq/core/acqunits.h"
#include "acq/devices/acqdevfwloader.h"
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"

#include <QHash>
#include <QMutex>
#include <QSet>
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

// The tare operations and coefficient kinds of the test model.
class TareOp final : public Acq::DevAdcTareOp
{
public:
    TareOp(const char *id, bool signal)
        : m_id(id)
        , m_signal(signal)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override { return QStringLiteral("Op ") + id(); }
    bool needsTareSignals() const override { return m_signal; }

    static const TareOp &reset()
    {
        static const TareOp op("reset", false);
        return op;
    }
    static const TareOp &ext()
    {
        static const TareOp op("ext", true);
        return op;
    }

private:
    const char *m_id;
    bool m_signal;
};

class TareCoefType final : public Acq::DevAdcTareCoefType
{
public:
    TareCoefType(const char *id, const Acq::Unit &unit, bool fractional)
        : m_id(id)
        , m_unit(unit)
        , m_fractional(fractional)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override { return QStringLiteral("Coef ") + id(); }
    const Acq::Unit &unit() const override { return m_unit; }
    bool isFractional() const override { return m_fractional; }

    static const TareCoefType &offset()
    {
        static const TareCoefType t("offset", Acq::Units::Voltage::mV(), true);
        return t;
    }
    static const TareCoefType &dac()
    {
        static const TareCoefType t("dac", Acq::Units::Digital::codes(), false);
        return t;
    }

private:
    const char *m_id;
    const Acq::Unit &m_unit;
    bool m_fractional;
};

class PipelineDevice : public Acq::Device,
                       public Acq::DevAdc,
                       public Acq::DevInSyncDig,
                       public Acq::DevFwLoader,
                       public Acq::DevTedsAccess,
                       public Acq::DevAdcTare
{
    Q_OBJECT
public:
    explicit PipelineDevice(const QString &serial = QStringLiteral("P1"))
        : Acq::Device(new Config(TypeInfo::m1()), Acq::DeviceInfo(&TypeInfo::m1(), serial),
                      Acq::DeviceInterfaces::usb())
        , Acq::DevAdc(this, 8)
        , Acq::DevInSyncDig(this)
        , Acq::DevAdcTare(this)
    {}

    bool isOpened() const override { return m_opened; }
    Acq::DevAdc *devAdc() override { return this; }
    Acq::DevInSyncDig *devInSyncDig() override { return this; }
    Acq::DevTedsAccess *devTedsAccess() override { return tedsSupported ? this : nullptr; }
    Acq::DevAdcTare *devAdcTare() override { return this; }

    // TEDS: the image each channel's sensor holds; failures of switching and of reading single channels.
    bool tedsSupported = true;
    QHash<int, QByteArray> tedsImages;
    QSet<int> tedsReadFailing;
    AcqError tedsEnableErr;
    AcqError tedsDisableErr;

    // Tare: per "<point>/<op>" the channels on which the operation succeeds (all when absent); the operation id
    // that fails; coefficients of a channel: offset ch + 0.25 mV, dac ch * 100 + 7.9 (invalid for coefInvalid).
    QHash<QString, quint32> tareSuccess;
    QString tareFailingOp;
    QSet<int> coefInvalid;

    void adcTareExec(const Acq::DevAdcTareOp *op, const Acq::DevAdcTarePoint *point, quint32 chMask,
                     quint32 *doneMask, AcqError &err) override
    {
        const QString key = point->id() + QLatin1Char('/') + op->id();
        record(QStringLiteral("tare %1 %2").arg(key).arg(chMask));
        if (op->id() == tareFailingOp) {
            err.keepFirst(testError(-44, QStringLiteral("tare failed")));
            return;
        }
        *doneMask = chMask & tareSuccess.value(key, 0xFFFFFFFFu);
    }
    void adcTareChCoefs(int ch, Acq::DevAdcTareCoefs &coefs) override
    {
        coefs.clear();
        const bool valid = !coefInvalid.contains(ch);
        coefs.insert(&TareCoefType::offset(), {ch + 0.25, valid});
        coefs.insert(&TareCoefType::dac(), {ch * 100 + 7.9, valid});
    }
    QList<const Acq::DevAdcTarePoint *> adcTarePoints() const override { return Acq::DevAdcTarePoints::list(); }
    QList<const Acq::DevAdcTareOp *> adcTareOps(const Acq::DevAdcTarePoint *) const override
    {
        return {&TareOp::reset(), &TareOp::ext()};
    }
    QList<const Acq::DevAdcTareCoefType *> adcTareCoefTypes() const override
    {
        return {&TareCoefType::offset(), &TareCoefType::dac()};
    }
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
    void protTedsAccessEnable(quint32 mask, AcqError &err) override
    {
        record(QStringLiteral("tedsEnable %1").arg(mask));
        err.keepFirst(tedsEnableErr);
    }
    void protTedsAccessDisable(AcqError &err) override
    {
        record(QStringLiteral("tedsDisable"));
        err.keepFirst(tedsDisableErr);
    }
    void protTedsRead(QByteArray &data, int ch, AcqError &err) override
    {
        record(QStringLiteral("tedsRead %1").arg(ch));
        if (tedsReadFailing.contains(ch))
            err.keepFirst(testError(-55, QStringLiteral("no TEDS")));
        else
            data = tedsImages.value(ch);
    }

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
