/*
 * Simulates an acquisition device in memory so that library code can be driven without hardware. A
 * type object states the limits, a configuration holds ADC, digital input and output parts built
 * on that type, and the device passes both to its base class when constructed. Tests steer it
 * through public fields, which the overridden virtual methods read when the library calls them.
 * The device's open, close, configure and ADC hooks append to one call list, and most of them also
 * pass a preset error to the caller. A separate collector stores log messages under a mutex.
 */
#ifndef AXWTESTDEVICEMODEL_H
#define AXWTESTDEVICEMODEL_H

// A small device model used by the device library tests: a multiplexed 8-channel ADC, a synchronous
// digital input and a synchronous output, with hooks that record calls and inject errors.

#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutinfo.h"

#include <QMutex>
#include <QStringList>

#include <functional>
#include <optional>

namespace TestModel {

// One object answers for all roles: adcInfo(), inDigInfo() and outInfo() return this, so those
// pointers live as long as the object. Config and Device pass its address on, so give them one
// that outlives them, as the statics below do.
class TypeInfo : public Acq::DeviceTypeInfo, public Acq::DevAdcInfo, public Acq::DevInDigInfo, public Acq::DevOutInfo
{
public:
    TypeInfo(const QString &type, const QString &mod, int adcType = 1)
        : m_type(type)
        , m_mod(mod)
        , m_adcType(adcType)
    {}

    QString typeName() const override { return m_type; }
    QString modificationName() const override { return m_mod; }
    const Acq::DeviceTypeSeries *series() const override { return &Acq::DeviceTypeStdSeries::umodules(); }
    const Acq::DevAdcInfo *adcInfo() const override { return this; }
    const Acq::DevInDigInfo *inDigInfo() const override { return this; }
    const Acq::DevOutInfo *outInfo() const override { return this; }
    // TESTDEV lists the two shared statics rather than this, so a TESTDEV object built by a test,
    // say with another adcType, is not in its own list. A type with any other name lists itself.
    QList<const Acq::DeviceTypeInfo *> modificationList() const override
    {
        if (m_type == QLatin1String("TESTDEV"))
            return {&m1(), &m2()};
        return {this};
    }
    QList<const Acq::DeviceInterface *> supportedConInterfaces() const override
    {
        return {&Acq::DeviceInterfaces::usb()};
    }

    // ADC: 8 channels, 400 kHz aggregate, 3 ranges.
    int adcType() const override { return m_adcType; }
    int adcChannelsCnt() const override { return 8; }
    double adcFreqMax() const override { return 400000; }
    double adcFreqDefault() const override { return 100000; }
    bool adcChFreqConfigurable() const override { return true; }
    int adcRangesCnt(int, int) const override { return 3; }
    // Each range halves the one before: ranges 0, 1 and 2 give 10, 5 and 2.5. rangeNum is used as
    // a shift count unchecked, so it must not be negative.
    double adcRangeMaxVal(int, int rangeNum, int) const override { return 10.0 / (1 << rangeNum); }
    double adcRangeMinVal(int ch, int rangeNum, int mode) const override { return -adcRangeMaxVal(ch, rangeNum, mode); }

    // Digital input: 4 channels, up to 1 MHz.
    int inDigChannelsCnt() const override { return 4; }
    bool inDigSyncSupport() const override { return true; }
    double inDigFreqMax() const override { return 1000000; }
    double inDigFreqDefault() const override { return 1000; }

    // Output: 2 DAC and 8 DOUT channels.
    bool outDacSyncSupport() const override { return true; }
    bool outDigSyncSupport() const override { return true; }
    bool outDacAsyncSupport() const override { return false; }
    bool outDigAsyncSupport() const override { return false; }
    bool outSyncRamModeConfigurable() const override { return false; }
    bool outDacChGenModeConfigurable() const override { return true; }
    bool outDigChGenModeConfigurable() const override { return true; }
    double outSyncGenFreqMax() const override { return 500000; }
    bool outSyncSetsInitialValues() const override { return false; }
    int outDacChannelsCnt() const override { return 2; }
    int outDigChannelsCnt() const override { return 8; }
    int outDacRangesCnt() const override { return 1; }
    double outDacRangeMaxVal(int, int) const override { return 5; }
    double outDacRangeMinVal(int, int) const override { return -5; }

