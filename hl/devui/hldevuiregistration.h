#ifndef HLDEVUIREGISTRATION_H
#define HLDEVUIREGISTRATION_H

// Attaches the device configuration UI to the device kinds; called once from axwRegisterAll().
void hlDevuiRegister();

#endif // HLDEVUIREGISTRATION_H
