/*
 * Presents the mapped channels of a configuration as table rows and keeps them in step with it.
 * The configuration's list decides the order: its signals are replayed as single inserts, removals
 * and moves, and when a signal does not fit the rows shown, the whole table is reset from the
 * list. Besides that, each row has a watch, a set of connections to its channel pointer and
 * current channel, that repaints the row when the channel changes. The column classes at the end
 * adapt plain channel columns to mapped items.
 */
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/widgets/channels/hlchannelsmodel.h"

HLChannelsMappedConfigModel::HLChannelsMappedConfigModel(QObject *parent)
    : TableParamsModel<HLConfigChannelMapped>(parent)
{}

HLChannelsMappedConfigModel::~HLChannelsMappedConfigModel()
{
    // Done here because virtual calls made from the base destructor would no longer reach this
    // class's itemRemoved.
    releaseRows();
}

void HLChannelsMappedConfigModel::releaseRows()
{
    // Going from the last row to the first means that no remaining row shifts to a new index.
    for (int row = items.size() - 1; row >= 0; --row)
        removeItem(row);
}

void HLChannelsMappedConfigModel::itemAdded(int, HLConfigChannelMapped *item)
{
    // An item already watched is left alone, so its connections are not doubled.
    if (!item || m_watches.contains(item))
        return;
    Watch &watch = m_watches[item];
    if (HLConfigChannelPtr *ptr = item->mappedPtr().channelPtr()) {
        // A channel that comes or goes changes the row and what it follows.
        const auto rebind = [this, item] {
            // The entry is looked up on each call instead of being captured, since it may have
            // been erased or moved in the container meanwhile.
            auto it = m_watches.find(item);
            if (it == m_watches.end())
                return;
            // The watch is moved to the new channel before the repaint, so later changes of that
            // channel are followed too.
            watchChannel(item, *it);
            refreshItem(item);
        };
        watch.append = connect(ptr, &HLConfigChannelPtr::channelAppend, this, rebind);
        watch.removed = connect(ptr, &HLConfigChannelPtr::channelRemoved, this, rebind);
    }
    watchChannel(item, watch);
}

void HLChannelsMappedConfigModel::itemRemoved(int, HLConfigChannelMapped *item)
{
    // The item serves only as a key and is not dereferenced. Handles that were never connected, as
    // for an item without a channel, are harmless to disconnect.
    const auto it = m_watches.find(item);
    if (it == m_watches.end())
        return;
    for (const QMetaObject::Connection &c : {it->append, it->removed, it->modified, it->params, it->step})
        disconnect(c);
    m_watches.erase(it);
}

void HLChannelsMappedConfigModel::watchChannel(HLConfigChannelMapped *item, Watch &watch)
{
    // Drops the channel followed so far, so that a channel no longer mapped cannot repaint this
    // row. The pointer's own two connections stay, as they announce the next channel.
    disconnect(watch.modified);
    disconnect(watch.params);
    disconnect(watch.step);
    watch.modified = watch.params = watch.step = QMetaObject::Connection();
    HLConfigChannel *ch = item->channel();
    if (!ch)
        return;
    // Captures the item and not its row, because inserts and moves change the row.
    const auto refresh = [this, item] { refreshItem(item); };
    watch.modified = connect(ch, &HLStoredObject::modified, this, refresh);
    if (HLConfigChannelDataDescr *descr = ch->dataDescr()) {
        watch.params = connect(descr, &HLConfigChannelDataDescr::valueParamsChanged, this, refresh);
        watch.step = connect(descr, &HLConfigChannelDataDescr::dxChanged, this, refresh);
    }
}

void HLChannelsMappedConfigModel::refreshItem(const HLConfigChannelMapped *item)
{
    const int row = itemRow(item);
    if (row >= 0)
        rowsChanged(row, row);
}

