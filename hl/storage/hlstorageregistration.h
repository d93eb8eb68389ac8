#ifndef HLSTORAGEREGISTRATION_H
#define HLSTORAGEREGISTRATION_H

// Registers the storage settings module and the sample encodings and file access kinds. Called once from
// axwRegisterAll().
void hlStorageRegister();

#endif // HLSTORAGEREGISTRATION_H
