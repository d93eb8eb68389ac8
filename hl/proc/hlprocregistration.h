#ifndef HLPROCREGISTRATION_H
#define HLPROCREGISTRATION_H

// Attaches the run-time frame selectors and processing modules of this folder to their kinds (axwRegisterAll).
void hlProcRegister();

#endif // HLPROCREGISTRATION_H
