/*
 * Finds the present devices through the resolvers, opens and closes them, and reports the outcome
 * as device states. The request methods emit signals whose queued connections run the matching
 * slots on the monitor's thread, one after another. getDevStateList and openDevs refresh the
 * device list, open what is needed in parallel and build states from the results; the first
 * answers by signal, the second through the request's context. The mutex guards the resolver and
 * device lists, which other threads may set or read meanwhile.
 */
#include "hl/exec/devices/hldevicesmonitor.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicesresolver.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/core/hlerrors.h"
#include "hl/exec/hlexeclog.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

namespace {

// Opens one device on one of the monitor's open threads; the monitor deletes it after the opens have ended.
class BgDeviceOpenTask final
{
public:
    explicit BgDeviceOpenTask(const QSharedPointer<Acq::Device> &device)
        : m_device(device)
    {}

    void run() { m_device->open(m_error); }

    const QSharedPointer<Acq::Device> &device() const { return m_device; }
    const AcqError &error() const { return m_error; }

private:
    QSharedPointer<Acq::Device> m_device;
    // Written by the thread that runs the open and read after runOpens has waited for that thread,
    // so it needs no lock.
    AcqError m_error;
};

using OpenTasks = std::vector<std::unique_ptr<BgDeviceOpenTask>>;

constexpr size_t maxOpenThreads = 10;

// Runs the opens in parallel on at most maxOpenThreads threads of their own, named before they start, and
// returns once every open has ended.
void runOpens(const OpenTasks &tasks)
{
    std::atomic<size_t> next{0};
    std::vector<std::unique_ptr<QThread>> threads;
    const size_t count = std::min(tasks.size(), maxOpenThreads);
    for (size_t i = 0; i < count; ++i) {
        threads.emplace_back(QThread::create([&tasks, &next] {
            // The shared counter gives each index to one thread. With 12 tasks, ten threads take 0
            // to 9 and the first to get free takes 10; an index past the end finishes a thread.
            for (size_t k = next++; k < tasks.size(); k = next++)
                tasks[k]->run();
        }));
        threads.back()->setObjectName(QStringLiteral("axw-devopen"));
        threads.back()->start();
    }
    // The threads use tasks and next by reference, so they must have ended before this function
    // returns.
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->wait();
}

} // namespace

// The device is asked for its reference at once, so it must not be null.
HLDeviceState::HLDeviceState(const QSharedPointer<Acq::Device> &device, const AcqError &err)
    : m_ref(device->createRef())
    , m_device(device)
    , m_error(err)
{}

HLDeviceState::HLDeviceState(const Acq::DeviceRef *ref, const AcqError &err)
    : m_ref(ref ? ref->clone() : nullptr)
    , m_error(err)
{}

HLDeviceState::~HLDeviceState() = default;

bool HLDeviceState::isSameDevice(const Acq::DeviceRef &ref) const
{
    // A device that gives no exact match does not settle the answer: the state's own reference is
    // still compared.
    if (m_device && ref.deviceMatch(m_device.data()) == Acq::DeviceRef::Matches)
        return true;
    return m_ref && m_ref->isSameDevice(ref);
}

bool HLDeviceState::isSameLocation(const Acq::DeviceRef &ref) const
{
    if (m_device && ref.isDeviceLocation(m_device.data()))
        return true;
    return m_ref && m_ref->isSameLocation(ref);
}

HLDevicesOpenContext::HLDevicesOpenContext(const QList<const Acq::DeviceRef *> &refs, QObject *parent)
    : QObject(parent)
    , m_refs(refs)
{}

HLDevicesOpenContext::HLDevicesOpenContext(const Acq::DeviceRef *ref, QObject *parent)
    : QObject(parent)
    , m_refs{ref}
{}

bool HLDevicesOpenContext::isDone() const
{
    QMutexLocker lock(&m_mutex);
    return m_done;
}

HLDeviceStateList HLDevicesOpenContext::waitResult()
{
    QMutexLocker lock(&m_mutex);
    // The loop covers wake-ups without a result; a result that came before the call is returned
    // without waiting.
    while (!m_done)
        m_doneCond.wait(&m_mutex);
    return m_states;
}

void HLDevicesOpenContext::setStates(const HLDeviceStateList &states)
{
    {
        QMutexLocker lock(&m_mutex);
        m_states = states;
        m_done = true;
        m_doneCond.wakeAll();
    }
    // Emitted with the mutex released, so a directly connected slot can call isDone or waitResult
    // without a deadlock.
    emit finished();
}

HLDevicesMonitor *HLDevicesMonitor::instance()
{
    static HLDevicesMonitor monitor;
    return &monitor;
}

