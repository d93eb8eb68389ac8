#ifndef HLWIDGETSREGISTRATION_H
#define HLWIDGETSREGISTRATION_H

// Makes the toolkit's icons (":/hlicons/...") available; called once at start-up by axwRegisterAll.
void hlWidgetsRegister();

#endif // HLWIDGETSREGISTRATION_H
