#include "hl/devui/channels/hladcstdseq32channelsmodel.h"

#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QPointer>

namespace {

class Mode final : public HLAdcStdSeq32ChMode
{
public:
    Mode(Acq::DevAdcStdSeq32Config::AdcChMode id, const char *text)
        : m_id(id)
        , m_text(text)
    {}
    Acq::DevAdcStdSeq32Config::AdcChMode id() const override { return m_id; }
    QString displayName() const override { return QCoreApplication::translate("HLAdcStdSeq32ChModes", m_text); }

private:
    Acq::DevAdcStdSeq32Config::AdcChMode m_id;
    const char *m_text;
};

const int secondaryOffset = 16;

} // namespace

const HLAdcStdSeq32ChMode &HLAdcStdSeq32ChModes::modeSingleEnded()
{
    static const Mode mode(Acq::DevAdcStdSeq32Config::AdcChModeComm,
                           QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Single-ended"));
    return mode;
}

const HLAdcStdSeq32ChMode &HLAdcStdSeq32ChModes::modeDiff()
{
    static const Mode mode(Acq::DevAdcStdSeq32Config::AdcChModeDiff, QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Diff."));
    return mode;
}

const HLAdcStdSeq32ChMode &HLAdcStdSeq32ChModes::modeZero()
{
    static const Mode mode(Acq::DevAdcStdSeq32Config::AdcChModeZero, QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Zero"));
    return mode;
}

const QList<const HLAdcStdSeq32ChMode *> &HLAdcStdSeq32ChModes::modes()
{
    static const QList<const HLAdcStdSeq32ChMode *> list{&modeSingleEnded(), &modeDiff(), &modeZero()};
    return list;
}

QString HLAdcStdSeq32ChModes::modeName(int id)
{
    for (const HLAdcStdSeq32ChMode *mode : modes()) {
        if (int(mode->id()) == id)
            return mode->displayName();
    }
    return QString();
}

// --- row

HLAdcStdSeq32ChannelUI::HLAdcStdSeq32ChannelUI(HLConfigDevice *device, int index, HLAdcStdSeq32ChannelUI *primary)
    : HLAdcChannelConfigRangeUI(device, index, false)
    , m_adc(qobject_cast<Acq::DevAdcStdSeq32Config *>(adcConfig()))
    , m_primary(primary)
{
    if (m_primary)
        connect(m_primary, &HLDevChannelConfigUI::configChanged, this, &HLAdcStdSeq32ChannelUI::onPrimaryChModified);
    m_available = computeAvailable();
    m_modes << &HLAdcStdSeq32ChModes::modeSingleEnded();
    if (index < secondaryOffset)
        m_modes << &HLAdcStdSeq32ChModes::modeDiff();
    m_modes << &HLAdcStdSeq32ChModes::modeZero();
    readMode();
}

bool HLAdcStdSeq32ChannelUI::computeAvailable() const
{
    if (!m_primary || !m_primary->isEnabled() || !m_adc)
        return true;
    return m_adc->adcChMode(m_primary->channelNum()) != Acq::DevAdcStdSeq32Config::AdcChModeDiff;
}

void HLAdcStdSeq32ChannelUI::readMode()
{
    m_mode = m_modes.first();
    if (!m_adc)
        return;
    const Acq::DevAdcStdSeq32Config::AdcChMode id = m_adc->adcChMode(channelNum());
    for (const HLAdcStdSeq32ChMode *mode : qAsConst(m_modes)) {
        if (mode->id() == id)
            m_mode = mode;
    }
}

void HLAdcStdSeq32ChannelUI::update()
{
    HLAdcChannelConfigRangeUI::update();
    readMode();
    // A page refreshing on the primary's change may come first: the row follows here as it would there.
    const bool available = computeAvailable();
    if (available == m_available)
        return;
    m_available = available;
    if (!available)
        disableUnavailable();
}

void HLAdcStdSeq32ChannelUI::onPrimaryChModified()
{
    const bool available = computeAvailable();
    if (available == m_available)
        return;
    m_available = available;
    const QPointer<HLAdcStdSeq32ChannelUI> self(this);
    emit availabilityChanged();
    if (self && !available)
        disableUnavailable();
}

bool HLAdcStdSeq32ChannelUI::setMode(int id)
{
    if (m_mode && int(m_mode->id()) == id)
        return true;
    const HLAdcStdSeq32ChMode *found = nullptr;
    for (const HLAdcStdSeq32ChMode *mode : qAsConst(m_modes)) {
        if (int(mode->id()) == id)
            found = mode;
    }
    if (!found || !m_adc)
        return false;
    m_mode = found;
    const QPointer<HLAdcStdSeq32ChannelUI> self(this);
    m_adc->adcSetChMode(channelNum(), found->id());
    if (self)
        updateDevConfig();
    if (self)
        emit configChanged();
    return true;
}

void HLAdcStdSeq32ChannelUI::adcSetChEnabled(bool en)
{
    if (m_adc)
        m_adc->adcSetChEnabled(channelNum(), en);
}

void HLAdcStdSeq32ChannelUI::writeRange(int id)
{
    if (!m_adc)
        return;
    const QPointer<HLAdcStdSeq32ChannelUI> self(this);
    m_adc->adcSetChRangeNum(channelNum(), id);
    if (self)
        updateDevConfig();
}

// --- Mode column

QString HLAdcStdSeq32ChannelParamMode::name() const
{
    return tr("Mode");
}

bool HLAdcStdSeq32ChannelParamMode::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !row->canEnable() || HLTableParamEnum::isReadOnly(row);
}

QList<const HLAdcStdSeq32ChMode *> HLAdcStdSeq32ChannelParamMode::values(HLDevChannelConfigUI *row) const
{
    auto *seq = qobject_cast<HLAdcStdSeq32ChannelUI *>(row);
    return seq ? seq->modes() : QList<const HLAdcStdSeq32ChMode *>();
}

const HLAdcStdSeq32ChMode *HLAdcStdSeq32ChannelParamMode::currentValue(HLDevChannelConfigUI *row) const
{
    auto *seq = qobject_cast<HLAdcStdSeq32ChannelUI *>(row);
    return seq ? seq->currentMode() : nullptr;
}

bool HLAdcStdSeq32ChannelParamMode::setCurrentValue(HLDevChannelConfigUI *row, const HLAdcStdSeq32ChMode *mode)
{
    auto *seq = qobject_cast<HLAdcStdSeq32ChannelUI *>(row);
    if (!seq)
        return false;
    return HLConfigModificationTracker::instance()->execute(new HLAdcStdSeq32ChannelOpSetMode(seq, int(mode->id())));
}

// --- model

HLAdcStdSeq32ChannelsModel::HLAdcStdSeq32ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    insertParam(new HLAdcStdSeq32ChannelParamMode);
    insertParam(new HLDevChannelConfigParamRange);
}

void HLAdcStdSeq32ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    beginRebuild();
    const int count = device ? qMin(int(Acq::DevAdcStdSeq32Config::maxChannels),
                                    device->channels(HLDeviceChannelKindId::Adc).size())
                             : 0;
    QList<HLAdcStdSeq32ChannelUI *> made;
    for (int i = 0; i < count; ++i) {
        HLAdcStdSeq32ChannelUI *primary = i >= secondaryOffset ? made.at(i - secondaryOffset) : nullptr;
        made << createChannelUI(device, i, primary);
        appendChannelUI(made.last());
    }
    endRebuild();
}

