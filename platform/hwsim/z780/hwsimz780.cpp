/*
 * Simulates U780, U240 and P780 acquisition devices behind the Z780_, U780_, U240_ and P780_
 * calls. A rig parsed from JSON supplies the devices; a handle stores only a device id, which is
 * looked up again on each use, so a device may vanish while a handle is open. Settings gather in a
 * pending configuration, Z780_Configure applies them, and streams then run on simulated time:
 * input words are generated when received, output is played up to the present whenever a call
 * needs it. The z780 control functions change the rig and read back results under the same state
 * mutex.
 */
#include "platform/hwsim/z780/hwsimz780.h"

#include "platform/hwsim/hwsimsignal.h"
#include "platform/hwsim/hwsimstate.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "platform/hwsim/z780/p780api.h"
#include "platform/hwsim/z780/u780api.h"
#include "platform/hwsim/z780/z780api.h"

#include <QFile>
#include <QJsonArray>
#include <QTextCodec>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <vector>

using HwSim::Call;

// What a Z780_HANDLE points to. It refers to its device by id and not by pointer, so removing the
// device leaves nothing dangling; opened() resolves it.
struct Z780_HANDLE_ST
{
    quint32 devId = 0; // 0: not opened
    // Set when the device disappeared or the rig was replaced. It stays set until Z780_Close or a
    // successful new open clears it.
    bool lost = false;
};

// Snapshot of one announced device. Records given to the caller are separate copies and live until
// U780_EthSvcRecordFree, whatever happens to the device.
struct U780_ETH_SVC_RECORD_ST
{
    QString instance;
    QString devName;
    QString serial;
    quint32 ipv4 = 0;
    // Lets U780_MakeDevRecordByEthSvc find the current ports and flags if the device still exists.
    quint32 devId = 0;
};

struct U780_ETH_SVC_BROWSE_ST
{
    // The services already reported to this browser, by instance name. Events are the differences
    // between this map and the devices announced now.
    std::map<QString, U780_ETH_SVC_RECORD_ST> known;
};

// Used in two roles: as the stored settings inside a device, and as the caller's editable copy,
// which U780_EthConfigRead fills and U780_EthConfigWrite sends back.
struct U780_ETH_CONFIG_ST
{
    bool enabled = false;
    QString instance;
    quint32 ip = 0, mask = 0, gate = 0;
    bool autoIp = false, userMacEn = false;
    std::array<quint8, 6> userMac = {}, factoryMac = {};
    quint16 cmdPort = U780_DEFAULT_CMD_PORT, dataPort = U780_DEFAULT_DATA_PORT;
    // Meaningful in the caller's copy: tells U780_EthConfigWrite whether password replaces the
    // stored one.
    bool newPassword = false;
    QString password;
};

namespace HwSim {

namespace {

// Upper limit of the record of played words; the oldest are dropped beyond it. playOutput also
// derives its catch-up threshold from it.
const quint32 kMaxPlayedWords = 1048576;

// One entry of the ADC scan. In adcWord mode 0 reads the channel itself, mode 1 subtracts the
// channel 16 places higher, and mode 2 yields zero.
struct LChannel
{
    int channel = 0;
    int mode = 2;
    int range = 0;
    int averaging = 0;
};

// Settings a device holds twice: the setters write the pending copy, the streams read the applied
// one. The frequencies are those actually reached after division, not those requested.
struct DevConfig
{
    std::array<LChannel, 32> lch;
    // Z780_SetLChannelCount keeps this in 1..32, the size of the table.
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

// One simulated device: its identity and inputs from the rig, its stored network settings and the
// state of its streams.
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
    // Presence on the local bus and presence on the network are independent; a device may be
    // reachable by one, both or neither.
    bool busPresent = true;
    bool netPresent = false;
    int openDelayMs = 0; // wall-clock time an open takes
    std::array<Signal, 32> inputs;
    quint32 din = 0;
    U780_ETH_CONFIG_ST eth;

    // Run-time state of the opened device.
    Z780_HANDLE_ST *openBy = nullptr;
    // Z780_Configure copies pending to applied. Both get the same defaults on open, so the streams
    // have usable frequencies even before that.
    DevConfig pending, applied;
    bool configured = false;
    // Mask of Z780_STREAM_ bits. It fixes how many words make up one output point.
    quint32 enabled = 0;
    bool running = false;
    // Origins of the three streams in simulated nanoseconds. Input streams switched on while
    // running get a later origin than the others.
    qint64 adcT0 = 0, dinT0 = 0, outT0 = 0;
    quint64 adcFrame = 0, dinIndex = 0; // next ADC word: frame and position in it
    int adcPos = 0;
    // Output words waiting to be played when no cycle is active.
    std::deque<quint32> fifo;
    // Collects the words of the next cycle while the present one goes on playing.
    std::vector<quint32> cycleLoad;
    // Size announced for the cycle being loaded. While it is not 0, Z780_Send fills cycleLoad
    // instead of the FIFO.
    quint32 cycleExpect = 0;
    std::vector<quint32> cycle;
    bool cycleActive = false;
    // A cycle set up while stopped; Z780_StreamsStart makes it active.
    bool cyclePending = false;
    size_t cyclePos = 0;
    // Points played or lost since outT0. The difference to the points due by now is what
    // playOutput still has to do.
    quint64 playedPoints = 0;
    quint32 status = 0;
    // The words played since the last start, read by z780PlayedWords. Stopping or closing leaves
    // them in place.
    std::deque<quint32> played;
    std::array<double, 2> asyncDac = {};
    quint32 asyncDout = 0;

    double adcMaxHz = 2000000.0; // by model, set when parsed
    double outMaxHz = 1000000.0;
    bool isU240() const { return kind == KindU240; }
    bool isP780() const { return kind == KindP780; }
    // Full scale of a range in volts, or 0 for a code the model lacks. Range 1 is 2.5 V on a U240
    // and 5 V on the others.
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
    // Output memory in words. It limits the size of a cycle and is also the FIFO capacity in
    // Z780_Send.
    quint32 cycleBudget() const { return isU240() ? 11264u : isP780() ? 157286400u : 3145728u; }
    quint32 pullupBits() const { return isU240() ? 0xFCu : isP780() ? 0x0Fu : 0x3Cu; }
    double extRefMax() const { return (flags & Z780_DEVFLAG_REV2) ? 2000000.0 : 1500000.0; }
    // Needs the BF flag on a device that is neither revision 2 nor a U240.
    bool hasBf() const { return (flags & Z780_DEVFLAG_BF) && !(flags & Z780_DEVFLAG_REV2) && !isU240(); }
    // Condition for being seen by service browsing. Without an instance name a device can still be
    // opened by address, but is not announced.
    bool announced() const { return !isP780() && netPresent && eth.enabled && !eth.instance.isEmpty(); }
    // Words in one output point, 0 to 3: one for each enabled output stream. With DAC1 and DOUT
    // enabled it is 2.
    int outWordsPerPoint() const
    {
        return int(bool(enabled & Z780_STREAM_DAC1)) + int(bool(enabled & Z780_STREAM_DAC2)) +
               int(bool(enabled & Z780_STREAM_DOUT));
    }
    // The frequency the dividers work from. Sync mode 0 uses the internal reference; in any other
    // mode it is the stated external frequency, capped at the device limit, or that limit itself
    // when none was stated.
    double effectiveRef(const DevConfig &c) const
    {
        if (c.syncMode == 0)
            return c.refFreq;
        return c.extRefFreq > 0 ? std::min(c.extRefFreq, extRefMax()) : extRefMax();
    }
    // Drops streams, FIFO and cycles. Called when a device is opened and when it is released, so
    // nothing of one session plays in the next. The record of played words is left alone.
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
        // These defaults depend on the model, so the kind must be set before this runs.
        pending.refFreq = isU240() ? 48000000.0 : 2000000.0;
        pending.adcFreq = pending.frameFreq = pending.dinFreq = isU240() ? 500000.0 : 2000000.0;
        pending.outFreq = isU240() ? 500000.0 : 1000000.0;
        applied = pending;
        configured = false;
    }
};

} // namespace

// The devices are held by pointer, so a Dev keeps its address when the vector grows or another
// device is removed.
struct Z780Rig
{
    std::vector<std::unique_ptr<Dev>> devs;
};

namespace {

// State shared by all calls of this library. The sets register each object handed to a caller, so
// that a pointer can be checked before it is dereferenced.
struct Z780State
{
    std::shared_ptr<Z780Rig> rig = std::make_shared<Z780Rig>();
    // Counts up and is not reset by a new rig. An old handle can therefore not match a device
    // installed later, and 0 stays free for "not opened".
    quint32 nextId = 1;
    std::set<Z780_HANDLE_ST *> handles;
    std::set<U780_ETH_CONFIG_ST *> configs;
    std::set<U780_ETH_SVC_BROWSE_ST *> browses;
    std::set<U780_ETH_SVC_RECORD_ST *> svcs;
};

Z780State &z()
{
    static Z780State state;
    return state;
}

Dev *devById(quint32 id)
{
    for (const auto &d : z().rig->devs)
        if (d->id == id)
            return d.get();
    return nullptr;
}

Dev *devBySerial(const QString &serial)
{
    for (const auto &d : z().rig->devs)
        if (d->serial == serial)
            return d.get();
    return nullptr;
}

// Takes six hexadecimal parts divided by colons, each at most ff. On failure some bytes of *mac
// may already be overwritten, so the result is to be used only on success.
bool parseMac(const QString &text, std::array<quint8, 6> *mac)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint n = parts.at(i).toUInt(&ok, 16);
        if (!ok || n > 255)
            return false;
        (*mac)[size_t(i)] = quint8(n);
    }
    return true;
}

QString macText(const std::array<quint8, 6> &mac)
{
    return hexBytes(mac.data(), 6).replace(QLatin1Char(','), QLatin1Char(':'));
}

