#ifndef HWSIMZ780DEVICE_H
#define HWSIMZ780DEVICE_H

// The simulated Z780 family devices behind z780api, u780api and p780api: their model, the objects the libraries
// hand out, the rig file's "z780" section and what the rig control, the C interface and the network service
// share. Everything here is used under the rig's lock.

#include "platform/hwsim/hwsimsignal.h"
#include "platform/hwsim/hwsimstate.h"
#include "platform/hwsim/z780/u780api.h"
#include "platform/hwsim/z780/z780api.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct Z780_HANDLE_ST
{
    quint32 devId = 0; // 0: not opened
    bool lost = false;
};

struct U780_ETH_SVC_RECORD_ST
{
    QString instance;
    QString devName;
    QString serial;
    quint32 ipv4 = 0;
    quint32 devId = 0;
};

struct U780_ETH_SVC_BROWSE_ST
{
    std::map<QString, U780_ETH_SVC_RECORD_ST> known;
};

struct U780_ETH_CONFIG_ST
{
    bool enabled = false;
    QString instance;
    quint32 ip = 0, mask = 0, gate = 0;
    bool autoIp = false, userMacEn = false;
    std::array<quint8, 6> userMac = {}, factoryMac = {};
    quint16 cmdPort = U780_DEFAULT_CMD_PORT, dataPort = U780_DEFAULT_DATA_PORT;
    bool newPassword = false;
    QString password;
};

namespace HwSim {

namespace Z780 {

constexpr quint32 kMaxPlayedWords = 1048576;

struct LChannel
{
    int channel = 0;
    int mode = 2;
    int range = 0;
    int averaging = 0;
};

struct DevConfig
{
    std::array<LChannel, 32> lch;
    int lchCount = 1;
    int syncMode = 0;
    int startMode = 0;
    double refFreq = 0;
    double extRefFreq = 0;
    double adcFreq = 0;
    double frameFreq = 0;
    double dinFreq = 0;
    double outFreq = 0;
    quint32 pullups = 0;
};

struct Dev
{
    quint32 id = 0;
    QString model; // "U780", "U240", "P780"
    enum Kind { KindU780, KindU240, KindP780 } kind = KindU780;
    QString serial;
    quint32 flags = 0;
    quint16 fpga = 0x0201;
    quint8 plda = 0;
    quint32 mcu = 0;
    bool busPresent = true;
    bool netPresent = false;
    int openDelayMs = 0; // wall-clock time an open takes
    std::array<Signal, 32> inputs;
    quint32 din = 0;
    U780_ETH_CONFIG_ST eth;

    // Run-time state of the opened device.
    Z780_HANDLE_ST *openBy = nullptr;
    DevConfig pending, applied;
    bool configured = false;
    quint32 enabled = 0;
    bool running = false;
    qint64 adcT0 = 0, dinT0 = 0, outT0 = 0;
    quint64 adcFrame = 0, dinIndex = 0; // next ADC word: frame and position in it
    int adcPos = 0;
    std::deque<quint32> fifo;
    std::vector<quint32> cycleLoad;
    quint32 cycleExpect = 0;
    std::vector<quint32> cycle;
    bool cycleActive = false;
    bool cyclePending = false;
    size_t cyclePos = 0;
    quint64 playedPoints = 0;
    quint32 status = 0;
    std::deque<quint32> played;
    std::array<double, 2> asyncDac = {};
    quint32 asyncDout = 0;

