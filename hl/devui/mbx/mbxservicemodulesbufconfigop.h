#ifndef MBXSERVICEMODULESBUFCONFIGOP_H
#define MBXSERVICEMODULESBUFCONFIGOP_H

#include "acq/mbx/acqmbxserviceconfig.h"
#include "hl/devui/hldevicesnapshotop.h"

// The edits of a crate server's module buffer settings: snapshot edits of the server over the properties declared
// here. Equal old and new values have no effect; never merged; no page is brought to the front after undo and
// redo. Descriptions are translated in the context "MBXServiceModulesBufConfigPage".
class MBXServiceModulesBufConfigOp
{
public:
    template <class T> using Op = HLDevicePropertyOp<Acq::MBXServiceModuleBufConfig, T>;

    // The server's module buffer item, or null when the device is no server.
    static Acq::MBXServiceModuleBufConfig *bufConfig(const HLConfigDevice &device);
    static const HLDeviceEditPlace<Acq::MBXServiceModuleBufConfig> &place();

    static const HLEditProperty<Acq::MBXServiceModuleBufConfig, bool> &configEn();
    // In words; the texts, the range and the unit give KWords.
    static const HLEditProperty<Acq::MBXServiceModuleBufConfig, int> &sendBufSize();
    static const HLEditProperty<Acq::MBXServiceModuleBufConfig, int> &recvBufSize();
};

// "Enable buffers confiuration change".
class MBXServiceModulesBufConfigOpConfigEn : public MBXServiceModulesBufConfigOp::Op<bool>
{
public:
    MBXServiceModulesBufConfigOpConfigEn(const HLConfigDevice &device, bool en);
};

// The modules' send buffer size, in words.
class MBXServiceModulesBufConfigOpSendBufSize : public MBXServiceModulesBufConfigOp::Op<int>
{
public:
    MBXServiceModulesBufConfigOpSendBufSize(const HLConfigDevice &device, int words);
};

// The modules' receive buffer size, in words.
class MBXServiceModulesBufConfigOpRecvBufSize : public MBXServiceModulesBufConfigOp::Op<int>
{
public:
    MBXServiceModulesBufConfigOpRecvBufSize(const HLConfigDevice &device, int words);
};

#endif // MBXSERVICEMODULESBUFCONFIGOP_H