HLDevicesMonitor::HLDevicesMonitor()
    : QObject(nullptr)
    , m_thread(new QThread)
{
    // Queued signals carry copies of their arguments, which Qt can make only for types its meta
    // type system knows.
    qRegisterMetaType<AcqError>("AcqError");
    qRegisterMetaType<QSharedPointer<Acq::Device>>("QSharedPointer<Acq::Device>");
    qRegisterMetaType<HLDeviceStateList>("HLDeviceStateList");
    qRegisterMetaType<HLDevicesMonitor::OpenMode>("HLDevicesMonitor::OpenMode");
    qRegisterMetaType<QList<const Acq::DeviceRef *>>("QList<const Acq::DeviceRef*>");
    qRegisterMetaType<QSharedPointer<HLDevicesOpenContext>>("QSharedPointer<HLDevicesOpenContext>");

    // Queued explicitly, so that a request made on the monitor's own thread also waits its turn
    // instead of running inside the current one.
    connect(this, &HLDevicesMonitor::devStateListRequested, this, &HLDevicesMonitor::getDevStateList,
            Qt::QueuedConnection);
    connect(this, &HLDevicesMonitor::openDevsRequested, this, &HLDevicesMonitor::openDevs, Qt::QueuedConnection);
    connect(this, &HLDevicesMonitor::closeUnusedRequested, this,
            qOverload<QList<const Acq::DeviceRef *>>(&HLDevicesMonitor::closeUnused), Qt::QueuedConnection);
    connect(this, &HLDevicesMonitor::stopRequested, this, &HLDevicesMonitor::onStop, Qt::QueuedConnection);

    m_resolvers = registryResolvers();

    m_thread->setObjectName(QStringLiteral("axw-devmon"));
    m_thread->start(QThread::InheritPriority);
    // Qt moves only objects without a parent, and only from the thread they live in. From here on
    // the queued slots run on the new thread.
    moveToThread(m_thread.get());
}

HLDevicesMonitor::~HLDevicesMonitor()
{
    // Left running (no stop at shutdown): end the thread before it goes away.
    if (m_thread->isRunning()) {
        m_thread->quit();
        m_thread->wait();
    }
}

QList<Acq::DevicesResolver *> HLDevicesMonitor::registryResolvers()
{
    QList<Acq::DevicesResolver *> list;
    for (const HLDevicePlugin *plugin : HLDevicePlugin::plugins()) {
        Acq::DevicesResolver *resolver = plugin->devicesResolver();
        if (resolver && !list.contains(resolver))
            list.append(resolver);
    }
    return list;
}

void HLDevicesMonitor::setResolvers(const QList<Acq::DevicesResolver *> &resolvers)
{
    QMutexLocker lock(&m_mutex);
    m_resolvers = resolvers;
}

QList<QSharedPointer<Acq::Device>> HLDevicesMonitor::presentDevices() const
{
    QMutexLocker lock(&m_mutex);
    // The caller gets its own copy of the list and can walk it while a refresh replaces the
    // original.
    return m_present;
}

void HLDevicesMonitor::requestDevStateList(HLDevicesMonitor::OpenMode openMode,
                                           const QList<const Acq::DeviceRef *> &additionalRefs)
{
    emit devStateListRequested(openMode, additionalRefs);
}

void HLDevicesMonitor::requestOpenDevs(const QSharedPointer<HLDevicesOpenContext> &ctx, bool closeOthers)
{
    emit openDevsRequested(ctx, closeOthers);
}

void HLDevicesMonitor::requestCloseUnused(const QList<const Acq::DeviceRef *> &keep)
{
    emit closeUnusedRequested(keep);
}

bool HLDevicesMonitor::stop(int timeoutMs)
{
    // The stop is queued behind the requests already posted, so a slow open ahead of it uses up
    // part of the timeout.
    emit stopRequested();
    if (m_thread->wait(timeoutMs < 0 ? ULONG_MAX : static_cast<unsigned long>(timeoutMs)))
        return true;
    qCWarning(lcHlExec, "devices monitor thread still busy after %d ms, not waited for", timeoutMs);
    return false;
}

void HLDevicesMonitor::onStop()
{
    m_thread->quit();
}

void HLDevicesMonitor::refresh(const QList<const Acq::DeviceRef *> &refs)
{
    QList<Acq::DevicesResolver *> resolvers;
    QList<QSharedPointer<Acq::Device>> previous;
    {
        QMutexLocker lock(&m_mutex);
        resolvers = m_resolvers;
        previous = m_present;
    }
    QList<QSharedPointer<Acq::Device>> found;
    // The resolvers are asked without the lock held, so a slow search does not block callers of
    // presentDevices.
    for (Acq::DevicesResolver *resolver : qAsConst(resolvers))
        found += resolver->devList(refs, Acq::DevicesResolver::WholeTree);
    // Devices are compared by pointer: a new object for a known device counts as new here.
    for (const QSharedPointer<Acq::Device> &dev : qAsConst(found))
        if (!previous.contains(dev))
            qCDebug(lcHlExec) << "new device" << dev->name();
    QMutexLocker lock(&m_mutex);
    m_present = found;
}

