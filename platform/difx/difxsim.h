#ifndef DIFXSIM_H
#define DIFXSIM_H

#include "platform/difx/difxapi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Control of the scripted simulator behind difxapi.h on Linux. A scenario tells, per function and per call,
// what the call returns; every call is recorded in a trace. A process takes its scenario from the JSON file
// named by AXW_DIFX_SCENARIO (read at the first call) and appends its trace to the file named by
// AXW_DIFX_TRACE; tests in the process load scenarios directly. Scenario:
//
//   { "DriverPackageInstallA": { "result": "0xE000020B", "needReboot": true,
//                                "log": [ { "event": 1, "error": 5, "text": "..." } ] },
//     "DriverPackageGetPathA": [ { "result": 122 }, { "path": "C:\\DriverStore\\p780.inf" } ],
//     "CM_Locate_DevNodeA": { "result": 13 } }
//
// A function takes one step for every call, or a list of steps for successive calls (the last repeats).
// Step keys: "result" (number or "0x..." text; default: success), "needReboot" (install and uninstall),
// "path" (DriverPackageGetPathA), "devNode" (CM_Locate_DevNodeA, default 1), "log" (events passed to the
// log callback during the call). Without a "result", DriverPackageGetPathA answers ERROR_INSUFFICIENT_BUFFER
// with the length when the buffer is missing or short, else copies the path. A scenario file that cannot be
// read is reported on stderr and every call then fails (ERROR_INVALID_DATA, CR_FAILURE).
//
// Trace lines:
//   DIFXAPISetLogCallbackA callback=set context=null
//   DriverPackageUninstallA inf=<path> flags=0x26 installer=null -> 0x0
//   DriverPackageInstallA inf=<path> flags=0x14 installer=null -> 0xe000020b
//   CM_Locate_DevNodeA id=null flags=0x0 -> 0x0
//   CM_Reenumerate_DevNode node=1 flags=0x1 -> 0x0
//   DriverPackageGetPathA inf=<path> buffer=null|zeroed|dirty chars=<in> -> 0x7a
// Calls are serialised; the log callback runs without the simulator's lock.
namespace DifxSim {

// Loads a scenario and clears the trace and the call counts; false with the reason when the scenario is not
// valid (the previous one stays).
bool loadScenario(const QByteArray &json, QString *error = nullptr);
// Every call succeeds, no restart is asked, the default package path; clears the trace and the callback.
void reset();
// The calls since the last load or reset.
QStringList trace();
// The path DriverPackageGetPathA gives when the scenario names none.
QByteArray defaultPackagePath();

} // namespace DifxSim

#endif // DIFXSIM_H
