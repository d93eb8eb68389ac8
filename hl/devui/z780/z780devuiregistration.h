#ifndef Z780DEVUIREGISTRATION_H
#define Z780DEVUIREGISTRATION_H

// Attaches the Z780 family's widgets to its device kinds, walking Acq::Z780Models: Z780ConfigWidget,
// Z780InfoWidget, the external modules' manual-add form (USB, IP address or network name) and interface settings
// dialog, the board's standard form by serial number. Called by hlDevuiRegister().
void z780DevuiRegister();

#endif // Z780DEVUIREGISTRATION_H