// Builds a device from its rig entry, or returns null with *error set. The id stays 0; it is
// assigned when the device joins the installed rig.
std::unique_ptr<Dev> parseDev(const QJsonObject &o, QString *error)
{
    auto d = std::make_unique<Dev>();
    d->model = o.value(QLatin1String("model")).toString();
    if (d->model != QLatin1String("U780") && d->model != QLatin1String("U240") && d->model != QLatin1String("P780")) {
        *error = QStringLiteral("z780: model must be \"U780\", \"U240\" or \"P780\"");
        return nullptr;
    }
    d->adcMaxHz = d->model == QLatin1String("U240") ? 1000000.0 : 2000000.0;
    d->outMaxHz = d->model == QLatin1String("U240") ? 800000.0 : 1000000.0;
    d->kind = d->model == QLatin1String("U240") ? Dev::KindU240
                                                : d->model == QLatin1String("P780") ? Dev::KindP780 : Dev::KindU780;
    d->serial = o.value(QLatin1String("serial")).toString();
    // Parsed while the state itself is being built: no State::instance() here.
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    // The limit is in encoded bytes: the records copy at most 31 bytes of serial, so a longer one
    // could not be matched when opening.
    if (d->serial.isEmpty() || !codec->canEncode(d->serial) || codec->fromUnicode(d->serial).size() > 31) {
        *error = QStringLiteral("z780: serial \"%1\" empty or longer than 31 Windows-1251 bytes").arg(d->serial);
        return nullptr;
    }
    // Flags and other 32-bit values are read as double, because an unsigned value may exceed the
    // range of int.
    const double defFlags = d->isU240() ? 0x8301 : d->isP780() ? 0x407 : 0x307;
    d->flags = quint32(o.value(QLatin1String("flags")).toDouble(defFlags));
    d->fpga = quint16(o.value(QLatin1String("fpga")).toInt(0x0201));
    d->plda = quint8(o.value(QLatin1String("plda")).toInt(d->isU240() ? 0 : 3));
    d->mcu = quint32(o.value(QLatin1String("mcu")).toDouble(d->isP780() ? 0 : 0x01020300));
    d->busPresent = o.value(QLatin1String("bus")).toBool(true);
    if (!parseOpenDelay(o, &d->openDelayMs)) {
        *error = QStringLiteral("z780 %1: bad \"openDelayMs\"").arg(d->serial);
        return nullptr;
    }
    d->din = quint32(o.value(QLatin1String("din")).toDouble(0));
    // Without further settings each input has its own frequency, so channels can be told apart:
    // channel 0 gets 10 Hz, channel 31 gets 320 Hz, all with amplitude 1.
    for (int ch = 0; ch < 32; ++ch) {
        Signal &s = d->inputs[size_t(ch)];
        s.type = Signal::Sine;
        s.amplitude = 1.0;
        s.frequency = 10.0 * (ch + 1);
    }
    // Entries given in the rig replace the default signal of their channel; a missing channel
    // number reads as -1 and is refused.
    for (const QJsonValue &v : o.value(QLatin1String("channels")).toArray()) {
        const QJsonObject c = v.toObject();
        const int ch = c.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= 32) {
            *error = QStringLiteral("z780 %1: channel out of 0..31").arg(d->serial);
            return nullptr;
        }
        if (!Signal::fromJson(c, &d->inputs[size_t(ch)], error))
            return nullptr;
    }
    const QJsonObject eth = o.value(QLatin1String("eth")).toObject();
    // A missing or empty "eth" object turns the network side off. Any other object turns it on
    // unless "announce" or "enabled" says no.
    d->netPresent = !eth.isEmpty() && eth.value(QLatin1String("announce")).toBool(true);
    d->eth.enabled = !eth.isEmpty() && eth.value(QLatin1String("enabled")).toBool(true);
    d->eth.instance = eth.value(QLatin1String("instance")).toString();
    const QString ip = eth.value(QLatin1String("address")).toString(QStringLiteral("192.168.0.1"));
    const QString mask = eth.value(QLatin1String("mask")).toString(QStringLiteral("255.255.255.0"));
    const QString gate = eth.value(QLatin1String("gateway")).toString(QStringLiteral("0.0.0.0"));
    // The defaults above also pass through here, so an absent address is a valid one.
    if (!parseAddress(ip, &d->eth.ip) || !parseAddress(mask, &d->eth.mask) || !parseAddress(gate, &d->eth.gate)) {
        *error = QStringLiteral("z780 %1: bad \"eth\" address").arg(d->serial);
        return nullptr;
    }
    d->eth.autoIp = eth.value(QLatin1String("autoIp")).toBool(false);
    d->eth.cmdPort = quint16(eth.value(QLatin1String("cmdPort")).toInt(U780_DEFAULT_CMD_PORT));
    d->eth.dataPort = quint16(eth.value(QLatin1String("dataPort")).toInt(U780_DEFAULT_DATA_PORT));
    d->eth.password = eth.value(QLatin1String("password")).toString();
    const QString mac = eth.value(QLatin1String("mac")).toString(QStringLiteral("00:1c:52:00:00:01"));
    if (!parseMac(mac, &d->eth.factoryMac)) {
        *error = QStringLiteral("z780 %1: bad \"mac\"").arg(d->serial);
        return nullptr;
    }
    d->resetConfig();
    return d;
}

// Lost when the device went away or was replaced since the open.
Dev *opened(Z780_HANDLE_ST *h, int *code)
{
    // The pointer is looked up in the registry before it is read; a handle already freed gives a
    // parameter error instead of an access to released memory.
    if (!h || !z().handles.count(h)) {
        *code = Z780_ERR_PARAM;
        return nullptr;
    }
    if (!h->devId) {
        *code = Z780_ERR_NOT_OPENED;
        return nullptr;
    }
    // A lost handle is not looked up again. The owner test covers a device that is no longer held
    // by this handle.
    Dev *d = h->lost ? nullptr : devById(h->devId);
    if (!d || d->openBy != h) {
        h->lost = true;
        *code = Z780_ERR_CONN_LOST;
        return nullptr;
    }
    return d;
}

// One call on an opened handle: target is the device serial; faults apply after the handle checks.
struct DevCall
{
    // Looks the device up first so that the call has its target when check() runs. A handle error
    // takes precedence over an injected failure; in both cases dev ends up null and code holds the
    // reason, which is the one test the callers make.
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

double secondsSince(qint64 t0, qint64 now)
{
    return double(now - t0) / double(kSecondNs);
}

// Plays the output up to now: one point every 1/outFreq from the cycle or the FIFO; an empty FIFO is an
// underflow and the due points are lost.
void playOutput(Dev *d, qint64 now)
{
    // Nothing is due while stopped, without an enabled output stream or without an output
    // frequency.
    const int k = d->outWordsPerPoint();
    if (!d->running || k == 0 || d->applied.outFreq <= 0)
        return;
    // Whole points due since the start: 2.5 ms at 1000 Hz makes 2. Working from the total instead
    // of adding steps keeps rounding errors from piling up.
    const quint64 due = quint64(std::max(0.0, std::floor(secondsSince(d->outT0, now) * d->applied.outFreq)));
    auto record = [d](quint32 w) {
        // Appends to the record and drops the oldest word once the limit is passed.
        d->played.push_back(w);
        if (d->played.size() > kMaxPlayedWords)
            d->played.pop_front();
    };
    while (d->playedPoints < due) {
        if (d->cycleActive && !d->cycle.empty()) {
            const quint64 left = due - d->playedPoints;
            // More than 4194304 points behind, all but the last 1048576 are skipped. The cycle
            // position moves on by the skipped words, so the phase stays right, and the remaining
            // points are more than enough to refill the record.
            if (left > 4 * kMaxPlayedWords) { // far behind: skip whole points without recording them
                const quint64 skip = left - kMaxPlayedWords;
                d->cyclePos = size_t((d->cyclePos + skip * quint64(k)) % d->cycle.size());
                d->playedPoints += skip;
                continue;
            }
            // The position wraps inside the loop, so a cycle repeats without a gap.
            for (int i = 0; i < k; ++i) {
                record(d->cycle[d->cyclePos]);
                d->cyclePos = (d->cyclePos + 1) % d->cycle.size();
            }
        } else if (!d->cycleActive && d->fifo.size() >= size_t(k)) {
            for (int i = 0; i < k; ++i) {
                record(d->fifo.front());
                d->fifo.pop_front();
            }
        } else {
            // Also reached when the FIFO holds less than one whole point; those words stay queued.
            // Counting the lost points as played means that data sent later starts at the present
            // time and is not rushed through.
            d->status |= Z780_OUT_STATUS_UNDERFLOW;
            d->playedPoints = due;
            break;
        }
        ++d->playedPoints;
    }
}

// ADC word of logical position li in frame, converted at t seconds after the start.
quint32 adcWord(const Dev *d, int li, quint64 frame, double t, double codesPerVolt)
{
    const LChannel &lc = d->applied.lch[size_t(li)];
    // Stays 0 for mode 2.
    double v = 0;
    if (lc.mode == 0)
        v = d->inputs[size_t(lc.channel)].value(t, frame);
    else if (lc.mode == 1)
        v = d->inputs[size_t(lc.channel)].value(t, frame) -
            (lc.channel < 16 ? d->inputs[size_t(lc.channel + 16)].value(t, frame) : 0.0);
    // Limited before the conversion to integer: an overloaded input saturates at the 24-bit limit
    // instead of wrapping, and the cast stays in range.
    const double code = std::max(-8388607.0, std::min(8388607.0, v * codesPerVolt));
    const qint32 clamped = qint32(code >= 0 ? code + 0.5 : code - 0.5);
    // The scan position goes into the bits from 24 up and the code, as two's complement, into the
    // low 24. Position 2 with code -1 gives 0x02FFFFFF.
    return (quint32(li) << 24) | (quint32(clamped) & 0xFFFFFFu);
}

// Fills a record from zero, so the unused tails of the text fields are zero bytes. The network
// fields stay 0, as this is used for bus devices.
int defaultRecordFill(const Dev *d, Z780_DEV_RECORD *r)
{
    std::memset(r, 0, sizeof(*r));
    r->id = d->id;
    const QByteArray name = d->model.toUtf8();
    std::memcpy(r->name, name.constData(), size_t(std::min<int>(name.size(), 31)));
    const QByteArray serial = State::instance().encode(d->serial);
    std::memcpy(r->serial, serial.constData(), size_t(std::min<int>(serial.size(), 31)));
    // The location is built from the id: device 10 becomes "pcie:0000:0a:00.0" or "usb:1-10".
    const QByteArray loc = (d->isP780() ? QStringLiteral("pcie:0000:%1:00.0").arg(d->id, 2, 16, QLatin1Char('0'))
                                        : QStringLiteral("usb:1-%1").arg(d->id))
                               .toUtf8();
    std::memcpy(r->location, loc.constData(), size_t(std::min<int>(loc.size(), 63)));
    r->devFlags = d->flags;
    r->iface = d->isP780() ? Z780_IFACE_PCIE : Z780_IFACE_USB;
    return 0;
}

// Common body of the three bus lists. Without a buffer it returns the number found; with one it
// returns the number written. With 3 devices and max 2, *present is 3 and the result is 2.
int listRecords(const char *name, const QString &model, Z780_DEV_RECORD *records, uint32_t max, uint32_t *present)
{
    Call call(name);
    call.args = QStringLiteral("max=%1").arg(records ? max : 0);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    std::vector<Dev *> found;
    for (const auto &d : z().rig->devs)
        if (d->model == model && d->busPresent)
            found.push_back(d.get());
    if (present)
        *present = uint32_t(found.size());
    if (!records)
        return call.ret(int(found.size()));
    const size_t n = std::min<size_t>(found.size(), max);
    for (size_t i = 0; i < n; ++i)
        defaultRecordFill(found[i], &records[i]);
    return call.ret(int(n));
}

// Copies what a browser compares and what the caller can query later.
void fillSvc(const Dev *d, U780_ETH_SVC_RECORD_ST *s)
{
    s->instance = d->eth.instance;
    s->devName = d->model;
    s->serial = d->serial;
    s->ipv4 = d->eth.ip;
    s->devId = d->id;
}

// Copies text with its terminating zero and refuses instead of cutting: the four bytes of "U780"
// need a buffer of at least 5.
int copyText(const QByteArray &bytes, char *buf, uint32_t size)
{
    if (!buf || size == 0)
        return Z780_ERR_PARAM;
    if (uint32_t(bytes.size()) >= size)
        return Z780_ERR_PARAM;
    std::memcpy(buf, bytes.constData(), size_t(bytes.size()));
    buf[bytes.size()] = 0;
    return 0;
}

// Nearest whole divider within the limits: 2 MHz and a request of 300 kHz give 6.67, so 7, which
// is 285714 Hz. A frequency that is not positive selects the largest divider, the slowest rate.
unsigned divider(double ref, double freq, unsigned divMin, unsigned divMax)
{
    double d = freq > 0 ? std::round(ref / freq) : double(divMax);
    d = std::max(double(std::max(1u, divMin)), std::min(double(divMax), d));
    return unsigned(d);
}

} // namespace

