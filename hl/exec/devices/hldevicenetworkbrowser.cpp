/*
 * Starts and stops, as one group, the network browsers that the resolvers of the device plugins
 * provide. A start gathers the list, and stopRequest and stopWait then work on that same list, so
 * a stop is first asked of the whole group and then waited for. Browser errors come in through
 * onError and go on to the tracker set at that moment.
 */
#include "hl/exec/devices/hldevicenetworkbrowser.h"

#include "acq/devices/acqdevicenetworkbrowser.h"
#include "acq/devices/acqdevicesresolver.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/hlexeclog.h"

#include <QElapsedTimer>

#include <climits>

HLDeviceNetworkBrowser::HLDeviceNetworkBrowser(QObject *parent)
    : QObject(parent)
    , m_defaultTracker(new HLErrorStdTracker(this, HLErrorIndication::bgIndication()))
    , m_errorTracker(m_defaultTracker)
{}

HLDeviceNetworkBrowser::~HLDeviceNetworkBrowser() = default;

void HLDeviceNetworkBrowser::start()
{
    // A browser found again on a restart would otherwise be connected twice and report its errors
    // twice.
    for (Acq::DeviceNetworkBrowser *browser : qAsConst(m_browsers))
        disconnect(browser, nullptr, this, nullptr);
    m_browsers.clear();
    for (const HLDevicePlugin *plugin : HLDevicePlugin::plugins()) {
        Acq::DevicesResolver *resolver = plugin->devicesResolver();
        Acq::DeviceNetworkBrowser *browser = resolver ? resolver->netBrowser() : nullptr;
        if (!browser || m_browsers.contains(browser))
            continue;
        m_browsers.append(browser);
        // Connected before the browser starts, so that an error of the start itself is not lost.
        connect(browser, &Acq::DeviceNetworkBrowser::error, this, &HLDeviceNetworkBrowser::onError);
        browser->start();
    }
}

void HLDeviceNetworkBrowser::stopRequest()
{
    for (Acq::DeviceNetworkBrowser *browser : qAsConst(m_browsers))
        browser->stopRequest();
}

bool HLDeviceNetworkBrowser::stopWait(int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    bool stopped = true;
    for (Acq::DeviceNetworkBrowser *browser : qAsConst(m_browsers)) {
        // The limit is shared: of 1000 ms, a first browser that takes 300 ms leaves 700 ms for the
        // next. Once it is used up, the rest are still checked, with a wait of 0 ms.
        const qint64 left = timeoutMs < 0 ? -1 : qMax<qint64>(0, timeoutMs - elapsed.elapsed());
        if (browser->stopWiat(left < 0 ? ULONG_MAX : static_cast<unsigned long>(left)))
            continue;
        qCWarning(lcHlExec, "network browser %s still running after %d ms, not waited for",
                  browser->metaObject()->className(), timeoutMs);
        stopped = false;
    }
    return stopped;
}

void HLDeviceNetworkBrowser::setErrorTracker(HLErrorTracker *tracker)
{
    m_errorTracker = tracker ? tracker : m_defaultTracker;
}

void HLDeviceNetworkBrowser::onError(AcqError err, QString msg)
{
    if (m_errorTracker)
        m_errorTracker->addErrorMsg(msg, err);
}
