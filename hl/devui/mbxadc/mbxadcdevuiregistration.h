#ifndef MBXADCDEVUIREGISTRATION_H
#define MBXADCDEVUIREGISTRATION_H

// Attaches the configuration and information widgets of the crate module models that have their own (the ADC
// models of this folder) to their device kinds, walking Acq::MBXModels. Called by hlDevuiRegister().
void mbxAdcDevuiRegister();

#endif // MBXADCDEVUIREGISTRATION_H