HLAdcStdSeq32ChannelUI *HLAdcStdSeq32ChannelsModel::createChannelUI(HLConfigDevice *device, int index,
                                                                   HLAdcStdSeq32ChannelUI *primary)
{
    return new HLAdcStdSeq32ChannelUI(device, index, primary);
}

// --- operation

HLAdcStdSeq32ChannelOpSetMode::HLAdcStdSeq32ChannelOpSetMode(HLAdcStdSeq32ChannelUI *row, int modeId)
    : HLDevChannelOpFullRestore(row,
                                [modeId, from = row->currentMode() ? int(row->currentMode()->id()) : -1](
                                    const QString &device, const QString &channel) {
                                    return tr("Change device '%1' channel '%2' mode from '%3' to '%4'")
                                        .arg(device, channel, HLAdcStdSeq32ChModes::modeName(from),
                                             HLAdcStdSeq32ChModes::modeName(modeId));
                                })
    , m_mode(modeId)
{
    setUnchanged(row->currentMode() && int(row->currentMode()->id()) == modeId);
}

void HLAdcStdSeq32ChannelOpSetMode::applyToChannelUI(HLDevChannelConfigUI *row, AcqError &)
{
    if (auto *seq = qobject_cast<HLAdcStdSeq32ChannelUI *>(row))
        seq->setMode(m_mode);
}
