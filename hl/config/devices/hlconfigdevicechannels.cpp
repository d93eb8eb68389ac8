/*
 * Implements the concrete device channels and the descriptors of their data on top of the
 * acquisition library's device configuration. Queries to the device go through small helpers that
 * fetch the matching configuration item; where there is none, the item-based channel checks answer
 * no. Changes come back by signal: configChanged refreshes the usable flag and most descriptor
 * data, while per-channel signals of the input items mark a channel modified. Inputs read their
 * enabled state from the item, whereas outputs own the flag, store it with the document and push
 * it to the item.
 */
#include "hl/config/devices/hlconfigdevicechannels.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevincntrinfo.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfiglog.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"

namespace {

// Null when the device has no configuration. The helpers below pass that null on, so their callers
// test one pointer for both cases, no configuration and no such item.
Acq::DeviceConfig *devConfig(HLConfigDevice *device)
{
    return device->devConfig().data();
}

Acq::DevAdcConfig *adcItem(HLConfigDevice *device)
{
    Acq::DeviceConfig *cfg = devConfig(device);
    return cfg ? cfg->adcConfig() : nullptr;
}

Acq::DevOutConfig *outItem(HLConfigDevice *device)
{
    Acq::DeviceConfig *cfg = devConfig(device);
    return cfg ? cfg->outConfig() : nullptr;
}

Acq::DevOutSyncConfig *outSyncItem(HLConfigDevice *device)
{
    Acq::DeviceConfig *cfg = devConfig(device);
    return cfg ? cfg->outSyncConfig() : nullptr;
}

Acq::DevInDigConfig *inDigItem(HLConfigDevice *device)
{
    Acq::DeviceConfig *cfg = devConfig(device);
    return cfg ? cfg->inDigConfig() : nullptr;
}

Acq::DevInCntrConfig *inCntrItem(HLConfigDevice *device)
{
    Acq::DeviceConfig *cfg = devConfig(device);
    return cfg ? cfg->inCntrConfig() : nullptr;
}

Acq::DevSyncMarksRecvConfig *recvItem(HLConfigDevice *device)
{
    Acq::DeviceConfig *cfg = devConfig(device);
    return cfg ? cfg->syncMarksRecvConfig() : nullptr;
}

// One key serves two value types: the DAC stores a number under it, the digital output a boolean.
const QLatin1String &asyncInitKey()
{
    return HLConfigKeys::initValue();
}

} // namespace

// --- descriptors

HLConfigChannelAdcDevDataDescr::HLConfigChannelAdcDevDataDescr(HLConfigDevice *device, int chNumber, QObject *parent)
    : HLConfigDeviceChannelDataDescr(device, chNumber, parent)
{
    // Filled before connecting, so the getters carry the item's values from the start. The signals
    // emitted during this call reach nobody yet.
    updateOutParams();
    if (Acq::DeviceConfig *cfg = devConfig(device))
        connect(cfg, &Acq::DeviceConfig::configChanged, this, &HLConfigChannelAdcDevDataDescr::updateOutParams);
}

HLConfigChannelAdcDevDataDescr::~HLConfigChannelAdcDevDataDescr()
{
    // Created with the root, not with this descriptor, as its argument, so it is deleted here
    // explicitly. Null, when ICP is not in use, is fine for delete.
    delete m_icp;
}

const HLChannelDataType &HLConfigChannelAdcDevDataDescr::dataType() const
{
    return HLDeviceChannelKind::of(HLDeviceChannelKindId::Adc).dataType();
}

const Acq::Unit &HLConfigChannelAdcDevDataDescr::valueUnit() const
{
    // The unit stays null until an update has found an ADC item.
    return m_unit ? *m_unit : Acq::Units::Special::unitless();
}

