#ifndef MBXOUTCONFIGOP_H
#define MBXOUTCONFIGOP_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "hl/devui/hldevicesnapshotop.h"

#include <QCoreApplication>
#include <QMetaType>

// The generation modes of a crate output module, as its page lists them.
enum class MBXOutGenMode {
    Async = 0,      // synchronous mode off
    SyncCycle = 1,  // synchronous, the signal period loaded once and repeated (RAM mode 0)
    SyncStream = 2, // synchronous, the signal streamed while it runs (RAM mode 1)
};

// The edits of a crate output module's output item Out (its synchronous mode, RAM mode, frequencies, flags): snapshot
// edits of the module, never merged; undo and redo load the whole device as it was, show the device and leave the
// tab and the focus alone. A device without such an item fails with Acq::StdErrors::invalidConfigType. GUI thread
// only.
template <class Out> class MBXOutConfigOp
{
public:
    static Out *outOf(const HLConfigDevice &device)
    {
        const Acq::DeviceConfig *config = device.devConfig().data();
        return config ? qobject_cast<Out *>(config->outConfig()) : nullptr;
    }
    static HLDeviceEditPlace<Out> place() { return {&outOf, QString(), false, false, nullptr}; }

    // The mode the synchronous flag and the RAM mode make.
    static int genMode(const Out &out)
    {
        if (!out.syncModeEnabled())
            return int(MBXOutGenMode::Async);
        return out.outSyncRamMode() == Acq::DevOutSyncConfig::RamModeStream ? int(MBXOutGenMode::SyncStream)
                                                                             : int(MBXOutGenMode::SyncCycle);
    }
    // A synchronous mode sets the flag and its RAM mode; any other value clears the flag and keeps the RAM mode.
    static void setGenMode(Out &out, int mode)
    {
        const bool sync = mode == int(MBXOutGenMode::SyncCycle) || mode == int(MBXOutGenMode::SyncStream);
        out.outSetSyncModeEnabled(sync);
        if (sync)
            out.outSyncSetRamMode(mode == int(MBXOutGenMode::SyncStream) ? Acq::DevOutSyncConfig::RamModeStream
                                                                         : Acq::DevOutSyncConfig::RamModeCycle);
    }
    // "Change device '%1' generation mode", translated in context.
    static HLEditProperty<Out, int> genModeProperty(const char *context, const char *text)
    {
        return HLEditProperty<Out, int>(QStringLiteral("genMode"), &genMode, &setGenMode).withNameText(context, text);
    }
};

Q_DECLARE_METATYPE(MBXOutGenMode)

#endif // MBXOUTCONFIGOP_H
