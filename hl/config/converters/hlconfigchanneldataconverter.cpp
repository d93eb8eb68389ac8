/*
 * Carries what the converter kinds share: input, context, owner channel, custom name and the
 * common stored members. loadConfig and saveConfig fix the order of steps and call the hooks a
 * kind overrides, so a kind handles only its own parameters. The input is held through a
 * descriptor pointer, which lets setInput switch the target while the object returned by input()
 * stays the same.
 */
#include "hl/config/converters/hlconfigchanneldataconverter.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/hlconfigkeys.h"

HLConfigDataConverterContext::~HLConfigDataConverterContext() = default;

HLConfigChannelDataConverterContext::HLConfigChannelDataConverterContext(HLConfigChannel *channel)
    : m_channel(channel)
{}

QString HLConfigChannelDataConverterContext::contextKey() const
{
    return key();
}

const HLConfigChannelDirection &HLConfigChannelDataConverterContext::direction() const
{
    return m_channel->direction();
}

QString HLConfigChannelDataConverterContext::key()
{
    return QStringLiteral("ctx_ch");
}

// The input must not be null, since its root is read here. The context is kept as a bare pointer
// and not deleted by the converter, so it has to stay alive as long as it is used.
HLConfigChannelDataConverter::HLConfigChannelDataConverter(HLConfigChannelDataDescr *input,
                                                           HLConfigDataConverterContext *context, QObject *parent)
    : HLConfigObject(input->root(), parent)
    , m_input(new HLConfigChannelDataDescrPointer(input, this))
    , m_context(context)
{}

HLConfigChannelDataConverter::HLConfigChannelDataConverter(HLConfig *root, HLConfigDataConverterContext *context,
                                                           QObject *parent)
    : HLConfigObject(root, parent)
    , m_input(new HLConfigChannelDataDescrPointer(root, this))
    , m_context(context)
{}

HLConfigChannelDataConverter::~HLConfigChannelDataConverter() = default;

namespace {
const QString &tedsKey()
{
    static const QString key = QStringLiteral("TEDS");
    return key;
}
} // namespace

void HLConfigChannelDataConverter::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Runs before any member is read, so a kind can drop old state without wiping freshly loaded
    // values.
    resetForLoad();
    m_customName = json.value(HLConfigKeys::customName()).toString();
    // The base returns null, so kinds without a data sheet skip "TEDS" on load and on save.
    if (HLStoredItem *teds = tedsAccess())
        teds->load(json.value(tedsKey()).toObject(), err);
    loadConvConfig(json, err);
}

void HLConfigChannelDataConverter::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::type(), typeKey());
    json.insert(HLConfigKeys::customName(), m_customName);
    if (HLStoredItem *teds = tedsAccess()) {
        QJsonObject obj;
        teds->save(obj);
        json.insert(tedsKey(), obj);
    }
    saveConvConfig(json);
}

QString HLConfigChannelDataConverter::typeKey() const
{
    const HLDataConverterPlugin *p = plugin();
    // A kind without a plugin gets an empty type key.
    return p ? p->typeId() : QString();
}

const HLStoredItem *HLConfigChannelDataConverter::tedsAccess() const
{
    return nullptr;
}

HLStoredItem *HLConfigChannelDataConverter::tedsAccess()
{
    return nullptr;
}

void HLConfigChannelDataConverter::ownerChannelChanged(HLConfigChannel *) {}

void HLConfigChannelDataConverter::checkInput(HLConfigChannelDataDescr *, AcqError &) {}

void HLConfigChannelDataConverter::resetForLoad() {}

QString HLConfigChannelDataConverter::displayName() const
{
    return m_customName.isEmpty() ? defaultName() : m_customName;
}

void HLConfigChannelDataConverter::setCustomName(const QString &name)
{
    if (name == m_customName)
        return;
    m_customName = name;
    emit displayTextChanged();
    setModified();
}

bool HLConfigChannelDataConverter::isSame(const HLConfigChannelDataConverter &other) const
{
    // The type keys are compared first because isEqual counts on getting a converter of its own
    // kind.
    return typeKey() == other.typeKey() && isEqual(other);
}

void HLConfigChannelDataConverter::setOwnerChannel(HLConfigChannel *channel)
{
    // Stored before the hook runs, so ownerChannelChanged can already use ownerChannel().
    m_owner = channel;
    ownerChannelChanged(channel);
}

void HLConfigChannelDataConverter::setInput(HLConfigChannelDataDescr *input, AcqError &err)
{
    checkInput(input, err);
    // An error already in err on entry blocks the switch too, so pass a fresh one; on failure the
    // old input stays.
    if (err.isSuccess())
        m_input->setTarget(input);
}

QString HLConfigChannelDataConverter::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::type()).toString();
}
