#ifndef ACQLOG_H
#define ACQLOG_H

#include "acq/core/acqerror.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <atomic>

namespace Acq {

class Device;

// One of the eight log levels; a smaller number is more severe. Number 0 stands for "no such level".
class LogLevel
{
    Q_GADGET
public:
    enum Number : int {
        None = 0,
        CriticalError = 1,
        Error = 2,
        Warning = 3,
        Info = 4,
        Detail = 5,
        Debug1 = 6,
        Debug2 = 7,
        Debug3 = 8,
    };
    Q_ENUM(Number)

    LogLevel() = default;
    LogLevel(Number number, const QString &name, const QColor &color)
        : number(number)
        , name(name)
        , color(color)
    {}

    Number number = None;
    QString name;
    QColor color;
};

// One report, never changed after it was made.
class LogMessage
{
public:
    LogMessage(const QDateTime &time, const LogLevel &level, const QString &text, const AcqError &error)
        : m_time(time.toUTC())
        , m_level(level)
        , m_text(text)
        , m_error(error)
    {}

    // Local time of the report. Kept in UTC and converted when read: reading the local time is slow, and
    // reports are made in device threads at high rates.
    QDateTime time() const { return m_time.toLocalTime(); }
    const LogLevel &level() const { return m_level; }
    const QString &text() const { return m_text; }
    const AcqError &error() const { return m_error; }

private:
    QDateTime m_time;
    LogLevel m_level;
    QString m_text;
    AcqError m_error;
};

// The process-wide log of the device library. Reports may come from any thread; each becomes a shared
// message emitted by `message` in the reporting thread.
class Log : public QObject
{
    Q_OBJECT
public:
    using DeviceNameResolver = QString (*)(const Device *);

    static Log *instance();

    // The entry of that number; number 0 with an empty name and an invalid colour for an unknown number.
    LogLevel level(LogLevel::Number number) const;
    // Level numbers in the order they were added (1 to 8).
    const QList<LogLevel::Number> &levelNumbers() const { return m_numbers; }

    // Set by the device classes: how a device's name is read. Without one, a device's name is empty.
    static void setDeviceNameResolver(DeviceNameResolver fn);
    static DeviceNameResolver deviceNameResolver();

signals:
    void message(QSharedPointer<Acq::LogMessage> msg);

public slots:
    void report(Acq::LogLevel::Number lvl, const QString &msg, Acq::Device *dev, const AcqError &err);
    void report(Acq::LogLevel::Number lvl, const QString &msg, Acq::Device *dev);
    void report(Acq::LogLevel::Number lvl, const QString &msg);

    void info(const QString &msg, Acq::Device *dev);
    void info(const QString &msg);
    void detail(const QString &msg, Acq::Device *dev);
    void detail(const QString &msg);
    void warning(const QString &msg, Acq::Device *dev);
    void warning(const QString &msg);
    void error(const QString &msg, const AcqError &err, Acq::Device *dev);
    void error(const QString &msg, const AcqError &err);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    Log();
    void addLevel(LogLevel::Number number, const QColor &color);
    void retranslateLevels();
    bool hasListener();

    QMap<LogLevel::Number, LogLevel> m_levels;
    QList<LogLevel::Number> m_numbers;
    // Bit 0: `message` may have a receiver. Each new connection also adds 2, so that a report which found no
    // receiver cannot clear the bit over a connection made meanwhile.
    std::atomic<unsigned> m_listenState{1};
};

} // namespace Acq

Q_DECLARE_METATYPE(QSharedPointer<Acq::LogMessage>)
Q_DECLARE_METATYPE(Acq::LogLevel)

#endif // ACQLOG_H
