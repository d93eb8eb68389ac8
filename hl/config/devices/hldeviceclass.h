#ifndef HLDEVICECLASS_H
#define HLDEVICECLASS_H

#include <QString>

// What sort of device a device kind is (crate server, crate, crate module, external or PCI board).
class HLDeviceClass
{
public:
    virtual ~HLDeviceClass();
    virtual QString id() const = 0;
    // Translated.
    virtual QString displayName() const = 0;
};

// The standard classes: singletons made on first use.
class HLDeviceStdClasses
{
public:
    static const HLDeviceClass &extModule();
    static const HLDeviceClass &mbxCrate();
    static const HLDeviceClass &mbxService();
    static const HLDeviceClass &mbxModule();
    static const HLDeviceClass &pciModule();
};

#endif // HLDEVICECLASS_H
