#include "tools/pcidrv_setup/pcidrvsetup.h"

#include <vector>

namespace {

// Where the log callback prints while pcidrvMain runs; the callback is installed with a null context.
FILE *logOut = nullptr;

void CALLBACK printLogEvent(DIFXAPI_LOG event, DWORD error, const CHAR *text, PVOID)
{
    if (!logOut)
        return;
    if (error != 0)
        std::fprintf(logOut, "LOG Event: %u, Error = %u, %s\n", unsigned(event), unsigned(error), text ? text : "");
    else
        std::fprintf(logOut, "LOG Event: %u, %s\n", unsigned(event), text ? text : "");
}

// Writes one value into a file created anew; a file that cannot be written ends the run.
template <typename Value> int writeFile(const char *path, const char *format, Value value, FILE *out)
{
    FILE *file = std::fopen(path, "w");
    bool ok = file != nullptr;
    if (file) {
        ok = std::fprintf(file, format, value) >= 0;
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok) {
        std::fprintf(out, "Cannot write file '%s'\n", path);
        return PcidrvCannotWriteFile;
    }
    return PcidrvSuccess;
}

int uninstall(const char *inf, const PcidrvApi &api, BOOL *needReboot, FILE *out)
{
    const DWORD rc = api.uninstallPackage(
        inf, DRIVER_PACKAGE_SILENT | DRIVER_PACKAGE_FORCE | DRIVER_PACKAGE_DELETE_FILES, nullptr, needReboot);
    if (rc != ERROR_SUCCESS) {
        std::fprintf(out, "Uninstall error 0x%x\n", unsigned(rc));
        return int(rc);
    }
    return writeFile("reboot", "%d", int(*needReboot), out);
}

int install(const char *inf, const char *outFile, const PcidrvApi &api, BOOL *needReboot, FILE *out)
{
    // Re-enumerating the device tree first lets a board that was just plugged in get the new driver.
    DEVINST root = 0;
    CONFIGRET cr = api.locateDevNode(&root, nullptr, CM_LOCATE_DEVNODE_NORMAL);
    if (cr != CR_SUCCESS) {
        std::fprintf(out, "CM_Locate_DevNode error 0x%x\n", unsigned(cr));
    } else {
        cr = api.reenumerateDevNode(root, CM_REENUMERATE_SYNCHRONOUS);
        if (cr != CR_SUCCESS)
            std::fprintf(out, "CM_Reenumerate_DevNode error 0x%x\n", unsigned(cr));
    }

    // The package is the product's own, so it is forced over what is installed.
    DWORD rc = api.installPackage(inf, DRIVER_PACKAGE_FORCE | DRIVER_PACKAGE_LEGACY_MODE, nullptr, needReboot);
    // ERROR_NO_SUCH_DEVINST: installed, but no board is present.
    if (rc != ERROR_SUCCESS && rc != ERROR_NO_SUCH_DEVINST) {
        std::fprintf(out, "Install error 0x%x\n", unsigned(rc));
        return int(rc);
    }
    std::fputs("Install driver successfully!\n", out);

    DWORD chars = 0;
    rc = api.getPackagePath(inf, nullptr, &chars);
    if (rc == ERROR_INSUFFICIENT_BUFFER || rc == ERROR_SUCCESS) {
        // One more zero than asked for, so the text ends even if the call fills every character.
        std::vector<char> path(size_t(chars) + 1, '\0');
        rc = api.getPackagePath(inf, path.data(), &chars);
        if (rc == ERROR_SUCCESS) {
            std::fprintf(out, "install path = %s\n", path.data());
            if (outFile) {
                const int written = writeFile(outFile, "%s", path.data(), out);
                if (written != PcidrvSuccess)
                    return written;
            }
            return writeFile("reboot", "%d", int(*needReboot), out);
        }
    }
    std::fprintf(out, "Get package path error 0x%x\n", unsigned(rc));
    return int(rc);
}

} // namespace

PcidrvApi pcidrvPlatformApi()
{
    return PcidrvApi{DIFXAPISetLogCallbackA, DriverPackageUninstallA, CM_Locate_DevNodeA,
                     CM_Reenumerate_DevNode, DriverPackageInstallA,   DriverPackageGetPathA};
}

int pcidrvMain(int argc, char **argv, const PcidrvApi &api, FILE *out)
{
    if (argc < 3) {
        std::fputs("Insufficient arguments!\n", out);
        return PcidrvInsufficientArguments;
    }
    const char *inf = argv[2];
    const char *outFile = argc > 3 ? argv[3] : nullptr;

    BOOL needReboot = FALSE;
    logOut = out;
    api.setLogCallback(printLogEvent, nullptr);
    int result;
    switch (argv[1][0]) {
    case 'u':
        result = uninstall(inf, api, &needReboot, out);
        break;
    case 'i':
        result = install(inf, outFile, api, &needReboot, out);
        break;
    default:
        result = PcidrvUnknownCommand;
        break;
    }
    api.setLogCallback(nullptr, nullptr);
    logOut = nullptr;
    if (needReboot)
        std::fputs("Need reboot!\n", out);
#ifndef _WIN32
    if (result != PcidrvSuccess && (result & 0xff) == 0)
        return PcidrvErrorLowByteZero;
#endif
    return result;
}