// Reads the parameters from the item again and signals the parts that differ. The step has to be
// renewed before the frame block, which computes the frame length from m_dx. Without an ADC item
// the last values stay as they are.
void HLConfigChannelAdcDevDataDescr::updateOutParams()
{
    Acq::DevAdcConfig *adc = adcItem(device());
    if (!adc)
        return;
    const HLDeviceChannelKind &kind = HLDeviceChannelKind::of(HLDeviceChannelKindId::Adc);
    const Acq::DeviceConfig &cfg = *devConfig(device());
    const int ch = chNumber();
    const Acq::Unit &unit = kind.unit(cfg, ch);
    // Units are compared by address and the address is kept, so the row must return a reference to
    // a lasting object and not to a temporary.
    if (&unit != m_unit) {
        m_unit = &unit;
        emit valueUnitChanged(&unit);
    }
    const auto [min, max] = kind.range(cfg, ch);
    if (!Acq::fuzzyEqual(min, m_min) || !Acq::fuzzyEqual(max, m_max)) {
        m_min = min;
        m_max = max;
        emit valueRangeChanged(min, max);
    }
    keepDx(stepFromFreq(kind.rate(cfg)));

    Acq::DevAdcICPConfig *icp = cfg.adcICPConfig();
    // The ICP item has its own channel count, so the number is checked against it before the
    // per-channel query.
    if (icp && ch < icp->adcICPChannelsCnt() && icp->adcICPChICPSupport(ch)) {
        const bool created = !m_icp;
        if (created)
            m_icp = new HLDataMeasModeICPConfig(root());
        // A new object is filled before it is connected, so its setup is announced once, by the
        // emit below. On later passes the connection exists, and a setter that raises modified
        // reaches the listeners through it.
        m_icp->setTedsSupported(icp->adcICPChExtSupport(ch));
        m_icp->setMaxAmplitude(max);
        if (created) {
            connect(m_icp, &HLStoredObject::modified, this, &HLConfigChannelDataDescr::specModesParamsChanged);
            m_specModes.append(m_icp);
            emit specModesParamsChanged();
        }
    } else if (m_icp) {
        // Taken out of the list first, then deleted, then announced, so a listener that reads
        // specModes does not meet a dangling pointer.
        m_specModes.removeAll(m_icp);
        delete m_icp;
        m_icp = nullptr;
        emit specModesParamsChanged();
    }

    if (adc->adcFrameMode()) {
        const int points = adc->adcFrameSize();
        // 1000 points at a step of 0.002 s make a frame of 2 s, and 0.25 frames per second make a
        // period of 4 s. A frame rate of zero or below gives an invalid period instead of a
        // division by zero.
        const HLRelTime length = HLRelTime::fromSecs(points * m_dx);
        const double fps = adc->adcFrameFreq();
        const HLRelTime period = fps > 0 ? HLRelTime::fromSecs(1.0 / fps) : HLRelTime::invalid();
        const HLConfigChannelDataFrameDescrManual frame(points, length, period);
        // This leaves the whole method, so a step added after the frame block would be skipped
        // while the frame is unchanged.
        if (m_framed && !m_frame.differs(frame))
            return;
        m_framed = true;
        m_frame.assign(frame);
        emit frameParamsChanged();
    } else if (m_framed) {
        m_framed = false;
        emit frameParamsChanged();
    }
}

HLConfigDeviceKindDataDescr::HLConfigDeviceKindDataDescr(const HLDeviceChannelKind &kind, HLConfigDevice *device,
                                                         int chNumber, QObject *parent)
    : HLConfigDeviceChannelDataDescr(device, chNumber, parent)
    , m_kind(kind)
{
    // A Live step is computed in dx() on request, so nothing is kept, connected or signalled for
    // it and m_dx stays 0.
    if (m_kind.step == HLDeviceChannelKind::Step::Live)
        return;
    updateStep();
    if (m_kind.step == HLDeviceChannelKind::Step::OnConfigChange) {
        if (Acq::DeviceConfig *cfg = devConfig(device))
            connect(cfg, &Acq::DeviceConfig::configChanged, this, &HLConfigDeviceKindDataDescr::updateStep);
    } else if (Acq::DevSyncMarksRecvConfig *recv = recvItem(device)) {
        // The remaining mode follows the mark frequency of the receiver and not each change of the
        // configuration. Without a receiver item the step taken above stays.
        connect(recv, &Acq::DevSyncMarksRecvConfig::syncMarksRecvFreqChanged, this,
                &HLConfigDeviceKindDataDescr::updateStep);
    }
}

const HLChannelDataType &HLConfigDeviceKindDataDescr::dataType() const
{
    return m_kind.dataType();
}

double HLConfigDeviceKindDataDescr::maxValue() const
{
    // Read from the row on each call. Without a configuration both limits are 0, so a DAC's
    // setInitAsyncValue then ends at 0 whatever it is given.
    const Acq::DeviceConfig *cfg = devConfig(device());
    return cfg ? m_kind.range(*cfg, chNumber()).second : 0;
}

