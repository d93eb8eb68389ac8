#ifndef DIFXAPI_H
#define DIFXAPI_H

// The calls of the Driver Install Frameworks interface and of the Configuration Manager that the driver
// installer makes, with the values it relies on. On Windows they come from the system; elsewhere this header
// declares them and the scripted simulator of this folder (difxsim.h) implements them.

#ifdef _WIN32

#include <windows.h>

#include <cfgmgr32.h>
#include <difxapi.h>

#else

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t DWORD;
typedef uint32_t ULONG;
typedef int BOOL;
typedef char CHAR;
typedef void *PVOID;
typedef const char *PCSTR;
typedef char *PSTR;
typedef char *DEVINSTID_A;
typedef DWORD DEVINST;
typedef DWORD CONFIGRET;

#define WINAPI
#define CALLBACK

#ifndef FALSE
#define FALSE 0
#define TRUE 1
#endif

#define ERROR_SUCCESS 0u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_DATA 13u
#define ERROR_INSUFFICIENT_BUFFER 122u
// The package was installed, but no device that it matches is present.
#define ERROR_NO_SUCH_DEVINST 0xE000020Bu

#define DRIVER_PACKAGE_SILENT 0x00000002u
#define DRIVER_PACKAGE_FORCE 0x00000004u
#define DRIVER_PACKAGE_LEGACY_MODE 0x00000010u
#define DRIVER_PACKAGE_DELETE_FILES 0x00000020u

#define CR_SUCCESS 0x00000000u
#define CR_NO_SUCH_DEVNODE 0x0000000Du
#define CR_FAILURE 0x00000013u
#define CM_LOCATE_DEVNODE_NORMAL 0x00000000u
#define CM_REENUMERATE_SYNCHRONOUS 0x00000001u

typedef enum { DIFXAPI_SUCCESS = 0, DIFXAPI_INFO = 1, DIFXAPI_WARNING = 2, DIFXAPI_ERROR = 3 } DIFXAPI_LOG;

typedef void(CALLBACK *DIFXAPILOGCALLBACK_A)(DIFXAPI_LOG Event, DWORD Error, const CHAR *EventDescription,
                                             PVOID CallbackContext);

typedef struct
{
    PCSTR pApplicationId;
    PCSTR pDisplayName;
    PCSTR pProductName;
    PCSTR pMfgName;
} INSTALLERINFO_A;
typedef const INSTALLERINFO_A *PCINSTALLERINFO_A;

void DIFXAPISetLogCallbackA(DIFXAPILOGCALLBACK_A LogCallback, PVOID CallbackContext);
DWORD DriverPackageUninstallA(PCSTR DriverPackageInfPath, DWORD Flags, PCINSTALLERINFO_A pInstallerInfo,
                              BOOL *pNeedReboot);
DWORD DriverPackageInstallA(PCSTR DriverPackageInfPath, DWORD Flags, PCINSTALLERINFO_A pInstallerInfo,
                            BOOL *pNeedReboot);
// Without a buffer: the length in characters (terminator included) and ERROR_INSUFFICIENT_BUFFER.
DWORD DriverPackageGetPathA(PCSTR DriverPackageInfPath, PSTR pDestInfPath, DWORD *pNumOfChars);
CONFIGRET CM_Locate_DevNodeA(DEVINST *pdnDevInst, DEVINSTID_A pDeviceID, ULONG ulFlags);
CONFIGRET CM_Reenumerate_DevNode(DEVINST dnDevInst, ULONG ulFlags);

#ifdef __cplusplus
}
#endif

#endif // _WIN32

#endif // DIFXAPI_H
