/*
 * Provides the fixed device classes as function-local statics, each built on first use and
 * returned by reference, so the same class is the same object at each call.
 */
#include "hl/config/devices/hldeviceclass.h"

#include <QCoreApplication>

HLDeviceClass::~HLDeviceClass() = default;

namespace {
class StdDeviceClass final : public HLDeviceClass
{
public:
    StdDeviceClass(const char *id, const char *name)
        : m_id(id)
        , m_name(name)
    {}
    QString id() const override { return QLatin1String(m_id); }
    // Translated at each call, so the text follows the current language. The context must equal
    // the one in the QT_TRANSLATE_NOOP marks below, or the translation is not found.
    QString displayName() const override { return QCoreApplication::translate("HLDeviceStdClasses", m_name); }

private:
    // Only the pointers are kept, so the texts must outlive the object, as string literals do.
    const char *m_id;
    const char *m_name;
};
} // namespace

const HLDeviceClass &HLDeviceStdClasses::extModule()
{
    static const StdDeviceClass cls("ext_mod", QT_TRANSLATE_NOOP("HLDeviceStdClasses", "External Module"));
    return cls;
}

const HLDeviceClass &HLDeviceStdClasses::mbxCrate()
{
    static const StdDeviceClass cls("devcl_mbxcrate", QT_TRANSLATE_NOOP("HLDeviceStdClasses", "MBX Crate"));
    return cls;
}

const HLDeviceClass &HLDeviceStdClasses::mbxService()
{
    static const StdDeviceClass cls("devcl_mbxd", QT_TRANSLATE_NOOP("HLDeviceStdClasses", "mbxd Service"));
    return cls;
}

const HLDeviceClass &HLDeviceStdClasses::mbxModule()
{
    static const StdDeviceClass cls("devcl_mbxmod", QT_TRANSLATE_NOOP("HLDeviceStdClasses", "MBX Module"));
    return cls;
}

const HLDeviceClass &HLDeviceStdClasses::pciModule()
{
    static const StdDeviceClass cls("pci_mod", QT_TRANSLATE_NOOP("HLDeviceStdClasses", "PCI/PCI-Express Board"));
    return cls;
}