// Undoes the four connections made in setMappedConfig; a signal added there needs its counterpart
// here. The rows are left to the caller, which clears them within a model reset.
void HLChannelsMappedConfigModel::unbind()
{
    if (!m_cfg)
        return;
    disconnect(m_cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
               &HLChannelsMappedConfigModel::onChannelMappedConfigAppend);
    disconnect(m_cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
               &HLChannelsMappedConfigModel::onChannelMappedConfigRemoved);
    disconnect(m_cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigsMoved, this,
               &HLChannelsMappedConfigModel::onChannelMappedConfigsMoved);
    disconnect(m_cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
               &HLChannelsMappedConfigModel::onChannelMappedConfigChanged);
    m_cfg = nullptr;
}

void HLChannelsMappedConfigModel::setMappedConfig(HLConfigChannelsMappedCachedInstConfig *cfg)
{
    // Null leaves the present binding as it is; clearMappedConfig is the way to let go of it.
    if (!cfg)
        return;
    // The old binding is taken down even if cfg is the same object, so its signals are not
    // connected twice.
    if (m_cfg) {
        beginResetModel();
        clearItems();
        unbind();
        endResetModel();
    }
    beginResetModel();
    clearItems();
    m_cfg = cfg;
    for (HLConfigChannelMapped *item : cfg->configs()) {
        items.append(item);
        // Rows are appended directly inside the reset, so the watch has to be set up by hand.
        itemAdded(items.size() - 1, item);
    }
    connect(cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLChannelsMappedConfigModel::onChannelMappedConfigAppend);
    connect(cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLChannelsMappedConfigModel::onChannelMappedConfigRemoved);
    connect(cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigsMoved, this,
            &HLChannelsMappedConfigModel::onChannelMappedConfigsMoved);
    connect(cfg, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLChannelsMappedConfigModel::onChannelMappedConfigChanged);
    endResetModel();
}

void HLChannelsMappedConfigModel::clearMappedConfig()
{
    beginResetModel();
    clearItems();
    unbind();
    endResetModel();
}

int HLChannelsMappedConfigModel::findChannelRow(const HLConfigChannelMappedKey &key) const
{
    // Gives the first match if several items share the key, and -1 if none has it.
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->mappedKey() == key)
            return row;
    }
    return -1;
}

const HLConfigChannel *HLChannelsMappedConfigModel::rowChannel(int row) const
{
    // A row out of range and an item without a channel both give null.
    if (row < 0 || row >= items.size())
        return nullptr;
    const HLConfigChannelMapped *item = items.at(row);
    return item->hasChannel() ? item->channel() : nullptr;
}

void HLChannelsMappedConfigModel::resync()
{
    if (m_cfg)
        resetItems(m_cfg->configs());
    else
        resetItems({});
}

void HLChannelsMappedConfigModel::onChannelMappedConfigAppend(HLConfigChannelMapped *chMappedCfg)
{
    if (!m_cfg || !chMappedCfg)
        return;
    // The place comes from the configuration's list: with A, B, C there and A, C shown, B goes in
    // at row 1.
    const int row = m_cfg->configs().indexOf(chMappedCfg);
    // A row beyond the end means that more than this item is absent from the table: with two rows
    // shown, an item at index 3 leaves a gap at 2. An item that is already shown also leads to a
    // full reset.
    if (row < 0 || row > items.size() || items.contains(chMappedCfg)) {
        resync();
        return;
    }
    insertItem(row, chMappedCfg);
}

void HLChannelsMappedConfigModel::onChannelMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg)
{
    // Looked up among the rows shown, because the configuration's list may have dropped the item
    // by now.
    removeItemAt(itemRow(chMappedCfg));
}

void HLChannelsMappedConfigModel::onChannelMappedConfigChanged(HLConfigChannelMapped *chMappedCfg)
{
    const int row = itemRow(chMappedCfg);
    if (row >= 0)
        rowsChanged(row, row);
}

