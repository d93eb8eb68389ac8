#include "acq/devices/acqdevicenetworkbrowser.h"

#include "acq/core/acqlog.h"

#include <QCoreApplication>
#include <QThread>

namespace Acq {

DeviceNetworkBrowser::DeviceNetworkBrowser()
    : QObject(nullptr)
{
    static const bool registered = [] {
        qRegisterMetaType<AcqError>("AcqError");
        qRegisterMetaType<QSharedPointer<Acq::DeviceNetSvcRecord>>("QSharedPointer<Acq::DeviceNetSvcRecord>");
        qRegisterMetaType<Acq::DeviceNetworkBrowser::Event>("Acq::DeviceNetworkBrowser::Event");
        return true;
    }();
    Q_UNUSED(registered)
    connect(this, &DeviceNetworkBrowser::startPorcessingRequest, this, &DeviceNetworkBrowser::startPorcessing,
            Qt::QueuedConnection);
    // Started and stopped from the application's thread, whichever thread reached the resolver first (often the
    // devices monitor's): only the thread a browser belongs to can hand it to the browsing thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

DeviceNetworkBrowser::~DeviceNetworkBrowser()
{
    stop();
}

void DeviceNetworkBrowser::start()
{
    if (m_thread)
        return;
    m_thread.reset(new QThread);
    m_thread->setObjectName(QStringLiteral("axw-netbrowse"));
    m_thread->start(QThread::InheritPriority);
    moveToThread(m_thread.get());
    m_stopRequested = false;
    emit startPorcessingRequest();
}

void DeviceNetworkBrowser::startPorcessing()
{
    browseProcess();
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

void DeviceNetworkBrowser::requestStop()
{
    m_stopRequested = true;
    m_thread->quit();
}

void DeviceNetworkBrowser::stopRequest()
{
    if (m_thread)
        requestStop();
}

bool DeviceNetworkBrowser::stopWiat(ulong time)
{
    if (!m_thread)
        return true;
    if (!m_thread->wait(time))
        return false;
    m_thread.reset();
    // Stopped before the loop ever ran: the browser still belongs to the ended thread, with the start request
    // pending there. Take it back so that a later start works.
    if (!thread()) {
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        moveToThread(QThread::currentThread());
    }
    return true;
}

bool DeviceNetworkBrowser::stop(ulong time)
{
    if (!m_thread)
        return true;
    if (!m_stopRequested)
        requestStop();
    return stopWiat(time);
}

QList<QSharedPointer<DeviceNetSvcRecord>> DeviceNetworkBrowser::records() const
{
    QMutexLocker lock(&m_mutex);
    return m_records;
}

int DeviceNetworkBrowser::findInstance(const QSharedPointer<DeviceNetSvcRecord> &rec) const
{
    if (!rec)
        return -1;
    // The comparison runs on a copy, outside the mutex; only the browse thread changes the list.
    const QList<QSharedPointer<DeviceNetSvcRecord>> list = records();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && rec->isSameInstance(*list.at(i)))
            return i;
    }
    return -1;
}

void DeviceNetworkBrowser::addRecord(const QSharedPointer<DeviceNetSvcRecord> &rec)
{
    // A new browse knows nothing of the records an earlier one left: an instance listed already is replaced, so
    // the list never holds one instance twice (a stale twin would be found, and opened, in place of the device).
    if (findInstance(rec) >= 0) {
        changeRecord(rec, Changed);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_records.append(rec);
    }
    emit recordEvent(rec, Added);
}

void DeviceNetworkBrowser::updateRecord(const QSharedPointer<DeviceNetSvcRecord> &rec)
{
    changeRecord(rec, Changed);
}

void DeviceNetworkBrowser::removeRecord(const QSharedPointer<DeviceNetSvcRecord> &rec)
{
    changeRecord(rec, Removed);
}

void DeviceNetworkBrowser::changeRecord(const QSharedPointer<DeviceNetSvcRecord> &rec, Event evnt)
{
    const int idx = findInstance(rec);
    if (idx < 0)
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (idx >= m_records.size())
            return;
        if (evnt == Removed)
            m_records.removeAt(idx);
        else
            m_records[idx] = rec;
    }
    emit recordEvent(rec, evnt);
}

void DeviceNetworkBrowser::reportError(const AcqError &err, const QString &msg)
{
    Log::instance()->error(msg, err);
    emit error(err, msg);
}

} // namespace Acq
