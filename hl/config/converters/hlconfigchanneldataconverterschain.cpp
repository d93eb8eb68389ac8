/*
 * Presents a list of converters as a single converter. A member is built against the output
 * descriptor of the one before it, and users of the chain see the last output through a forwarding
 * descriptor, which stays the same object while its target moves. Loading, cloning and inserting
 * follow one path: build the member for its place, adopt it, put it in the list, then re-aim the
 * forwarding descriptor. The links between neighbours and the list order therefore have to change
 * together. Loading only appends, so it counts on resetForLoad() having emptied the list first.
 */
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"

#include "acq/core/acqerror.h"
#include "acq/core/acqlog.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/hlconfiglog.h"

#include <QJsonArray>

namespace {

const QString &convertersKey()
{
    static const QString key = QStringLiteral("Converters");
    return key;
}

// A member of a converter kind this program defines but has not registered yet: its stored form is kept as
// it stands and written back unchanged; its output is its input.
class HLConfigChannelDataConverterKept final : public HLConfigChannelDataConverter
{
public:
    HLConfigChannelDataConverterKept(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context,
                                     const QJsonObject &json)
        : HLConfigChannelDataConverter(input, context)
        , m_json(json)
    {
        // The name is taken from the stored form here because clone() passes on nothing but
        // m_json, so a copy gets its name by this same line.
        setCustomName(json.value(QLatin1String("CustomName")).toString());
    }

    QString typeKey() const override { return typeKeyFromJson(m_json); }
    const HLDataConverterPlugin *plugin() const override { return nullptr; }
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx) const override
    {
        return new HLConfigChannelDataConverterKept(in, ctx, m_json);
    }
    HLConfigChannelDataDescr *outDataDescr() const override { return input(); }
    void loadConvConfig(const QJsonObject &json, AcqError &) override { m_json = json; }
    void saveConvConfig(QJsonObject &json) override
    {
        // insert() replaces a value already present under the same key, so the stored members win
        // over whatever json holds at this point.
        for (auto it = m_json.constBegin(); it != m_json.constEnd(); ++it)
            json.insert(it.key(), it.value());
    }
    bool isEqual(const HLConfigChannelDataConverter &other) const override
    {
        // The stored objects are compared whole, so a difference in any member, even one this
        // program doesn't interpret, makes the two unequal.
        const auto *kept = dynamic_cast<const HLConfigChannelDataConverterKept *>(&other);
        return kept && kept->m_json == m_json;
    }
    QString defaultName() const override { return typeKey(); }

private:
    QJsonObject m_json;
};

} // namespace

// m_out starts on the chain's own input, so a new chain without members passes its input straight
// through.
HLConfigChannelDataConvertersChain::HLConfigChannelDataConvertersChain(HLConfig *root,
                                                                       HLConfigDataConverterContext *context,
                                                                       QObject *parent)
    : HLConfigChannelDataConverter(root, context, parent)
    , m_out(new HLConfigChannelDataDescrPointer(input(), this))
{}

HLConfigChannelDataConvertersChain::HLConfigChannelDataConvertersChain(HLConfigChannelDataDescr *in,
                                                                       HLConfigDataConverterContext *context,
                                                                       QObject *parent)
    : HLConfigChannelDataConverter(in, context, parent)
    , m_out(new HLConfigChannelDataDescrPointer(input(), this))
{}

// Members and m_out are QObject children of the chain, so the QObject base deletes them;
// m_converters holds plain pointers and frees nothing.
HLConfigChannelDataConvertersChain::~HLConfigChannelDataConvertersChain() = default;

QString HLConfigChannelDataConvertersChain::chainTypeKey()
{
    return QStringLiteral("Chain");
}

QString HLConfigChannelDataConvertersChain::typeKey() const
{
    return chainTypeKey();
}

// A chain belongs to no plugin, so code that asks a converter for its plugin has to cope with
// null.
const HLDataConverterPlugin *HLConfigChannelDataConvertersChain::plugin() const
{
    return nullptr;
}

// Rebuilds the links among the copies: the first copy reads the new chain's input and each later
// one the output of the copy before it, never a descriptor of the original chain. The caller owns
// the returned chain.
HLConfigChannelDataConverter *HLConfigChannelDataConvertersChain::clone(HLConfigChannelDataDescr *in,
                                                                        HLConfigDataConverterContext *context) const
{
    auto *chain = new HLConfigChannelDataConvertersChain(in, context);
    chain->setCustomName(customName());
    HLConfigChannelDataDescr *prev = chain->input();
    for (const HLConfigChannelDataConverter *conv : m_converters) {
        HLConfigChannelDataConverter *copy = conv->clone(prev, context);
        chain->adopt(copy);
        chain->m_converters.append(copy);
        prev = copy->outDataDescr();
    }
    // The constructor aimed m_out at the input; without this call the copy would go on showing its
    // input instead of its last member's output.
    chain->relinkOutput();
    return chain;
}

