#include "hl/devui/mbxadc/mbx370channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbxadc/mbx370configadcop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QPointer>

using Adc = Acq::MBX370AdcConfig;

namespace {

class Mode final : public MBX370ChannelMode
{
public:
    Mode(Adc::AdcChMode id, const char *text)
        : m_id(id)
        , m_text(text)
    {}
    Adc::AdcChMode id() const override { return m_id; }
    QString displayName() const override { return QCoreApplication::translate("MBX370ChannelUI", m_text); }

private:
    Adc::AdcChMode m_id;
    const char *m_text;
};

const int primaryChannels = 8;

} // namespace

const MBX370ChannelMode &MBX370ChannelModes::diff()
{
    static const Mode mode(Adc::ChDiff, QT_TRANSLATE_NOOP("MBX370ChannelUI", "Diff. voltage"));
    return mode;
}

const MBX370ChannelMode &MBX370ChannelModes::resistance()
{
    static const Mode mode(Adc::ChR, QT_TRANSLATE_NOOP("MBX370ChannelUI", "Resistance"));
    return mode;
}

const MBX370ChannelMode &MBX370ChannelModes::alternatingResistance()
{
    static const Mode mode(Adc::ChRAvg, QT_TRANSLATE_NOOP("MBX370ChannelUI", "Alternate res."));
    return mode;
}

// --- row

MBX370ChannelUI::MBX370ChannelUI(HLConfigDevice *device, int index, MBX370ChannelUI *primary)
    : HLAdcChannelConfigRangeUI(device, index, false)
    , m_primary(primary)
{
    if (m_primary) {
        connect(m_primary, &HLDevChannelConfigUI::configChanged, this, &MBX370ChannelUI::onPrimaryChModified);
        m_available = computeAvailable();
    }
    m_modes << &MBX370ChannelModes::diff();
    if (index < primaryChannels)
        m_modes << &MBX370ChannelModes::resistance() << &MBX370ChannelModes::alternatingResistance();
    readMode();
}

Acq::MBX370AdcConfig *MBX370ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

bool MBX370ChannelUI::computeAvailable() const
{
    const Adc *adc = mbxAdc();
    return !m_primary || !adc || !m_primary->isEnabled() || adc->adcChMode(m_primary->channelNum()) == Adc::ChDiff;
}

void MBX370ChannelUI::readMode()
{
    m_mode = m_modes.first();
    const Adc *adc = mbxAdc();
    if (!adc)
        return;
    const Adc::AdcChMode id = adc->adcChMode(channelNum());
    for (const MBX370ChannelMode *mode : qAsConst(m_modes)) {
        if (mode->id() == id) {
            m_mode = mode;
            break;
        }
    }
}

void MBX370ChannelUI::update()
{
    readMode();
    HLAdcChannelConfigRangeUI::update();
    // A page refreshing on the primary's change may come first: the row follows here as it would there.
    const bool available = computeAvailable();
    if (available == m_available)
        return;
    m_available = available;
    if (!available)
        disableUnavailable();
}

void MBX370ChannelUI::onPrimaryChModified()
{
    const bool available = computeAvailable();
    if (available == m_available)
        return;
    m_available = available;
    const QPointer<MBX370ChannelUI> self(this);
    emit availabilityChanged();
    if (self && !available)
        disableUnavailable();
}

bool MBX370ChannelUI::setMode(int value)
{
    if (m_mode && int(m_mode->id()) == value)
        return true;
    const MBX370ChannelMode *found = nullptr;
    for (const MBX370ChannelMode *mode : qAsConst(m_modes)) {
        if (int(mode->id()) == value)
            found = mode;
    }
    Adc *adc = mbxAdc();
    if (!found || !adc)
        return false;
    const bool wasResistance = m_mode && m_mode->isResistance();
    m_mode = found;
    const QPointer<MBX370ChannelUI> self(this);
    adc->adcSetChMode(channelNum(), found->id());
    if (self)
        updateDevConfig();
    if (self)
        emit configChanged();
    if (self && wasResistance != found->isResistance())
        updateRanges();
    if (self)
        emit modeChanged();
    return true;
}

void MBX370ChannelUI::adcSetChEnabled(bool en)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChEnabled(channelNum(), en);
}

void MBX370ChannelUI::writeRange(int id)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    const QPointer<MBX370ChannelUI> self(this);
    adc->adcSetChRangeNum(channelNum(), id);
    if (self)
        updateDevConfig();
}

// --- Mode column

QString MBX370ChannelParamMode::name() const
{
    return QCoreApplication::translate("MBX370ChannelsModel", "Mode");
}

bool MBX370ChannelParamMode::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !row->canEnable() || HLTableParamEnum::isReadOnly(row);
}

QList<const MBX370ChannelMode *> MBX370ChannelParamMode::values(HLDevChannelConfigUI *row) const
{
    auto *mbx = qobject_cast<MBX370ChannelUI *>(row);
    return mbx ? mbx->modes() : QList<const MBX370ChannelMode *>();
}

const MBX370ChannelMode *MBX370ChannelParamMode::currentValue(HLDevChannelConfigUI *row) const
{
    auto *mbx = qobject_cast<MBX370ChannelUI *>(row);
    return mbx ? mbx->currentMode() : nullptr;
}

bool MBX370ChannelParamMode::setCurrentValue(HLDevChannelConfigUI *row, const MBX370ChannelMode *mode)
{
    auto *mbx = qobject_cast<MBX370ChannelUI *>(row);
    if (!mbx)
        return false;
    return HLConfigModificationTracker::instance()->execute(new MBX370ConfigOpSetChannelMode(mbx, int(mode->id())));
}

// --- model

MBX370ChannelsModel::MBX370ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new MBX370ChannelParamMode);
    insertParam(new HLDevChannelConfigParamRange);
}

void MBX370ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    beginRebuild();
    const int count = device ? qMin(int(Adc::channels), device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    QList<MBX370ChannelUI *> made;
    for (int i = 0; i < count; ++i) {
        MBX370ChannelUI *primary = i >= primaryChannels ? made.at(i - primaryChannels) : nullptr;
        auto *row = new MBX370ChannelUI(device, i, primary);
        connect(row, &MBX370ChannelUI::modeChanged, this, &HLDevChannelsConfigModel::freqParamsChanged);
        made << row;
        appendChannelUI(row);
    }
    endRebuild();
}
