#ifndef HLSTORAGEREGISTRATION_H
#define HLSTORAGEREGISTRATION_H

// Registers the storage settings module, the sample encodings and file access kinds and the data views'
// stored-data reader. Called once from axwRegisterAll().
void hlStorageRegister();

#endif // HLSTORAGEREGISTRATION_H
