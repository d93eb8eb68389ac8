/*
 * Keeps a table of channels in step with a channel reference and turns each channel into column
 * text. setRef fills the rows and subscribes to the reference; from then on its append, remove and
 * move signals are applied as small row edits, and when the result differs from the reference, the
 * rows are rebuilt in a reset. Channel and description signals end in channelChanged, which finds
 * the row by scan or through a lazily built index. Code that changes the row list has to
 * invalidate that index and keep the per-channel connection counts balanced. The column classes at
 * the end hold no state and read the channel on each request.
 */
#include "hl/widgets/channels/hlchannelsmodel.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/core/qtranslationswitch.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
// How many lookups may scan the rows after a change before the index is built.
constexpr int scansBeforeIndex = 3;
// Batches of more channels find their places through a table.
constexpr int batchLookup = 8;

// Every input of a derived channel on a line of its own.
QString splitInputs(QString text)
{
    // The separator is kept and starts the new line after two spaces, so the first input stays on
    // the first line and the later ones are indented below it.
    return text.replace(HLConfigChannel::nameSeparator(), QStringLiteral("\n  ") + HLConfigChannel::nameSeparator());
}
} // namespace

HLChannelsModel::HLChannelsModel(QObject *parent)
    : TableParamsModel<HLConfigChannel>(parent)
{}

HLChannelsModel::~HLChannelsModel()
{
    // Virtual calls made from a destructor reach only this class's versions, and m_watches is
    // still alive at this point.
    releaseRows();
}

