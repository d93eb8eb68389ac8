/*
 * Answers the driver-package and device-node calls from scripted steps instead of touching a
 * driver, and notes each call as a line of text. One State behind one mutex holds the steps, the
 * call counts, the trace and the log callback. A scripted call takes its next step, passes the
 * step's events to the callback, works out its return value and records its line last. Because the
 * lock is dropped around the callback, calls made from inside it are traced before the call that
 * triggered them.
 */
#include "platform/difx/difxsim.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct LogEvent
{
    DIFXAPI_LOG type = DIFXAPI_INFO;
    DWORD error = 0;
    QByteArray text;
};

// One scripted answer. The has flags tell a scripted zero or empty text from an absent key: a
// "result" of 0 forces success, while without one DriverPackageGetPathA still weighs the buffer.
struct Step
{
    bool hasResult = false;
    DWORD result = 0;
    bool needReboot = false;
    bool hasPath = false;
    QByteArray path;
    DEVINST devNode = 1;
    QVector<LogEvent> log;
};

using Scenario = QHash<QString, QVector<Step>>;

struct State
{
    std::mutex mutex;
    bool loaded = false; // from the environment or by a test
    bool broken = false; // the environment's scenario could not be read
    Scenario scenario;
    QHash<QString, int> calls;
    QStringList trace;
    DIFXAPILOGCALLBACK_A callback = nullptr;
    PVOID context = nullptr;
};

State &state()
{
    static State s;
    return s;
}

// The only keys a scenario may have. Each must equal the name its function hands to nextStep(), or
// its steps would never be found. DIFXAPISetLogCallbackA takes no step, so it is refused as a key.
const char *const scriptedFunctions[] = {"DriverPackageUninstallA", "DriverPackageInstallA", "DriverPackageGetPathA",
                                         "CM_Locate_DevNodeA", "CM_Reenumerate_DevNode"};

bool parseNumber(const QJsonValue &value, DWORD *out)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The range is tested first so that the cast is defined; casting back then rejects
        // fractions, as 1.5 becomes 1.
        if (d < 0 || d > 4294967295.0 || d != double(qint64(d)))
            return false;
        *out = DWORD(qint64(d));
        return true;
    }
    if (value.isString()) {
        const QString text = value.toString();
        bool ok = false;
        // The prefix is cut off and the rest read in base 16, so "0xE000020B" gives 3758096907;
        // text without it is decimal.
        const qulonglong v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                 ? text.mid(2).toULongLong(&ok, 16)
                                 : text.toULongLong(&ok, 10);
        if (!ok || v > 0xFFFFFFFFull)
            return false;
        *out = DWORD(v);
        return true;
    }
    return false;
}

// Stops at the first bad key with the step partly filled, so the caller must drop the step on
// false. An unknown key is an error, so a misspelt one cannot pass silently for a default.
bool parseStep(const QJsonObject &object, Step *step, QString *error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("result")) {
            step->hasResult = parseNumber(it.value(), &step->result);
            if (!step->hasResult) {
                *error = QStringLiteral("\"result\" is not a 32-bit number");
                return false;
            }
        } else if (key == QLatin1String("needReboot")) {
            if (!it.value().isBool()) {
                *error = QStringLiteral("\"needReboot\" is not true or false");
                return false;
            }
            step->needReboot = it.value().toBool();
        } else if (key == QLatin1String("path")) {
            if (!it.value().isString()) {
                *error = QStringLiteral("\"path\" is not a text");
                return false;
            }
            step->hasPath = true;
            step->path = it.value().toString().toUtf8();
        } else if (key == QLatin1String("devNode")) {
            if (!parseNumber(it.value(), &step->devNode)) {
                *error = QStringLiteral("\"devNode\" is not a 32-bit number");
                return false;
            }
        } else if (key == QLatin1String("log")) {
            for (const QJsonValue &e : it.value().toArray()) {
                const QJsonObject o = e.toObject();
                LogEvent event;
                DWORD type = 0;
                // A missing "event" is an undefined value, which parseNumber() refuses, so that
                // key is required; "error" is checked only when present and otherwise stays 0.
                if (!parseNumber(o.value(QLatin1String("event")), &type) || type > DIFXAPI_ERROR ||
                    (o.contains(QLatin1String("error")) &&
                     !parseNumber(o.value(QLatin1String("error")), &event.error))) {
                    *error = QStringLiteral("a \"log\" event needs an \"event\" 0 to 3 and a numeric \"error\"");
                    return false;
                }
                event.type = DIFXAPI_LOG(type);
                event.text = o.value(QLatin1String("text")).toString().toUtf8();
                step->log << event;
            }
        } else {
            *error = QStringLiteral("unknown key \"%1\"").arg(key);
            return false;
        }
    }
    return true;
}

