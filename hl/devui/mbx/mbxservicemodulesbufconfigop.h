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
    // The server's module buffer item, or null when the device is no server.
    static Acq::MBXServiceModuleBufConfig *bufConfig(const HLConfigDevice &device);
    static const HLDeviceEditPlace<Acq::MBXServiceModuleBufConfig> &place();

    static const HLEditProperty<Acq::MBXServiceModuleBufConfig, bool> &configEn();
    // In words; the texts, the range and the unit give KWords.
    static const HLEditProperty<Acq::MBXServiceModuleBufConfig, int> &sendBufSize();
    static const HLEditProperty<Acq::MBXServiceModuleBufConfig, int> &recvBufSize();
};

// "Enable buffers confiuration change"; the modules' send and receive buffer sizes, in words.
using MBXServiceModulesBufConfigOpConfigEn =
    HLDevicePropertyOpOf<&MBXServiceModulesBufConfigOp::place, &MBXServiceModulesBufConfigOp::configEn>;
using MBXServiceModulesBufConfigOpSendBufSize =
    HLDevicePropertyOpOf<&MBXServiceModulesBufConfigOp::place, &MBXServiceModulesBufConfigOp::sendBufSize>;
using MBXServiceModulesBufConfigOpRecvBufSize =
    HLDevicePropertyOpOf<&MBXServiceModulesBufConfigOp::place, &MBXServiceModulesBufConfigOp::recvBufSize>;

#endif // MBXSERVICEMODULESBUFCONFIGOP_H
