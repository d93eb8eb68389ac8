/*
 * Simulates sampling modules that store no samples: the words a module would have streamed are
 * computed on demand from their index in the stream. JSON loading describes the input signals, the
 * caller then sets the scan list and word format, and startScans() or startIntervals() turns these
 * into a word rate for the base class. From then on fill() maps a word index to scan, position and
 * word part, gets volts from inputValue() and packs them with the model's encode(). icpProcess()
 * is the reverse path for the ICP words and must stay in step with IcpModule::encode().
 */
#include "platform/hwsim/mbx/hwsimadcmodules.h"

#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/mbx/mbx320api.h"
#include "platform/hwsim/mbx/mbx330api.h"
#include "platform/hwsim/mbx/mbx350api.h"
#include "platform/hwsim/mbx/mbx360api.h"
#include "platform/hwsim/mbx/mbx370api.h"
#include "platform/hwsim/mbx/mbx380api.h"
#include "platform/hwsim/mbx/mbx390api.h"
#include "platform/hwsim/mbx/mbx395api.h"
#include "platform/hwsim/mbx/mbx610api.h"
#include "platform/hwsim/sp40/sp40api.h"
#include "platform/hwsim/sp40/tdsxapi.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace HwSim {

namespace {

// The quotient num / den is the time per word in nanoseconds, kept to a thousandth: 48000 words/s
// gives 20833333 / 1000, that is 20833.333 ns. Keeping the fraction stops long streams from
// drifting. A zero, negative or NaN rate leaves the default Rate.
Rate rateOf(double wordsPerSecond)
{
    Rate r;
    if (wordsPerSecond > 0) {
        r.num = std::llround(1e12 / wordsPerSecond);
        r.den = 1000;
    }
    return r;
}

// The limits are symmetric, so the lowest two's complement code (-32768 for 16 bits) is not
// produced. Clamping comes before rounding because lround() of a huge value has no defined result.
qint32 clampCode(double code, qint32 limit)
{
    return qint32(std::lround(std::max(-double(limit), std::min(double(limit), code))));
}

// Indexed by range code, and the order is not by size: code 4 is 10 V and code 3 is 0.03 V.
const double kMbx330Volts[MBX330_RANGE_CODES] = {1.0, 0.3, 0.1, 0.03, 10.0, 3.0};

// Sorts the "channels" entries into a vector indexed by channel number. A missing key is valid and
// gives empty objects; if a channel is listed twice, the later entry wins.
bool readChannels(const QJsonObject &json, int count, std::vector<QJsonObject> *out, QString *error)
{
    const QJsonValue channels = json.value(QLatin1String("channels"));
    if (!channels.isUndefined() && !channels.isArray()) {
        *error = QStringLiteral("module: \"channels\" is not an array");
        return false;
    }
    out->assign(size_t(count), QJsonObject());
    for (const QJsonValue &v : channels.toArray()) {
        const QJsonObject o = v.toObject();
        // An entry that is not an object, or has no "channel" number, becomes -1 here and is
        // refused by the range check.
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= count) {
            *error = QStringLiteral("module: channel number out of 0..%1").arg(count - 1);
            return false;
        }
        (*out)[size_t(ch)] = o;
    }
    return true;
}

} // namespace

// ScanModule ----------------------------------------------------------------------------------------

ScanModule::ScanModule(Crate *crate, int slot, quint16 id, int channels)
    : Module(crate, slot, id)
    , signal(size_t(channels))
{}

bool ScanModule::load(const QJsonObject &json, QString *error)
{
    std::vector<QJsonObject> chs;
    if (!readChannels(json, int(signal.size()), &chs, error))
        return false;
    for (size_t ch = 0; ch < chs.size(); ++ch) {
        // Channels absent from the JSON keep the signal they already have. An error stops the
        // loop, but signals parsed before it stay replaced.
        if (!chs[ch].isEmpty() && !Signal::fromJson(chs[ch], &signal[ch], error))
            return false;
    }
    return true;
}

