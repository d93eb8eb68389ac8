/*
 * Keeps log messages in two lists: all that were received, and the rows that pass the level
 * filter. A new message enters through addNewMessage(), which moves to the model's thread, stores
 * it and hands it to addMessageList() if it passes. Changing the filter or clearing ends in
 * redrawLogRecords(), which removes the rows and builds them again from the full list. The mutex
 * is taken in short blocks and released before rows are announced, because views call back into
 * the locking readers.
 */
#include "acq/core/acqlogmodel.h"

#include <QMutexLocker>
#include <QThread>

namespace Acq {

LogModel::LogModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_filter(Log::instance()->level(LogLevel::Debug3))
{}

LogLevel LogModel::logLevel() const
{
    QMutexLocker lock(&m_mutex);
    return m_filter;
}

QList<QSharedPointer<LogMessage>> LogModel::allMessages() const
{
    QMutexLocker lock(&m_mutex);
    return m_all;
}

QSharedPointer<LogMessage> LogModel::messageAt(int row) const
{
    QMutexLocker lock(&m_mutex);
    // The shared pointer keeps the message alive after the lock is released, even if its row is
    // then removed. A row out of range gives a null pointer.
    return row >= 0 && row < m_shown.size() ? m_shown.at(row) : QSharedPointer<LogMessage>();
}

QModelIndex LogModel::index(int row, int column, const QModelIndex &parent) const
{
    // rowCount() takes the mutex itself, so it must not be held here: a default QMutex is not
    // recursive.
    if (parent.isValid() || column < 0 || column >= ColumnCount || row < 0 || row >= rowCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex LogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int LogModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    QMutexLocker lock(&m_mutex);
    return m_shown.size();
}

int LogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QSharedPointer<LogMessage> msg = messageAt(index.row());
    if (!msg)
        return QVariant();

    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case TimeColumn:
            return msg->time().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        case LevelColumn:
            return msg->level().name;
        case TextColumn:
            return msg->text();
        case ErrorColumn:
            if (msg->error().isSuccess())
                return QString();
            // One pass, so that a "%1" inside the error's text is left as it is.
            return QStringLiteral("%1 (%2: %3)")
                .arg(msg->error().text(), msg->error().domain(), QString::number(msg->error().code()));
        }
        break;
    case Qt::ForegroundRole:
        // A level without a valid colour falls through to an empty value, which leaves the view's
        // own text colour.
        if (msg->level().color.isValid())
            return msg->level().color;
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn:
        return tr("Time");
    case LevelColumn:
        return tr("Level");
    case TextColumn:
        return tr("Message");
    case ErrorColumn:
        return tr("Error");
    }
    return QVariant();
}

void LogModel::setLogLevel(LogLevel lvl)
{
    {
        QMutexLocker lock(&m_mutex);
        // The block ends the lock before the redraw, which locks again and would otherwise
        // deadlock.
        m_filter = lvl;
    }
    redrawLogRecords();
}

void LogModel::clear()
{
    {
        QMutexLocker lock(&m_mutex);
        m_all.clear();
    }
    // With the full list now empty, the redraw removes the rows and adds none.
    redrawLogRecords();
}

void LogModel::addNewMessage(QSharedPointer<LogMessage> msg)
{
    if (!msg)
        return;
    if (QThread::currentThread() != thread()) {
        // A direct connection from a reporting thread: rows change only in the model's own thread.
        QMetaObject::invokeMethod(this, "addNewMessage", Qt::QueuedConnection,
                                  Q_ARG(QSharedPointer<Acq::LogMessage>, msg));
        return;
    }

    bool shown;
    {
        QMutexLocker lock(&m_mutex);
        shown = passes(*msg);
        // Hidden messages are stored as well, so that a wider filter set later can show them.
        m_all.append(msg);
    }
    if (shown)
        addMessageList({msg});
}

void LogModel::addMessageList(QList<QSharedPointer<LogMessage>> msgList)
{
    QList<QSharedPointer<LogMessage>> taken;
    int first;
    {
        QMutexLocker lock(&m_mutex);
        // Filters again, since redrawLogRecords() passes the full list. Only the shown list grows
        // here: a message that is not also in m_all disappears at the next redraw.
        for (const QSharedPointer<LogMessage> &msg : qAsConst(msgList)) {
            if (msg && passes(*msg))
                taken.append(msg);
        }
        first = m_shown.size();
    }
    if (taken.isEmpty())
        return;

    // The last row is inclusive: with 5 rows shown and 3 taken, rows 5 to 7 are announced. The
    // list must grow between the begin and end calls.
    beginInsertRows(QModelIndex(), first, first + taken.size() - 1);
    {
        QMutexLocker lock(&m_mutex);
        m_shown.append(taken);
    }
    endInsertRows();
}

void LogModel::redrawLogRecords()
{
    int rows;
    {
        QMutexLocker lock(&m_mutex);
        rows = m_shown.size();
    }
    // An empty model has no row range to announce; without the test it would be 0 to -1.
    if (rows > 0) {
        beginRemoveRows(QModelIndex(), 0, rows - 1);
        {
            QMutexLocker lock(&m_mutex);
            m_shown.clear();
        }
        endRemoveRows();
    }

    QList<QSharedPointer<LogMessage>> all;
    {
        QMutexLocker lock(&m_mutex);
        // Copied under the lock and passed on without it, because addMessageList() takes the same
        // mutex.
        all = m_all;
    }
    addMessageList(all);
}

} // namespace Acq
