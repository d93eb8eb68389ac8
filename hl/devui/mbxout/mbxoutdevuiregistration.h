#ifndef MBXOUTDEVUIREGISTRATION_H
#define MBXOUTDEVUIREGISTRATION_H

// Attaches the configuration and information widgets of the crate output and digital modules (MBX410, MBX420,
// MBX510, MBX520, MBX530).
void mbxOutDevuiRegister();

#endif // MBXOUTDEVUIREGISTRATION_H
