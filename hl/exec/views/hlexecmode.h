#ifndef HLEXECMODE_H
#define HLEXECMODE_H

// Whether the engine and the data views run a live acquisition or show stored data. Two constant
// singletons; their flags are fixed and may be read from any thread.
class HLExecMode
{
public:
    virtual ~HLExecMode();
    virtual bool isAcquisition() const = 0;
    // Devices are opened and driven.
    virtual bool controlsDevices() const = 0;
    // Data arrives as it is acquired.
    virtual bool isRealTime() const = 0;
    bool isOffline() const { return !isRealTime(); }
    virtual bool isStoredData() const = 0;
};

class HLExecModes
{
public:
    // An experiment run with devices.
    static const HLExecMode &devAcq();
    // Viewing a stored experiment.
    static const HLExecMode &dataView();
};

#endif // HLEXECMODE_H
