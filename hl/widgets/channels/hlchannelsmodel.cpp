#include "hl/widgets/channels/hlchannelsmodel.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/core/qtranslationswitch.h"

#include <cmath>

namespace {
// How many lookups may scan the rows after a change before the index is built.
constexpr int scansBeforeIndex = 3;

// Every input of a derived channel on a line of its own.
QString splitInputs(QString text)
{
    return text.replace(HLConfigChannel::nameSeparator(), QStringLiteral("\n  ") + HLConfigChannel::nameSeparator());
}
} // namespace

HLChannelsModel::HLChannelsModel(QObject *parent)
    : TableParamsModel<HLConfigChannel>(parent)
{}

HLChannelsModel::~HLChannelsModel()
{
    releaseRows();
}

void HLChannelsModel::releaseRows()
{
    for (int row = items.size() - 1; row >= 0; --row) {
        if (HLConfigChannel *ch = items.at(row))
            disconnectChannel(ch);
        removeItem(row);
    }
    invalidateIndex();
}

const HLConfigChannel *HLChannelsModel::rowChannel(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLChannelsModel::connectChannel(HLConfigChannel *ch)
{
    if (!ch || m_connections[ch]++ > 0)
        return;
    connect(ch, &HLStoredObject::modified, this, &HLChannelsModel::onChannelConfigChanged);
    if (HLConfigChannelDataDescr *descr = ch->dataDescr()) {
        connect(descr, &HLConfigChannelDataDescr::valueParamsChanged, this,
                &HLChannelsModel::onChannelDataParamsChanged);
        // The frequency column follows the sample step too.
        connect(descr, &HLConfigChannelDataDescr::dxChanged, this, &HLChannelsModel::onChannelDataParamsChanged);
    }
}

void HLChannelsModel::disconnectChannel(HLConfigChannel *ch)
{
    auto it = m_connections.find(ch);
    if (it == m_connections.end())
        return;
    if (--it.value() > 0)
        return;
    m_connections.erase(it);
    disconnect(ch, &HLStoredObject::modified, this, &HLChannelsModel::onChannelConfigChanged);
    if (HLConfigChannelDataDescr *descr = ch->dataDescr()) {
        disconnect(descr, &HLConfigChannelDataDescr::valueParamsChanged, this,
                   &HLChannelsModel::onChannelDataParamsChanged);
        disconnect(descr, &HLConfigChannelDataDescr::dxChanged, this, &HLChannelsModel::onChannelDataParamsChanged);
    }
}

void HLChannelsModel::connectRef()
{
    connect(m_ref, &HLConfigChannelsRef::channelsAppend, this, &HLChannelsModel::addChannels);
    connect(m_ref, &HLConfigChannelsRef::channelsRemoved, this, &HLChannelsModel::removeChannels);
    connect(m_ref, &HLConfigChannelsRef::channelsMoved, this, &HLChannelsModel::moveChannels);
    connect(m_ref, &QObject::destroyed, this, &HLChannelsModel::onRefDestroyed);
}

void HLChannelsModel::disconnectRef()
{
    if (!m_ref)
        return;
    disconnect(m_ref, &HLConfigChannelsRef::channelsAppend, this, &HLChannelsModel::addChannels);
    disconnect(m_ref, &HLConfigChannelsRef::channelsRemoved, this, &HLChannelsModel::removeChannels);
    disconnect(m_ref, &HLConfigChannelsRef::channelsMoved, this, &HLChannelsModel::moveChannels);
    disconnect(m_ref, &QObject::destroyed, this, &HLChannelsModel::onRefDestroyed);
}

void HLChannelsModel::removeRefRows()
{
    const int fixed = fixedRowCount();
    for (int row = items.size() - 1; row >= fixed; --row) {
        disconnectChannel(items.at(row));
        removeItem(row);
    }
    invalidateIndex();
}

void HLChannelsModel::appendRefRows()
{
    if (!m_ref)
        return;
    const QList<HLConfigChannel *> chs = m_ref->channels();
    for (HLConfigChannel *ch : chs) {
        items.append(ch);
        itemAdded(items.size() - 1, ch);
        connectChannel(ch);
    }
    invalidateIndex();
}

void HLChannelsModel::setRef(const HLConfigChannelsRef *ref)
{
    beginResetModel();
    disconnectRef();
    removeRefRows();
    m_ref = ref;
    if (ref) {
        appendRefRows();
        connectRef();
    }
    endResetModel();
}

void HLChannelsModel::onRefDestroyed()
{
    // The reference is gone (its holder replaced it): its rows go too, without touching it.
    beginResetModel();
    removeRefRows();
    endResetModel();
}

void HLChannelsModel::resync()
{
    beginResetModel();
    removeRefRows();
    appendRefRows();
    endResetModel();
}

void HLChannelsModel::addChannels(const QList<HLConfigChannel *> &chs)
{
    if (!m_ref || chs.isEmpty())
        return;
    const QList<HLConfigChannel *> list = m_ref->channels();
    const int fixed = fixedRowCount();
    bool lost = false;
    for (HLConfigChannel *ch : chs) {
        // A channel the reference holds twice goes to its first place the rows do not show yet.
        int pos = list.indexOf(ch);
        while (pos >= 0 && fixed + pos < items.size() && items.at(fixed + pos) == ch)
            pos = list.indexOf(ch, pos + 1);
        const int row = fixed + pos;
        if (!ch || pos < 0 || row > items.size()) {
            lost = true;
            continue;
        }
        TableParamsModel::beginInsertRows(row, row);
        items.insert(row, ch);
        itemAdded(row, ch);
        connectChannel(ch);
        TableParamsModel::endInsertRows();
        invalidateIndex();
    }
    if (lost)
        resync();
}

void HLChannelsModel::removeChannels(const QList<HLConfigChannel *> &chs)
{
    for (HLConfigChannel *ch : chs) {
        const int row = refRow(ch);
        if (row < 0)
            continue;
        TableParamsModel::beginRemoveRows(row, row);
        disconnectChannel(ch);
        removeItem(row);
        TableParamsModel::endRemoveRows();
        invalidateIndex();
    }
}

void HLChannelsModel::moveChannels(const QList<HLConfigChannel *> &chs)
{
    if (!m_ref || chs.isEmpty())
        return;
    const QList<HLConfigChannel *> list = m_ref->channels();
    const int fixed = fixedRowCount();
    // A block moved down is taken from its end, so that the channels still to move keep their rows.
    const int firstFrom = refRow(chs.first());
    const int firstTo = list.indexOf(chs.first());
    const bool down = firstFrom >= 0 && firstTo >= 0 && firstFrom < fixed + firstTo;
    const int n = chs.size();
    for (int k = 0; k < n; ++k) {
        HLConfigChannel *ch = chs.at(down ? n - 1 - k : k);
        const int from = refRow(ch);
        const int pos = list.indexOf(ch);
        const int to = fixed + pos;
        if (from < 0 || pos < 0 || to == from || to >= items.size())
            continue;
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to);
        removeItem(from);
        items.insert(to, ch);
        itemAdded(to, ch);
        endMoveRows();
        invalidateIndex();
    }
    if (items.mid(fixed) != list)
        resync();
}

