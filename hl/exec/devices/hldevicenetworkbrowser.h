#ifndef HLDEVICENETWORKBROWSER_H
#define HLDEVICENETWORKBROWSER_H

#include "acq/core/acqerror.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Acq {
class DeviceNetworkBrowser;
}
class HLErrorStdTracker;
class HLErrorTracker;

// Starts the network browser of every device resolver that has one, once per browser, and shows their errors in
// the background-errors view. Lives in the GUI thread; each browser runs on a thread of its own.
class HLDeviceNetworkBrowser : public QObject
{
    Q_OBJECT
public:
    explicit HLDeviceNetworkBrowser(QObject *parent = nullptr);
    ~HLDeviceNetworkBrowser() override;

    // The browsers of the last start, in device plugin registry order; they belong to their resolvers.
    const QList<Acq::DeviceNetworkBrowser *> &browsers() const { return m_browsers; }
    HLErrorTracker *errorTracker() const { return m_errorTracker; }

public slots:
    // Collects the browsers of the device plugin registry afresh and starts each.
    void start();
    // Asks every browser to stop; does not wait.
    void stopRequest();
    // Waits until every browser has stopped, at most timeoutMs in all when one is given: false when one still runs
    // then (logged by its class name).
    bool stopWait(int timeoutMs = -1);
    // Later errors go to tracker (null: back to the default one, which stays owned by this object).
    void setErrorTracker(HLErrorTracker *tracker);
    void onError(AcqError err, QString msg);

private:
    QList<Acq::DeviceNetworkBrowser *> m_browsers;
    HLErrorStdTracker *m_defaultTracker;
    HLErrorTracker *m_errorTracker;
};

#endif // HLDEVICENETWORKBROWSER_H
