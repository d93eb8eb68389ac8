/*
 * Configures a converter for an SP40 sensor by wrapping an Acq::SP40 object, which is the one
 * place where type, serial number and sensitivity are kept. The getters read from it and the
 * setters write to it, then mark the configuration as modified and announce a new display text. A
 * type change travels as a signal from the sensor through the configuration to the output
 * description, which takes its range and unit from the type. Both constructors must end with
 * wire(), or that path is not connected.
 */
#include "hl/config/converters/hldataconvertersp40config.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/core/qtranslationswitch.h"

#include <QJsonObject>

namespace {
QString sp40Key()
{
    return QStringLiteral("SP40");
}
QString modelKey()
{
    return QStringLiteral("ModelID");
}
QString serialKey()
{
    return QStringLiteral("Serial");
}
QString sensKey()
{
    return QStringLiteral("Sens");
}
} // namespace

HLDataConverterSP40ConfigDataDescr::HLDataConverterSP40ConfigDataDescr(HLDataConverterSP40Config *config,
                                                                       HLConfigChannelDataDescr *input)
    : HLConfigChannelDataDescrCopy(input, config)
    , m_config(config)
{
    // The type determines both range and unit, so both are announced. With this object as context,
    // the connection ends when the description is destroyed.
    connect(config, &HLDataConverterSP40Config::sensorTypeChanged, this, [this] {
        notifyValueRangeChange();
        notifyValueUnitChange();
    });
}

double HLDataConverterSP40ConfigDataDescr::maxValue() const
{
    // Needs no null check: sensorType() falls back to a default type.
    return m_config->sensorType()->inputMax();
}

double HLDataConverterSP40ConfigDataDescr::minValue() const
{
    return m_config->sensorType()->inputMin();
}

const Acq::Unit &HLDataConverterSP40ConfigDataDescr::valueUnit() const
{
    return m_config->sensorType()->inputUnit();
}