void HLChannelsModel::releaseRows()
{
    // Going from the last row down keeps the numbers of the rows still to be released valid.
    for (int row = items.size() - 1; row >= 0; --row) {
        // A row may hold no channel; it has no watch to drop but still goes through removeItem.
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
    // Null rows are accepted by the callers, so they must not create an entry in m_watches.
    if (!ch)
        return;
    // operator[] creates an entry with a row count of 0 for a channel not seen before. A channel
    // entering a second row only raises the count to 2: connecting again would run the refresh
    // twice per signal.
    Watch &watch = m_watches[ch];
    if (watch.rows++ > 0)
        return;
    // The lambda carries the channel itself, and passing this as context ends the connection when
    // the model goes.
    const auto refresh = [this, ch] { channelChanged(ch); };
    watch.modified = connect(ch, &HLStoredObject::modified, this, refresh);
    if (HLConfigChannelDataDescr *descr = ch->dataDescr()) {
        watch.params = connect(descr, &HLConfigChannelDataDescr::valueParamsChanged, this, refresh);
        // The frequency column follows the sample step too.
        watch.step = connect(descr, &HLConfigChannelDataDescr::dxChanged, this, refresh);
    }
}

void HLChannelsModel::disconnectChannel(HLConfigChannel *ch)
{
    // The counterpart of connectChannel: with a channel in two rows, the first call lowers the
    // count to 1 and keeps the connections, the second reaches 0 and drops them. A channel without
    // a watch, null included, is ignored.
    auto it = m_watches.find(ch);
    if (it == m_watches.end() || --it->rows > 0)
        return;
    // For a channel without a data description, params and step were never connected;
    // disconnecting such an empty handle does nothing.
    disconnect(it->modified);
    disconnect(it->params);
    disconnect(it->step);
    m_watches.erase(it);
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
    // A null pointer means that no reference was set or that it was deleted, in which case its
    // connections went with it.
    if (!m_ref)
        return;
    disconnect(m_ref, &HLConfigChannelsRef::channelsAppend, this, &HLChannelsModel::addChannels);
    disconnect(m_ref, &HLConfigChannelsRef::channelsRemoved, this, &HLChannelsModel::removeChannels);
    disconnect(m_ref, &HLConfigChannelsRef::channelsMoved, this, &HLChannelsModel::moveChannels);
    disconnect(m_ref, &QObject::destroyed, this, &HLChannelsModel::onRefDestroyed);
}

void HLChannelsModel::removeRefRows()
{
    // The fixed leading rows keep their place and connections; just the rows after them belong to
    // the reference.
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
    // Rows are added without notifications, so the caller must have a reset open. The hook runs
    // before the connection is made, the reverse of the order used on removal.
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
    // The order matters: the old reference is disconnected while m_ref still points to it, and its
    // rows go before the new ones are appended. A null ref leaves the fixed rows alone. Passing
    // the reference already shown rebuilds its rows without doubling the connections.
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
    // Qt clears QPointers before it emits destroyed, so m_ref is null by now and needs no reset
    // here.
    removeRefRows();
    endResetModel();
}

void HLChannelsModel::resync()
{
    // Only the rows are replaced; the connections to the reference stay as they are.
    beginResetModel();
    removeRefRows();
    appendRefRows();
    endResetModel();
}

void HLChannelsModel::addChannels(const QList<HLConfigChannel *> &chs)
{
    if (!m_ref || chs.isEmpty())
        return;
    // Positions come from the reference as it stands now, with the new channels already in it; chs
    // only tells which ones to place.
    const QList<HLConfigChannel *> list = m_ref->channels();
    const int fixed = fixedRowCount();
    // A large batch looks its channels up in a table of the reference's first positions.
    QHash<const HLConfigChannel *, int> firstPos;
    if (chs.size() > batchLookup) {
        // Filling from the end lets a smaller position overwrite a larger one, so a channel held
        // at 1 and 4 ends up with 1.
        firstPos.reserve(list.size());
        for (int i = list.size() - 1; i >= 0; --i)
            firstPos.insert(list.at(i), i);
    }

    // Channels bound for consecutive rows are inserted together, as one run.
    QList<HLConfigChannel *> run;
    // Meaningful only while run is not empty: the row its first channel will take.
    int runRow = 0;
    const auto shownAt = [&](int row) -> const HLConfigChannel * {
        // Shows the rows as if the pending run were already inserted. With a run of 2 at row 3,
        // row 2 is items[2], rows 3 and 4 come from the run, and row 5 is items[3]. Null means
        // past the end.
        if (run.isEmpty() || row < runRow)
            return row < items.size() ? items.at(row) : nullptr;
        if (row < runRow + run.size())
            return run.at(row - runRow);
        return row - run.size() < items.size() ? items.at(row - run.size()) : nullptr;
    };
    // The row of ch: its first place in the reference that the rows do not show yet (the reference may hold a
    // channel twice); -1 when the reference does not hold it.
    const auto targetRow = [&](HLConfigChannel *ch) {
        // For a reference A, B, A with rows A, B and no fixed rows, A starts at position 0, which
        // already shows A, so the search goes on to position 2, which is free.
        int pos = firstPos.isEmpty() ? list.indexOf(ch) : firstPos.value(ch, -1);
        while (pos >= 0 && shownAt(fixed + pos) == ch)
            pos = list.indexOf(ch, pos + 1);
        return pos < 0 ? -1 : fixed + pos;
    };
    // Set when a channel cannot be placed; the rest are still inserted, and one resync at the end
    // repairs the table.
    bool lost = false;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        // Inserting past the end would leave a gap: a run for row 5 in a table of 3 rows is given
        // up and left to resync.
        if (runRow > items.size()) {
            lost = true;
        } else {
            const int n = run.size();
            // The list, the hooks and the connections are all updated between begin and end, so
            // that views reacting to the insertion find complete rows.
            TableParamsModel::beginInsertRows(runRow, runRow + n - 1);
            items = items.mid(0, runRow) + run + items.mid(runRow);
            for (int i = 0; i < n; ++i) {
                itemAdded(runRow + i, run.at(i));
                connectChannel(run.at(i));
            }
            TableParamsModel::endInsertRows();
            invalidateIndex();
        }
        run.clear();
    };
    for (HLConfigChannel *ch : chs) {
        if (!ch) {
            lost = true;
            continue;
        }
        int row = targetRow(ch);
        // A run grows only while the next channel falls right behind it. For target rows 4, 5 and
        // 9, the third differs from 4 + 2 = 6, so 4 and 5 are inserted and a new run starts at 9.
        if (!run.isEmpty() && row != runRow + run.size()) {
            flush();
            // Looked up again because flush may have given up the run, which changes what the rows
            // show.
            row = targetRow(ch);
        }
        if (row < 0) {
            lost = true;
            continue;
        }
        if (run.isEmpty())
            runRow = row;
        run.append(ch);
    }
    flush();
    if (lost)
        resync();
}