// Parses a whole rig without touching the installed one. The first bad entry or repeated serial
// returns null, so a rig is taken over completely or not at all.
std::shared_ptr<Z780Rig> z780ParseRig(const QJsonObject &rig, QString *error)
{
    auto parsed = std::make_shared<Z780Rig>();
    QStringList serials;
    for (const QJsonValue &v : rig.value(QLatin1String("z780")).toArray()) {
        std::unique_ptr<Dev> d = parseDev(v.toObject(), error);
        if (!d)
            return nullptr;
        // Serials must be unique, because devBySerial returns the first match.
        if (serials.contains(d->serial)) {
            *error = QStringLiteral("z780 %1 given twice").arg(d->serial);
            return nullptr;
        }
        serials << d->serial;
        parsed->devs.push_back(std::move(d));
    }
    return parsed;
}

// Replaces all devices. Handles open at that moment become lost, even if the new rig has a device
// of the same serial. Takes no lock itself, unlike the control functions below.
void z780InstallRig(std::shared_ptr<Z780Rig> rig)
{
    for (Z780_HANDLE_ST *h : z().handles)
        if (h->devId)
            h->lost = true;
    z().rig = std::move(rig);
    // New ids make service records of the old rig point to nothing.
    for (auto &d : z().rig->devs)
        d->id = z().nextId++;
}

// Control API ---------------------------------------------------------------------------------------

namespace {
using Lock = std::lock_guard<std::mutex>;
} // namespace

// Adds one device to the installed rig. It is checked against the serials present, and only a
// device that passes gets an id.
bool z780AddDevice(const QJsonObject &device, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    QString e;
    std::unique_ptr<Dev> d = parseDev(device, &e);
    if (d && devBySerial(d->serial))
        e = QStringLiteral("z780 %1 given twice").arg(d->serial);
    if (!e.isEmpty()) {
        if (error)
            *error = e;
        return false;
    }
    d->id = z().nextId++;
    z().rig->devs.push_back(std::move(d));
    // Wakes service browsers, which compare the announced devices again.
    s.cv.notify_all();
    return true;
}

// Simulates unplugging. The handle that had the device open is not touched; its next call finds
// the id gone and reports a lost connection.
bool z780RemoveDevice(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    auto &devs = z().rig->devs;
    const auto it = std::find_if(devs.begin(), devs.end(), [&](const auto &d) { return d->serial == serial; });
    if (it == devs.end())
        return false;
    devs.erase(it);
    // Lets a waiting receive or send notice the loss before its timeout.
    s.cv.notify_all();
    return true;
}

// Affects listing and opening over the local bus. A handle that is already open goes on working.
bool z780SetBusPresent(const QString &serial, bool present)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d)
        d->busPresent = present;
    return d;
}

bool z780SetOpenDelay(const QString &serial, int ms)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d && ms >= 0)
        d->openDelayMs = ms;
    return d && ms >= 0;
}

// Switches the announcement and opening by address. Waiting browsers are woken so that they can
// report the device as added or removed.
bool z780SetNetPresent(const QString &serial, bool present)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d) {
        d->netPresent = present;
        s.cv.notify_all();
    }
    return d;
}

bool z780SetChannelSignal(const QString &serial, int channel, const QJsonObject &signal, QString *error)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (!d || channel < 0 || channel >= 32) {
        if (error)
            *error = QStringLiteral("z780: no device %1 or channel %2").arg(serial).arg(channel);
        return false;
    }
    // Parsed into a local first, so a bad description leaves the present signal in use.
    QString e;
    Signal sig;
    if (!Signal::fromJson(signal, &sig, &e)) {
        if (error)
            *error = e;
        return false;
    }
    d->inputs[size_t(channel)] = sig;
    return true;
}

// Sets the levels returned by Z780_AsyncInDig. The digital input stream does not carry this value
// but a running count.
bool z780SetDigitalInputs(const QString &serial, quint32 value)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (d)
        d->din = value;
    return d;
}

bool z780IsOpened(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    return d && d->openBy;
}

// Gives the settings stored in the device, or an empty object for an unknown serial.
QJsonObject z780EthSettings(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    QJsonObject o;
    Dev *d = devBySerial(serial);
    if (!d)
        return o;
    o[QLatin1String("enabled")] = d->eth.enabled;
    o[QLatin1String("instance")] = d->eth.instance;
    o[QLatin1String("address")] = addressText(d->eth.ip);
    o[QLatin1String("mask")] = addressText(d->eth.mask);
    o[QLatin1String("gateway")] = addressText(d->eth.gate);
    o[QLatin1String("autoIp")] = d->eth.autoIp;
    o[QLatin1String("userMacEnabled")] = d->eth.userMacEn;
    o[QLatin1String("userMac")] = macText(d->eth.userMac);
    o[QLatin1String("mac")] = macText(d->eth.factoryMac);
    o[QLatin1String("cmdPort")] = d->eth.cmdPort;
    o[QLatin1String("dataPort")] = d->eth.dataPort;
    o[QLatin1String("password")] = d->eth.password;
    return o;
}

// Returns up to the last 1048576 words played since the last start.
QVector<quint32> z780PlayedWords(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    if (!d)
        return {};
    // Output is played only on demand, so it is brought up to the present before the record is
    // copied.
    playOutput(d, s.now());
    return QVector<quint32>(d->played.begin(), d->played.end());
}

quint32 z780AsyncDigOut(const QString &serial)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    return d ? d->asyncDout : 0;
}

// Last value set by Z780_AsyncOutDac, or 0 for an unknown device or a channel other than 0 and 1.
double z780AsyncDac(const QString &serial, int channel)
{
    State &s = State::instance();
    Lock lock(s.mutex);
    Dev *d = devBySerial(serial);
    return d && channel >= 0 && channel < 2 ? d->asyncDac[size_t(channel)] : 0.0;
}

} // namespace HwSim

using namespace HwSim;

// z780api -------------------------------------------------------------------------------------------

namespace {

struct ErrorText
{
    int code;
    const char *utf8;
};

// Texts are kept as UTF-8 here and converted once, on the first request.
const ErrorText kZ780Texts[] = {
    {0, "Нет ошибки"},
    {Z780_ERR_FAILED, "Ошибка выполнения операции"},
    {Z780_ERR_NOT_SUPPORTED, "Функция не поддерживается устройством"},
    {Z780_ERR_PARAM, "Неверный параметр"},
    {Z780_ERR_NOT_OPENED, "Устройство не открыто"},
    {Z780_ERR_NO_DEVICE, "Устройство не найдено"},
    {Z780_ERR_BUSY, "Устройство уже открыто"},
    {Z780_ERR_TIMEOUT, "Превышено время ожидания"},
    {Z780_ERR_STATE, "Операция недопустима при запущенных потоках"},
    {Z780_ERR_CYCLE_SIZE, "Размер цикла превышает память устройства"},
    {Z780_ERR_CONN_LOST, "Связь с устройством потеряна"},
    {Z780_ERR_AUTH, "Неверный пароль"},
    {Z780_ERR_FIRMWARE, "Ошибка загрузки прошивки"},
    {Z780_ERR_DATA, "Неверные данные"},
    {Z780_ERR_UNSUP_FEATURE, "Подтягивающие резисторы не поддерживаются"},
    {Z780_ERR_OVERFLOW, "Переполнение буфера ввода"},
};

} // namespace

// The returned pointer for a table text stays valid, since the map is built once and not changed
// afterwards. Its one-time initialisation is thread-safe by the language, so the lock is needed
// only for codes outside the table.
const char *Z780_GetErrorString(int code)
{
    static const std::map<int, QByteArray> texts = [] {
        std::map<int, QByteArray> m;
        for (const ErrorText &t : kZ780Texts)
            m[t.code] = State::instance().encode(QString::fromUtf8(t.utf8));
        return m;
    }();
    const auto it = texts.find(code);
    if (it != texts.end())
        return it->second.constData();
    State &s = State::instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.errorString(code); // texts given to injected faults

}

// Creates a closed handle and registers it. The argument is ignored. The caller owns the handle
// until Z780_Free.
Z780_HANDLE Z780_Create(void *)
{
    Call call("Z780_Create");
    auto *h = new Z780_HANDLE_ST;
    z().handles.insert(h);
    call.ret(0);
    return h;
}

// Also releases a device that is still open, so a separate Z780_Close is not required.
int Z780_Free(Z780_HANDLE h)
{
    Call call("Z780_Free");
    if (!h || !z().handles.count(h))
        return call.ret(Z780_ERR_PARAM);
    // A handle that was never opened has id 0, which matches no installed device.
    if (Dev *d = h->lost ? nullptr : devById(h->devId))
        if (d->openBy == h) {
            d->openBy = nullptr;
            d->resetRun();
        }
    z().handles.erase(h);
    delete h;
    return call.ret(0);
}