bool parseScenario(const QByteArray &json, Scenario *scenario, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("the scenario is not a JSON object");
        return false;
    }
    const QJsonObject root = doc.object();
    // Collected apart and handed over only at the end: ensureLoaded() passes the live scenario in,
    // and an error in a later function must not leave the earlier ones active.
    Scenario result;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (std::find_if(std::begin(scriptedFunctions), std::end(scriptedFunctions), [&](const char *name) {
                return it.key() == QLatin1String(name);
            }) == std::end(scriptedFunctions)) {
            *error = QStringLiteral("\"%1\" is no scripted function").arg(it.key());
            return false;
        }
        // A lone step becomes a list of one, which then answers each call. An empty list is
        // accepted and acts as if the function were not named.
        const QJsonArray steps = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
        QVector<Step> parsed;
        for (const QJsonValue &v : steps) {
            Step step;
            if (!v.isObject() || !parseStep(v.toObject(), &step, error)) {
                if (!v.isObject())
                    *error = QStringLiteral("a step is not a JSON object");
                *error = it.key() + QStringLiteral(": ") + *error;
                return false;
            }
            parsed << step;
        }
        result.insert(it.key(), parsed);
    }
    *scenario = result;
    return true;
}

// Lock held.
void ensureLoaded(State &s)
{
    if (s.loaded)
        return;
    // Set before reading, so an unreadable file is reported once and not tried again at the next
    // call.
    s.loaded = true;
    const QString path = qEnvironmentVariable("AXW_DIFX_SCENARIO");
    if (path.isEmpty())
        return;
    QFile file(path);
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else if (parseScenario(file.readAll(), &s.scenario, &error)) {
        return;
    }
    std::fprintf(stderr, "difx simulator: scenario %s: %s\n", qUtf8Printable(path), qUtf8Printable(error));
    s.broken = true;
}

// The step of this call. Lock held.
Step nextStep(State &s, const char *function)
{
    ensureLoaded(s);
    const QString name = QLatin1String(function);
    // With two steps, successive calls use indexes 0, 1, 1, 1: the count runs on while qMin()
    // holds the index at the last step. It rises before the callback runs, so a nested call of the
    // same function gets the following step.
    const int n = s.calls[name]++;
    const QVector<Step> steps = s.scenario.value(name);
    return steps.isEmpty() ? Step() : steps.at(qMin(n, steps.size() - 1));
}

// Lock held.
void record(State &s, const QString &line)
{
    s.trace << line;
    const QString path = qEnvironmentVariable("AXW_DIFX_TRACE");
    if (path.isEmpty())
        return;
    // Opened and closed for each line, so the file already holds the earlier calls if the process
    // ends abruptly. A failed write is only reported and does not change what the call returns.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line.toUtf8() + '\n') < 0)
        std::fprintf(stderr, "difx simulator: cannot write the trace to %s\n", qUtf8Printable(path));
}

QString hex(DWORD value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QStringLiteral("null");
}

// Passes the step's events to the log callback, outside the lock.
void emitLog(std::unique_lock<std::mutex> &lock, const Step &step)
{
    State &s = state();
    // Copied under the lock, so a callback that installs another one does not change who receives
    // the rest of these events.
    const DIFXAPILOGCALLBACK_A callback = s.callback;
    const PVOID context = s.context;
    if (!callback || step.log.isEmpty())
        return;
    // The mutex is not recursive: a callback that calls the simulator would deadlock if it were
    // still held. It is taken again afterwards because the callers go on using State.
    lock.unlock();
    for (const LogEvent &e : step.log)
        callback(e.type, e.error, e.text.constData(), context);
    lock.lock();
}

// Install and uninstall differ only in the name, which picks the steps and opens the trace line.
// The path, flags and installer are recorded but do not affect the answer.
DWORD packageCall(const char *function, PCSTR inf, DWORD flags, PCINSTALLERINFO_A info, BOOL *needReboot)
{
    State &s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    const Step step = nextStep(s, function);
    emitLog(lock, step);
    const DWORD rc = s.broken ? ERROR_INVALID_DATA : step.hasResult ? step.result : ERROR_SUCCESS;
    // Written on failure as well, so a step can pair an error result with a restart request.
    if (needReboot)
        *needReboot = step.needReboot ? TRUE : FALSE;
    record(s, QStringLiteral("%1 inf=%2 flags=%3 installer=%4 -> %5")
                  .arg(QLatin1String(function), text(inf), hex(flags),
                       info ? QStringLiteral("set") : QStringLiteral("null"), hex(rc)));
    return rc;
}

} // namespace

bool DifxSim::loadScenario(const QByteArray &json, QString *error)
{
    Scenario scenario;
    QString message;
    if (!parseScenario(json, &scenario, &message)) {
        if (error)
            *error = message;
        return false;
    }
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Also ends the failing state left by an unreadable environment scenario. The log callback
    // stays installed, unlike after reset().
    s.loaded = true;
    s.broken = false;
    s.scenario = scenario;
    s.calls.clear();
    s.trace.clear();
    return true;
}

void DifxSim::reset()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Counts as loaded, so a reset before the first call keeps AXW_DIFX_SCENARIO from being read
    // at all. The file named by AXW_DIFX_TRACE is not emptied.
    s.loaded = true;
    s.broken = false;
    s.scenario.clear();
    s.calls.clear();
    s.trace.clear();
    s.callback = nullptr;
    s.context = nullptr;
}