void HLChannelsModel::removeChannels(const QList<HLConfigChannel *> &chs)
{
    if (chs.isEmpty())
        return;
    const int fixed = fixedRowCount();
    // The rows as they stand; a large batch finds them in a table of first rows. A channel listed twice leaves
    // from its next row.
    // The table is sorted by channel, then row: one allocation, searched in place.
    using RowOf = std::pair<const HLConfigChannel *, int>;
    // std::less gives a total order over unrelated pointers, which the plain < operator does not
    // promise.
    const auto before = [](const RowOf &a, const RowOf &b) {
        return std::less<const HLConfigChannel *>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    };
    std::vector<RowOf> firstRow;
    if (chs.size() > batchLookup) {
        firstRow.reserve(std::size_t(std::max(0, items.size() - fixed)));
        for (int row = fixed; row < items.size(); ++row)
            firstRow.emplace_back(items.at(row), row);
        std::sort(firstRow.begin(), firstRow.end(), before);
    }
    const auto tableRow = [&](const HLConfigChannel *ch) {
        // Row -1 sorts before any real row, so the search lands on the channel's first entry: with
        // entries for rows 2 and 7 it returns 2.
        const auto it = std::lower_bound(firstRow.begin(), firstRow.end(), RowOf(ch, -1), before);
        return it != firstRow.end() && it->first == ch ? it->second : -1;
    };
    // Marks rows already claimed by this batch, so that a channel listed twice does not claim one
    // row twice.
    std::vector<bool> taken(std::size_t(items.size()), false);
    QVector<int> rows;
    rows.reserve(chs.size());
    for (const HLConfigChannel *ch : chs) {
        int row = firstRow.empty() ? refRow(ch) : tableRow(ch);
        // With the channel in rows 2 and 7, its second mention finds row 2 taken and walks on to
        // 7. A third finds none and is skipped.
        while (row >= 0 && taken[std::size_t(row)]) {
            int next = -1;
            for (int r = row + 1; r < items.size() && next < 0; ++r) {
                if (items.at(r) == ch)
                    next = r;
            }
            row = next;
        }
        if (row < 0)
            continue;
        taken[std::size_t(row)] = true;
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    // Runs of adjacent rows leave together, from the last run up, so that the rows above keep their numbers.
    int end = rows.size();
    // For rows 2, 3, 4 and 8, the first pass removes 8 alone; the second walks begin back from 4
    // to 2 and removes 2 to 4 in one step.
    while (end > 0) {
        int begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin);
        const int last = rows.at(end - 1);
        TableParamsModel::beginRemoveRows(first, last);
        // Connections and hooks are released while items still holds the whole run, so the row
        // numbers passed on are right; the run is then erased at once.
        for (int row = last; row >= first; --row) {
            disconnectChannel(items.at(row));
            itemRemoved(row, items.at(row));
        }
        items.erase(items.begin() + first, items.begin() + last + 1);
        TableParamsModel::endRemoveRows();
        invalidateIndex();
        end = begin;
    }
    // A channel the reference held twice may have left from another of its rows than the one taken.
    if (m_ref && !showsReference(m_ref->channels()))
        resync();
}

void HLChannelsModel::moveChannels(const QList<HLConfigChannel *> &chs)
{
    if (!m_ref || chs.isEmpty())
        return;
    const QList<HLConfigChannel *> list = m_ref->channels();
    const int fixed = fixedRowCount();
    const int n = chs.size();
    // A block moved down is taken from its end, so that the channels still to move keep their rows; moved up,
    // from its start.
    const int firstFrom = refRow(chs.first());
    // The reference already has the new order, while the rows still have the old one; comparing
    // the first channel in both gives the direction.
    const int firstPos = list.indexOf(chs.first());
    const bool down = firstFrom >= 0 && firstPos >= 0 && firstFrom < fixed + firstPos;
    // A block shown in one piece and held by the reference in one piece: each channel's row and place follow
    // from the first one's, no search per channel (each one a walk over all rows).
    bool inOnePiece = firstFrom >= 0 && firstPos >= 0 && firstFrom + n <= items.size() && firstPos + n <= list.size();
    for (int k = 0; inOnePiece && k < n; ++k)
        inOnePiece = items.at(firstFrom + k) == chs.at(k) && list.at(firstPos + k) == chs.at(k);
    for (int k = 0; k < n; ++k) {
        // Rows A, B, C, D with A, B moved behind D: B goes first, from 1 to 3, giving A, C, D, B;
        // then A, still in row 0, goes to 2, giving C, D, A, B.
        const int i = down ? n - 1 - k : k;
        HLConfigChannel *ch = chs.at(i);
        const int from = inOnePiece ? firstFrom + i : refRow(ch);
        const int pos = inOnePiece ? firstPos + i : list.indexOf(ch);
        const int to = fixed + pos;
        // beginMoveRows refuses a move onto the same place, so it is skipped here. Channels
        // missing on either side and places past the end are left to the final comparison.
        if (from < 0 || pos < 0 || to == from || to >= items.size())
            continue;
        // Qt counts the destination as the row to insert before, with the moved row still in
        // place: moving 1 to 3 passes 4, moving 3 to 1 passes 1.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to);
        // Only the hooks run for a move; the channel stays in the table, so its watch and row
        // count are left untouched.
        itemRemoved(from, ch);
        // Only the rows between the two places shift.
        if (from < to)
            std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
        else
            std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
        itemAdded(to, ch);
        endMoveRows();
        invalidateIndex();
    }
    if (!showsReference(list))
        resync();
}

