#ifndef HLPROCCHMODULECHANNELASSIGN_H
#define HLPROCCHMODULECHANNELASSIGN_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/channels/hlconfigchannelselectiondelegate.h"

#include <QCoreApplication>

// The assignment of a channel to one channel pointer of a per-channel module's settings (an event counter's
// direction, reset and enable channels, a pair's second channel) and its table column. GUI thread only.

// The settings (of type Cfg, from the module's per-channel list Channels) of the input channel with configuration
// key chKey, or null.
template <class Cfg, HLConfigChannelsMappedCachedInstConfig *(*Channels)(HLConfigProcChModule *)>
Cfg *hlProcChModuleFindMapped(HLConfigProcChModule *module, const QString &chKey)
{
    auto *perCh = qobject_cast<HLConfigProcChModuleInstPerCh *>(module);
    HLConfigChannelsMappedCachedInstConfig *channels = Channels(module);
    if (!perCh || !channels || !perCh->input() || !perCh->input()->channelsRef())
        return nullptr;
    for (HLConfigChannel *ch : perCh->input()->channelsRef()->channels()) {
        if (ch && ch->configKey() == chKey)
            return qobject_cast<Cfg *>(channels->chConfig(ch));
    }
    return nullptr;
}

// The address of the settings of an input channel: found by the channel's key ("Specified channel not found in
// configuration" when it has left the input); after undo and redo its row is selected.
template <class Cfg, HLConfigChannelsMappedCachedInstConfig *(*Channels)(HLConfigProcChModule *)>
HLProcChModulePartOpBgFinishTracker<Cfg> hlProcChModuleMappedTracker(const Cfg *cfg)
{
    return HLProcChModulePartOpBgFinishTracker<Cfg>(
        cfg->module(), cfg->channel() ? cfg->channel()->configKey() : QString(),
        &hlProcChModuleFindMapped<Cfg, Channels>,
        [](HLProcessChannelModuleParamWidget *widget, Cfg *found) { widget->selectInputChannel(found->channel()); },
        HLErrors::channelNotFound());
}

// How a column names its assignment: the translation context, the column title and the assigned item ("second
// channel assignment"); the context also holds "Not Assigned" and "process module '%1' input channel '%2'".
struct HLProcChModuleChannelAssignTexts
{
    const char *context;
    const char *title;
    const char *item;
    const char *mergeKey;
};

// The assignment of the channel with the chosen key to a pointer of the settings: a snapshot edit of the pointer's
// stored form; its first run finds the channel by key in the pointer's reference ("Specified channel not found in
// configuration" when it has left it, nothing changed). No effect when the key stays; never merges.
template <class Cfg> class HLProcChModuleChannelAssignOp : public HLProcChModulePartSnapshotOp<Cfg>
{
public:
    using Pointer = HLConfigChannelPtr *(Cfg::*)() const;
    using Ref = HLConfigChannelsRef *(*)(const Cfg &cfg);

    HLProcChModuleChannelAssignOp(const HLProcChModulePartOpBgFinishTracker<Cfg> &tracker, const Cfg *cfg,
                                  Pointer pointer, Ref ref, const HLProcChModuleChannelAssignTexts &texts,
                                  const HLConfigChannel *chosen)
        : HLProcChModulePartSnapshotOp<Cfg>(tracker,
                                            HLEditFocusKey{QString(), tracker.partKey(), QLatin1String(texts.mergeKey)})
        , m_pointer(pointer)
        , m_ref(ref)
        , m_key(chosen ? chosen->configKey() : QString())
    {
        // The pointer's own key: it keeps the key of a channel that has left its reference.
        const QString oldKey = (cfg->*pointer)()->channelKey();
        const HLConfigChannel *old = (cfg->*pointer)()->channel();
        this->setUnchanged(oldKey == m_key);
        // A kept key cleared reads as a clear too.
        this->setDescribe([module = cfg->module()->customName(), channel = cfg->displayName(), texts,
                           from = old ? old->displayFullName() : (chosen ? QString() : oldKey),
                           to = chosen ? chosen->displayFullName() : QString()] {
            const QString subject = QCoreApplication::translate(texts.context, "process module '%1' input channel '%2'")
                                        .arg(module, channel);
            return HLConfigModificationOpsTextHelpers::changeText(
                subject, QCoreApplication::translate(texts.context, texts.item), from, to);
        });
    }

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override
    {
        if (Cfg *cfg = this->findPart(target, err))
            (cfg->*m_pointer)()->save(state);
    }
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override
    {
        if (Cfg *cfg = this->findPart(target, err))
            (cfg->*m_pointer)()->load(state, err);
    }
    void apply(HLConfig *target, AcqError &err) override
    {
        Cfg *cfg = this->findPart(target, err);
        if (!cfg)
            return;
        HLConfigChannel *ch = nullptr;
        if (!m_key.isEmpty()) {
            HLConfigChannelsRef *ref = m_ref(*cfg);
            ch = ref ? ref->channelByKey(m_key) : nullptr;
            if (!ch) {
                err.keepFirst(HLErrors::channelNotFound());
                return;
            }
        }
        HLConfigChannelPtr *pointer = (cfg->*m_pointer)();
        if (!ch && !pointer->channel())
            pointer->load(QJsonObject(), err); // drops a key kept for a channel away
        else
            pointer->setChannel(ch);
    }

private:
    Pointer m_pointer;
    Ref m_ref;
    QString m_key;
};