void HLChannelsModel::onChannelConfigChanged()
{
    auto *ch = qobject_cast<HLConfigChannel *>(sender());
    const int row = ch ? rowOf(ch) : -1;
    if (row >= 0)
        rowsChanged(row, row);
}

void HLChannelsModel::onChannelDataParamsChanged()
{
    const int row = rowOfDescr(sender());
    if (row >= 0)
        rowsChanged(row, row);
}

void HLChannelsModel::invalidateIndex()
{
    m_indexValid = false;
    m_scansSinceChange = 0;
}

bool HLChannelsModel::indexReady() const
{
    if (m_indexValid)
        return true;
    // A lookup or two after a change scan the rows; a run of lookups (every channel reporting) builds the index.
    if (++m_scansSinceChange <= scansBeforeIndex)
        return false;
    m_channelRows.clear();
    m_descrRows.clear();
    m_channelRows.reserve(items.size());
    m_descrRows.reserve(items.size());
    for (int row = items.size() - 1; row >= 0; --row) {
        const HLConfigChannel *ch = items.at(row);
        if (!ch)
            continue;
        // Walking up leaves the first row of each.
        m_channelRows.insert(ch, row);
        if (const HLConfigChannelDataDescr *descr = ch->dataDescr())
            m_descrRows.insert(descr, row);
    }
    m_indexValid = true;
    return true;
}

int HLChannelsModel::rowOf(const HLConfigChannel *ch) const
{
    if (indexReady()) {
        const int row = m_channelRows.value(ch, -1);
        if (row >= 0 && row < items.size() && items.at(row) == ch)
            return row;
    }
    return items.indexOf(const_cast<HLConfigChannel *>(ch));
}

int HLChannelsModel::rowOfDescr(const QObject *descr) const
{
    if (!descr)
        return -1;
    if (indexReady()) {
        const int row = m_descrRows.value(descr, -1);
        if (row >= 0 && row < items.size() && items.at(row) && items.at(row)->dataDescr() == descr)
            return row;
    }
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row) && items.at(row)->dataDescr() == descr)
            return row;
    }
    return -1;
}