    // Built on the first call and the same object afterwards, so its address is stable and can be
    // compared.
    static const TypeInfo &m1()
    {
        static const TypeInfo t(QStringLiteral("TESTDEV"), QStringLiteral("M1"));
        return t;
    }
    static const TypeInfo &m2()
    {
        static const TypeInfo t(QStringLiteral("TESTDEV"), QStringLiteral("M2"));
        return t;
    }
    static const TypeInfo &other()
    {
        static const TypeInfo t(QStringLiteral("OTHER"), QStringLiteral("OTHER"));
        return t;
    }

private:
    QString m_type;
    QString m_mod;
    int m_adcType;
};

// The channel frequency of the multiplexed ADC is at most the aggregate split over the enabled channels.
class AdcConfig : public Acq::DevAdcStdSeq32Config
{
    Q_OBJECT
public:
    using Acq::DevAdcStdSeq32Config::DevAdcStdSeq32Config;
    // Copies the override fields below along with the base part. Config's copy constructor relies
    // on this, so a clone keeps them.
    AdcConfig(const AdcConfig &other) = default;

    // Lowers only the channel rate and leaves adcFreq alone. With 400000 Hz and 4 enabled channels
    // a request of 150000 becomes 100000, while 50000 stays. The cnt > 0 test also avoids dividing
    // by zero when no channel is enabled.
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override
    {
        const int cnt = adcEnabledChCnt();
        if (adcMultiplexed() && cnt > 0 && *chFreq > *adcFreq / cnt)
            *chFreq = *adcFreq / cnt;
    }
    int adcSampleSize() const override { return 2; }
    // A set rate is taken as it is, also zero or below (the settings never give one).
    double adcChFreq() const override { return rate ? *rate : Acq::DevAdcStdSeq32Config::adcChFreq(); }
    bool adcExtSyncUsed() const override { return extSync; }
    bool adcFrameMode() const override { return frameMode; }
    bool adcFrameReqSupported() const override { return frameReqSupported; }
    bool adcFrameReqUsed() const override { return frameReq; }

    std::optional<double> rate;     // the channel rate instead of the configured one
    bool frameMode = false;         // the ADC delivers frames
    bool extSync = false;           // the sampling clock comes from outside
    bool frameReqSupported = false; // the type can take frame requests
    bool frameReq = false;          // frames are requested by the program
};

class InDigConfig : public Acq::DevInDigSyncBaseConfig
{
    Q_OBJECT
public:
    using Acq::DevInDigSyncBaseConfig::DevInDigSyncBaseConfig;
    InDigConfig(const InDigConfig &other) = default;

    // Rounds to a whole number of hertz: 1000.4 becomes 1000 and 0.4 becomes 0. qRound returns an
    // int, so the frequency must fit one.
    void inDigAdjustFreq(double *freq) const override { *freq = qRound(*freq); }
    int inDigSampleSize() const override { return 4; }
    bool inDigCustomBitLayout() const override { return packedSpw > 0; }
    int inDigWordBits() const override { return packedSpw; }
    // Packed: sample s of channel ch sits in bit ch * packedSpw + s.
    int inDigChBitNum(int ch, int s) const override { return ch * packedSpw + s; }

    // With 8 samples per word, sample 3 of channel 2 is bit 2 * 8 + 3 = 19, and the 4 channels
    // fill exactly the 32 bits of the 4-byte sample. A larger value would run past it.
    int packedSpw = 0; // samples per word, 0: channel n in bit n
};

class OutConfig : public Acq::DevOutSyncConfig
{
    Q_OBJECT
public:
    using Acq::DevOutSyncConfig::DevOutSyncConfig;
    OutConfig(const OutConfig &other) = default;