// Only clears the records; the array itself remains the caller's.
int Z780_FreeDevRecordList(Z780_DEV_RECORD *records, int count)
{
    Call call("Z780_FreeDevRecordList");
    call.args = QStringLiteral("count=%1").arg(count);
    if (!records || count < 0)
        return call.ret(Z780_ERR_PARAM);
    for (int i = 0; i < count; ++i)
        std::memset(&records[i], 0, sizeof(Z780_DEV_RECORD));
    return call.ret(0);
}

// Finds the device of a record and binds it to the handle. Ethernet records match by address and
// both ports, the others by serial and kind of bus.
int Z780_OpenByDevRecord(Z780_HANDLE h, const Z780_DEV_RECORD *record)
{
    Call call("Z780_OpenByDevRecord");
    if (!h || !z().handles.count(h) || !record)
        return call.ret(Z780_ERR_PARAM);
    State &s = call.s;
    // Run a second time after the open delay, because the device may have been removed or replaced
    // meanwhile. It also sets the target under which the call is reported.
    auto find = [&]() -> Dev * {
        Dev *dev = nullptr;
        if (record->iface == Z780_IFACE_ETH) {
            call.target = QStringLiteral("%1:%2").arg(addressText(record->ipv4)).arg(record->cmdPort);
            for (const auto &d : z().rig->devs)
                if (!d->isP780() && d->netPresent && d->eth.enabled && d->eth.ip == record->ipv4 &&
                    d->eth.cmdPort == record->cmdPort && d->eth.dataPort == record->dataPort)
                    dev = d.get();
        } else {
            const QString serial = s.decode(record->serial, 32);
            call.target = serial;
            Dev *d = devBySerial(serial);
            // A record for PCIe must lead to a P780 and one for USB to another model; a mismatch
            // counts as no device.
            const bool pcie = record->iface == Z780_IFACE_PCIE;
            if (d && d->busPresent && d->isP780() == pcie)
                dev = d;
        }
        return dev;
    };
    Dev *dev = find();
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // The device's own open delay runs without the lock; it is looked up again afterwards.
    if (dev && dev->openDelayMs > 0 && !dev->openBy && !(h->devId && !h->lost)) {
        sleepUnlocked(call, dev->openDelayMs);
        dev = find();
    }
    // Tested after the delay, since another thread may have opened this handle while the lock was
    // free. A lost handle may be opened again without closing it.
    if (h->devId && !h->lost)
        return call.ret(Z780_ERR_STATE);
    if (!dev)
        return call.ret(Z780_ERR_NO_DEVICE);
    // One handle at a time may hold a device.
    if (dev->openBy)
        return call.ret(Z780_ERR_BUSY);
    // Each session begins with stopped streams and default settings; nothing of the previous
    // user's configuration carries over.
    dev->openBy = h;
    dev->resetRun();
    dev->resetConfig();
    h->devId = dev->id;
    h->lost = false;
    call.target = dev->serial;
    return call.ret(0);
}

// Closing a handle that is not open succeeds. An injected failure is evaluated after the release,
// so the handle is closed even when an error is returned.
int Z780_Close(Z780_HANDLE h)
{
    Call call("Z780_Close");
    if (!h || !z().handles.count(h))
        return call.ret(Z780_ERR_PARAM);
    if (!h->devId)
        return call.ret(0);
    if (Dev *d = h->lost ? nullptr : devById(h->devId)) {
        call.target = d->serial;
        // Releases the device only if this handle is its owner.
        if (d->openBy == h) {
            d->openBy = nullptr;
            d->resetRun();
        }
    }
    h->devId = 0;
    h->lost = false;
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    return call.ret(0);
}

int Z780_GetDevInfo(Z780_HANDLE h, Z780_DEV_INFO *info)
{
    DevCall c("Z780_GetDevInfo", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!info)
        return c.ret(Z780_ERR_PARAM);
    std::memset(info, 0, sizeof(*info));
    const QByteArray name = c.dev->model.toUtf8();
    std::memcpy(info->name, name.constData(), size_t(std::min<int>(name.size(), 31)));
    const QByteArray serial = c.call.s.encode(c.dev->serial);
    std::memcpy(info->serial, serial.constData(), size_t(std::min<int>(serial.size(), 31)));
    info->devFlags = c.dev->flags;
    info->fpgaVersion = c.dev->fpga;
    info->pldaVersion = c.dev->plda;
    info->mcuVersion = c.dev->mcu;
    return c.ret(0);
}

// Returns 0 while the streams run and Z780_ERR_STATE while they are stopped, so a positive answer
// is the zero.
int Z780_IsRunning(Z780_HANDLE h)
{
    DevCall c("Z780_IsRunning", h);
    if (!c.dev)
        return c.ret(c.code);
    return c.ret(c.dev->running ? 0 : Z780_ERR_STATE);
}

// Returns a fixed pattern instead of stored contents: each byte is its address times 37, modulo
// 256. Address 10 gives 370 - 256 = 114. The same address gives the same byte however a read is
// divided.
int Z780_FlashRead(Z780_HANDLE h, uint32_t address, uint8_t *data, uint32_t size)
{
    DevCall c("Z780_FlashRead", h);
    c.call.args = QStringLiteral("address=%1 size=%2").arg(address).arg(size);
    if (!c.dev)
        return c.ret(c.code);
    if (!data || address + size > 65536)
        return c.ret(Z780_ERR_PARAM);
    for (uint32_t i = 0; i < size; ++i)
        data[i] = quint8((address + i) * 37u);
    return c.ret(0);
}

// Configuration -----------------------------------------------------------------------------------------

namespace {

// Gate for the calls that change settings: a handle error or injected failure comes first, then
// the refusal while streams run.
int notRunning(DevCall &c)
{
    if (!c.dev)
        return c.code;
    return c.dev->running ? Z780_ERR_STATE : 0;
}

} // namespace

int Z780_SetMode(Z780_HANDLE h, int mode)
{
    DevCall c("Z780_SetMode", h);
    c.call.args = QStringLiteral("mode=%1").arg(mode);
    if (const int e = notRunning(c))
        return c.ret(e);
    return c.ret(mode == 0 ? 0 : Z780_ERR_PARAM);
}

// Checks that the device takes such firmware and that the file exists. The contents are not read.
int Z780_BfLoadFirmware(Z780_HANDLE h, const char *path)
{
    DevCall c("Z780_BfLoadFirmware", h);
    const QString file = QString::fromLocal8Bit(path ? path : "");
    c.call.args = QStringLiteral("path=%1").arg(file);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (!c.dev->hasBf())
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    if (file.isEmpty() || !QFile::exists(file))
        return c.ret(Z780_ERR_FIRMWARE);
    return c.ret(0);
}

// Sets one scan entry in the pending configuration. The index is the position in the scan, the
// channel is the physical input; the same input may appear at several positions.
int Z780_SetLChannel(Z780_HANDLE h, int index, int channel, int mode, int range, int averaging)
{
    DevCall c("Z780_SetLChannel", h);
    c.call.args = QStringLiteral("index=%1 channel=%2 mode=%3 range=%4 avg=%5")
                      .arg(index)
                      .arg(channel)
                      .arg(mode)
                      .arg(range)
                      .arg(averaging);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Differential mode needs the input 16 places higher, so it accepts only channels 0 to 15.
    if (index < 0 || index >= 32 || channel < 0 || channel >= 32 || mode < 0 || mode > 2 || range < 0 ||
        range >= c.dev->rangeCount() || averaging < 0 || averaging > 128 || (mode == 1 && channel >= 16))
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.lch[size_t(index)] = {channel, mode, range, averaging};
    return c.ret(0);
}

// Sets how many scan entries are used. Z780_SetAdcFreq uses this count, so it has to be set before
// the frequencies.
int Z780_SetLChannelCount(Z780_HANDLE h, int count)
{
    DevCall c("Z780_SetLChannelCount", h);
    c.call.args = QStringLiteral("count=%1").arg(count);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (count < 1 || count > 32)
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.lchCount = count;
    return c.ret(0);
}

namespace {

// Common body for both sync settings; the member pointer selects which pending field gets the
// mode.
int setSync(const char *name, Z780_HANDLE h, int mode, int DevConfig::*field)
{
    DevCall c(name, h);
    c.call.args = QStringLiteral("mode=%1").arg(mode);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (mode < 0 || mode > 11)
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.*field = mode;
    return c.ret(0);
}

} // namespace

int Z780_SetSyncMode(Z780_HANDLE h, int mode)
{
    return setSync("Z780_SetSyncMode", h, mode, &DevConfig::syncMode);
}

int Z780_SetSyncStartMode(Z780_HANDLE h, int mode)
{
    return setSync("Z780_SetSyncStartMode", h, mode, &DevConfig::startMode);
}

int Z780_SetRefFreq(Z780_HANDLE h, double freq)
{
    DevCall c("Z780_SetRefFreq", h);
    c.call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Compared exactly: a U240 takes only 48 MHz, the others only 2 MHz or 1.5 MHz.
    if (c.dev->isU240() ? freq != 48000000.0 : (freq != 2000000.0 && freq != 1500000.0))
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.refFreq = freq;
    return c.ret(0);
}

int Z780_SetExtRefFreqValue(Z780_HANDLE h, double freq)
{
    DevCall c("Z780_SetExtRefFreqValue", h);
    c.call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Zero is allowed and means "not stated"; effectiveRef then assumes the device limit.
    if (freq < 0 || freq > c.dev->extRefMax())
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.extRefFreq = freq;
    return c.ret(0);
}

