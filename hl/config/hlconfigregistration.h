#ifndef HLCONFIGREGISTRATION_H
#define HLCONFIGREGISTRATION_H

// Registers the modules and plugin kinds of hl/config: the channels module in its slot, and the kinds of
// the families whose list lives here. Called once by axwRegisterAll, in the main thread.
void hlConfigRegister();

#endif // HLCONFIGREGISTRATION_H