    int outDacChRangeNum(int) const override { return 0; }
    // Only channel 1 can be switched to asynchronous, through dac1Sync; other channels report
    // synchronous.
    bool outDacChSyncModeEnabled(int ch) const override { return ch != 1 || dac1Sync; }
    bool outDigChSyncModeEnabled(int ch) const override { return ((digAsync >> ch) & 1u) == 0; }
    bool outSyncExtStart() const override { return extStart; }
    double outSyncGenFreq() const override { return 1000; }
    int outDacSampleSize() const override { return 4; }
    int outDigWordSize() const override { return 2; }

    bool dac1Sync = true;
    quint32 digAsync = 0;  // bit n: line n is set asynchronously
    bool extStart = false; // generation is started from outside
};

class Config : public Acq::DeviceConfig
{
    Q_OBJECT
public:
    explicit Config(const TypeInfo &type = TypeInfo::m1())
        : m_adc(&type)
        , m_inDig(&type)
        , m_out(&type)
        , m_type(type.typeName())
    {
        // Called from the constructor body because only here do the parts exist and virtual calls
        // reach this class's overrides; the base constructor would be too early for both.
        init();
    }
    // The base is default-constructed, so nothing it holds is copied from other. A new field of
    // Config must be added here by hand, or clone() will lose it.
    Config(const Config &other)
        : Acq::DeviceConfig()
        , m_adc(other.m_adc)
        , m_inDig(other.m_inDig)
        , m_out(other.m_out)
        , m_type(other.m_type)
    {
        label = other.label;
        init();
    }

    // These getters are const but hand out writable pointers to members, hence the casts. The
    // parts belong to this Config and vanish with it; outConfig() and outSyncConfig() give the
    // same object.
    Acq::DevAdcConfig *adcConfig() const override { return const_cast<AdcConfig *>(&m_adc); }
    Acq::DevInDigConfig *inDigConfig() const override { return const_cast<InDigConfig *>(&m_inDig); }
    Acq::DevOutConfig *outConfig() const override { return const_cast<OutConfig *>(&m_out); }
    Acq::DevOutSyncConfig *outSyncConfig() const override { return const_cast<OutConfig *>(&m_out); }
    QString typeName() const override { return m_type; }
    Acq::DeviceConfig *clone() const override { return new Config(*this); }

    AdcConfig &adc() { return m_adc; }
    InDigConfig &inDig() { return m_inDig; }
    OutConfig &out() { return m_out; }

    // A setting of the configuration itself.
    QString label;

protected:
    void protSave(QJsonObject &obj) const override { obj[QStringLiteral("Label")] = label; }
    // A missing or non-string key yields an empty label, replacing any earlier one.
    void protLoad(const QJsonObject &obj) override { label = obj.value(QStringLiteral("Label")).toString(); }

private:
    AdcConfig m_adc;
    InDigConfig m_inDig;
    OutConfig m_out;
    QString m_type;
};

// A configuration of another device type.
class OtherConfig : public Acq::DeviceConfig
{
    Q_OBJECT
public:
    OtherConfig() { init(); }
    QString typeName() const override { return QStringLiteral("OTHER"); }
    Acq::DeviceConfig *clone() const override { return new OtherConfig; }
};

// The device is its own ADC, so devAdc() returns this. The channel count 8 given to DevAdc has to
// agree with TypeInfo::adcChannelsCnt().
class Device : public Acq::Device, public Acq::DevAdc
{
    Q_OBJECT
public:
    explicit Device(const QString &serial = QStringLiteral("1234"),
                    const Acq::DeviceInterface &iface = Acq::DeviceInterfaces::usb(),
                    const TypeInfo &type = TypeInfo::m1())
        : Acq::Device(new Config(type), Acq::DeviceInfo(&type, serial), iface)
        , Acq::DevAdc(this, 8)
    {}

    bool isOpened() const override { return opened; }
    Acq::DevAdc *devAdc() override { return this; }
    QString location() const override { return loc; }

    // Delivers no samples: it reports zero received and leaves the error untouched.
    void adcGetData(double *, int, int, unsigned, int *received, AcqError &) override { *received = 0; }

