#include "hl/config/proc/hlconfigframeselector.h"

#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelscachedconfig.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/config/proc/hlframeselectorplugin.h"

#include <QSet>

HLConfigFrameSelectorChannelSource::HLConfigFrameSelectorChannelSource(HLConfigFrameSelector *selector)
    : HLConfigChannelsSource(selector->root())
    , m_selector(selector)
{
    connect(selector, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
            &HLConfigChannelsSource::notifyDisplayTextChanged);
}

HLConfigFrameSelectorChannelSource::~HLConfigFrameSelectorChannelSource() = default;

QString HLConfigFrameSelectorChannelSource::typeKey() const
{
    return QStringLiteral("framesel");
}

QString HLConfigFrameSelectorChannelSource::sourceKey() const
{
    return m_selector->instanceKey();
}

QString HLConfigFrameSelectorChannelSource::name() const
{
    return m_selector->customName();
}

HLConfigFrameSelectorChannelDataDescr::HLConfigFrameSelectorChannelDataDescr(HLConfigFrameSelector *selector,
                                                                             HLConfigChannel *input, QObject *parent)
    : HLConfigChannelDataDescrInChannelCopy(input, parent)
    , m_selector(selector)
{
    selector->frameDescrFor(m_frame, input);
    connect(selector, &HLStoredObject::modified, this, &HLConfigFrameSelectorChannelDataDescr::checkFrameParams);
    connect(input->dataDescr(), &HLConfigChannelDataDescr::dxChanged, this,
            &HLConfigFrameSelectorChannelDataDescr::checkFrameParams);
}

HLConfigFrameSelectorChannelDataDescr::~HLConfigFrameSelectorChannelDataDescr() = default;

void HLConfigFrameSelectorChannelDataDescr::checkFrameParams()
{
    HLConfigChannelDataFrameDescrManual now;
    m_selector->frameDescrFor(now, channel());
    if (!m_frame.differs(now))
        return;
    m_frame.assign(now);
    emit frameParamsChanged();
}

HLConfigFrameSelectorChannel::HLConfigFrameSelectorChannel(HLConfigFrameSelector *selector, HLConfigChannel *input)
    : HLConfigChannel(selector->channelsSource(), selector)
    , m_selector(selector)
    , m_input(input)
    , m_descr(new HLConfigFrameSelectorChannelDataDescr(selector, input, this))
{}

HLConfigFrameSelectorChannel::~HLConfigFrameSelectorChannel() = default;

const HLConfigChannelDirection &HLConfigFrameSelectorChannel::direction() const
{
    return HLConfigChannelDirections::input();
}

QString HLConfigFrameSelectorChannel::typeKey() const
{
    return QStringLiteral("FrameSel");
}

QString HLConfigFrameSelectorChannel::idText() const
{
    return QStringLiteral("in_") + m_input->configKey();
}

QString HLConfigFrameSelectorChannel::defaultName() const
{
    return m_input->displayFullName();
}

QString HLConfigFrameSelectorChannel::fullName() const
{
    return m_selector->displayName() + nameSeparator() + m_input->displayNameWithOrigin();
}

namespace {
HLConfigChannelsRef *analogInputs(HLConfigFrameSelector *selector)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(selector->root());
    return ctl ? ctl->analogInChannelsRef() : nullptr;
}
} // namespace

HLConfigFrameSelectorInChannelParentRef::HLConfigFrameSelectorInChannelParentRef(HLConfigFrameSelector *selector)
    : HLConfigChannelsRefNoSourceCycle(selector->channelsSource(), analogInputs(selector),
                                       {new HLConfigChannelsFilterFramed(false)}, selector)
{}

HLConfigFrameSelectorInChannelParentRef::~HLConfigFrameSelectorInChannelParentRef() = default;

HLConfigFrameSelector::HLConfigFrameSelector(HLConfig *root, const HLFrameSelectorPlugin &plugin)
    : HLConfigInstanceIDNamedObject(root->idRegister(), QStringLiteral("Frame") + plugin.typeId(), QString(), root)
    , m_plugin(&plugin)
    , m_source(std::make_unique<HLConfigFrameSelectorChannelSource>(this))
{
    m_outputs = new HLConfigChannelsCachedConfig(m_source->allChannelsRef(), this);
    m_input = std::make_unique<HLConfigInput>(new HLConfigFrameSelectorInChannelParentRef(this));
    connect(m_input.get(), &HLConfigInput::channelsAppend, this, &HLConfigFrameSelector::onInChannelsAppend);
    connect(m_input.get(), &HLConfigInput::channelsRemoved, this, &HLConfigFrameSelector::onInChannelsRemoved);
    connect(m_input.get(), &HLConfigInput::channelsMoved, this, &HLConfigFrameSelector::onInChannelsMoved);
    connect(m_input.get(), &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigFrameSelector::~HLConfigFrameSelector()
{
    disconnect(m_input.get(), nullptr, this, nullptr);
    m_input.reset();
    delete m_outputs;
    m_source.reset();
}

QString HLConfigFrameSelector::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}

QString HLConfigFrameSelector::typeKey() const
{
    return m_plugin->typeId();
}

int HLConfigFrameSelector::inChannelsCount() const
{
    return m_input->channels().size();
}

HLConfigChannel *HLConfigFrameSelector::inChannel(int idx) const
{
    return m_input->channels().value(idx);
}

HLConfigChannel *HLConfigFrameSelector::outChannel(int idx) const
{
    return m_source->channels().value(idx);
}

void HLConfigFrameSelector::loadNamedConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_input, HLConfigKeys::input(), err);
    loadParams(json.value(HLConfigKeys::params()).toObject(), err);
    HLStoredItem::loadChild(json, *m_outputs, HLConfigKeys::outputs(), err);
}

void HLConfigFrameSelector::saveNamedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    HLStoredItem::saveChild(json, *m_input, HLConfigKeys::input());
    QJsonObject params;
    saveParams(params);
    json.insert(HLConfigKeys::params(), params);
    HLStoredItem::saveChild(json, *m_outputs, HLConfigKeys::outputs());
}

void HLConfigFrameSelector::onInChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    if (chs.isEmpty())
        return;
    const QSet<HLConfigChannel *> added(chs.cbegin(), chs.cend());
    const QList<HLConfigChannel *> inputs = m_input->channels();
    // The outputs of consecutive new inputs go in together, one announcement per run.
    QList<HLConfigChannel *> run;
    int p = 0;
    for (HLConfigChannel *in : inputs) {
        if (added.contains(in)) {
            run.append(new HLConfigFrameSelectorChannel(this, in));
        } else {
            if (!run.isEmpty()) {
                m_source->addChannels(run, p);
                p += run.size();
                run.clear();
            }
            const QList<HLConfigChannel *> &outs = m_source->channels();
            while (p < outs.size() && outs.at(p)->inputChannels().contains(in))
                ++p;
        }
    }
    if (!run.isEmpty())
        m_source->addChannels(run, p);
}

void HLConfigFrameSelector::onInChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    const QSet<HLConfigChannel *> gone(chs.cbegin(), chs.cend());
    QList<HLConfigChannel *> drop;
    for (HLConfigChannel *out : m_source->channels()) {
        if (gone.contains(static_cast<HLConfigFrameSelectorChannel *>(out)->input()))
            drop.append(out);
    }
    m_source->removeChannels(drop);
}

void HLConfigFrameSelector::onInChannelsMoved(const QList<HLConfigChannel *> &) {}