void HLDevicesMonitor::getDevStateList(HLDevicesMonitor::OpenMode openMode,
                                       QList<const Acq::DeviceRef *> additionalRefs)
{
    refresh(additionalRefs);
    const QList<QSharedPointer<Acq::Device>> present = presentDevices();
    HLDeviceStateList states;
    OpenTasks tasks;
    for (const QSharedPointer<Acq::Device> &dev : present) {
        // NoOpen meets neither condition, so the devices are then reported as they are, with
        // success.
        if ((openMode == OpenIfClosed && !dev->isOpened()) || (openMode == OpenIfNoInfo && !dev->devInfoValid())) {
            tasks.emplace_back(new BgDeviceOpenTask(dev));
        } else {
            states.append(QSharedPointer<HLDeviceState>::create(dev, AcqError::success()));
        }
    }
    runOpens(tasks);
    // Devices that went through an open come after the others: if of A, B and C only B was closed,
    // OpenIfClosed gives A, C, B.
    for (const std::unique_ptr<BgDeviceOpenTask> &task : tasks)
        states.append(QSharedPointer<HLDeviceState>::create(task->device(), task->error()));
    tasks.clear();
    emit devStateListUpdate(states);
}

void HLDevicesMonitor::openDevs(QSharedPointer<HLDevicesOpenContext> ctx, bool closeOthers)
{
    const QList<const Acq::DeviceRef *> refs = ctx->references();
    refresh(refs);
    const QList<QSharedPointer<Acq::Device>> present = presentDevices();
    // One place per reference, null until answered, which keeps the result in reference order
    // however the opens finish.
    QVector<QSharedPointer<HLDeviceState>> slotStates(refs.size());
    OpenTasks tasks;
    // Several references may ask for the same device; it still gets a single open.
    auto schedule = [&](const QSharedPointer<Acq::Device> &dev) {
        for (const std::unique_ptr<BgDeviceOpenTask> &task : tasks)
            if (task->device() == dev)
                return;
        tasks.emplace_back(new BgDeviceOpenTask(dev));
    };
    for (const QSharedPointer<Acq::Device> &dev : present) {
        for (int i = 0; i < refs.size(); ++i) {
            if (!refs.at(i))
                continue;
            const int match = refs.at(i)->deviceMatch(dev.data());
            if (match == Acq::DeviceRef::Matches) {
                if (!dev->isOpened())
                    schedule(dev);
                else if (!slotStates.at(i))
                    slotStates[i] = QSharedPointer<HLDeviceState>::create(dev, AcqError::success());
                // An exact match settles this device, so the later references are not tried on it.
                break;
            }
            // Only an open can tell whether this device is meant. The search goes on, as a later
            // reference may match it exactly.
            if (match == Acq::DeviceRef::MatchUnknownUntilOpened)
                schedule(dev);
        }
    }
    runOpens(tasks);

    HLDeviceStateList states;
    for (int i = 0; i < refs.size(); ++i) {
        if (!slotStates.at(i)) {
            const Acq::DeviceRef *ref = refs.at(i);
            // Two objects of one device (announced twice, say) are opened side by side and only one gets it: the
            // answer is the opened one, whichever thread came first.
            const auto matches = [ref](const std::unique_ptr<BgDeviceOpenTask> &task) {
                // Asked anew after the opens, since a device that was unknown before may now
                // match. A null reference matches nothing and ends as not found.
                return ref && ref->deviceMatch(task->device().data()) == Acq::DeviceRef::Matches;
            };
            auto it =
                std::find_if(tasks.begin(), tasks.end(), [&matches](const std::unique_ptr<BgDeviceOpenTask> &task) {
                    return matches(task) && task->error().isSuccess();
                });
            // With no successful open, a failed one is taken, so the requester learns the error of
            // the open rather than that the device was not found.
            if (it == tasks.end())
                it = std::find_if(tasks.begin(), tasks.end(), matches);
            if (it != tasks.end()) {
                slotStates[i] = QSharedPointer<HLDeviceState>::create((*it)->device(), (*it)->error());
                // A used task is taken out, so a further reference to the same device has to find
                // another task.
                tasks.erase(it);
            } else {
                slotStates[i] = QSharedPointer<HLDeviceState>::create(ref, HLErrors::specifiedDeviceNotFound());
            }
        }
        states.append(slotStates.at(i));
    }
    tasks.clear();
    // This also closes devices opened merely to learn whether a reference meant them.
    if (closeOthers)
        closeUnused(refs);
    // Delivered last, so with closeOthers the closing is over before a waiter goes on.
    ctx->setStates(states);
}

// Works on the list of the last refresh without searching again. Null references keep nothing, and
// an empty list closes every open device in it.
void HLDevicesMonitor::closeUnused(QList<const Acq::DeviceRef *> keep)
{
    for (const QSharedPointer<Acq::Device> &dev : presentDevices()) {
        if (!dev->isOpened())
            continue;
        bool kept = false;
        for (const Acq::DeviceRef *ref : qAsConst(keep))
            kept = kept || (ref && ref->deviceMatch(dev.data()) == Acq::DeviceRef::Matches);
        if (!kept)
            dev->close();
    }
    emit closeUnusedFinish();
}

void HLDevicesMonitor::closeUnused()
{
    closeUnused(QList<const Acq::DeviceRef *>());
}