void HLChannelsMappedConfigModel::onChannelMappedConfigsMoved(const QList<HLConfigChannelMapped *> &chMappedCfgs)
{
    if (!m_cfg || chMappedCfgs.isEmpty())
        return;
    // The rows still have the old order and the configuration the new one, so the first item of
    // the block gives both ends of the move.
    const int from = itemRow(chMappedCfgs.first());
    const int to = m_cfg->configs().indexOf(chMappedCfgs.first());
    if (from < 0 || to < 0 || to == from)
        return;
    const int n = chMappedCfgs.size();
    // The block must stand together at from and fit at to; anything else is shown anew.
    if (from + n > items.size() || to + n > items.size() || items.mid(from, n) != chMappedCfgs) {
        resync();
        return;
    }
    // Qt wants the target as a position before the move. Moving B, C in A, B, C, D, E from 1 to 3
    // passes 3 + 2 = 5, the place after E; moving up passes the target row unchanged.
    beginMoveRows(QModelIndex(), from, from + n - 1, QModelIndex(), from < to ? to + n : to);
    // The same index each time, as the list closes up: removing row 1 twice takes B, then C, and
    // leaves A, D, E.
    for (int i = 0; i < n; ++i)
        removeItem(from);
    for (int i = 0; i < n; ++i) {
        // Here the target counts in the shortened list: inserting at 3 and 4 gives A, D, E, B, C,
        // as in the configuration.
        items.insert(to + i, chMappedCfgs.at(i));
        // Sets up the watch again for the reinserted item, and does nothing if it still has one.
        itemAdded(to + i, chMappedCfgs.at(i));
    }
    endMoveRows();
}

// ---- columns

HLChannelsMappedConfigModelParamOrig::HLChannelsMappedConfigModelParamOrig(TableParameter<HLConfigChannel *> *orig)
    : m_orig(orig)
{}

HLChannelsMappedConfigModelParamOrig::~HLChannelsMappedConfigModelParamOrig() = default;

// The adapter's one translation step: per-row calls pass through here to turn a mapped item into
// its channel. Without an item or a channel the wrapped column receives null, so it has to accept
// that.
HLConfigChannel *HLChannelsMappedConfigModelParamOrig::channelOf(const HLConfigChannelMapped *item)
{
    return item ? item->channel() : nullptr;
}

QString HLChannelsMappedConfigModelParamOrig::name() const
{
    return m_orig->name();
}

QString HLChannelsMappedConfigModelParamOrig::toolTip(HLConfigChannelMapped *item) const
{
    return m_orig->toolTip(channelOf(item));
}

QAbstractItemDelegate *HLChannelsMappedConfigModelParamOrig::createDelegate(QObject *parent) const
{
    return m_orig->createDelegate(parent);
}

int HLChannelsMappedConfigModelParamOrig::defaultWidth() const
{
    return m_orig->defaultWidth();
}

bool HLChannelsMappedConfigModelParamOrig::isReadOnly(HLConfigChannelMapped *item) const
{
    return m_orig->isReadOnly(channelOf(item));
}

QVariant HLChannelsMappedConfigModelParamOrig::value(HLConfigChannelMapped *item, int role) const
{
    return m_orig->value(channelOf(item), role);
}

// The wrapped column is given the channel itself, so an edit in this table is aimed at the channel
// and not at the mapping.
bool HLChannelsMappedConfigModelParamOrig::setValue(HLConfigChannelMapped *item, const QVariant &val, int role)
{
    return m_orig->setValue(channelOf(item), val, role);
}

// This and the constructors below only choose which channel column to wrap; a new one needs a
// column that works on a channel pointer.
HLChannelsMappedConfigModelParamChannelName::HLChannelsMappedConfigModelParamChannelName()
    : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamName)
{}

HLChannelsMappedConfigModelParamChannelDataType::HLChannelsMappedConfigModelParamChannelDataType()
    : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamDataType)
{}

HLChannelsMappedConfigModelParamChannelMaxValue::HLChannelsMappedConfigModelParamChannelMaxValue()
    : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamMaxValue)
{}

HLChannelsMappedConfigModelParamChannelMinValue::HLChannelsMappedConfigModelParamChannelMinValue()
    : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamMinValue)
{}

HLChannelsMappedConfigModelParamChannelValueUnit::HLChannelsMappedConfigModelParamChannelValueUnit()
    : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamValueUnit)
{}

HLChannelsMappedConfigModelParamChannelFreq::HLChannelsMappedConfigModelParamChannelFreq()
    : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamFreq)
{}
