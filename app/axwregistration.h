#ifndef AXWREGISTRATION_H
#define AXWREGISTRATION_H

// Calls the registration function of every folder, lowest first, so that each folder's modules, plugin
// kinds and the factories it attaches to lower folders' kinds are in place. Runs once (later calls do
// nothing), in the main thread, before any configuration, device or background task exists. Used by the
// program and by the test mains.
void axwRegisterAll();

#endif // AXWREGISTRATION_H