double HLConfigDeviceKindDataDescr::minValue() const
{
    const Acq::DeviceConfig *cfg = devConfig(device());
    return cfg ? m_kind.range(*cfg, chNumber()).first : 0;
}

const Acq::Unit &HLConfigDeviceKindDataDescr::valueUnit() const
{
    const Acq::DeviceConfig *cfg = devConfig(device());
    return cfg ? m_kind.unit(*cfg, chNumber()) : Acq::Units::Special::unitless();
}

double HLConfigDeviceKindDataDescr::dx() const
{
    if (m_kind.step != HLDeviceChannelKind::Step::Live)
        return m_dx;
    const Acq::DeviceConfig *cfg = devConfig(device());
    return cfg ? stepFromFreq(m_kind.rate(*cfg)) : 0;
}

void HLConfigDeviceKindDataDescr::updateStep()
{
    const Acq::DeviceConfig *cfg = devConfig(device());
    keepDx(cfg ? stepFromFreq(m_kind.rate(*cfg)) : 0);
}

// --- ADC

HLConfigChannelAdc::HLConfigChannelAdc(HLConfigDevice *device, int chNumber)
    : HLConfigDeviceChannel(device, staticKind, chNumber)
    , m_descr(new HLConfigChannelAdcDevDataDescr(device, chNumber, this))
    , m_context(new HLConfigChannelDataConverterContext(this))
    , m_chain(new HLConfigChannelDataConvertersChain(m_descr, m_context.get(), this))
{
    m_chain->setOwnerChannel(this);
    connect(m_chain, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // The descriptor connected itself to configChanged in the initializer list, ahead of this
    // call. Qt runs directly connected slots in the order of connection, so range, unit and step
    // are fresh before a change of the usable flag is announced.
    initUsable();
    if (Acq::DevAdcConfig *adc = adcItem(device))
        connect(adc, &Acq::DevAdcConfig::adcChConfigChanged, this, &HLConfigDeviceChannel::onDevChConfigChanged);
}

HLConfigChannelAdc::~HLConfigChannelAdc()
{
    // The chain was built on m_context, which is destroyed with the members after this body, while
    // child objects go later still, in the QObject destructor. Deleting the chain here makes it go
    // before the context it was given.
    delete m_chain;
}

void HLConfigChannelAdc::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigDeviceChannel::loadConfig(json, err);
    // After a failure in the base the chain keeps its present content. A missing member reads as
    // an empty object, which is still handed to the chain.
    if (err.isSuccess())
        m_chain->load(json.value(HLConfigKeys::converter()).toObject(), err);
}

void HLConfigChannelAdc::saveConfig(QJsonObject &json)
{
    HLConfigDeviceChannel::saveConfig(json);
    QJsonObject chain;
    m_chain->save(chain);
    json.insert(HLConfigKeys::converter(), chain);
}

const HLConfigChannelDirection &HLConfigChannelAdc::direction() const
{
    return HLConfigChannelDirections::input();
}

HLConfigChannelDataDescr *HLConfigChannelAdc::dataDescr() const
{
    // Users of the channel see the data after conversion; devDataDescr gives the device's side of
    // the chain.
    return m_chain->outDataDescr();
}

QString HLConfigChannelAdc::defaultName() const
{
    // Counts from 1 in a document of any version, unlike chNumberText: channel 0 is shown with 1.
    return QStringLiteral("%1 %2").arg(tr("Channel")).arg(chNumber() + 1);
}

bool HLConfigChannelAdc::isAvailable() const
{
    Acq::DevAdcConfig *adc = adcItem(device());
    return adc && adc->adcChAvailable(chNumber());
}

bool HLConfigChannelAdc::isEnabled() const
{
    Acq::DevAdcConfig *adc = adcItem(device());
    return adc && adc->adcChEnabled(chNumber());
}

// --- outputs

HLConfigDeviceOutChannel::HLConfigDeviceOutChannel(HLConfigDevice *device, HLDeviceChannelKindId kind, int chNumber)
    : HLConfigDeviceChannel(device, kind, chNumber)
    , m_descr(new HLConfigDeviceKindDataDescr(HLDeviceChannelKind::of(kind), device, chNumber, this))
{}

