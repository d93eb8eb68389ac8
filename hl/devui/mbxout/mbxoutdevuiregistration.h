#ifndef MBXOUTDEVUIREGISTRATION_H
#define MBXOUTDEVUIREGISTRATION_H

// Attaches the configuration and information widgets of the crate output modules (MBX410, MBX420).
void mbxOutDevuiRegister();

#endif // MBXOUTDEVUIREGISTRATION_H
