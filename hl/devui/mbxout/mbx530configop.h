#ifndef MBX530CONFIGOP_H
#define MBX530CONFIGOP_H

#include "acq/mbx/mbx530/acqmbx530config.h"
#include "hl/devui/hldevicesnapshotop.h"

// The direction of one MBX530 port ("Change device '%1' port %2 direction", the port counted from 1): a snapshot
// edit of the module that always enters the history and never merges; undo and redo load the whole device as it
// was and show it. A device that is no MBX530 fails with Acq::StdErrors::invalidConfigType. GUI thread only.
class MBX530ConfigOpSetPortDir final : public HLDeviceSnapshotOp
{
public:
    // dir: an Acq::MBX530Config::PortDir value.
    MBX530ConfigOpSetPortDir(const HLConfigDevice &device, int port, int dir);

    static Acq::MBX530Config *configOf(const HLConfigDevice &device);

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override;

private:
    int m_port;
    int m_dir;
};

#endif // MBX530CONFIGOP_H
