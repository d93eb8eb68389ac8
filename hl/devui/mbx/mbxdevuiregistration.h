#ifndef MBXDEVUIREGISTRATION_H
#define MBXDEVUIREGISTRATION_H

// Attaches the crate system's widgets to its device kinds: the server's and the crate's forms, information widgets
// and configuration widgets, and for every crate module kind the module form, the standard information widget and
// a configuration widget holding the sync-marks page (for the models that receive marks). A module kind that
// already has a configuration widget, information widget or form keeps it, whichever registers first. Called by
// hlDevuiRegister(). The models with pages of their own attach them in mbxadc/.
void mbxDevuiRegister();

#endif // MBXDEVUIREGISTRATION_H