int Z780_SetAdcSyncStartValue(Z780_HANDLE h, int channel, int mode, int range, double threshold)
{
    DevCall c("Z780_SetAdcSyncStartValue", h);
    c.call.args = QStringLiteral("channel=%1 mode=%2 range=%3 threshold=%4")
                      .arg(channel)
                      .arg(mode)
                      .arg(range)
                      .arg(threshold, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Only a U240 offers the analog start. The arguments are checked but not kept.
    if (!c.dev->isU240())
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    if (channel < 0 || channel >= 32 || range < 0 || range >= c.dev->rangeCount())
        return c.ret(Z780_ERR_PARAM);
    return c.ret(0);
}

// Replaces both requested frequencies by the ones the device can reach and stores them as pending.
// They are not recalculated when the reference or the channel count changes later, so those are
// set first.
int Z780_SetAdcFreq(Z780_HANDLE h, double *adcFreq, double *frameFreq)
{
    DevCall c("Z780_SetAdcFreq", h);
    if (adcFreq && frameFreq)
        c.call.args = QStringLiteral("adc=%1 frame=%2").arg(*adcFreq, 0, 'g', 12).arg(*frameFreq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (!adcFreq || !frameFreq)
        return c.ret(Z780_ERR_PARAM);
    Dev *d = c.dev;
    DevConfig &p = d->pending;
    const double ref = d->effectiveRef(p);
    // The smallest divider keeps the rate within the model's limit: 48 MHz on a U240 needs at
    // least 48 for 1 MHz. The tiny subtraction keeps an exact quotient from being rounded up to
    // the next divider.
    const unsigned div = divider(ref, *adcFreq, unsigned(std::ceil(ref / d->adcMaxHz - 1e-9)), d->adcDivMax());
    const double adc = ref / div;
    const double n = std::max(1, p.lchCount);
    // The pause after each scan in reference periods. At 2 MHz with 3 channels at 400 kHz and 50
    // kHz frames, a frame is 40 periods and the scan takes 15, which leaves 25. A frame frequency
    // of 0 means no pause.
    double delay = *frameFreq > 0 ? std::round(ref / *frameFreq - n * ref / adc) : 0;
    // A frame rate faster than the scan allows would need a negative pause; it becomes 0, the
    // fastest possible rate.
    delay = std::max(0.0, std::min(double(d->frameDelayMax()), delay));
    p.adcFreq = *adcFreq = adc;
    p.frameFreq = *frameFreq = 1.0 / (n / adc + delay / ref);
    return c.ret(0);
}

namespace {

// One frequency from the reference by a whole divider, at most max.
int setDividedFreq(const char *name, Z780_HANDLE h, double *freq, double Dev::*max, unsigned (Dev::*divMax)() const,
                   double DevConfig::*field)
{
    DevCall c(name, h);
    if (freq)
        c.call.args = QStringLiteral("freq=%1").arg(*freq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (!freq)
        return c.ret(Z780_ERR_PARAM);
    Dev *d = c.dev;
    const double ref = d->effectiveRef(d->pending);
    // For output on a U780 at 2 MHz the divider runs from 2 to 1024, that is from 1 MHz down to
    // 1953.125 Hz.
    const unsigned div = divider(ref, *freq, unsigned(std::ceil(ref / (d->*max) - 1e-9)), (d->*divMax)());
    // The caller gets the frequency really set through the same pointer.
    d->pending.*field = *freq = ref / div;
    return c.ret(0);
}

} // namespace

int Z780_SetDinFreq(Z780_HANDLE h, double *freq)
{
    return setDividedFreq("Z780_SetDinFreq", h, freq, &Dev::adcMaxHz, &Dev::adcDivMax, &DevConfig::dinFreq);
}

int Z780_SetOutFreq(Z780_HANDLE h, double *freq)
{
    return setDividedFreq("Z780_SetOutFreq", h, freq, &Dev::outMaxHz, &Dev::outDivMax, &DevConfig::outFreq);
}

int Z780_SetDigInPullup(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_SetDigInPullup", h);
    c.call.args = QStringLiteral("flags=0x%1").arg(flags, 0, 16);
    if (const int e = notRunning(c))
        return c.ret(e);
    // One unsupported bit refuses the whole mask. A U780 accepts bits within 0x3C, so 0x40 fails
    // and the previous setting stays.
    if (flags & ~c.dev->pullupBits())
        return c.ret(Z780_ERR_UNSUP_FEATURE);
    c.dev->pending.pullups = flags;
    return c.ret(0);
}

// Makes the pending settings the ones the streams use. A setter called afterwards has no effect on
// the streams until this is called again.
int Z780_Configure(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_Configure", h);
    c.call.args = QStringLiteral("flags=%1").arg(flags);
    if (const int e = notRunning(c))
        return c.ret(e);
    c.dev->applied = c.dev->pending;
    c.dev->configured = true;
    return c.ret(0);
}

// Streams -----------------------------------------------------------------------------------------------

int Z780_StreamsEnable(Z780_HANDLE h, uint32_t mask)
{
    // Adds streams to the enabled mask. Input streams may join while the device runs; output
    // streams may not, because the words already queued were laid out for the old set.
    DevCall c("Z780_StreamsEnable", h);
    c.call.args = QStringLiteral("mask=0x%1").arg(mask, 0, 16);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    if (mask & ~quint32(Z780_STREAM_ALL))
        return c.ret(Z780_ERR_PARAM);
    // The DAC streams need a device that has the DAC flag.
    if ((mask & (Z780_STREAM_DAC1 | Z780_STREAM_DAC2)) && !(d->flags & Z780_DEVFLAG_DAC))
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    const qint64 now = c.call.s.now();
    if (d->running) {
        playOutput(d, now);
        // A stream that joins late starts its own time and count here. Without this it would
        // deliver all the words since the common start at once.
        if ((mask & Z780_STREAM_ADC) && !(d->enabled & Z780_STREAM_ADC)) {
            d->adcT0 = now;
            d->adcFrame = 0;
            d->adcPos = 0;
        }
        if ((mask & Z780_STREAM_DIN) && !(d->enabled & Z780_STREAM_DIN)) {
            d->dinT0 = now;
            d->dinIndex = 0;
        }
        if ((mask & 0x70) && (mask & 0x70 & ~d->enabled))
            return c.ret(Z780_ERR_STATE); // the output layout changes only while stopped
    }
    d->enabled |= mask;
    return c.ret(0);
}

int Z780_StreamsDisable(Z780_HANDLE h, uint32_t mask)
{
    DevCall c("Z780_StreamsDisable", h);
    c.call.args = QStringLiteral("mask=0x%1").arg(mask, 0, 16);
    if (!c.dev)
        return c.ret(c.code);
    if (mask & ~quint32(Z780_STREAM_ALL))
        return c.ret(Z780_ERR_PARAM);
    // Input streams can be switched off at any time, an enabled output stream only while stopped.
    if (c.dev->running && (mask & 0x70 & c.dev->enabled))
        return c.ret(Z780_ERR_STATE);
    c.dev->enabled &= ~mask;
    return c.ret(0);
}

int Z780_GetEnabledStreams(Z780_HANDLE h, uint32_t *mask)
{
    DevCall c("Z780_GetEnabledStreams", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!mask)
        return c.ret(Z780_ERR_PARAM);
    *mask = c.dev->enabled;
    return c.ret(0);
}

// Starts the enabled streams from one common moment. Words already in the FIFO are kept, so output
// sent before the start plays from the first point.
int Z780_StreamsStart(Z780_HANDLE h)
{
    DevCall c("Z780_StreamsStart", h);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    if (d->running)
        return c.ret(Z780_ERR_STATE);
    const qint64 now = c.call.s.now();
    d->running = true;
    d->adcT0 = d->dinT0 = d->outT0 = now;
    d->adcFrame = d->dinIndex = 0;
    d->adcPos = 0;
    d->playedPoints = 0;
    d->played.clear();
    d->status = 0;
    // A cycle prepared while stopped begins here, at its first word.
    if (d->cyclePending) {
        d->cycleActive = true;
        d->cyclePending = false;
        d->cyclePos = 0;
    }
    return c.ret(0);
}

// Ends all streams. Output is first played up to this moment, so the record is complete; words
// left in the FIFO are then discarded. The enabled mask and the configuration remain for the next
// start.
int Z780_StreamsStop(Z780_HANDLE h)
{
    DevCall c("Z780_StreamsStop", h);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    playOutput(d, c.call.s.now());
    d->running = false;
    d->fifo.clear();
    d->cycleActive = d->cyclePending = false;
    // Wakes waiting receive calls, which return the words they have.
    c.call.s.cv.notify_all();
    return c.ret(0);
}

// Generates ADC and DIN words as their conversion times are reached and merges them by time.
// Returns the number written, which is less than the count after a timeout, a stop or an injected
// partial result.
int Z780_Recv(Z780_HANDLE h, uint32_t *words, uint32_t count, uint32_t timeoutMs)
{
    DevCall c("Z780_Recv", h);
    c.call.args = QStringLiteral("count=%1 timeout=%2").arg(count).arg(timeoutMs);
    if (!c.dev)
        return c.ret(c.code);
    if (!words && count)
        return c.ret(Z780_ERR_PARAM);
    State &s = c.call.s;
    // Only the id is kept across the wait: the lock is released there and the device may be
    // deleted.
    const quint32 id = c.dev->id;
    uint32_t want = count;
    // An injected partial result lowers the number of words aimed at; a negative setting counts as
    // 0.
    if (c.call.fault.hit && c.call.fault.fault.kind == FaultKind::Partial)
        want = std::min<uint32_t>(want, uint32_t(std::max(0, c.call.fault.fault.words)));
    const qint64 deadline = s.now() + qint64(timeoutMs) * 1000000;
    uint32_t n = 0;
    for (;;) {
        // The device, its masks and its settings are read anew on each pass, since other calls may
        // have changed them during the wait.
        Dev *d = devById(id);
        if (!d || d->openBy != h)
            return c.ret(Z780_ERR_CONN_LOST);
        if (!d->running)
            return c.ret(int(n));
        const bool adc = d->enabled & Z780_STREAM_ADC;
        const bool din = d->enabled & Z780_STREAM_DIN;
        const bool fast = s.clock() == Clock::Fast;
        // With the fast clock words may be generated up to the deadline and the clock is moved
        // afterwards; otherwise only conversions already due are available.
        const qint64 limit = fast ? deadline : s.now();
        const int lchCount = std::max(1, d->applied.lchCount);
        const double framePeriod = 1.0 / d->applied.frameFreq;
        const double adcPeriod = 1.0 / d->applied.adcFreq;
        const double dinPeriod = 1.0 / d->applied.dinFreq;
        std::array<double, 32> codesPerVolt;
        // Codes per volt for each scan position, worked out once per pass so that the word loop
        // only multiplies.
        for (int li = 0; li < lchCount; ++li)
            codesPerVolt[size_t(li)] = Z780_ADC_FULL_SCALE / d->rangeMax(d->applied.lch[size_t(li)].range);
        qint64 last = 0;
        quint64 frame = d->adcFrame, dinIndex = d->dinIndex;
        int pos = d->adcPos;
        const qint64 adcT0 = d->adcT0, dinT0 = d->dinT0;
        // Time of the next ADC word since the start of the stream. With 50 kHz frames and a 400
        // kHz ADC, frame 2 position 1 is at 40 + 2.5 = 42.5 microseconds. It comes from the
        // counters and not from a running sum, so long streams do not drift.
        auto adcSec = [&] { return double(frame) * framePeriod + pos * adcPeriod; };
        auto dinTime = [&] { return din ? dinT0 + qint64(double(dinIndex) * dinPeriod * kSecondNs) : kNever; };
        double sa = adcSec();
        // A disabled stream lies at kNever and so loses each comparison in the merge.
        qint64 ta = adc ? adcT0 + qint64(sa * kSecondNs) : kNever;
        qint64 td = dinTime();
        while (n < want && (adc || din)) {
            const qint64 t = std::min(ta, td);
            if (t > limit)
                break;
            // On equal times the ADC word goes first, which keeps the order repeatable.
            if (ta <= td) {
                words[n++] = adcWord(d, pos, frame, sa, codesPerVolt[size_t(pos)]);
                if (++pos == lchCount) {
                    pos = 0;
                    ++frame;
                }
                sa = adcSec();
                ta = adcT0 + qint64(sa * kSecondNs);
            } else {
                // A DIN word has bit 31 set and carries the sample number in its low 18 bits,
                // wrapping after 262143.
                words[n++] = 0x80000000u | (quint32(dinIndex++) & 0x3FFFFu);
                td = dinTime();
            }
            last = t;
        }
        // Written back so that the next call continues with the following word, even in the middle
        // of a frame.
        d->adcFrame = frame;
        d->adcPos = pos;
        d->dinIndex = dinIndex;
        // The fast clock moves to the time of the last word delivered, not to the deadline.
        if (fast && last > s.now())
            s.advance(last - s.now());
        // Leaves when enough words are there, the time is up, or no input stream is enabled that
        // could bring more.
        if (n >= want || s.now() >= deadline || !(adc || din))
            return c.ret(int(n));
        // Waits in steps of at most 2 ms of simulated time, then collects what has become due.
        s.waitUntil(c.call.lock, std::min(deadline, s.now() + 2000000));
    }
}

// Separates a received block into ADC values and DIN samples. The two counts are capacities on
// entry and the numbers stored on return.
int Z780_ProcessData(Z780_HANDLE h, const uint32_t *words, uint32_t count, uint32_t flags, double *adcData,
                     uint32_t *adcCount, uint32_t *dinData, uint32_t *dinCount)
{
    DevCall c("Z780_ProcessData", h);
    c.call.args = QStringLiteral("count=%1 flags=%2").arg(count).arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    if ((count && !words) || !adcCount || !dinCount)
        return c.ret(Z780_ERR_PARAM);
    const DevConfig &cfg = c.dev->applied;
    // Sized for the 6-bit position field, of which the first lchCount entries are filled.
    std::array<double, 64> scale = {};
    // Bit 0 of the flags asks for volts; without it the factor is 1 and raw codes come out.
    for (int li = 0; li < cfg.lchCount; ++li)
        scale[size_t(li)] = (flags & 1) ? c.dev->rangeMax(cfg.lch[size_t(li)].range) / Z780_ADC_FULL_SCALE : 1.0;
    uint32_t na = 0, nd = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const quint32 w = words[i];
        if (w & 0x80000000u) {
            // Words beyond the capacity are passed over without an error, here and for the ADC
            // values below.
            if (nd < *dinCount && dinData)
                dinData[nd++] = w & 0x3FFFFu;
            continue;
        }
        const int li = int((w >> 24) & 0x3F);
        // A position outside the configured scan means the words do not fit the applied settings.
        // The counts are left unchanged in this case.
        if (li >= cfg.lchCount)
            return c.ret(Z780_ERR_DATA);
        if (na < *adcCount && adcData) {
            // Shifting up drops the position bits and shifting back extends the sign: 0x02FFFFFF
            // becomes -1.
            const qint32 code = qint32(w << 8) >> 8;
            adcData[na++] = double(code) * scale[size_t(li)];
        }
    }
    *adcCount = na;
    *dinCount = nd;
    return c.ret(0);
}

// Interleaves the output data: for each point DAC1, DAC2 and DOUT, leaving out streams that are
// not enabled. This is the layout outWordsPerPoint counts, so streams must be enabled first, and
// the buffer needs points times that number of words.
int Z780_PrepareData(Z780_HANDLE h, const double *dac1, const double *dac2, const uint32_t *dout, uint32_t points,
                     uint32_t flags, uint32_t *words)
{
    DevCall c("Z780_PrepareData", h);
    c.call.args = QStringLiteral("points=%1 flags=%2").arg(points).arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    const quint32 en = c.dev->enabled;
    if ((points && !words) || ((en & Z780_STREAM_DAC1) && points && !dac1) ||
        ((en & Z780_STREAM_DAC2) && points && !dac2) || ((en & Z780_STREAM_DOUT) && points && !dout))
        return c.ret(Z780_ERR_PARAM);
    const double max = c.dev->dacMax();
    // Volts to a 16-bit two's complement code; values beyond full scale are limited to it. On a
    // device with a 5 V output, 2.5 V gives half of the full-scale code.
    auto code = [max](double v) {
        const double k = std::round(std::max(-1.0, std::min(1.0, v / max)) * Z780_DAC_FULL_SCALE);
        return quint32(qint32(k)) & 0xFFFFu;
    };
    uint32_t n = 0;
    for (uint32_t p = 0; p < points; ++p) {
        // The number from bit 24 up names the output: 1 for DAC1, 2 for DAC2, 4 for DOUT.
        if (en & Z780_STREAM_DAC1)
            words[n++] = (1u << 24) | code(dac1[p]);
        if (en & Z780_STREAM_DAC2)
            words[n++] = (2u << 24) | code(dac2[p]);
        if (en & Z780_STREAM_DOUT)
            words[n++] = (4u << 24) | (dout[p] & 0xFFFFu);
    }
    return c.ret(0);
}

// Puts words into the output FIFO and waits for room up to the timeout, or feeds a cycle that is
// being loaded. Returns the number accepted, which may be less than the count.
int Z780_Send(Z780_HANDLE h, const uint32_t *words, uint32_t count, uint32_t timeoutMs)
{
    DevCall c("Z780_Send", h);
    c.call.args = QStringLiteral("count=%1 timeout=%2").arg(count).arg(timeoutMs);
    if (!c.dev)
        return c.ret(c.code);
    if (count && !words)
        return c.ret(Z780_ERR_PARAM);
    State &s = c.call.s;
    Dev *d = c.dev;
    uint32_t want = count;
    if (c.call.fault.hit && c.call.fault.fault.kind == FaultKind::Partial)
        want = std::min<uint32_t>(want, uint32_t(std::max(0, c.call.fault.fault.words)));
    if (d->cycleExpect) { // loading a cycle
        // Takes no more than the cycle still lacks and returns at once, without waiting.
        const uint32_t n = std::min<uint32_t>(want, d->cycleExpect - uint32_t(d->cycleLoad.size()));
        d->cycleLoad.insert(d->cycleLoad.end(), words, words + n);
        return c.ret(int(n));
    }
    const size_t capacity = d->cycleBudget();
    const quint32 id = d->id;
    const qint64 deadline = s.now() + qint64(timeoutMs) * 1000000;
    uint32_t n = 0;
    for (;;) {
        d = devById(id);
        if (!d || d->openBy != h)
            return c.ret(Z780_ERR_CONN_LOST);
        // Playing up to the present first frees the room that has arisen since the last call.
        playOutput(d, s.now());
        // The inner minimum keeps the unsigned subtraction from going below zero.
        const size_t room = capacity - std::min(capacity, d->fifo.size());
        const uint32_t take = uint32_t(std::min<size_t>(room, want - n));
        d->fifo.insert(d->fifo.end(), words + n, words + n + take);
        n += take;
        // While stopped nothing drains the FIFO, so a full one is reported immediately instead of
        // after the timeout.
        if (n >= want || s.now() >= deadline || !d->running || d->applied.outFreq <= 0)
            return c.ret(int(n));
        // Room appears as points play.
        const int k = std::max(1, d->outWordsPerPoint());
        // Sleeps about as long as the remaining words need to play: 2000 words at 2 per point are
        // 1000 points, 1 ms at 1 MHz. The extra nanosecond guarantees progress.
        const double points = double(want - n) / k;
        s.waitUntil(c.call.lock, std::min(deadline, s.now() + qint64(points / d->applied.outFreq * kSecondNs) + 1));
    }
}

// Begins loading a cycle; the following Z780_Send calls must bring exactly this many words before
// Z780_OutCycleSetup. Output streams have to be enabled beforehand.
int Z780_OutCycleLoadStart(Z780_HANDLE h, uint32_t words)
{
    DevCall c("Z780_OutCycleLoadStart", h);
    c.call.args = QStringLiteral("words=%1").arg(words);
    if (!c.dev)
        return c.ret(c.code);
    const int k = c.dev->outWordsPerPoint();
    // A cycle must hold whole points, otherwise its words would shift between the outputs at each
    // repetition.
    if (words == 0 || k == 0 || words % uint32_t(k))
        return c.ret(Z780_ERR_PARAM);
    if (words > c.dev->cycleBudget())
        return c.ret(Z780_ERR_CYCLE_SIZE);
    c.dev->cycleExpect = words;
    c.dev->cycleLoad.clear();
    return c.ret(0);
}

// Puts the loaded cycle into use: at once if the device runs, otherwise at the next start. It
// replaces the cycle used before.
int Z780_OutCycleSetup(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_OutCycleSetup", h);
    c.call.args = QStringLiteral("flags=%1").arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    // Refused until all announced words have arrived.
    if (!d->cycleExpect || d->cycleLoad.size() != d->cycleExpect)
        return c.ret(Z780_ERR_STATE);
    if (flags != 0 && flags != 2)
        return c.ret(Z780_ERR_PARAM);
    // The old output is played up to now before the exchange, so the record shows the switch at
    // the right moment.
    playOutput(d, c.call.s.now());
    d->cycle.swap(d->cycleLoad);
    d->cycleLoad.clear();
    // Ends the loading state; from here Z780_Send goes to the FIFO again.
    d->cycleExpect = 0;
    d->cyclePos = 0;
    if (d->running) {
        d->cycleActive = true;
    } else {
        d->cyclePending = true;
    }
    return c.ret(0);
}

// Ends the cycle, playing or pending. If the streams keep running, the following points come from
// the FIFO, and an empty one counts as underflow.
int Z780_OutCycleStop(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_OutCycleStop", h);
    c.call.args = QStringLiteral("flags=%1").arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    playOutput(c.dev, c.call.s.now());
    c.dev->cycleActive = c.dev->cyclePending = false;
    c.dev->cycle.clear();
    return c.ret(0);
}

// Reports 1 in each successful call, because Z780_OutCycleSetup finishes its exchange before it
// returns.
int Z780_OutCycleCheckSetupDone(Z780_HANDLE h, uint32_t *done)
{
    DevCall c("Z780_OutCycleCheckSetupDone", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!done)
        return c.ret(Z780_ERR_PARAM);
    *done = 1;
    return c.ret(0);
}

int Z780_OutGetStatusFlags(Z780_HANDLE h, uint32_t *flags)
{
    DevCall c("Z780_OutGetStatusFlags", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!flags)
        return c.ret(Z780_ERR_PARAM);
    // An underflow is noticed only when output is played, so this comes before the flags are read.
    // Reading does not clear them; the next start does.
    playOutput(c.dev, c.call.s.now());
    *flags = c.dev->status;
    return c.ret(0);
}

int Z780_AsyncOutDac(Z780_HANDLE h, int channel, double value, uint32_t flags)
{
    DevCall c("Z780_AsyncOutDac", h);
    c.call.args = QStringLiteral("channel=%1 value=%2 flags=%3").arg(channel).arg(value, 0, 'g', 12).arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    if (!(c.dev->flags & Z780_DEVFLAG_DAC))
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    // The small tolerance lets through a full-scale value with a rounding error.
    if (channel < 0 || channel > 1 || std::fabs(value) > c.dev->dacMax() + 1e-9)
        return c.ret(Z780_ERR_PARAM);
    c.dev->asyncDac[size_t(channel)] = value;
    return c.ret(0);
}

int Z780_AsyncOutDig(Z780_HANDLE h, uint32_t value, uint32_t mask)
{
    DevCall c("Z780_AsyncOutDig", h);
    c.call.args = QStringLiteral("value=0x%1 mask=0x%2").arg(value, 0, 16).arg(mask, 0, 16);
    if (!c.dev)
        return c.ret(c.code);
    // Bits set in the mask keep their previous state: with 0x00F0 present, value 0x0003 and mask
    // 0xFFF0 give 0x00F3. Only 16 lines exist.
    c.dev->asyncDout = ((c.dev->asyncDout & mask) | (value & ~mask)) & 0xFFFFu;
    return c.ret(0);
}

int Z780_AsyncInDig(Z780_HANDLE h, uint32_t *value)
{
    DevCall c("Z780_AsyncInDig", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!value)
        return c.ret(Z780_ERR_PARAM);
    *value = c.dev->din;
    return c.ret(0);
}

// p780api / u780api ---------------------------------------------------------------------------------------

int P780_GetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t, uint32_t *present)
{
    return listRecords("P780_GetDevRecordsList", QStringLiteral("P780"), records, max, present);
}

// Lists U780 devices present on the bus. The unnamed flags argument is ignored, as in the other
// two lists.
int U780_UsbGetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t, uint32_t *present)
{
    return listRecords("U780_UsbGetDevRecordsList", QStringLiteral("U780"), records, max, present);
}

