#ifndef ACQLOGMODEL_H
#define ACQLOGMODEL_H

#include "acq/core/acqlog.h"

#include <QAbstractItemModel>
#include <QMutex>

namespace Acq {

// Table of log messages that shows those at or above a severity filter. Its slots run in the model's thread;
// messages reported in other threads reach it queued.
class LogModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { TimeColumn, LevelColumn, TextColumn, ErrorColumn, ColumnCount };

    // The filter starts at the least severe level, so every message is shown.
    explicit LogModel(QObject *parent = nullptr);

    LogLevel logLevel() const;
    // Every message received since the last clear, shown or not.
    QList<QSharedPointer<LogMessage>> allMessages() const;
    QSharedPointer<LogMessage> messageAt(int row) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void setLogLevel(Acq::LogLevel lvl);
    void clear();
    void addNewMessage(QSharedPointer<Acq::LogMessage> msg);
    void addMessageList(QList<QSharedPointer<Acq::LogMessage>> msgList);
    void redrawLogRecords();

private:
    bool passes(const LogMessage &msg) const { return msg.level().number <= m_filter.number; }

    // Guards the lists and the filter. Never held while the model announces a change, so that views may read
    // the model from their handlers.
    mutable QMutex m_mutex;
    QList<QSharedPointer<LogMessage>> m_shown;
    QList<QSharedPointer<LogMessage>> m_all;
    LogLevel m_filter;
};

} // namespace Acq

#endif // ACQLOGMODEL_H