bool HLChannelsModel::showsReference(const QList<HLConfigChannel *> &list) const
{
    const int fixed = fixedRowCount();
    // Comparing the sizes first matters: std::equal reads as many rows as list has entries and
    // would otherwise run past the end of items.
    return items.size() - fixed == list.size() && std::equal(list.begin(), list.end(), items.begin() + fixed);
}

void HLChannelsModel::onChannelConfigChanged()
{
    // Outside a signal delivery sender() is null, and channelChanged ignores null.
    channelChanged(qobject_cast<HLConfigChannel *>(sender()));
}

void HLChannelsModel::onChannelDataParamsChanged()
{
    // The first row whose channel has this description.
    const QObject *descr = sender();
    // The index is keyed by channel, so a description has to be searched row by row.
    for (int row = 0; descr && row < items.size(); ++row) {
        if (items.at(row) && items.at(row)->dataDescr() == descr) {
            rowsChanged(row, row);
            return;
        }
    }
}

void HLChannelsModel::channelChanged(const HLConfigChannel *ch)
{
    const int row = ch ? rowOf(ch) : -1;
    if (row >= 0)
        rowsChanged(row, row);
}

void HLChannelsModel::invalidateIndex()
{
    // Needed after each change of items. The old hash stays in memory but is not consulted until
    // indexReady has rebuilt it, and the count of scans starts anew.
    m_indexValid = false;
    m_scansSinceChange = 0;
}

bool HLChannelsModel::indexReady() const
{
    // With scansBeforeIndex at 3, the first three lookups after a change return false and scan;
    // the fourth builds the index, which then serves until the next change.
    if (m_indexValid)
        return true;
    // A lookup or two after a change scan the rows; a run of lookups (every channel reporting) builds the index.
    if (++m_scansSinceChange <= scansBeforeIndex)
        return false;
    m_channelRows.clear();
    m_channelRows.reserve(items.size());
    // Walking up leaves the first row of each channel.
    for (int row = items.size() - 1; row >= 0; --row) {
        if (const HLConfigChannel *ch = items.at(row))
            m_channelRows.insert(ch, row);
    }
    m_indexValid = true;
    return true;
}

int HLChannelsModel::rowOf(const HLConfigChannel *ch) const
{
    if (indexReady()) {
        // The hit is checked against items before use; a miss falls back to the scan, which
        // returns -1 for a channel not shown.
        const int row = m_channelRows.value(ch, -1);
        if (row >= 0 && row < items.size() && items.at(row) == ch)
            return row;
    }
    return items.indexOf(const_cast<HLConfigChannel *>(ch));
}

int HLChannelsModel::refRow(const HLConfigChannel *ch) const
{
    const int fixed = fixedRowCount();
    // Uses the index if it is there but never builds it, since moves and removals invalidate it
    // again at once. The index knows the first row of the whole table: with one fixed row and the
    // channel in rows 0 and 4, it says 0, which is rejected, and the scan from row 1 finds 4.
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
        // Both arguments go into one arg() call, so a percent sign in the translated state is not
        // taken for a placeholder.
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
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dx > 0))
        return QString();
    double freq = 0;
    // Units are compared by address, so this relies on the description returning the shared unit
    // object and not a copy.
    if (&descr->dxUnit() == &Acq::Units::Time::s())
        freq = 1.0 / dx;
    else if (&descr->dxUnit() == &Acq::Units::Frequency::Hz())
        freq = dx;
    else
        return QString();
    // The reciprocal of an extremely small step overflows to infinity, and that of an infinite
    // step is 0; both give an empty text.
    if (!(freq > 0) || !std::isfinite(freq))
        return QString();
    const Acq::Unit *unit = &Acq::Units::Frequency::Hz();
    // A step of 0.0005 s is 2000 Hz and is shown as 2 with the kHz symbol. The limits are
    // inclusive: exactly 1000000 Hz becomes 1 MHz.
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
    // The columns cache nothing, so announcing a row as changed is enough to bring its cells up to
    // date.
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
    // The header gives the column classes the translation context of HLChannelsModel, so their
    // texts are looked up there and not under their own class names.
    return tr("Channel name");
}

QVariant HLChannelModelParamName::value(HLConfigChannel *ch, int role) const
{
    if (!ch)
        return QVariant();
    if (role == Qt::DisplayRole)
        return ch->displayFullName();
    // The tool tip uses a different name from the cell, the one with the origin. Other roles get
    // an invalid QVariant, which leaves the view's defaults in place.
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
    // Cell and tool tip show the same name here; only the tool tip is broken into lines.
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
    // A missing description needs no check because the helper turns null into an empty string.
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
    // The description is dereferenced below, so unlike in the two columns above it has to be
    // checked here.
    if (!ch || !ch->dataDescr() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    // Returned as a number, not as text, so formatting is left to whoever displays it.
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