int U240_UsbGetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t, uint32_t *present)
{
    return listRecords("U240_UsbGetDevRecordsList", QStringLiteral("U240"), records, max, present);
}

int U780_MakeDevRecordByIpAddr2(Z780_DEV_RECORD *record, uint32_t ipv4, uint32_t, uint32_t timeoutMs,
                                const char *typeName)
{
    // Builds an Ethernet record from an address alone, with the default ports and no serial. No
    // device is looked up; a wrong address shows only when opening.
    Call call("U780_MakeDevRecordByIpAddr2");
    const QString type = QString::fromUtf8(typeName ? typeName : "");
    call.target = addressText(ipv4);
    call.args = QStringLiteral("type=%1 timeout=%2").arg(type).arg(timeoutMs);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // "U-780" and "U780" are both accepted and stored as "U780".
    if (!record || (type != QLatin1String("U-780") && type != QLatin1String("U780") && type != QLatin1String("U240")))
        return call.ret(Z780_ERR_PARAM);
    std::memset(record, 0, sizeof(*record));
    const QByteArray name = type == QLatin1String("U240") ? QByteArray("U240") : QByteArray("U780");
    std::memcpy(record->name, name.constData(), size_t(name.size()));
    const QByteArray loc = addressText(ipv4).toUtf8();
    std::memcpy(record->location, loc.constData(), size_t(loc.size()));
    record->iface = Z780_IFACE_ETH;
    record->ipv4 = ipv4;
    record->cmdPort = U780_DEFAULT_CMD_PORT;
    record->dataPort = U780_DEFAULT_DATA_PORT;
    record->conTimeoutMs = timeoutMs;
    return call.ret(0);
}

