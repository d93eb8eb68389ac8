/*
 * Implements a sensor whose samples are processed by the SP40 library and whose output resistance
 * depends on the channel's source current. m_info holds type, serial and record, while m_state is
 * the library's processing state with sampling rate and sensitivity; start, process and stop all
 * pass this same state. Attaching to a channel makes the sensor follow that channel's frequency
 * and hands the updater to its ICP config. A new record goes through setInfo, which lets the
 * updater announce the new resistance.
 */
#include "acq/sp40/acqsp40.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/sp40/acqsp40typeinfo.h"

#include <QTextCodec>

#include <cstring>

namespace Acq {

namespace {
const QString &sp40Domain()
{
    static const QString domain = QStringLiteral("mbx");
    return domain;
}
} // namespace

// SP40SensorROutUpdater -----------------------------------------------------------------------------

SP40SensorROutUpdater::SP40SensorROutUpdater(SP40 *sp40)
    : DevAdcICPSensorRoutUpdater(sp40)
    , m_sp40(sp40)
{}

// A straight line through the record's two points at 2.86 and 10 mA. With rOut286 = 100 and rOut10
// = 40, a current of 6.43 mA gives -60 / 7.14 * 3.57 + 100 = 70. Currents outside the points are
// extrapolated, not clamped.
double SP40SensorROutUpdater::sensorROut(double isrc_ma) const
{
    const double r10 = m_sp40->info().record.rOut10;
    const double r286 = m_sp40->info().record.rOut286;
    return (r10 - r286) / (10.0 - 2.86) * (isrc_ma - 2.86) + r286;
}

void SP40SensorROutUpdater::iSrcChanged(double isrc_ma)
{
    emit rOutChanged(sensorROut(isrc_ma));
}

void SP40SensorROutUpdater::recordChanged()
{
    // Each receiver recomputes at its own channel's source current; the value sent is the attached channel's.
    const DeviceConfig *cfg = m_sp40->channelConfig();
    const DevAdcICPConfig *icp = cfg ? cfg->adcICPConfig() : nullptr;
    const int ch = m_sp40->channel();
    // Without an ICP config or a channel, 2.86 mA yields rOut286 itself.
    emit rOutChanged(sensorROut(icp && ch >= 0 ? icp->adcICPChISrcValue(ch) : 2.86));
}

// SP40 ----------------------------------------------------------------------------------------------

void SP40::makeError(int code, AcqError &err)
{
    // Zero is success and leaves err untouched, so library calls can be wrapped directly.
    if (code == 0)
        return;
    const char *text = SP40_GetErrorString(code);
    err.keepFirst(AcqError(code, text ? AcqError::codec1251()->toUnicode(text) : QString(), sp40Domain()));
}

SP40SensorInfo SP40::stdInfo(const SP40TypeInfo *type, AcqError &err)
{
    SP40SensorInfo info;
    // Keeps the record at zero when there is no type to fill it from; the constructor then leaves
    // the sensitivity set by the library's init.
    std::memset(&info.record, 0, sizeof info.record);
    info.type = type;
    if (type)
        makeError(SP40_InfoStdFill(&info.record, type->typeCode()), err);
    return info;
}

SP40::SP40(const SP40TypeInfo *type, QObject *parent)
    : Sensor(type, parent)
    , m_updater(new SP40SensorROutUpdater(this))
{
    m_info = stdInfo(type, m_libErr);
    makeError(SP40_ProcessInit(&m_state), m_libErr);
    if (m_info.record.sensitivity > 0)
        m_state.sensitivity = m_info.record.sensitivity;
}

// The copy gets its own updater, since an updater reads the record of the sensor it was built for.
// Its state is initialised before the other's is copied in.
SP40::SP40(const SP40 &other)
    : Sensor(other.m_info.type, nullptr)
    , m_info(other.m_info)
    , m_updater(new SP40SensorROutUpdater(this))
{
    makeError(SP40_ProcessInit(&m_state), m_libErr);
    makeError(SP40_ProcessCopy(&m_state, &other.m_state), m_libErr);
}

SP40::~SP40() = default;

Sensor *SP40::clone() const
{
    return new SP40(*this);
}

void SP40::setSerial(const QString &serial)
{
    m_info.serial = serial;
}

// Another type replaces the whole info with the library's standard one, so the old serial and
// record are lost; the same type keeps them.
void SP40::setTypeInfo(const SP40TypeInfo *type)
{
    if (type == m_info.type) {
        Sensor::setTypeInfo(type);
        return;
    }
    setInfo(stdInfo(type, m_libErr));
}

void SP40::setInfo(const SP40SensorInfo &info)
{
    const SP40TypeInfo *previous = m_info.type;
    // Stored before any notification, so that receivers and the updater read the new record.
    m_info = info;
    if (info.type != previous)
        Sensor::setTypeInfo(info.type);
    m_updater->recordChanged();
}

void SP40::copyFrom(const SP40 &other)
{
    setInfo(other.m_info);
    makeError(SP40_ProcessCopy(&m_state, &other.m_state), m_libErr);
}

void SP40::setSensitivity(double sens)
{
    m_state.sensitivity = sens;
}

void SP40::updateChConfig()
{
    const DeviceConfig *cfg = channelConfig();
    if (const DevAdcConfig *adc = cfg ? cfg->adcConfig() : nullptr)
        m_state.fs = adc->adcChFreq();
}

void SP40::protStart(AcqError &err)
{
    makeError(SP40_ProcessStart(&m_state), err);
}

void SP40::protStop(AcqError &err)
{
    makeError(SP40_ProcessStop(&m_state), err);
}

void SP40::process(QVector<double> &data, AcqError &err)
{
    makeError(SP40_ProcessData(&m_state, data.constData(), data.data(), data.size(), 18), err);
}

void SP40::protChannelChanged(DeviceConfig *newCfg, int newCh, DeviceConfig *oldCfg, int oldCh)
{
    // The old channel is released first: if both channels belong to the same config, the reverse
    // order would cut the new connections.
    if (oldCfg) {
        if (DevAdcConfig *adc = oldCfg->adcConfig()) {
            disconnect(adc, &DevAdcConfig::adcChConfiguredFreqChanged, this, &SP40::updateChConfig);
            disconnect(adc, &DeviceConfigItem::updated, this, &SP40::updateChConfig);
        }
        if (DevAdcICPConfig *icp = oldCfg->adcICPConfig())
            icp->adcICPChSetSensorROutUpdater(oldCh, nullptr);
    }
    if (newCfg) {
        if (DevAdcConfig *adc = newCfg->adcConfig()) {
            connect(adc, &DevAdcConfig::adcChConfiguredFreqChanged, this, &SP40::updateChConfig);
            connect(adc, &DeviceConfigItem::updated, this, &SP40::updateChConfig);
            // Read at once, because the signals report only later changes.
            m_state.fs = adc->adcChFreq();
        }
        if (DevAdcICPConfig *icp = newCfg->adcICPConfig())
            icp->adcICPChSetSensorROutUpdater(newCh, m_updater);
    }
}

const SensorTypeInfo *SP40::tedsSensorType(const TDSX_BASIC_INFO &basic) const
{
    // Without this test a model number of another maker could match an SP40 type code.
    if (basic.manufacturerId != makerId)
        return nullptr;
    return SP40TypeInfo::typeByCode(basic.modelNumber);
}

void SP40::tedsApply(const TedsData &teds, AcqError &err)
{
    SP40SensorInfo decoded;
    quint8 status = 0;
    const QByteArray &raw = teds.rawData();
    const int code = SP40_TEDSDecode(reinterpret_cast<const uint8_t *>(raw.constData()), raw.size(), 0, &m_state,
                                     &decoded.record, &status);
    makeError(code, err);
    // On failure the current info stays in place and the decoded one is dropped.
    if (code != 0)
        return;
    decoded.type = SP40TypeInfo::typeByCode(int(decoded.record.typeCode));
    decoded.serial = QString::number(decoded.record.serial);
    setInfo(decoded);
}

} // namespace Acq
