#ifndef HLSTORAGEUIREGISTRATION_H
#define HLSTORAGEUIREGISTRATION_H

// Attaches the editors of the built-in export formats. Called once from axwRegisterAll().
void hlStorageUiRegister();

#endif // HLSTORAGEUIREGISTRATION_H
