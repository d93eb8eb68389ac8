#ifndef HLCHUIREGISTRATION_H
#define HLCHUIREGISTRATION_H

// Registers what the channel and processing configuration UI adds to the program: the meta-types its lists
// carry and the editors of the module and frame selector kinds (by type id). Called once by axwRegisterAll() in
// the main thread, after the lower folders' registrations.
void hlChuiRegister();

#endif // HLCHUIREGISTRATION_H