// The column of one channel pointer: the assigned channel's full name ("<Not Assigned>" without one, its origin one
// step a line as tool tip), chosen in the channel selection dialog among the pointer's reference.
template <class Cfg, HLConfigChannelsMappedCachedInstConfig *(*Channels)(HLConfigProcChModule *)>
class HLProcChModuleChannelAssignColumn : public HLChannelsMappedConfigModelParam
{
public:
    using Op = HLProcChModuleChannelAssignOp<Cfg>;

    HLProcChModuleChannelAssignColumn(const HLProcChModuleChannelAssignTexts &texts, typename Op::Pointer pointer,
                                      typename Op::Ref ref, int width)
        : m_texts(texts)
        , m_pointer(pointer)
        , m_ref(ref)
        , m_width(width)
    {}
    QString name() const override { return QCoreApplication::translate(m_texts.context, m_texts.title); }
    int defaultWidth() const override { return m_width; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new HLConfigChannelSelectionDelegate(parent);
    }
    QString toolTip(HLConfigChannelMapped *item) const override
    {
        const HLConfigChannel *ch = channelOf(item);
        return ch ? ch->displayNameWithOrigin().replace(QStringLiteral(" << "), QStringLiteral("\n  << ")) : QString();
    }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        if (!cfg)
            return QVariant();
        HLConfigChannel *ch = (cfg->*m_pointer)()->channel();
        if (role == Qt::DisplayRole)
            return ch ? ch->displayFullName()
                      : QStringLiteral("<%1>").arg(QCoreApplication::translate(m_texts.context, "Not Assigned"));
        if (role == Qt::EditRole) {
            HLConfigChannelSelectionDelegate::Params params;
            params.ref = m_ref(*cfg);
            params.current = ch;
            return QVariant::fromValue(params);
        }
        return QVariant();
    }
    // A value that is no dialog result assigns none.
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        if (!cfg || role != Qt::EditRole || !val.isValid())
            return false;
        const HLConfigChannel *chosen = val.canConvert<HLConfigChannelSelectionDelegate::Result>()
                                            ? val.value<HLConfigChannelSelectionDelegate::Result>().channel
                                            : nullptr;
        return HLConfigModificationTracker::instance()->execute(
            new Op(hlProcChModuleMappedTracker<Cfg, Channels>(cfg), cfg, m_pointer, m_ref, m_texts, chosen));
    }

private:
    const HLConfigChannel *channelOf(HLConfigChannelMapped *item) const
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        return cfg ? (cfg->*m_pointer)()->channel() : nullptr;
    }

    HLProcChModuleChannelAssignTexts m_texts;
    typename Op::Pointer m_pointer;
    typename Op::Ref m_ref;
    int m_width;
};

#endif // HLPROCCHMODULECHANNELASSIGN_H
