/*
 * Turns reports from any thread into shared messages and emits them through one signal. The short
 * slots all end in the four-argument report(), which asks hasListener() first, then puts the
 * device name before the text and attaches the level entry. An atomic word, set by connectNotify()
 * and cleared by hasListener(), makes a report without receivers cost little more than one load.
 * The level table is filled once in the constructor, while the name resolver is a separate atomic
 * that can be set at run time.
 */
#include "acq/core/acqlog.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace Acq {

namespace {
// Atomic because it can be set while device threads report; the release store pairs with the
// acquire load.
std::atomic<Log::DeviceNameResolver> deviceNameResolverFn{nullptr};

const QMetaMethod &messageSignal()
{
    static const QMetaMethod method = QMetaMethod::fromSignal(&Log::message);
    return method;
}
} // namespace

Log::Log()
{
    // Queued connections look up argument types by name, so these must be registered before a
    // message crosses threads.
    qRegisterMetaType<QSharedPointer<Acq::LogMessage>>("QSharedPointer<Acq::LogMessage>");
    qRegisterMetaType<Acq::LogLevel>("Acq::LogLevel");
    qRegisterMetaType<Acq::LogLevel::Number>("Acq::LogLevel::Number");

    // The table changes only during construction, which is why level() can read it from reporting
    // threads without a lock.
    addLevel(LogLevel::CriticalError, QColor(Qt::darkRed));
    addLevel(LogLevel::Error, QColor(Qt::red));
    addLevel(LogLevel::Warning, QColor(Qt::darkYellow));
    addLevel(LogLevel::Info, QColor(Qt::darkGreen));
    addLevel(LogLevel::Detail, QColor(Qt::black));
    addLevel(LogLevel::Debug1, QColor(Qt::gray));
    addLevel(LogLevel::Debug2, QColor(Qt::gray));
    addLevel(LogLevel::Debug3, QColor(Qt::gray));
    retranslateLevels();
}

Log *Log::instance()
{
    static Log log;
    // Queued calls of its slots must be delivered: it belongs to the main thread, whichever thread asks first.
    static Log *const global = [] {
        // Runs once. If no application object exists at the first call, the log stays in the
        // thread that made that call.
        if (QCoreApplication *app = QCoreApplication::instance())
            log.moveToThread(app->thread());
        return &log;
    }();
    return global;
}

void Log::addLevel(LogLevel::Number number, const QColor &color)
{
    m_levels.insert(number, LogLevel(number, QString(), color));
    m_numbers.append(number);
}

void Log::retranslateLevels()
{
    const QString names[] = {tr("Critical Errors"), tr("Errors"),  tr("Warnings"), tr("Info"),
                             tr("Details"),         tr("Debug 1"), tr("Debug 2"),  tr("Debug 3")};
    // Names follow the level numbers from CriticalError on: Warning is 3, so it takes names[2]. A
    // new level needs its name at the matching place.
    for (auto it = m_levels.begin(); it != m_levels.end(); ++it)
        it->name = names[it.key() - LogLevel::CriticalError];
}

LogLevel Log::level(LogLevel::Number number) const
{
    const auto it = m_levels.constFind(number);
    return it == m_levels.constEnd() ? LogLevel() : *it;
}

void Log::setDeviceNameResolver(DeviceNameResolver fn)
{
    deviceNameResolverFn.store(fn, std::memory_order_release);
}

Log::DeviceNameResolver Log::deviceNameResolver()
{
    return deviceNameResolverFn.load(std::memory_order_acquire);
}

void Log::connectNotify(const QMetaMethod &signal)
{
    // Connections to other signals, such as destroyed(), must not count as log receivers.
    if (signal != messageSignal())
        return;
    // Called possibly under a QObject lock: only touch our own atomic here.
    unsigned state = m_listenState.load(std::memory_order_relaxed);
    // Adds 2 and sets bit 0 in one step: 0 and 1 become 3, and 3 becomes 5. A failed exchange
    // reloads state, so the loop retries with the current value.
    while (!m_listenState.compare_exchange_weak(state, (state + 2) | 1u, std::memory_order_acq_rel))
        ;
}

bool Log::hasListener()
{
    // The bit starts set, so the first report does the full connection check. Once that finds no
    // receiver, later reports stop at the bit test until connectNotify() sets it again.
    unsigned state = m_listenState.load(std::memory_order_acquire);
    if (!(state & 1))
        return false;
    if (isSignalConnected(messageSignal()))
        return true;
    // Fails, leaving the bit set, when a connection was made since the load above.
    m_listenState.compare_exchange_strong(state, state & ~1u, std::memory_order_acq_rel);
    return false;
}

void Log::report(LogLevel::Number lvl, const QString &msg, Device *dev, const AcqError &err)
{
    // Devices report at high rates from their threads: build nothing when no one listens.
    if (!hasListener())
        return;

    QString text;
    if (dev) {
        // The pointer is read once, so the null test and the call use the same function. Without a
        // resolver, "ready" is reported as ": ready".
        const DeviceNameResolver resolve = deviceNameResolver();
        if (resolve)
            text = resolve(dev);
        text += QLatin1String(": ");
        text += msg;
    } else {
        text = msg;
    }
    emit message(QSharedPointer<LogMessage>::create(QDateTime::currentDateTimeUtc(), level(lvl), text, err));
}

void Log::report(LogLevel::Number lvl, const QString &msg, Device *dev)
{
    report(lvl, msg, dev, AcqError::success());
}

void Log::report(LogLevel::Number lvl, const QString &msg)
{
    report(lvl, msg, nullptr, AcqError::success());
}

void Log::info(const QString &msg, Device *dev)
{
    report(LogLevel::Info, msg, dev, AcqError::success());
}

void Log::info(const QString &msg)
{
    report(LogLevel::Info, msg, nullptr, AcqError::success());
}

void Log::detail(const QString &msg, Device *dev)
{
    report(LogLevel::Detail, msg, dev, AcqError::success());
}

void Log::detail(const QString &msg)
{
    report(LogLevel::Detail, msg, nullptr, AcqError::success());
}

void Log::warning(const QString &msg, Device *dev)
{
    report(LogLevel::Warning, msg, dev, AcqError::success());
}

void Log::warning(const QString &msg)
{
    report(LogLevel::Warning, msg, nullptr, AcqError::success());
}

void Log::error(const QString &msg, const AcqError &err, Device *dev)
{
    report(LogLevel::Error, msg, dev, err);
}

void Log::error(const QString &msg, const AcqError &err)
{
    report(LogLevel::Error, msg, nullptr, err);
}

} // namespace Acq