int HLChannelsModel::refRow(const HLConfigChannel *ch) const
{
    const int fixed = fixedRowCount();
    if (m_indexValid) {
        const int row = m_channelRows.value(ch, -1);
        if (row >= fixed && row < items.size() && items.at(row) == ch)
            return row;
    }
    for (int row = fixed; row < items.size(); ++row) {
        if (items.at(row) == ch)
            return row;
    }
    return -1;
}

QString HLChannelsModel::dataTypeText(const HLConfigChannelDataDescr *descr)
{
    if (!descr)
        return QString();
    QString text = descr->dataType().displayName();
    if (const HLConfigEventDescr *event = descr->eventDescr()) {
        const QString state = event->type().isStateless() ? tr("Stateless") : tr("Stateful");
        text += tr(" (%1, Severity: %2)").arg(state, QString::number(event->severity()));
    }
    if (descr->isFramed())
        text += tr(" (Framed)");
    return text;
}

QString HLChannelsModel::freqText(const HLConfigChannelDataDescr *descr)
{
    if (!descr)
        return QString();
    const double dx = descr->dx();
    if (!(dx > 0))
        return QString();
    double freq = 0;
    if (&descr->dxUnit() == &Acq::Units::Time::s())
        freq = 1.0 / dx;
    else if (&descr->dxUnit() == &Acq::Units::Frequency::Hz())
        freq = dx;
    else
        return QString();
    if (!(freq > 0) || !std::isfinite(freq))
        return QString();
    const Acq::Unit *unit = &Acq::Units::Frequency::Hz();
    if (freq >= 1000000) {
        freq /= 1000000;
        unit = &Acq::Units::Frequency::MHz();
    } else if (freq >= 1000) {
        freq /= 1000;
        unit = &Acq::Units::Frequency::kHz();
    }
    return QTranslationSwitch::instance()->locale().toString(freq, 'g', 6) + QLatin1Char(' ') + unit->symbol();
}

// ---- default columns

HLChannelsDefaultDisplayModel::HLChannelsDefaultDisplayModel(QObject *parent)
    : HLChannelsModel(parent)
{
    addParam(new HLChannelModelParamName);
    addParam(new HLChannelModelParamDataType);
    addParam(new HLChannelModelParamFreq);
    addParam(new HLChannelModelParamMinValue);
    addParam(new HLChannelModelParamMaxValue);
    addParam(new HLChannelModelParamValueUnit);
    addParam(new HLChannelModelParamSourceName);
}

QString HLChannelModelParamName::name() const
{
    return tr("Channel name");
}

QVariant HLChannelModelParamName::value(HLConfigChannel *ch, int role) const
{
    if (!ch)
        return QVariant();
    if (role == Qt::DisplayRole)
        return ch->displayFullName();
    if (role == Qt::ToolTipRole)
        return splitInputs(ch->displayNameWithOrigin());
    return QVariant();
}

QString HLChannelModelParamSourceName::name() const
{
    return tr("Data source");
}

QVariant HLChannelModelParamSourceName::value(HLConfigChannel *ch, int role) const
{
    if (!ch)
        return QVariant();
    if (role == Qt::DisplayRole)
        return ch->fullName();
    if (role == Qt::ToolTipRole)
        return splitInputs(ch->fullName());
    return QVariant();
}

QString HLChannelModelParamDataType::name() const
{
    return tr("Data type");
}

QVariant HLChannelModelParamDataType::value(HLConfigChannel *ch, int role) const
{
    if (!ch || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return HLChannelsModel::dataTypeText(ch->dataDescr());
}

QString HLChannelModelParamFreq::name() const
{
    return tr("Frequency");
}

QVariant HLChannelModelParamFreq::value(HLConfigChannel *ch, int role) const
{
    if (!ch || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return HLChannelsModel::freqText(ch->dataDescr());
}

QString HLChannelModelParamMinValue::name() const
{
    return tr("Min value");
}

QVariant HLChannelModelParamMinValue::value(HLConfigChannel *ch, int role) const
{
    if (!ch || !ch->dataDescr() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return ch->dataDescr()->minValue();
}

QString HLChannelModelParamMaxValue::name() const
{
    return tr("Max value");
}

QVariant HLChannelModelParamMaxValue::value(HLConfigChannel *ch, int role) const
{
    if (!ch || !ch->dataDescr() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return ch->dataDescr()->maxValue();
}

QString HLChannelModelParamValueUnit::name() const
{
    return tr("Unit");
}

QVariant HLChannelModelParamValueUnit::value(HLConfigChannel *ch, int role) const
{
    if (!ch || !ch->dataDescr() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return ch->dataDescr()->valueUnit().symbol();
}
