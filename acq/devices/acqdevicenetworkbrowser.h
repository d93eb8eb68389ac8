#ifndef ACQDEVICENETWORKBROWSER_H
#define ACQDEVICENETWORKBROWSER_H

#include "acq/devices/acqdevicenetsvcrecord.h"
#include "acq/core/acqerror.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>

#include <atomic>
#include <climits>
#include <memory>

class QThread;

namespace Acq {

// Follows the announcements of network devices: runs the model's browsing loop (browseProcess) on a thread
// of its own, keeps the records found so far and reports every change by a signal (queued to receivers on
// other threads). Derived classes call stop() in their destructor, before their browseProcess goes away.
class DeviceNetworkBrowser : public QObject
{
    Q_OBJECT
public:
    enum Event { Added = 0, Changed = 1, Removed = 2 };
    Q_ENUM(Event)

    DeviceNetworkBrowser();
    ~DeviceNetworkBrowser() override;

    QList<QSharedPointer<DeviceNetSvcRecord>> records() const;
    bool isStopRequested() const { return m_stopRequested.load(); }
    bool isStarted() const { return m_thread != nullptr; }

signals:
    void recordEvent(QSharedPointer<Acq::DeviceNetSvcRecord> rec, Acq::DeviceNetworkBrowser::Event evnt);
    void error(AcqError err, QString msg);
    void startPorcessingRequest();

public slots:
    void start();
    void startPorcessing();
    // Asks the loop to end; does not wait.
    void stopRequest();
    // Requests the stop if not yet done, then as stopWiat.
    bool stop(ulong time = ULONG_MAX);
    // Waits at most time ms for the thread; false on time-out (the thread is kept).
    bool stopWiat(ulong time = ULONG_MAX);

protected:
    // The browsing loop, run on the browse thread. Returns soon (about 100 ms) after a stop request.
    virtual void browseProcess() = 0;

    // Appends rec (Added); an instance already listed is replaced instead (Changed).
    void addRecord(const QSharedPointer<DeviceNetSvcRecord> &rec);
    void updateRecord(const QSharedPointer<DeviceNetSvcRecord> &rec);
    void removeRecord(const QSharedPointer<DeviceNetSvcRecord> &rec);
    void reportError(const AcqError &err, const QString &msg);

private:
    // Index of the first listed record that rec reports as the same instance, -1 when none.
    int findInstance(const QSharedPointer<DeviceNetSvcRecord> &rec) const;
    // Replaces (Changed) or drops (Removed) the listed record of rec's instance and reports it.
    void changeRecord(const QSharedPointer<DeviceNetSvcRecord> &rec, Event evnt);
    void requestStop();

    mutable QMutex m_mutex;
    QList<QSharedPointer<DeviceNetSvcRecord>> m_records;
    std::atomic<bool> m_stopRequested{false};
    std::unique_ptr<QThread> m_thread;
};

} // namespace Acq

Q_DECLARE_METATYPE(Acq::DeviceNetworkBrowser::Event)

#endif // ACQDEVICENETWORKBROWSER_H
