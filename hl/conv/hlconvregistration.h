#ifndef HLCONVREGISTRATION_H
#define HLCONVREGISTRATION_H

// Attaches the converter kinds' parameter pages (HLDataConverterParamsWidgetHook); called once by axwRegisterAll.
void hlConvRegister();

#endif // HLCONVREGISTRATION_H
