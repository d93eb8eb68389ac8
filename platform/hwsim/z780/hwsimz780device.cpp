/*
 * Turns the rig's JSON into a list of simulated devices and serves that list to the calls that
 * enumerate, look up and drive them. A section is parsed completely into its own object first and
 * becomes current only on install, so a bad document leaves the running devices as they were.
 * Devices, handles and the id counter live in the one state returned by z(). A handle refers to
 * its device by id, and opened() checks on each use that this link still holds. Output playback
 * has no clock of its own: it catches up to the time passed in.
 */
#include "platform/hwsim/z780/hwsimz780device.h"

#include <QJsonArray>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace HwSim {

namespace Z780 {

namespace {

// Expects six hex fields, each at most 255, so "1ff" (511) is refused. On failure the leading
// bytes may already be written, so the result counts only when true is returned.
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

double secondsSince(qint64 t0, qint64 now)
{
    // Subtracts as integers before converting, so large timestamps lose no precision in the
    // difference.
    return double(now - t0) / double(kSecondNs);
}

int defaultRecordFill(const Dev *d, Z780_DEV_RECORD *r)
{
    // The copies below write no terminator; the strings end because of the zeros put here.
    std::memset(r, 0, sizeof(*r));
    r->id = d->id;
    const QByteArray name = d->model.toUtf8();
    std::memcpy(r->name, name.constData(), size_t(std::min<int>(name.size(), 31)));
    const QByteArray serial = State::instance().encode(d->serial);
    std::memcpy(r->serial, serial.constData(), size_t(std::min<int>(serial.size(), 31)));
    // With id 10 a P780 gets "pcie:0000:0a:00.0" and the others "usb:1-10".
    const QByteArray loc = (d->isP780() ? QStringLiteral("pcie:0000:%1:00.0").arg(d->id, 2, 16, QLatin1Char('0'))
                                        : QStringLiteral("usb:1-%1").arg(d->id))
                               .toUtf8();
    std::memcpy(r->location, loc.constData(), size_t(std::min<int>(loc.size(), 63)));
    r->devFlags = d->flags;
    r->iface = d->isP780() ? Z780_IFACE_PCIE : Z780_IFACE_USB;
    return 0;
}

} // namespace

Z780State &z()
{
    static Z780State state;
    return state;
}

// Needs a rig in place. The rig owns the returned device, so don't keep the pointer across an
// install.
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
    d->kind = d->model == QLatin1String("U240")   ? Dev::KindU240
              : d->model == QLatin1String("P780") ? Dev::KindP780
                                                  : Dev::KindU780;
    d->serial = o.value(QLatin1String("serial")).toString();
    // Parsed while the state itself is being built: no State::instance() here.
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    // The length is counted in encoded bytes, not characters, and uses the same bound of 31 as the
    // copy in defaultRecordFill.
    if (d->serial.isEmpty() || !codec->canEncode(d->serial) || codec->fromUnicode(d->serial).size() > 31) {
        *error = QStringLiteral("z780: serial \"%1\" empty or longer than 31 Windows-1251 bytes").arg(d->serial);
        return nullptr;
    }
    const double defFlags = d->isU240() ? 0x8301 : d->isP780() ? 0x407 : 0x307;
    // Read as a double because toInt would fall back to the default for values above the signed
    // 32-bit range, such as 0x80000000.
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
    // Every input gets a signal before "channels" is read, so unlisted ones still produce a sine:
    // frequency 10 on channel 0, 320 on channel 31.
    for (int ch = 0; ch < 32; ++ch) {
        Signal &s = d->inputs[size_t(ch)];
        s.type = Signal::Sine;
        s.amplitude = 1.0;
        s.frequency = 10.0 * (ch + 1);
    }
    for (const QJsonValue &v : o.value(QLatin1String("channels")).toArray()) {
        const QJsonObject c = v.toObject();
        // A missing channel number becomes -1 and is refused below instead of silently changing
        // channel 0.
        const int ch = c.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= 32) {
            *error = QStringLiteral("z780 %1: channel out of 0..31").arg(d->serial);
            return nullptr;
        }
        if (!Signal::fromJson(c, &d->inputs[size_t(ch)], error))
            return nullptr;
    }
    const QJsonObject eth = o.value(QLatin1String("eth")).toObject();
    // A missing or empty "eth" object turns off both announcing and the interface; a non-empty one
    // turns both on unless it says false. The addresses are filled from defaults either way.
    d->netPresent = !eth.isEmpty() && eth.value(QLatin1String("announce")).toBool(true);
    d->eth.enabled = !eth.isEmpty() && eth.value(QLatin1String("enabled")).toBool(true);
    d->eth.instance = eth.value(QLatin1String("instance")).toString();
    const QString ip = eth.value(QLatin1String("address")).toString(QStringLiteral("192.168.0.1"));
    const QString mask = eth.value(QLatin1String("mask")).toString(QStringLiteral("255.255.255.0"));
    const QString gate = eth.value(QLatin1String("gateway")).toString(QStringLiteral("0.0.0.0"));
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
    // Membership is tested by pointer value before anything is read through h, so a closed or
    // foreign handle is never dereferenced.
    if (!h || !z().handles.count(h)) {
        *code = Z780_ERR_PARAM;
        return nullptr;
    }
    if (!h->devId) {
        *code = Z780_ERR_NOT_OPENED;
        return nullptr;
    }
    // Loss is permanent for this open: once the flag is set the device is not looked up again. A
    // device now held by another handle counts as lost too.
    Dev *d = h->lost ? nullptr : devById(h->devId);
    if (!d || d->openBy != h) {
        h->lost = true;
        *code = Z780_ERR_CONN_LOST;
        return nullptr;
    }
    return d;
}