// Drops the acquisition setup only; the signals belong to the loaded rig and outlive a reset.
void ScanModule::reset()
{
    Module::reset();
    scanChannels.clear();
    configured = false;
}

// scanChannels and wordsPerValue must be set before this call, as the word rate is derived from
// them: 8 inputs of 2 words at 1000 scans/s make 16000 words/s. m_scanHz is stored because
// valueTime() divides by it.
void ScanModule::startScans(qint64 now, double scanHz, int startEdge, quint64 bufferWords)
{
    m_scanHz = scanHz;
    const double wordsPerScan = double(scanChannels.size()) * wordsPerValue;
    start(now, rateOf(scanHz * wordsPerScan), startEdge, bufferWords);
}

void ScanModule::fill(quint32 *words, quint64 first, int n)
{
    const int perScan = int(scanChannels.size()) * wordsPerValue;
    // Without inputs or a scan rate the divisions below would be by zero, so the base class
    // supplies the words.
    if (perScan == 0 || !(m_scanHz > 0)) {
        Module::fill(words, first, n);
        return;
    }
    // first counts words from the start of the stream, so a read may begin inside a scan. With 3
    // inputs of 2 words, word 20 lies in scan 3 at offset 2, which is part 0 of the value at
    // position 1.
    quint64 scan = first / quint64(perScan);
    int pos = int(first % quint64(perScan));
    double v = 0;
    for (int i = 0; i < n; ++i) {
        const int valuePos = pos / wordsPerValue;
        const int part = pos % wordsPerValue;
        const int ch = scanChannels[size_t(valuePos)];
        if (part == 0)
            v = inputValue(ch, scan, valuePos);
        words[i] = encode(valuePos, ch, v, part);
        if (++pos == perScan) {
            pos = 0;
            ++scan;
        }
    }
}

// IcpModule -----------------------------------------------------------------------------------------

IcpModule::IcpModule(Crate *crate, int slot, quint16 id, int channels)
    : ScanModule(crate, slot, id, channels)
    , rangeVolts(size_t(channels), 10.0)
    , status(size_t(channels), 0)
    , teds(size_t(channels))
    , tedsFamily(size_t(channels), 0x2D)
    , tedsShort(size_t(channels), -1)
{
    // Only the default by module id; the "icp" key in load() can override it.
    icpSupport = id == MBX_MODULE_MBX350;
}

bool IcpModule::load(const QJsonObject &json, QString *error)
{
    if (!ScanModule::load(json, error))
        return false;
    icpSupport = json.value(QLatin1String("icp")).toBool(icpSupport);
    industrial = json.value(QLatin1String("industrial")).toBool(false);
    boardRev = json.value(QLatin1String("boardRev")).toInt(2);
    pldVersion = json.value(QLatin1String("pld")).toInt(3);
    fpgaVersion = json.value(QLatin1String("fpgaVersion")).toInt(9);
    extBand = json.value(QLatin1String("extBand")).toBool(true);
    std::vector<QJsonObject> chs;
    // The result can be ignored: ScanModule::load() has just accepted the same JSON with the same
    // channel count.
    readChannels(json, int(signal.size()), &chs, error);
    for (size_t ch = 0; ch < chs.size(); ++ch) {
        status[ch] = chs[ch].value(QLatin1String("status")).toInt(0);
        const QJsonObject t = chs[ch].value(QLatin1String("teds")).toObject();
        if (t.isEmpty())
            continue;
        // The sensitivity falls back to the nominal one of the given model, so a JSON node may
        // name just the model.
        const double sens = t.value(QLatin1String("sensitivity"))
                                .toDouble(SP40_NominalSensitivity(t.value(QLatin1String("model")).toInt(2502)));
        teds[ch] = sp40TedsImage(
            t.value(QLatin1String("manufacturer")).toInt(1873), t.value(QLatin1String("model")).toInt(2502),
            quint32(t.value(QLatin1String("serial")).toDouble(1)), sens, t.value(QLatin1String("r10")).toDouble(101.0),
            t.value(QLatin1String("r286")).toDouble(97.2));
        tedsFamily[ch] = t.value(QLatin1String("family")).toInt(0x2D);
        tedsShort[ch] = t.value(QLatin1String("short")).toInt(-1);
    }
    return true;
}