// For Ethernet records only. Opening compares both ports with the device, so a device with a
// changed port is not found until the record is adjusted here or in the data port call.
int U780_EthDevRecordSetCmdPort(Z780_DEV_RECORD *record, uint16_t port)
{
    Call call("U780_EthDevRecordSetCmdPort");
    call.args = QStringLiteral("port=%1").arg(port);
    if (!record || record->iface != Z780_IFACE_ETH)
        return call.ret(Z780_ERR_PARAM);
    record->cmdPort = port;
    return call.ret(0);
}

int U780_EthDevRecordSetDataPort(Z780_DEV_RECORD *record, uint16_t port)
{
    Call call("U780_EthDevRecordSetDataPort");
    call.args = QStringLiteral("port=%1").arg(port);
    if (!record || record->iface != Z780_IFACE_ETH)
        return call.ret(Z780_ERR_PARAM);
    record->dataPort = port;
    return call.ret(0);
}

namespace {

bool validSvc(U780_ETH_SVC_RECORD svc)
{
    return svc && z().svcs.count(svc);
}

// Makes the copy the caller will own; U780_EthSvcRecordFree must release it.
U780_ETH_SVC_RECORD newSvc(const U780_ETH_SVC_RECORD_ST &from)
{
    auto *s = new U780_ETH_SVC_RECORD_ST(from);
    z().svcs.insert(s);
    return s;
}

} // namespace

// Turns a browsed service into a record for opening. The address comes from the snapshot, while
// ports and flags come from the device as it is now.
int U780_MakeDevRecordByEthSvc(Z780_DEV_RECORD *record, U780_ETH_SVC_RECORD svc, uint32_t, uint32_t timeoutMs)
{
    Call call("U780_MakeDevRecordByEthSvc");
    if (!record || !validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    call.target = svc->instance;
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    std::memset(record, 0, sizeof(*record));
    const QByteArray name = svc->devName.toUtf8();
    std::memcpy(record->name, name.constData(), size_t(std::min<int>(name.size(), 31)));
    const QByteArray serial = call.s.encode(svc->serial);
    std::memcpy(record->serial, serial.constData(), size_t(std::min<int>(serial.size(), 31)));
    const QByteArray loc = svc->instance.toUtf8();
    std::memcpy(record->location, loc.constData(), size_t(std::min<int>(loc.size(), 63)));
    record->iface = Z780_IFACE_ETH;
    record->ipv4 = svc->ipv4;
    record->conTimeoutMs = timeoutMs;
    const Dev *d = devById(svc->devId);
    // With the device gone the record still gets default ports, and the open then reports the
    // absence.
    record->cmdPort = d ? d->eth.cmdPort : U780_DEFAULT_CMD_PORT;
    record->dataPort = d ? d->eth.dataPort : U780_DEFAULT_DATA_PORT;
    if (d)
        record->devFlags = d->flags;
    return call.ret(0);
}

// Starts with nothing known, so the first events report the devices already announced.
int U780_EthSvcBrowseStart(U780_ETH_SVC_BROWSE *context, uint32_t)
{
    Call call("U780_EthSvcBrowseStart");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!context)
        return call.ret(Z780_ERR_PARAM);
    *context = new U780_ETH_SVC_BROWSE_ST;
    z().browses.insert(*context);
    return call.ret(0);
}

// Returns one event per call, or U780_ETH_SVC_EVENT_NONE with a null record after the timeout. A
// caller repeats it until no event is left. With a timeout of 0 it compares once and does not
// wait.
int U780_EthSvcBrowseGetEvent(U780_ETH_SVC_BROWSE context, U780_ETH_SVC_RECORD *svc, uint32_t *event, uint32_t,
                              uint32_t timeoutMs)
{
    Call call("U780_EthSvcBrowseGetEvent");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!context || !z().browses.count(context) || !svc || !event)
        return call.ret(Z780_ERR_PARAM);
    *svc = nullptr;
    *event = U780_ETH_SVC_EVENT_NONE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The services announced at present. If two devices share an instance name, the first in
        // the rig represents it.
        std::map<QString, U780_ETH_SVC_RECORD_ST> now;
        for (const auto &d : z().rig->devs)
            if (d->announced() && !now.count(d->eth.instance))
                fillSvc(d.get(), &now[d->eth.instance]);
        auto &known = context->known;
        for (const auto &it : now) {
            const auto k = known.find(it.first);
            // A difference in address, serial, model or device id counts as a change, so a rig
            // replacement shows as changed even if the visible data are the same.
            if (k == known.end() || k->second.ipv4 != it.second.ipv4 || k->second.serial != it.second.serial ||
                k->second.devName != it.second.devName || k->second.devId != it.second.devId) {
                *event = k == known.end() ? U780_ETH_SVC_EVENT_ADD : U780_ETH_SVC_EVENT_CHANGED;
                // Remembered before returning, so the same change is not reported again.
                known[it.first] = it.second;
                *svc = newSvc(it.second);
                return call.ret(0);
            }
        }
        // Removals are looked for only after no addition or change is left. The record is copied
        // before the entry is erased, and the loop ends there because the iterator is no longer
        // valid.
        for (auto k = known.begin(); k != known.end(); ++k)
            if (!now.count(k->first)) {
                *event = U780_ETH_SVC_EVENT_REMOVE;
                *svc = newSvc(k->second);
                known.erase(k);
                return call.ret(0);
            }
        // Browsing waits on the wall clock whatever the simulated clock does.
        if (std::chrono::steady_clock::now() >= deadline)
            return call.ret(0);
        // Releases the lock while waiting; rig changes and settings writes wake it before the
        // deadline.
        call.s.cv.wait_until(call.lock, deadline);
        // The browser may have been stopped and deleted during the wait, so it is looked up again
        // before it is used.
        if (!z().browses.count(context))
            return call.ret(Z780_ERR_PARAM);
    }
}

// Frees the browser and wakes a thread waiting in it, which then returns a parameter error.
// Service records already handed out stay valid.
int U780_EthSvcBrowseStop(U780_ETH_SVC_BROWSE context)
{
    Call call("U780_EthSvcBrowseStop");
    if (!context || !z().browses.count(context))
        return call.ret(Z780_ERR_PARAM);
    z().browses.erase(context);
    delete context;
    call.s.cv.notify_all();
    return call.ret(0);
}

int U780_EthSvcRecordFree(U780_ETH_SVC_RECORD svc)
{
    Call call("U780_EthSvcRecordFree");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    z().svcs.erase(svc);
    delete svc;
    return call.ret(0);
}

int U780_EthSvcRecordGetInstanceName(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size)
{
    Call call("U780_EthSvcRecordGetInstanceName");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(svc->instance.toUtf8(), buf, size));
}