// The pointer stays valid and unchanged for the chain's whole life, so what reads it needn't
// reconnect when members come and go.
HLConfigChannelDataDescr *HLConfigChannelDataConvertersChain::outDataDescr() const
{
    return m_out;
}

// Covers the members already present; one that joins later gets the channel from adopt().
void HLConfigChannelDataConvertersChain::ownerChannelChanged(HLConfigChannel *channel)
{
    for (HLConfigChannelDataConverter *conv : qAsConst(m_converters))
        conv->setOwnerChannel(channel);
}

// The order matters: the list is emptied, m_out is moved back to the input and listeners are told
// before the old members are deleted, so neither m_out nor a slot reading converters() meets a
// deleted member.
void HLConfigChannelDataConvertersChain::resetForLoad()
{
    const QList<HLConfigChannelDataConverter *> old = m_converters;
    m_converters.clear();
    relinkOutput();
    emit converterListRecreated();
    qDeleteAll(old);
}

// Expects an empty list, since linking starts at the chain's input and members are appended. A
// missing or non-array "Converters" value reads as an empty array and leaves the chain a
// pass-through.
void HLConfigChannelDataConvertersChain::loadConvConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonArray list = json.value(convertersKey()).toArray();
    HLConfigChannelDataDescr *prev = input();
    for (const QJsonValue &value : list) {
        const QJsonObject obj = value.toObject();
        const auto *dictKind =
            qobject_cast<const HLDataConverterPluginChain *>(HLDataConverterPlugin::findPlugin(typeKeyFromJson(obj)));
        if (dictKind && !dictKind->isApplicable(prev, context())) {
            // A dictionary converter where it may not stand (a type naming a type...) could nest without end.
            qCWarning(lcHlConfig) << "data converter not usable here dropped:" << dictKind->typeId();
            Acq::Log::instance()->warning(
                tr("Data conversion function \"%1\" cannot be used here and was removed").arg(dictKind->displayName()));
            // prev is left as it was, so the next stored member links to the last one accepted:
            // from A, X, B with X dropped, B reads A's output.
            continue;
        }
        HLConfigChannelDataConverter *conv = HLDataConverterPlugin::createConfig(obj, prev, context(), err);
        // Null has two outcomes. A type id that isn't even defined is dropped with a warning,
        // while a defined one becomes a pass-through member that holds its place in the order for
        // the next save.
        if (!conv) {
            const QString type = typeKeyFromJson(obj);
            if (!HLDataConverterPlugin::definedTypeIds().contains(type)) {
                qCWarning(lcHlConfig) << "unknown data converter dropped:" << type;
                Acq::Log::instance()->warning(tr("Unknown data conversion function \"%1\" was removed").arg(type));
                continue;
            }
            conv = new HLConfigChannelDataConverterKept(prev, context(), obj);
        }
        // The modified signal is connected only after createConfig() has finished, so changes the
        // member signals while loading don't mark the chain as modified.
        adopt(conv);
        m_converters.append(conv);
        prev = conv->outDataDescr();
    }
    // The output is re-aimed before the signal, so that slots see the finished chain.
    relinkOutput();
    emit converterListRecreated();
}

void HLConfigChannelDataConvertersChain::saveConvConfig(QJsonObject &json)
{
    json.insert(convertersKey(), HLStoredItem::saveList(m_converters));
}

// Members are compared position by position, because order changes the result: A, B is not equal
// to B, A.
bool HLConfigChannelDataConvertersChain::isEqual(const HLConfigChannelDataConverter &other) const
{
    const auto *chain = dynamic_cast<const HLConfigChannelDataConvertersChain *>(&other);
    if (!chain || chain->m_converters.size() != m_converters.size())
        return false;
    for (int i = 0; i < m_converters.size(); ++i) {
        if (!m_converters.at(i)->isSame(*chain->m_converters.at(i)))
            return false;
    }
    return true;
}