void IcpModule::reset()
{
    ScanModule::reset();
    powerMode = 0;
}

// The scan position goes into the top byte, where icpProcess() checks it. The 20-bit format
// carries code and overload flag (bit 20) in one word; the 24-bit format needs a second word, part
// 1, for the flag. On a 10 V range at position 0, -5 V gives 0xC0000 and 12 V gives 0x17FFFF.
quint32 IcpModule::encode(int pos, int ch, double v, int part) const
{
    const double fs = rangeVolts[size_t(ch)];
    // Tested on the volts before clamping, since a clamped code alone cannot tell full scale from
    // overload.
    const bool ovl = std::fabs(v) > fs;
    const quint32 tag = quint32(pos) << 24;
    if (!fmt24)
        return tag | (ovl ? 0x100000u : 0u) | (quint32(clampCode(v / fs * 524287.0, 524287)) & 0xFFFFFu);
    if (part == 0)
        return tag | (quint32(clampCode(v / fs * 8388607.0, 8388607)) & 0xFFFFFFu);
    return tag | (ovl ? 1u : 0u);
}

// Mbx330Module --------------------------------------------------------------------------------------

Mbx330Module::Mbx330Module(Crate *crate, int slot)
    : ScanModule(crate, slot, MBX_MODULE_MBX330, MBX330_CHANNELS)
    , rangeCode(MBX330_CHANNELS, 4)
{}

// Range codes survive a reset; only the zero mode is switched off.
void Mbx330Module::reset()
{
    ScanModule::reset();
    zeroMode = false;
}

// Low 16 bits hold the signed code, bit 16 the overload flag and the top byte the scan position.
// Zero mode replaces the input before the overload test, so a large signal raises no flag while it
// is on.
quint32 Mbx330Module::encode(int pos, int ch, double v, int) const
{
    const double fs = kMbx330Volts[rangeCode[size_t(ch)]];
    if (zeroMode)
        v = 0;
    const bool ovl = std::fabs(v) > fs;
    return (quint32(pos) << 24) | (ovl ? 0x10000u : 0u) |
           (quint32(clampCode(v / fs * MBX330_FULL_SCALE_CODE, 32767)) & 0xFFFFu);
}

// Mbx320Module --------------------------------------------------------------------------------------

Mbx320Module::Mbx320Module(Crate *crate, int slot)
    : ScanModule(crate, slot, MBX_MODULE_MBX320, MBX320_CHANNELS)
{}

bool Mbx320Module::load(const QJsonObject &json, QString *error)
{
    if (!ScanModule::load(json, error))
        return false;
    zeroOffset = json.value(QLatin1String("zeroOffset")).toDouble(6);
    return true;
}

void Mbx320Module::reset()
{
    ScanModule::reset();
    // modes runs parallel to scanChannels, one entry per scan position, so the two are emptied
    // together.
    modes.clear();
    bgChannels = 0;
}

// Inputs are converted one after another, so values of one scan differ in time, unlike in the base
// class. A scan lasts as many conversions as it has channels plus bgChannels, the latter coming
// last. With 4 channels and bgChannels 2, position 1 of scan 3 is conversion 3 * 6 + 1 = 19.
double Mbx320Module::valueTime(quint64 scan, int pos) const
{
    return (double(scan) * double(scanChannels.size() + size_t(bgChannels)) + pos) / adcFreq;
}

// A differential channel's negative input is the one 16 above (or below) its positive one.
double Mbx320Module::inputValue(int ch, quint64 scan, int pos) const
{
    // Both inputs are taken at the same scan and position, hence the same instant. The partner of
    // input 3 is 19, and that of input 20 is 4.
    double v = ScanModule::inputValue(ch, scan, pos);
    if (modes[size_t(pos)] == MBX320_MODE_DIFF)
        v -= ScanModule::inputValue((ch + 16) % 32, scan, pos);
    return v;
}

