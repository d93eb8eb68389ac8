#ifndef Z780DEVUIREGISTRATION_H
#define Z780DEVUIREGISTRATION_H

// Attaches the Z780 family's widgets to its device kinds, walking Acq::Z780Models: Z780ConfigWidget,
// Z780InfoWidget, the standard form by serial number on the model's bus and, for the external modules, an
// interface settings entry that writes nothing. Called by hlDevuiRegister().
void z780DevuiRegister();

#endif // Z780DEVUIREGISTRATION_H
