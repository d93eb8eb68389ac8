#ifndef MBXMEZZDEVUIREGISTRATION_H
#define MBXMEZZDEVUIREGISTRATION_H

// Attaches the MBX360's and MBX610's configuration, information and manual-add widgets to their device kinds.
// Called by hlDevuiRegister(), before the crate system's defaults.
void mbxMezzDevuiRegister();

#endif // MBXMEZZDEVUIREGISTRATION_H