quint32 Mbx320Module::encode(int pos, int, double v, int) const
{
    // The mode belongs to the position, not the input, so one input can be listed twice with
    // different modes. Zeroing precedes the offset, so a zero-mode value reads as zeroOffset
    // codes, 6 by default.
    if (modes[size_t(pos)] == MBX320_MODE_ZERO)
        v = 0;
    const double code = v / 20.0 * MBX320_FULL_SCALE_CODE + zeroOffset;
    // The position is shifted by 16 here, directly above the code, and there is no overload flag.
    return (quint32(pos) << 16) | (quint32(clampCode(code, 32767)) & 0xFFFFu);
}

// Mbx610Module --------------------------------------------------------------------------------------

Mbx610Module::Mbx610Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX610)
{}

bool Mbx610Module::load(const QJsonObject &json, QString *error)
{
    std::vector<QJsonObject> chs;
    if (!readChannels(json, MBX610_CHANNELS, &chs, error))
        return false;
    for (int ch = 0; ch < MBX610_CHANNELS; ++ch) {
        // An input without an entry gets 0 Hz, which fill() turns into zero words.
        pulseHz[ch] = chs[size_t(ch)].value(QLatin1String("pulseHz")).toDouble(0);
        phase[ch] = chs[size_t(ch)].value(QLatin1String("phase")).toDouble(0);
        // Written as a negated comparison so that NaN is refused along with negative rates.
        if (!(pulseHz[ch] >= 0) || !std::isfinite(pulseHz[ch]) || !std::isfinite(phase[ch])) {
            *error = QStringLiteral("module: bad pulse rate");
            return false;
        }
    }
    const int mask = json.value(QLatin1String("mezzanineMask")).toInt(0xFFFF);
    if (mask < 0 || mask > 0xFFFF) {
        *error = QStringLiteral("module: bad mezzanine mask");
        return false;
    }
    mezzanineMask = quint16(mask);
    return true;
}

void Mbx610Module::reset()
{
    Module::reset();
    configured = false;
}

// One base interval lasts periods / fsHz seconds and yields MBX610_WORDS_PER_BASE words. With the
// default 5000 periods at 500 kHz that is 10 ms, or 100 groups of words per second.
void Mbx610Module::startIntervals(qint64 now, double fsHz, int periods, quint64 bufferWords)
{
    fs = fsHz;
    basePeriods = periods;
    start(now, rateOf(MBX610_WORDS_PER_BASE * fs / basePeriods), 0, bufferWords);
}

// Each input has two words per interval: the even one holds the edge count in its high half and
// the time of the last edge in its low half, the odd one the time of the first edge. Times are in
// periods of fs from the interval's start. An interval without edges gives zeros.
void Mbx610Module::fill(quint32 *words, quint64 first, int n)
{
    const double base = basePeriods / fs;
    for (int i = 0; i < n; ++i) {
        const quint64 w = first + quint64(i);
        const quint64 interval = w / MBX610_WORDS_PER_BASE;
        const int ch = int(w % MBX610_WORDS_PER_BASE) / 2;
        const bool firstEdgeWord = (w % 2) == 1;
        const double f = pulseHz[ch];
        quint32 word = 0;
        if (f > 0) {
            // Edges at (j + phase) / f; those in [a, b) belong to the interval.
            const double a = double(interval) * base, b = a + base;
            // Using ceil() for both bounds makes the interval half-open, so an edge on a boundary
            // is counted once. At 250 Hz, phase 0 and 10 ms intervals, interval 1 has bounds 2.5
            // and 5, giving edges 3 and 4 at 12 and 16 ms.
            const double jFirst = std::ceil(a * f - phase[ch]);
            const double jEnd = std::ceil(b * f - phase[ch]);
            // The train begins with edge 0, so negative edge numbers, which a phase above 1 can
            // give, are cut off.
            const double count = std::max(0.0, jEnd - std::max(jFirst, 0.0));
            if (count > 0) {
                const double tFirst = (std::max(jFirst, 0.0) + phase[ch]) / f;
                const double tLast = (jEnd - 1 + phase[ch]) / f;
                const double at = firstEdgeWord ? tFirst : tLast;
                // Capped at 16 bits so that a long interval cannot spill into the edge count in
                // the high half.
                const quint32 periods = quint32(std::min(65535.0, std::floor((at - a) * fs)));
                word = firstEdgeWord ? periods : (quint32(std::min(65535.0, count)) << 16) | periods;
            }
        }
        words[i] = word;
    }
}

