#ifndef HLSTORAGEREGISTRATION_H
#define HLSTORAGEREGISTRATION_H

// Registers the storage and remote-control settings modules, the sample encodings, file access and export format
// kinds and the data views' stored-data reader. Called once from axwRegisterAll().
void hlStorageRegister();

#endif // HLSTORAGEREGISTRATION_H
