#ifndef PCIDRVSETUP_H
#define PCIDRVSETUP_H

#include "platform/difx/difxapi.h"

#include <cstdio>

// The calls the driver installer makes of DIFxAPI and the Configuration Manager, so that its logic runs over
// whichever binding the platform has (the system's libraries on Windows, the simulator on Linux) or a test's.
struct PcidrvApi
{
    void(WINAPI *setLogCallback)(DIFXAPILOGCALLBACK_A callback, PVOID context);
    DWORD(WINAPI *uninstallPackage)(PCSTR inf, DWORD flags, PCINSTALLERINFO_A info, BOOL *needReboot);
    CONFIGRET(WINAPI *locateDevNode)(DEVINST *node, DEVINSTID_A deviceId, ULONG flags);
    CONFIGRET(WINAPI *reenumerateDevNode)(DEVINST node, ULONG flags);
    DWORD(WINAPI *installPackage)(PCSTR inf, DWORD flags, PCINSTALLERINFO_A info, BOOL *needReboot);
    DWORD(WINAPI *getPackagePath)(PCSTR inf, PSTR path, DWORD *chars);
};

// The platform's own functions of difxapi.h.
PcidrvApi pcidrvPlatformApi();

// Exit codes of the tool's own; a failed call ends with its DIFxAPI error. Outside Windows only the status's low
// byte survives, so there an error whose low byte is 0 ends with PcidrvErrorLowByteZero instead of success.
enum PcidrvExitCode {
    PcidrvSuccess = 0,
    PcidrvErrorLowByteZero = 1,
    PcidrvInsufficientArguments = -1,
    PcidrvUnknownCommand = -3,
    PcidrvCannotWriteFile = -4,
};

// The driver installer: `<program> u|i <inf> [<output file>]` (only the command word's first character
// counts). Prints what happens to out, leaves the installed package path in the output file and the restart
// flag in "reboot" in the current directory, and returns the exit code. Single-threaded: the log callback
// prints to out for the length of the call.
int pcidrvMain(int argc, char **argv, const PcidrvApi &api, FILE *out);

#endif // PCIDRVSETUP_H