// Builds a zero-filled image with the encoded basic part first, then three doubles in host byte
// order at offsets 8, 16 and 24. SP40_TEDS_SIZE must therefore be at least 32.
QByteArray sp40TedsImage(int manufacturer, int model, quint32 serial, double sensitivity, double r10, double r286)
{
    TDSX_BASIC_INFO b = {};
    b.manufacturerId = quint16(manufacturer);
    b.modelNumber = quint16(model);
    b.versionLetter = 1;
    b.versionNumber = 2;
    b.serialNumber = serial;
    QByteArray image(SP40_TEDS_SIZE, '\0');
    TDSX_EncodeBasic(&b, reinterpret_cast<uint8_t *>(image.data()));
    std::memcpy(image.data() + 8, &sensitivity, 8);
    std::memcpy(image.data() + 16, &r10, 8);
    std::memcpy(image.data() + 24, &r286, 8);
    return image;
}

// Factory and texts ---------------------------------------------------------------------------------

const std::vector<ModelErrorText> &modelErrorTexts()
{
    // Built on the first call and then shared by reference. Entries point to string literals, so
    // they stay valid for the whole run.
    static const std::vector<ModelErrorText> texts = {
        {MBXICP_ERR_CONFIG, "Неверные параметры АЦП модуля"},
        {MBXICP_ERR_DATA, "Нарушен порядок отсчётов в данных"},
        {MBXICP_ERR_NO_CHANNELS, "Не разрешён ни один канал"},
        {MBX350_ERR_NO_TEDS, "Узел TEDS не найден"},
        {MBX350_ERR_TEDS_CHIP, "Неподдерживаемая микросхема TEDS"},
        {MBX350_ERR_POWER, "Датчики не в режиме доступа к TEDS"},
        {MBX320_ERR_NO_CHANNELS, "Неверная таблица логических каналов"},
        {MBX320_ERR_RATE, "Неверные параметры частоты АЦП"},
        {MBX320_ERR_DATA, "Нарушен порядок отсчётов в данных"},
        {MBX330_ERR_CONFIG, "Неверные параметры АЦП модуля"},
        {MBX330_ERR_DATA, "Нарушен порядок отсчётов в данных"},
        {MBX610_ERR_CONFIG, "Неверные параметры модуля"},
        {MBX610_ERR_DATA, "Неверный размер кадра"},
        {MBX360_ERR_DATA, "Нарушен порядок позиций каналов в данных"},
        {MBX370_ERR_NO_CHANNELS, "Неверная таблица логических каналов"},
        {MBX370_ERR_CALIBRATION, "Ошибка самокалибровки модуля"},
        {MBX370_ERR_DATA, "Нарушен порядок логических каналов в данных"},
        {MBX380_ERR_FPGA_NOT_LOADED, "ПЛИС модуля не загружена"},
        {MBX380_ERR_FPGA_FILE, "Файл прошивки ПЛИС не найден или пуст"},
        {MBX380_ERR_RATE, "Частота АЦП превышает скорость передачи"},
        {MBX380_ERR_DATA, "Нарушен порядок каналов в данных"},
        {MBX380_ERR_KEEPALIVE, "Потеряна связь с модулем (нет слов поддержки соединения)"},
        {MBX390_ERR_EEPROM, "Ошибка проверки EEPROM модуля"},
        {MBX390_ERR_NO_CHANNELS, "Неверная таблица логических каналов"},
        {MBX390_ERR_DATA, "Нарушен порядок логических каналов в данных"},
        {MBX390_ERR_PARTIAL_CBR, "Калибровка выполнена не для всех каналов"},
        {MBX395_ERR_NO_CHANNELS, "Неверная таблица логических каналов"},
        {MBX395_ERR_DATA, "Нарушен порядок логических каналов в данных"},
        {MBX395_ERR_TARE, "Тарировка невозможна: сигнал вне диапазона коррекции"},
        {TDSX_ERR_SHORT, "Образ TEDS короче базовой части"},
        {TDSX_ERR_BLANK, "Память TEDS не записана"},
        {TDSX_ERR_PARAM, "Неверный параметр"},
        {SP40_ERR_TYPE, "Неизвестный тип SP40"},
        {SP40_ERR_TEDS, "Данные TEDS не принадлежат SP40"},
        {SP40_ERR_PARAM, "Неверный параметр"},
        {SP40_ERR_STATE, "Обработка не инициализирована"},
    };
    return texts;
}

} // namespace HwSim