// The members are built in the order of their declaration, so the output description exists before
// the sensor. Its constructor may therefore connect to the configuration but must not ask for
// range or unit, which would read m_sensor before it is set.
HLDataConverterSP40Config::HLDataConverterSP40Config(HLConfigChannelDataDescr *in,
                                                     HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverter(in, context)
    , m_outDescr(new HLDataConverterSP40ConfigDataDescr(this, input()))
    , m_sensor(new Acq::SP40(&Acq::SP40TypeInfo::typeInfoU230Ch1(), this))
    , m_tedsAccess(new HLConfigTransducerTEDSAccess(root(), this))
{
    wire();
}

HLDataConverterSP40Config::HLDataConverterSP40Config(const HLDataConverterSP40Config &other,
                                                     HLConfigChannelDataDescr *in,
                                                     HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverter(in, context)
    , m_outDescr(new HLDataConverterSP40ConfigDataDescr(this, input()))
    , m_sensor(new Acq::SP40(*other.m_sensor))
    , m_tedsAccess(new HLConfigTransducerTEDSAccess(*other.m_tedsAccess, this))
{
    // The copied sensor gets its parent here, so that it is deleted with this converter.
    m_sensor->setParent(this);
    setCustomName(other.customName());
    wire();
}

HLDataConverterSP40Config::~HLDataConverterSP40Config() = default;

void HLDataConverterSP40Config::wire()
{
    // Only passes the signal on. Marking as modified is left to the setters, so loadConvConfig()
    // can change the type without doing so itself.
    connect(m_sensor, &Acq::Sensor::sensorTypeChanged, this, &HLDataConverterSP40Config::sensorTypeChanged);
    // The TEDS settings are edited through their own object, so their changes reach this
    // converter's modified state by this connection.
    connect(m_tedsAccess, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

const HLDataConverterPlugin *HLDataConverterSP40Config::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::sp40Id());
}

HLConfigChannelDataConverter *HLDataConverterSP40Config::clone(HLConfigChannelDataDescr *in,
                                                               HLConfigDataConverterContext *context) const
{
    return new HLDataConverterSP40Config(*this, in, context);
}

HLConfigChannelDataDescr *HLDataConverterSP40Config::outDataDescr() const
{
    return m_outDescr;
}

const HLStoredItem *HLDataConverterSP40Config::tedsAccess() const
{
    return m_tedsAccess;
}

HLStoredItem *HLDataConverterSP40Config::tedsAccess()
{
    return m_tedsAccess;
}

void HLDataConverterSP40Config::ownerChannelChanged(HLConfigChannel *channel)
{
    // The cast gives null for a null channel and for one that is not a device channel. These
    // cases, and a channel without a device, all lead to the sensor being given no channel, with
    // -1 as its number.
    const auto *devCh = qobject_cast<HLConfigDeviceChannel *>(channel);
    if (devCh && devCh->device())
        m_sensor->setChannel(devCh->device()->devConfig().data(), devCh->chNumber());
    else
        m_sensor->setChannel(nullptr, -1);
}

const Acq::SP40TypeInfo *HLDataConverterSP40Config::sensorType() const
{
    const Acq::SP40TypeInfo *type = m_sensor->info().type;
    // Keeps the result non-null for the callers that use it unchecked, such as the output
    // description and saveConvConfig().
    return type ? type : &Acq::SP40TypeInfo::typeInfoU230Ch1();
}

QString HLDataConverterSP40Config::sensorSerial() const
{
    return m_sensor->info().serial;
}

double HLDataConverterSP40Config::sensitivity() const
{
    return m_sensor->sensitivity();
}

void HLDataConverterSP40Config::loadConvConfig(const QJsonObject &json, AcqError &)
{
    const QJsonObject obj = json.value(sp40Key()).toObject();
    // A missing model reads as code 0; a code without a type falls back to the default type.
    const Acq::SP40TypeInfo *type = Acq::SP40TypeInfo::typeByCode(obj.value(modelKey()).toInt(0));
    if (!type)
        type = &Acq::SP40TypeInfo::typeInfoU230Ch1();
    // Compares with the raw pointer, not with sensorType(): a sensor without a type would
    // otherwise look as if it already had the default one and never receive it.
    if (type != m_sensor->info().type)
        m_sensor->setTypeInfo(type);
    m_sensor->setSerial(obj.value(serialKey()).toString());
    // Comes after the type is settled, because a missing sensitivity is replaced by that type's
    // nominal value.
    m_sensor->setSensitivity(obj.value(sensKey()).toDouble(type->nominalSensitivity()));
}

void HLDataConverterSP40Config::saveConvConfig(QJsonObject &json)
{
    QJsonObject obj;
    obj.insert(modelKey(), sensorType()->typeCode());
    obj.insert(serialKey(), sensorSerial());
    obj.insert(sensKey(), sensitivity());
    json.insert(sp40Key(), obj);
}

bool HLDataConverterSP40Config::isEqual(const HLConfigChannelDataConverter &other) const
{
    const auto *o = qobject_cast<const HLDataConverterSP40Config *>(&other);
    // Types are compared by the code that is stored, the sensitivity with tolerance and the serial
    // exactly. The TEDS settings count as well, though they are not among the values saved by
    // saveConvConfig().
    return o && o->sensorType()->typeCode() == sensorType()->typeCode() &&
           Acq::fuzzyEqual(o->sensitivity(), sensitivity()) && o->sensorSerial() == sensorSerial() &&
           *o->m_tedsAccess == *m_tedsAccess;
}

QString HLDataConverterSP40Config::defaultName() const
{
    const QString serial = sensorSerial();
    // For a type shown as X with serial 123 and sensitivity 10.5 this gives "X (123), Sens =
    // 10.5", with the decimal sign of the program's locale. Without a serial the parentheses
    // disappear too.
    return QStringLiteral("%1%2, Sens = %3")
        .arg(sensorType()->displayName(), serial.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(serial),
             QTranslationSwitch::instance()->locale().toString(sensitivity(), 'g', 6));
}

void HLDataConverterSP40Config::setSensitivity(double sens)
{
    if (Acq::fuzzyEqual(sens, sensitivity()))
        return;
    m_sensor->setSensitivity(sens);
    setModified();
    emit displayTextChanged();
}

void HLDataConverterSP40Config::setSensorSerial(const QString &serial)
{
    if (serial == sensorSerial())
        return;
    m_sensor->setSerial(serial);
    setModified();
    emit displayTextChanged();
}

void HLDataConverterSP40Config::setSensorType(const Acq::SP40TypeInfo *type)
{
    // Null is ignored. As in loadConvConfig(), the raw pointer is compared, so choosing the
    // default type still takes effect on a sensor that has none.
    if (!type || type == m_sensor->info().type)
        return;
    m_sensor->setTypeInfo(type);
    setModified();
    emit displayTextChanged();
}

void HLDataConverterSP40Config::setSensorInfo(const Acq::SP40 &sensor)
{
    // Copies without comparing first, so the configuration is marked as modified even when the
    // values are the same.
    m_sensor->copyFrom(sensor);
    setModified();
    emit displayTextChanged();
}