    // A test may also set this directly to present a device as already open, without an entry in
    // calls.
    bool opened = false;
    QString loc;
    AcqError openErr;
    AcqError closeErr;
    AcqError configureErr;
    AcqError adcPreStartErr;
    AcqError adcPreStopErr;
    AcqError adcStopErr;
    // Entries stay until a test clears them. MonitoredDevice::openCount() counts those starting
    // with "open", so no other hook should record a text with that prefix.
    QStringList calls;
    std::function<void()> duringConfigure; // runs inside protConfigure

protected:
    // The call is recorded even when it fails. opened is set only if err still reads as success
    // after openErr was passed in, so a failed open leaves the flag as it was.
    void protOpen(int flags, AcqError &err) override
    {
        calls << QStringLiteral("open %1").arg(flags);
        err.keepFirst(openErr);
        if (err.isSuccess())
            opened = true;
    }
    void protClose(AcqError &err) override
    {
        calls << QStringLiteral("close");
        err.keepFirst(closeErr);
        // Cleared regardless of closeErr: a close that reports an error still leaves the device
        // closed.
        opened = false;
    }
    void protConfigure(QSharedPointer<Acq::DeviceConfig> cfg, AcqError &err) override
    {
        calls << QStringLiteral("configure");
        // Runs before the type check and before configureErr is applied, so the callback also
        // fires for a configuration that is then rejected.
        if (duringConfigure)
            duringConfigure();
        // The cast gives null for a null pointer as well as for a foreign class such as
        // OtherConfig; both end in invalidConfigType, and configureErr is then not applied.
        if (!qobject_cast<Config *>(cfg.data())) {
            err.keepFirst(Acq::StdErrors::invalidConfigType());
            return;
        }
        err.keepFirst(configureErr);
    }
    void protAdcPreStart(AcqError &err) override
    {
        calls << QStringLiteral("adcPreStart");
        err.keepFirst(adcPreStartErr);
    }
    // Unlike the other ADC hooks this one has no error to inject; a failing start is simulated
    // through adcPreStartErr.
    void protAdcStart(AcqError &err) override
    {
        calls << QStringLiteral("adcStart");
        Q_UNUSED(err)
    }
    void protAdcPreStop(AcqError &err) override
    {
        calls << QStringLiteral("adcPreStop");
        err.keepFirst(adcPreStopErr);
    }
    void protAdcStop(AcqError &err) override
    {
        calls << QStringLiteral("adcStop");
        err.keepFirst(adcStopErr);
    }
};

// Collects log messages for the lifetime of the object.
class LogCapture : public QObject
{
    Q_OBJECT
public:
    // onMessage() fills this by position, so the order of the fields matters.
    struct Entry
    {
        int level;
        QString text;
        int code;
    };

    LogCapture()
    {
        // With a direct connection the slot runs in the emitting thread, so an entry is stored
        // before the emit returns and needs no event loop. It also means several threads may
        // arrive here, hence the mutex.
        connect(Acq::Log::instance(), &Acq::Log::message, this, &LogCapture::onMessage, Qt::DirectConnection);
    }

    // Returns a copy taken under the lock, which the caller can walk while new messages come in.
    QList<Entry> entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_entries;
    }
    QStringList texts() const
    {
        QStringList list;
        // Works on the copy from entries(), which does the locking. Taking m_mutex here too would
        // deadlock, as it is not recursive.
        for (const Entry &e : entries())
            list << e.text;
        return list;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
    }

private slots:
    void onMessage(QSharedPointer<Acq::LogMessage> msg)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.append({msg->level().number, msg->text(), msg->error().code()});
    }

private:
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
};

// Builds an error for the device's preset fields, such as openErr; give it a distinct code so the
// test can recognise it when it comes back.
inline AcqError testError(int code, const QString &text = QStringLiteral("failure"))
{
    return AcqError(code, text, QStringLiteral("test"));
}

} // namespace TestModel

#endif // AXWTESTDEVICEMODEL_H