namespace HwSim {

// Undoes IcpModule::encode(). *count goes in as words and comes out as values, so in the 24-bit
// format it halves. On a data error it becomes 0, though values may already be partly written.
int icpProcess(const quint32 *words, double *values, int *count, const std::vector<int> &scan, bool fmt24,
               const double *rangeVolts, quint8 *overload)
{
    if (!count || *count < 0 || (*count > 0 && (!words || !values)))
        return MBX_ERR_PARAM;
    const int perValue = fmt24 ? 2 : 1;
    const int perScan = int(scan.size()) * perValue;
    // Must precede the remainder below, which would otherwise divide by zero.
    if (perScan == 0)
        return MBXICP_ERR_NO_CHANNELS;
    // Only whole scans are accepted, since position 0 is assumed at the first word.
    if (*count % perScan != 0) {
        *count = 0;
        return MBXICP_ERR_DATA;
    }
    const int n = *count / perValue;
    for (int i = 0; i < n; ++i) {
        const int pos = i % int(scan.size());
        const quint32 w0 = words[i * perValue];
        const quint32 w1 = fmt24 ? words[i * perValue + 1] : 0;
        // A lost or repeated word shifts the positions, so a tag that differs from the expected
        // one reveals it. Both words of a 24-bit value carry the tag.
        if (int(w0 >> 24) != pos || (fmt24 && int(w1 >> 24) != pos)) {
            *count = 0;
            return MBXICP_ERR_DATA;
        }
        double code;
        bool ovl;
        if (fmt24) {
            // The left shift drops the tag and puts the code's sign bit on top; the signed right
            // shift then extends it.
            code = double(qint32(w0 << 8) >> 8) / 8388607.0;
            ovl = (w1 & 1u) != 0;
        } else {
            // Shifting by 12 drops the overload bit as well as the tag: 0x17FFFF becomes 524287,
            // thus exactly full scale, with the flag read separately from bit 20.
            code = double(qint32(w0 << 12) >> 12) / 524287.0;
            ovl = (w0 & 0x100000u) != 0;
        }
        // Ranges are indexed by input number, not by scan position.
        values[i] = code * rangeVolts[scan[size_t(pos)]];
        if (overload)
            overload[i] = ovl ? 1 : 0;
    }
    *count = n;
    return MBX_OK;
}

void putSerial(Call &call, char *dest, const QString &text)
{
    putText(dest, 16, call.s.encode(text));
}

// A null count is logged as -1. Processing overwrites *count, so the text shows the input size
// only if it is made beforehand.
QString processArgs(const int *count, quint32 flags)
{
    return QStringLiteral("count=%1 flags=%2").arg(count ? *count : -1).arg(flags);
}

} // namespace HwSim
