#ifndef HLSIGNALEDITORS_H
#define HLSIGNALEDITORS_H

// The editors of the built-in signal kinds, attached to HLPluginFamily<HLSignalPlugin> by type key.
class HLSignalEditors
{
public:
    // Attaches an editor to every kind that has one; called from hlWidgetsRegister().
    static void attachAll();
};

#endif // HLSIGNALEDITORS_H
