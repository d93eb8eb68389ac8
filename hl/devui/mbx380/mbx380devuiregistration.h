#ifndef MBX380DEVUIREGISTRATION_H
#define MBX380DEVUIREGISTRATION_H

// Attaches the MBX380's configuration and information widgets to its device kind. Called by hlDevuiRegister(),
// before the crate system's defaults.
void mbx380DevuiRegister();

#endif // MBX380DEVUIREGISTRATION_H