    double adcMaxHz = 2000000.0; // by model, set when parsed
    double outMaxHz = 1000000.0;
    bool isU240() const { return kind == KindU240; }
    bool isP780() const { return kind == KindP780; }
    double rangeMax(int range) const
    {
        static const double wide[] = {10, 5, 2, 1, 0.5, 0.2};
        static const double narrow[] = {10, 2.5, 0.625, 0.156};
        if (isU240())
            return range >= 0 && range < 4 ? narrow[range] : 0;
        return range >= 0 && range < 6 ? wide[range] : 0;
    }
    int rangeCount() const { return isU240() ? 4 : 6; }
    double dacMax() const { return isU240() ? 10.0 : 5.0; }
    unsigned adcDivMax() const { return isU240() ? 16000000u : 1048576u; }
    unsigned outDivMax() const { return isU240() ? 2048u : 1024u; }
    unsigned frameDelayMax() const { return isU240() ? 65535u : 2097151u; }
    quint32 cycleBudget() const { return isU240() ? 11264u : isP780() ? 157286400u : 3145728u; }
    quint32 pullupBits() const { return isU240() ? 0xFCu : isP780() ? 0x0Fu : 0x3Cu; }
    double extRefMax() const { return (flags & Z780_DEVFLAG_REV2) ? 2000000.0 : 1500000.0; }
    bool hasBf() const { return (flags & Z780_DEVFLAG_BF) && !(flags & Z780_DEVFLAG_REV2) && !isU240(); }
    bool announced() const { return !isP780() && netPresent && eth.enabled && !eth.instance.isEmpty(); }
    int outWordsPerPoint() const
    {
        return int(bool(enabled & Z780_STREAM_DAC1)) + int(bool(enabled & Z780_STREAM_DAC2)) +
               int(bool(enabled & Z780_STREAM_DOUT));
    }
    double effectiveRef(const DevConfig &c) const
    {
        if (c.syncMode == 0)
            return c.refFreq;
        return c.extRefFreq > 0 ? std::min(c.extRefFreq, extRefMax()) : extRefMax();
    }
    void resetRun()
    {
        enabled = 0;
        running = false;
        fifo.clear();
        cycleLoad.clear();
        cycleExpect = 0;
        cycle.clear();
        cycleActive = cyclePending = false;
        status = 0;
    }
    void resetConfig()
    {
        pending = DevConfig();
        pending.refFreq = isU240() ? 48000000.0 : 2000000.0;
        pending.adcFreq = pending.frameFreq = pending.dinFreq = isU240() ? 500000.0 : 2000000.0;
        pending.outFreq = isU240() ? 500000.0 : 1000000.0;
        applied = pending;
        configured = false;
    }
};

} // namespace Z780

struct Z780Rig
{
    std::vector<std::unique_ptr<Z780::Dev>> devs;
};

// Parses the "z780" array of a rig document; null with error set when it is bad. Called under the lock.
std::shared_ptr<Z780Rig> z780ParseRig(const QJsonObject &rig, QString *error);
// Makes a parsed section the current one; open handles of the previous devices are lost. Under the lock.
void z780InstallRig(std::shared_ptr<Z780Rig> rig);

namespace Z780 {

// The devices and every object the libraries have handed out.
struct Z780State
{
    std::shared_ptr<Z780Rig> rig = std::make_shared<Z780Rig>();
    quint32 nextId = 1;
    std::set<Z780_HANDLE_ST *> handles;
    std::set<U780_ETH_CONFIG_ST *> configs;
    std::set<U780_ETH_SVC_BROWSE_ST *> browses;
    std::set<U780_ETH_SVC_RECORD_ST *> svcs;
};

Z780State &z();
Dev *devById(quint32 id);
Dev *devBySerial(const QString &serial);
// A device in the rig file's form; null with error set when it is bad.
std::unique_ptr<Dev> parseDev(const QJsonObject &o, QString *error);
// The device open by h, null with code set: lost when it went away or was replaced since the open.
Dev *opened(Z780_HANDLE_ST *h, int *code);

// One call on an opened handle: target is the device serial; faults apply after the handle checks.
struct DevCall
{
    explicit DevCall(const char *name, Z780_HANDLE h)
        : call(name)
    {
        dev = opened(h, &code);
        if (dev)
            call.target = dev->serial;
        call.check();
        if (dev && call.failed(&code))
            dev = nullptr;
    }
    int ret(int c) { return call.ret(c); }
    Call call;
    Dev *dev = nullptr;
    int code = 0;
};

// Plays the output up to now: one point every 1/outFreq from the cycle or the FIFO; an empty FIFO is an
// underflow and the due points are lost.
void playOutput(Dev *d, qint64 now);
// USB / PCI Express listing of the present devices of one model, as the libraries' list calls answer.
int listRecords(const char *name, const QString &model, Z780_DEV_RECORD *records, uint32_t max, uint32_t *present);

} // namespace Z780

} // namespace HwSim

#endif // HWSIMZ780DEVICE_H