HLConfigDeviceOutChannel::~HLConfigDeviceOutChannel() = default;

const HLConfigChannelDirection &HLConfigDeviceOutChannel::direction() const
{
    return HLConfigChannelDirections::output();
}

void HLConfigDeviceOutChannel::pushSyncEnabled()
{
    Acq::DevOutSyncConfig *sync = outSyncItem(device());
    if (!sync)
        return;
    // A kind other than Dac lands on the digital side, so a further kind of output needs a branch
    // of its own here.
    if (kind() == HLDeviceChannelKindId::Dac)
        sync->outSyncDacChSetEnabled(chNumber(), m_syncEnabled);
    else
        sync->outSyncDigChSetEnabled(chNumber(), m_syncEnabled);
}

void HLConfigDeviceOutChannel::setEnabled(bool en)
{
    if (en == m_syncEnabled)
        return;
    // Set before the push, so that checkEnabled sees the new flag even if the item answers with
    // configChanged at once.
    m_syncEnabled = en;
    pushSyncEnabled();
    checkEnabled();
    // Needed beside checkEnabled: on an unavailable channel the usable flag stays false and
    // checkEnabled does nothing, yet the flag to be stored has changed.
    setModified();
}

void HLConfigDeviceOutChannel::setSignal(const QJsonObject &json, AcqError &err)
{
    std::unique_ptr<HLConfigSignal> signal(
        HLSignalPlugin::createFromJson(HLSignalPlugin::plugins(), json, root(), err));
    QJsonObject kept;
    if (!signal && !json.isEmpty()) {
        qCDebug(lcHlConfig) << "generator signal kept unloaded:" << HLConfigSignal::typeKeyFromJson(json);
        kept = json;
    }
    // Two different unloaded forms count as a change although neither gives a signal. As kept is
    // empty whenever a signal was created, m_signal and m_keptSignal are never both filled.
    if (!signal && !m_signal && kept == m_keptSignal)
        return;
    m_signal = std::move(signal);
    m_keptSignal = kept;
    setModified();
}

bool HLConfigDeviceOutChannel::isCyclicOutputOnly() const
{
    Acq::DevOutSyncConfig *sync = outSyncItem(device());
    return sync && sync->outSyncRamMode() == Acq::DevOutSyncConfig::RamModeCycle;
}

void HLConfigDeviceOutChannel::loadOutConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigDeviceChannel::loadConfig(json, err);
    setEnabled(json.value(HLConfigKeys::enabled()).toBool(false));
    setSignal(json.value(HLConfigKeys::syncSignal()).toObject(), err);
    // setEnabled pushes nothing when the loaded flag equals the current one, so the flag is pushed
    // once more. The item then gets the document's flag in either case.
    pushSyncEnabled();
}

void HLConfigDeviceOutChannel::saveOutConfig(QJsonObject &json)
{
    HLConfigDeviceChannel::saveConfig(json);
    json.insert(HLConfigKeys::enabled(), m_syncEnabled);
    if (m_signal) {
        QJsonObject signal;
        // Filled before it is inserted, because QJsonObject stores a copy and later additions
        // would not reach json. A channel with neither a signal nor a kept form writes no such
        // member.
        m_signal->save(signal);
        json.insert(HLConfigKeys::syncSignal(), signal);
    } else if (!m_keptSignal.isEmpty()) {
        json.insert(HLConfigKeys::syncSignal(), m_keptSignal);
    }
}

HLConfigChannelDac::HLConfigChannelDac(HLConfigDevice *device, int chNumber)
    : HLConfigDeviceOutChannel(device, staticKind, chNumber)
{
    // Brings the item to the channel's initial state, which is off. initUsable follows here and
    // not in the base constructor, because a virtual isAvailable called from there would not reach
    // this class.
    pushSyncEnabled();
    initUsable();
}

void HLConfigChannelDac::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadOutConfig(json, err);
    // A missing object or value, or one that is not a number, gives 0.
    m_initValue = json.value(HLConfigKeys::async()).toObject().value(asyncInitKey()).toDouble(0);
}

void HLConfigChannelDac::saveConfig(QJsonObject &json)
{
    saveOutConfig(json);
    json.insert(HLConfigKeys::async(), QJsonObject{{asyncInitKey(), m_initValue}});
}

