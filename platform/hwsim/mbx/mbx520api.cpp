/*
 * Passes the calls of a 16-output module to the shared simulation helpers, which find the module
 * behind the handle's channel. The order is init, open, config, and the port word then goes
 * through digWritePort.
 */
#include "platform/hwsim/mbx/mbx520api.h"

#include "platform/hwsim/hwsimmodelapi.h"

using namespace HwSim;

extern "C" {

int MBX520_Init(MBX520_HANDLE *h)
{
    return libInit("MBX520_Init", h);
}

const char *MBX520_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX520_Open(MBX520_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    return digOpen("MBX520_Open", h, address, port, crateSerial, slot, MBX_MODULE_MBX520);
}

int MBX520_IsOpened(MBX520_HANDLE *h)
{
    return libIsOpened<DigModule>("MBX520_IsOpened", h);
}

int MBX520_Close(MBX520_HANDLE *h)
{
    return libClose("MBX520_Close", h);
}

int MBX520_Config(MBX520_HANDLE *h)
{
    Call call("MBX520_Config");
    DigModule *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    // The handle holds no settings, so configuring copies nothing and only sets this flag.
    m->configured = true;
    return call.ret(MBX_OK);
}

int MBX520_WritePort(MBX520_HANDLE *h, uint32_t value)
{
    return digWritePort("MBX520_WritePort", h, value);
}

} // extern "C"
