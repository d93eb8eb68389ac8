#ifndef HLDATAVIEWREGISTRATION_H
#define HLDATAVIEWREGISTRATION_H

// Registers the data-view module and the element and shared-object kinds; called once from axwRegisterAll().
void hlDataviewRegister();

#endif // HLDATAVIEWREGISTRATION_H