// Plays the output up to now: one point every 1/outFreq from the cycle or the FIFO; an empty FIFO is an
// underflow and the due points are lost.
void playOutput(Dev *d, qint64 now)
{
    const int k = d->outWordsPerPoint();
    if (!d->running || k == 0 || d->applied.outFreq <= 0)
        return;
    // The due count is taken from the start of output rather than from the last call, so rounding
    // does not build up. At 1000 points per second, 2.5 ms gives 2 points, and another call at 2.9
    // ms adds none. The clamp keeps a time before the start from wrapping to a huge unsigned
    // count.
    const quint64 due = quint64(std::max(0.0, std::floor(secondsSince(d->outT0, now) * d->applied.outFreq)));
    auto record = [d](quint32 w) {
        d->played.push_back(w);
        if (d->played.size() > kMaxPlayedWords)
            d->played.pop_front();
    };
    while (d->playedPoints < due) {
        if (d->cycleActive && !d->cycle.empty()) {
            const quint64 left = due - d->playedPoints;
            if (left > 4 * kMaxPlayedWords) { // far behind: skip whole points without recording them
                // Leaves kMaxPlayedWords points to play normally, enough to refill the whole
                // history with at least one word per point. The remainder is below the threshold,
                // so the skip happens at most once per call.
                const quint64 skip = left - kMaxPlayedWords;
                // Keeps the phase of the cycle: with 10 words, 2 per point, position 4 and 7
                // points skipped, (4 + 14) % 10 gives 8.
                d->cyclePos = size_t((d->cyclePos + skip * quint64(k)) % d->cycle.size());
                d->playedPoints += skip;
                continue;
            }
            for (int i = 0; i < k; ++i) {
                record(d->cycle[d->cyclePos]);
                d->cyclePos = (d->cyclePos + 1) % d->cycle.size();
            }
        } else if (!d->cycleActive && d->fifo.size() >= size_t(k)) {
            // Words leave the FIFO only as whole points; an incomplete one stays queued until the
            // rest arrives.
            for (int i = 0; i < k; ++i) {
                record(d->fifo.front());
                d->fifo.pop_front();
            }
        } else {
            d->status |= Z780_OUT_STATUS_UNDERFLOW;
            // Counting the missed points as played makes data queued later start at the present
            // instead of being rushed out to catch up. An active but empty cycle ends here too.
            d->playedPoints = due;
            break;
        }
        ++d->playedPoints;
    }
}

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
    // Without a buffer the return value is the total found; with one it is the number written.
    // Three devices and max 2 return 2, while *present still receives 3.
    if (!records)
        return call.ret(int(found.size()));
    const size_t n = std::min<size_t>(found.size(), max);
    for (size_t i = 0; i < n; ++i)
        defaultRecordFill(found[i], &records[i]);
    return call.ret(int(n));
}

} // namespace Z780

using namespace Z780;

std::shared_ptr<Z780Rig> z780ParseRig(const QJsonObject &rig, QString *error)
{
    auto parsed = std::make_shared<Z780Rig>();
    QStringList serials;
    // A missing "z780" array gives a valid section with no devices, not an error.
    for (const QJsonValue &v : rig.value(QLatin1String("z780")).toArray()) {
        std::unique_ptr<Dev> d = parseDev(v.toObject(), error);
        if (!d)
            return nullptr;
        // Serials must be unique across all models, since devBySerial stops at the first match.
        if (serials.contains(d->serial)) {
            *error = QStringLiteral("z780 %1 given twice").arg(d->serial);
            return nullptr;
        }
        serials << d->serial;
        parsed->devs.push_back(std::move(d));
    }
    return parsed;
}

// The section must not be null: it is dereferenced right after the move, so check the parse result
// first.
void z780InstallRig(std::shared_ptr<Z780Rig> rig)
{
    // Only handles with a device are marked; those not yet opened stay usable with the new rig.
    for (Z780_HANDLE_ST *h : z().handles)
        if (h->devId)
            h->lost = true;
    z().rig = std::move(rig);
    // The counter continues from one rig to the next, so an id kept in an old handle does not
    // match a new device, even one with the same serial.
    for (auto &d : z().rig->devs)
        d->id = z().nextId++;
}

} // namespace HwSim