QString HLConfigChannelDac::defaultName() const
{
    return tr("DAC") + QLatin1Char(' ') + QString::number(chNumber() + 1);
}

bool HLConfigChannelDac::isAvailable() const
{
    Acq::DevOutConfig *out = outItem(device());
    return out && out->outDacChAvailable(chNumber());
}

void HLConfigChannelDac::setInitAsyncValue(double value)
{
    // With a range of -5 to 5 a value of 7 is stored as 5. The comparison uses the limited value,
    // so asking for 8 next changes nothing and does not mark the channel modified.
    const double bounded = qBound(dataDescr()->minValue(), value, dataDescr()->maxValue());
    if (bounded == m_initValue)
        return;
    m_initValue = bounded;
    setModified();
}

bool HLConfigChannelDac::isSyncMode() const
{
    // The mode is read from the general output item, while pushSyncEnabled writes to the
    // synchronous one.
    Acq::DevOutConfig *out = outItem(device());
    return out && out->outDacChSyncModeEnabled(chNumber());
}

HLConfigChannelDigOut::HLConfigChannelDigOut(HLConfigDevice *device, int chNumber)
    : HLConfigDeviceOutChannel(device, staticKind, chNumber)
{
    // The input exists just when the channels module is there and offers state event sources.
    // Otherwise it stays null, which loading and saving check for and users of asyncInput() must
    // check too.
    HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(root());
    if (channels && channels->stateEventSourcesRef()) {
        m_asyncInput = new HLConfigInputSingleChannel(channels->stateEventSourcesRef(), this);
        connect(m_asyncInput, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
    pushSyncEnabled();
    initUsable();
}

HLConfigChannelDigOut::~HLConfigChannelDigOut() = default;

void HLConfigChannelDigOut::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadOutConfig(json, err);
    const QJsonObject async = json.value(HLConfigKeys::async()).toObject();
    // Only a JSON boolean counts: a stored number 1 reads as false.
    m_initValue = async.value(asyncInitKey()).toBool(false);
    if (m_asyncInput)
        HLStoredItem::loadChild(async, m_asyncInput, HLConfigKeys::input(), err);
}

void HLConfigChannelDigOut::saveConfig(QJsonObject &json)
{
    saveOutConfig(json);
    QJsonObject async{{asyncInitKey(), m_initValue}};
    // The input is a member of the "Async" object, beside the initial value, and has to be added
    // before that object is copied into json.
    if (m_asyncInput)
        HLStoredItem::saveChild(async, m_asyncInput, HLConfigKeys::input());
    json.insert(HLConfigKeys::async(), async);
}

QString HLConfigChannelDigOut::defaultName() const
{
    return tr("DOUT") + QLatin1Char(' ') + QString::number(chNumber() + 1);
}

bool HLConfigChannelDigOut::isAvailable() const
{
    Acq::DevOutConfig *out = outItem(device());
    return out && out->outDigChAvailable(chNumber());
}

void HLConfigChannelDigOut::setInitAsyncValue(bool value)
{
    if (value == m_initValue)
        return;
    m_initValue = value;
    setModified();
}

bool HLConfigChannelDigOut::isSyncMode() const
{
    Acq::DevOutConfig *out = outItem(device());
    return out && out->outDigChSyncModeEnabled(chNumber());
}

// --- digital inputs, counters, sync marks

HLConfigChannelDigIn::HLConfigChannelDigIn(HLConfigDevice *device, int chNumber)
    : HLConfigDeviceChannel(device, staticKind, chNumber)
    , m_descr(new HLConfigDeviceKindDataDescr(HLDeviceChannelKind::of(staticKind), device, chNumber, this))
{
    initUsable();
    // Marks the channel modified for settings that leave the usable flag as it is, which
    // checkEnabled would pass over.
    if (Acq::DevInDigConfig *dig = inDigItem(device))
        connect(dig, &Acq::DevInDigConfig::inDigChConfigChanged, this, &HLConfigDeviceChannel::onDevChConfigChanged);
}

const HLConfigChannelDirection &HLConfigChannelDigIn::direction() const
{
    return HLConfigChannelDirections::input();
}

QString HLConfigChannelDigIn::defaultName() const
{
    Acq::DevInDigConfig *dig = inDigItem(device());
    // The library's own name for the line is preferred. Without the item or its info, channel 0
    // becomes "DI 1".
    if (dig && dig->inDigInfo())
        return dig->inDigInfo()->inDigChName(chNumber());
    return QStringLiteral("DI ") + QString::number(chNumber() + 1);
}

bool HLConfigChannelDigIn::isAvailable() const
{
    Acq::DevInDigConfig *dig = inDigItem(device());
    return dig && dig->inDigChAvailable(chNumber());
}

bool HLConfigChannelDigIn::isEnabled() const
{
    Acq::DevInDigConfig *dig = inDigItem(device());
    return dig && dig->inDigChEnabled(chNumber());
}

void HLConfigChannelDigIn::setEnabled(bool en)
{
    Acq::DevInDigConfig *dig = inDigItem(device());
    // An unavailable line counts as off, so switching it off does nothing, while switching it on
    // is still passed to the item. The channel holds no flag of its own: isEnabled reads the
    // result back from the item.
    if (dig && (isAvailable() && isEnabled()) != en)
        dig->inDigSetChEnabled(chNumber(), en);
}

HLConfigChannelCntrIn::HLConfigChannelCntrIn(HLConfigDevice *device, int chNumber)
    : HLConfigDeviceChannel(device, staticKind, chNumber)
    , m_descr(new HLConfigDeviceKindDataDescr(HLDeviceChannelKind::of(staticKind), device, chNumber, this))
{
    initUsable();
    if (Acq::DevInCntrConfig *cntr = inCntrItem(device))
        connect(cntr, &Acq::DevInCntrConfig::inCntrChConfigChanged, this, &HLConfigDeviceChannel::onDevChConfigChanged);
}

const HLConfigChannelDirection &HLConfigChannelCntrIn::direction() const
{
    return HLConfigChannelDirections::input();
}

QString HLConfigChannelCntrIn::defaultName() const
{
    Acq::DevInCntrConfig *cntr = inCntrItem(device());
    // Named like a digital input: the library's name first, then a translated text with the number
    // counted from 1.
    if (cntr && cntr->inCntrInfo())
        return cntr->inCntrInfo()->inCntrChName(chNumber());
    return tr("Counter ") + QString::number(chNumber() + 1);
}

bool HLConfigChannelCntrIn::isAvailable() const
{
    Acq::DevInCntrConfig *cntr = inCntrItem(device());
    return cntr && cntr->inCntrChAvailable(chNumber());
}

bool HLConfigChannelCntrIn::isEnabled() const
{
    Acq::DevInCntrConfig *cntr = inCntrItem(device());
    return cntr && cntr->inCntrChEnabled(chNumber());
}

// Keeps a pointer to the given type, so the type must outlive the channel. The pointer is set
// before initUsable runs, whose availability check already uses it.
HLConfigChannelSyncMarks::HLConfigChannelSyncMarks(HLConfigDevice *device, int chNumber,
                                                   const Acq::DevSyncMarkType &type)
    : HLConfigDeviceChannel(device, staticKind, chNumber)
    , m_type(&type)
    , m_descr(new HLConfigDeviceKindDataDescr(HLDeviceChannelKind::of(staticKind), device, chNumber, this))
{
    initUsable();
}

const HLConfigChannelDirection &HLConfigChannelSyncMarks::direction() const
{
    return HLConfigChannelDirections::input();
}

QString HLConfigChannelSyncMarks::listItemId() const
{
    return m_type->id();
}

QString HLConfigChannelSyncMarks::defaultName() const
{
    return tr("Marks %1").arg(m_type->displayName());
}

QString HLConfigChannelSyncMarks::chNumberText() const
{
    // Replaces the number in idText, so the key is the kind's type key, an underscore and the mark
    // type's id. It depends neither on the channel's position nor on the document version.
    return QLatin1Char('_') + m_type->id();
}

bool HLConfigChannelSyncMarks::isAvailable() const
{
    Acq::DevSyncMarksRecvConfig *recv = recvItem(device());
    // The receiver is asked by mark type and not by channel number, here and in isEnabled.
    return recv && recv->markRecvAvailable(m_type);
}

bool HLConfigChannelSyncMarks::isEnabled() const
{
    Acq::DevSyncMarksRecvConfig *recv = recvItem(device());
    return recv && recv->markRecvEnabled(m_type);
}