// Joins the members' display names, as in "A; B". Empty names are skipped so that no stray
// separators appear; a chain without members gives an empty string.
QString HLConfigChannelDataConvertersChain::defaultName() const
{
    QStringList names;
    for (const HLConfigChannelDataConverter *conv : m_converters) {
        const QString name = conv->displayName();
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(QLatin1String("; "));
}

HLConfigChannelDataConverter *HLConfigChannelDataConvertersChain::insertConverter(const HLDataConverterPlugin *plugin,
                                                                                  int pos, AcqError &err)
{
    if (!plugin)
        return nullptr;
    // Any position outside 0..size means the end: with three members both -1 and 7 become 3.
    if (pos < 0 || pos > m_converters.size())
        pos = m_converters.size();
    return insertNew(plugin->createConverterConfig(prevOutput(pos), context()), pos, err);
}

HLConfigChannelDataConverter *HLConfigChannelDataConvertersChain::insertStoredConverter(const QJsonObject &json,
                                                                                        int pos, AcqError &err)
{
    // An error already in err stops the insertion before anything is built.
    if (!err.isSuccess())
        return nullptr;
    if (pos < 0 || pos > m_converters.size())
        pos = m_converters.size();
    const QString type = typeKeyFromJson(json);
    if (HLDataConverterPlugin::findPlugin(type)) {
        // Loaded before it is linked, as a whole chain loads: what follows takes its stored range and unit.
        AcqError loadErr;
        HLConfigChannelDataConverter *conv =
            HLDataConverterPlugin::createConfig(json, prevOutput(pos), context(), loadErr);
        if (!loadErr.isSuccess()) {
            // conv has not been adopted yet, so nothing else owns it and it's deleted directly.
            delete conv;
            err.keepFirst(loadErr);
            return nullptr;
        }
        return insertNew(conv, pos, err);
    }
    if (!HLDataConverterPlugin::definedTypeIds().contains(type))
        return nullptr;
    // The kept converter's output is its input, so the member that follows is given the same
    // descriptor it would read without it.
    return insertNew(new HLConfigChannelDataConverterKept(prevOutput(pos), context(), json), pos, err);
}

// Takes ownership of conv, which must already be built on prevOutput(pos), and deletes it on
// refusal. pos must lie within 0..size, as both callers ensure.
HLConfigChannelDataConverter *HLConfigChannelDataConvertersChain::insertNew(HLConfigChannelDataConverter *conv, int pos,
                                                                            AcqError &err)
{
    if (!conv)
        return nullptr;
    adopt(conv);
    // The member now at pos will come after conv, so it has to accept conv's output before the
    // list changes. At the end of the chain nobody follows and this step falls away.
    if (pos < m_converters.size()) {
        AcqError relinkErr;
        m_converters.at(pos)->setInput(conv->outDataDescr(), relinkErr);
        err.keepFirst(relinkErr);
    }
    if (!err.isSuccess()) {
        delete conv;
        return nullptr;
    }
    // With members A, B, inserting C at 1 gives A, C, B and m_out stays on B's output; inserting
    // it at 2 moves m_out to C's.
    m_converters.insert(pos, conv);
    relinkOutput();
    emit converterAppend(*conv, pos);
    setModified();
    return conv;
}

// An index outside the list is ignored without an error.
void HLConfigChannelDataConvertersChain::removeConverter(int index, AcqError &err)
{
    if (index < 0 || index >= m_converters.size())
        return;
    // The follower is linked past the member first: removing index 1 of A, B, C makes C read A's
    // output. If C refuses, the function returns with the list untouched. The test uses relinkErr,
    // so an older error in err doesn't block the removal.
    if (index + 1 < m_converters.size()) {
        AcqError relinkErr;
        m_converters.at(index + 1)->setInput(prevOutput(index), relinkErr);
        err.keepFirst(relinkErr);
        if (!relinkErr.isSuccess())
            return;
    }
    HLConfigChannelDataConverter *conv = m_converters.takeAt(index);
    conv->setOwnerChannel(nullptr);
    emit converterRemoved(*conv);
    relinkOutput();
    setModified();
    // Deletion is deferred because slots of converterRemoved have just been given conv by
    // reference and m_out may have pointed at its output until relinkOutput().
    conv->deleteLater();
}

// The cast only satisfies QList's element type and changes nothing; the result is -1 for a
// converter that isn't a member.
int HLConfigChannelDataConvertersChain::indexOf(const HLConfigChannelDataConverter *conv) const
{
    return m_converters.indexOf(const_cast<HLConfigChannelDataConverter *>(conv));
}

// The descriptor a converter at pos has to read: the chain's input for 0, otherwise the output of
// member pos - 1. pos may equal the size, which gives the last output, but not exceed it.
HLConfigChannelDataDescr *HLConfigChannelDataConvertersChain::prevOutput(int pos) const
{
    return pos <= 0 ? static_cast<HLConfigChannelDataDescr *>(input()) : m_converters.at(pos - 1)->outDataDescr();
}

// Makes the chain the owner of conv, hands it the channel if there is one, and forwards its
// modified signal so that a change in a member marks the chain as changed. Call it once per
// member, as a second call would connect the signal twice.
void HLConfigChannelDataConvertersChain::adopt(HLConfigChannelDataConverter *conv)
{
    conv->setParent(this);
    if (ownerChannel())
        conv->setOwnerChannel(ownerChannel());
    connect(conv, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

// Has to follow every change of the list, since a changed last member means a different output.
void HLConfigChannelDataConvertersChain::relinkOutput()
{
    m_out->setTarget(m_converters.isEmpty() ? static_cast<HLConfigChannelDataDescr *>(input())
                                            : m_converters.last()->outDataDescr());
}
