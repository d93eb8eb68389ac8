#ifndef HLEXECREGISTRATION_H
#define HLEXECREGISTRATION_H

// Registers what hl/exec adds to the lower folders' families (run-time converters and time formats by
// hook) and the types its signals carry across threads. Called once from axwRegisterAll().
void hlExecRegister();

#endif // HLEXECREGISTRATION_H