QStringList DifxSim::trace()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.trace;
}

QByteArray DifxSim::defaultPackagePath()
{
    return QByteArrayLiteral(
        "C:\\Windows\\System32\\DriverStore\\FileRepository\\p780.inf_amd64_5f3c2a9e1b7d4c60\\p780.inf");
}

void DIFXAPISetLogCallbackA(DIFXAPILOGCALLBACK_A LogCallback, PVOID CallbackContext)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ensureLoaded(s);
    s.callback = LogCallback;
    s.context = CallbackContext;
    record(s, QStringLiteral("DIFXAPISetLogCallbackA callback=%1 context=%2")
                  .arg(LogCallback ? QStringLiteral("set") : QStringLiteral("null"),
                       CallbackContext ? QStringLiteral("set") : QStringLiteral("null")));
}

DWORD DriverPackageUninstallA(PCSTR DriverPackageInfPath, DWORD Flags, PCINSTALLERINFO_A pInstallerInfo,
                              BOOL *pNeedReboot)
{
    return packageCall("DriverPackageUninstallA", DriverPackageInfPath, Flags, pInstallerInfo, pNeedReboot);
}

DWORD DriverPackageInstallA(PCSTR DriverPackageInfPath, DWORD Flags, PCINSTALLERINFO_A pInstallerInfo,
                            BOOL *pNeedReboot)
{
    return packageCall("DriverPackageInstallA", DriverPackageInfPath, Flags, pInstallerInfo, pNeedReboot);
}

DWORD DriverPackageGetPathA(PCSTR DriverPackageInfPath, PSTR pDestInfPath, DWORD *pNumOfChars)
{
    State &s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    const Step step = nextStep(s, "DriverPackageGetPathA");
    emitLog(lock, step);
    const QByteArray path = step.hasPath ? step.path : DifxSim::defaultPackagePath();
    // Counted in UTF-8 bytes with the terminator: "C:\DriverStore\p780.inf" has 23, so 24 are
    // needed. A step with "result" 122 and no "path" reports the default path's length.
    const DWORD need = DWORD(path.size() + 1);
    const DWORD given = pNumOfChars ? *pNumOfChars : 0;
    QString buffer = QStringLiteral("null");
    if (pDestInfPath) {
        buffer = QStringLiteral("zeroed");
        // Examined before the copy below overwrites it. Up to the full count given is read, so
        // that count must not exceed the real buffer.
        for (DWORD i = 0; i < given; ++i) {
            if (pDestInfPath[i] != 0) {
                buffer = QStringLiteral("dirty");
                break;
            }
        }
    }
    DWORD rc;
    if (s.broken)
        rc = ERROR_INVALID_DATA;
    else if (step.hasResult)
        rc = step.result;
    else
        rc = !pDestInfPath || given < need ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS;
    if (pNumOfChars && rc == ERROR_INSUFFICIENT_BUFFER)
        *pNumOfChars = need;
    // The size is tested again because a scripted "result" of 0 means success even with a short
    // buffer; buffer and count then stay as they were.
    if (pNumOfChars && rc == ERROR_SUCCESS && pDestInfPath && given >= need) {
        std::memcpy(pDestInfPath, path.constData(), need);
        *pNumOfChars = need;
    }
    record(s, QStringLiteral("DriverPackageGetPathA inf=%1 buffer=%2 chars=%3 -> %4")
                  .arg(text(DriverPackageInfPath), buffer)
                  .arg(given)
                  .arg(hex(rc)));
    return rc;
}

CONFIGRET CM_Locate_DevNodeA(DEVINST *pdnDevInst, DEVINSTID_A pDeviceID, ULONG ulFlags)
{
    State &s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    const Step step = nextStep(s, "CM_Locate_DevNodeA");
    emitLog(lock, step);
    const CONFIGRET rc = s.broken ? CR_FAILURE : step.hasResult ? step.result : CR_SUCCESS;
    // The scripted node is given out only with success; with another result the caller gets 0,
    // even if the step names a "devNode".
    if (pdnDevInst)
        *pdnDevInst = rc == CR_SUCCESS ? step.devNode : 0;
    record(s, QStringLiteral("CM_Locate_DevNodeA id=%1 flags=%2 -> %3").arg(text(pDeviceID), hex(ulFlags), hex(rc)));
    return rc;
}

CONFIGRET CM_Reenumerate_DevNode(DEVINST dnDevInst, ULONG ulFlags)
{
    State &s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    const Step step = nextStep(s, "CM_Reenumerate_DevNode");
    emitLog(lock, step);
    // The node is not compared with the one CM_Locate_DevNodeA gave: the step alone decides, and
    // the trace shows which node was passed.
    const CONFIGRET rc = s.broken ? CR_FAILURE : step.hasResult ? step.result : CR_SUCCESS;
    record(s,
           QStringLiteral("CM_Reenumerate_DevNode node=%1 flags=%2 -> %3").arg(dnDevInst).arg(hex(ulFlags), hex(rc)));
    return rc;
}