// Gives the model name as UTF-8, whereas the serial below goes through the text encoding of the
// simulator state.
int U780_EthSvcRecordGetDevName(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size)
{
    Call call("U780_EthSvcRecordGetDevName");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(svc->devName.toUtf8(), buf, size));
}

int U780_EthSvcRecordGetDevSerial(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size)
{
    Call call("U780_EthSvcRecordGetDevSerial");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(call.s.encode(svc->serial), buf, size));
}

// Answers at once from the snapshot; the timeout is only logged.
int U780_EthSvcRecordResolveIPv4Addr(U780_ETH_SVC_RECORD svc, uint32_t *ipv4, uint32_t timeoutMs)
{
    Call call("U780_EthSvcRecordResolveIPv4Addr");
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    if (!validSvc(svc) || !ipv4)
        return call.ret(Z780_ERR_PARAM);
    call.target = svc->instance;
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    *ipv4 = svc->ipv4;
    return call.ret(0);
}

// Returns 0 when both records have the same instance name and 1 when they differ. Address and
// serial are not compared.
int U780_EthSvcRecordIsSameInstance(U780_ETH_SVC_RECORD a, U780_ETH_SVC_RECORD b)
{
    Call call("U780_EthSvcRecordIsSameInstance");
    if (!validSvc(a) || !validSvc(b))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(a->instance == b->instance ? 0 : 1);
}

// Ethernet settings ---------------------------------------------------------------------------------------

namespace {

bool validCfg(U780_ETH_CONFIG cfg)
{
    return cfg && z().configs.count(cfg);
}

// Both ends checked; the device must have an Ethernet interface.
int ethCall(DevCall &c, U780_ETH_CONFIG cfg)
{
    if (!c.dev)
        return c.code;
    // The handle has been judged before this point, so its error outranks a bad settings object,
    // and that one outranks a missing interface.
    if (!validCfg(cfg))
        return Z780_ERR_PARAM;
    if (c.dev->isP780() || !(c.dev->flags & Z780_DEVFLAG_ETH))
        return Z780_ERR_NOT_SUPPORTED;
    return 0;
}

} // namespace

// The only settings call that reports failure by a null pointer, as it has no code to return.
U780_ETH_CONFIG U780_EthConfigCreate(void)
{
    Call call("U780_EthConfigCreate");
    call.check();
    int code = 0;
    if (call.failed(&code)) {
        call.ret(code);
        return nullptr;
    }
    auto *cfg = new U780_ETH_CONFIG_ST;
    z().configs.insert(cfg);
    call.ret(0);
    return cfg;
}

int U780_EthConfigFree(U780_ETH_CONFIG cfg)
{
    Call call("U780_EthConfigFree");
    if (!validCfg(cfg))
        return call.ret(Z780_ERR_PARAM);
    z().configs.erase(cfg);
    delete cfg;
    return call.ret(0);
}

int U780_EthConfigRead(Z780_HANDLE h, U780_ETH_CONFIG cfg)
{
    DevCall c("U780_EthConfigRead", h);
    if (const int e = ethCall(c, cfg))
        return c.ret(e);
    *cfg = c.dev->eth;
    // Cleared so that reading, editing and writing back keeps the stored password.
    cfg->newPassword = false;
    cfg->password.clear(); // the stored password never leaves the device
    return c.ret(0);
}

// Replaces the device's settings by the caller's copy. The given password must match the stored
// one, and a null pointer counts as an empty password.
int U780_EthConfigWrite(Z780_HANDLE h, U780_ETH_CONFIG cfg, const char *password)
{
    DevCall c("U780_EthConfigWrite", h); // the password is not logged
    if (const int e = ethCall(c, cfg))
        return c.ret(e);
    if (QString::fromUtf8(password ? password : "") != c.dev->eth.password)
        return c.ret(Z780_ERR_AUTH);
    U780_ETH_CONFIG_ST &eth = c.dev->eth;
    // Saved before the assignment below overwrites the whole structure.
    const QString stored = eth.password;
    const auto factory = eth.factoryMac;
    eth = *cfg;
    // The factory address belongs to the device and cannot be changed through the settings.
    eth.factoryMac = factory;
    eth.password = cfg->newPassword ? cfg->password : stored;
    eth.newPassword = false;
    // The name, address or enabling may have changed what is announced, so browsers compare again.
    c.call.s.cv.notify_all();
    return c.ret(0);
}

// Body of a simple getter. It relies on the function naming its parameters cfg and out, and
// evaluates expr only after both have been checked.
#define Z780_CFG_GET(fn, expr)                                                                                       \
    {                                                                                                                \
        Call call(fn);                                                                                               \
        if (!validCfg(cfg) || !out)                                                                                  \
            return call.ret(Z780_ERR_PARAM);                                                                         \
        *out = expr;                                                                                                 \
        return call.ret(0);                                                                                          \
    }
// Body of a simple setter; the statement sees the parameters cfg and v. The value itself is not
// checked.
#define Z780_CFG_SET(fn, stmt)                                                                                       \
    {                                                                                                                \
        Call call(fn);                                                                                               \
        if (!validCfg(cfg))                                                                                          \
            return call.ret(Z780_ERR_PARAM);                                                                         \
        stmt;                                                                                                        \
        return call.ret(0);                                                                                          \
    }

// These functions work on the caller's copy alone; a device sees new values only through
// U780_EthConfigWrite. Switches are stored as bool, so any non-zero argument reads back as 1.
int U780_EthConfigGetIPv4Addr(U780_ETH_CONFIG cfg, uint32_t *out) Z780_CFG_GET("U780_EthConfigGetIPv4Addr", cfg->ip)
int U780_EthConfigSetIPv4Addr(U780_ETH_CONFIG cfg, uint32_t v) Z780_CFG_SET("U780_EthConfigSetIPv4Addr", cfg->ip = v)
int U780_EthConfigGetIPv4Mask(U780_ETH_CONFIG cfg, uint32_t *out) Z780_CFG_GET("U780_EthConfigGetIPv4Mask", cfg->mask)
int U780_EthConfigSetIPv4Mask(U780_ETH_CONFIG cfg, uint32_t v) Z780_CFG_SET("U780_EthConfigSetIPv4Mask", cfg->mask = v)
int U780_EthConfigGetIPv4Gate(U780_ETH_CONFIG cfg, uint32_t *out) Z780_CFG_GET("U780_EthConfigGetIPv4Gate", cfg->gate)
int U780_EthConfigSetIPv4Gate(U780_ETH_CONFIG cfg, uint32_t v) Z780_CFG_SET("U780_EthConfigSetIPv4Gate", cfg->gate = v)
int U780_EthConfigGetEnabled(U780_ETH_CONFIG cfg, int *out) Z780_CFG_GET("U780_EthConfigGetEnabled", cfg->enabled)
int U780_EthConfigSetEnabled(U780_ETH_CONFIG cfg, int v) Z780_CFG_SET("U780_EthConfigSetEnabled", cfg->enabled = v)
int U780_EthConfigGetAutoIPEnabled(U780_ETH_CONFIG cfg, int *out)
    Z780_CFG_GET("U780_EthConfigGetAutoIPEnabled", cfg->autoIp)
int U780_EthConfigSetAutoIPEnabled(U780_ETH_CONFIG cfg, int v)
    Z780_CFG_SET("U780_EthConfigSetAutoIPEnabled", cfg->autoIp = v)
int U780_EthConfigGetUserMACEnabled(U780_ETH_CONFIG cfg, int *out)
    Z780_CFG_GET("U780_EthConfigGetUserMACEnabled", cfg->userMacEn)
int U780_EthConfigSetUserMACEnabled(U780_ETH_CONFIG cfg, int v)
    Z780_CFG_SET("U780_EthConfigSetUserMACEnabled", cfg->userMacEn = v)
int U780_EthConfigSetTcpCmdPort(U780_ETH_CONFIG cfg, uint16_t v)
    Z780_CFG_SET("U780_EthConfigSetTcpCmdPort", cfg->cmdPort = v)
int U780_EthConfigSetTcpDataPort(U780_ETH_CONFIG cfg, uint16_t v)
    Z780_CFG_SET("U780_EthConfigSetTcpDataPort", cfg->dataPort = v)

int U780_EthConfigGetUserMac(U780_ETH_CONFIG cfg, uint8_t *mac)
{
    Call call("U780_EthConfigGetUserMac");
    if (!validCfg(cfg) || !mac)
        return call.ret(Z780_ERR_PARAM);
    std::memcpy(mac, cfg->userMac.data(), 6);
    return call.ret(0);
}

// Takes exactly 6 bytes. Whether the address is to be used is a separate switch, set by
// U780_EthConfigSetUserMACEnabled.
int U780_EthConfigSetUserMac(U780_ETH_CONFIG cfg, const uint8_t *mac)
{
    Call call("U780_EthConfigSetUserMac");
    if (!validCfg(cfg) || !mac)
        return call.ret(Z780_ERR_PARAM);
    std::memcpy(cfg->userMac.data(), mac, 6);
    return call.ret(0);
}

// The value is zero until U780_EthConfigRead has filled the settings from a device.
int U780_EthConfigGetFactoryMac(U780_ETH_CONFIG cfg, uint8_t *mac)
{
    Call call("U780_EthConfigGetFactoryMac");
    if (!validCfg(cfg) || !mac)
        return call.ret(Z780_ERR_PARAM);
    std::memcpy(mac, cfg->factoryMac.data(), 6);
    return call.ret(0);
}

int U780_EthConfigGetInstanceName(U780_ETH_CONFIG cfg, char *name, uint32_t size)
{
    Call call("U780_EthConfigGetInstanceName");
    if (!validCfg(cfg))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(cfg->instance.toUtf8(), name, size));
}

int U780_EthConfigSetInstanceName(U780_ETH_CONFIG cfg, const char *name)
{
    Call call("U780_EthConfigSetInstanceName");
    // The limit is 63 bytes of UTF-8, not characters: 31 two-byte Cyrillic letters fit, 32 do not.
    if (!validCfg(cfg) || !name || std::strlen(name) > 63)
        return call.ret(Z780_ERR_PARAM);
    cfg->instance = QString::fromUtf8(name);
    return call.ret(0);
}

// Marks the copy as carrying a new password, which U780_EthConfigWrite stores after checking the
// old one. An empty text is accepted; without this call the stored password stays.
int U780_EthConfigSetNewPassword(U780_ETH_CONFIG cfg, const char *password)
{
    Call call("U780_EthConfigSetNewPassword"); // the password is not logged
    if (!validCfg(cfg) || !password || std::strlen(password) > 31)
        return call.ret(Z780_ERR_PARAM);
    cfg->newPassword = true;
    cfg->password = QString::fromUtf8(password);
    return call.ret(0);
}
