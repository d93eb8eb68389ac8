/*
 * Describes the editable buffer settings of a service as properties that operations and the page
 * share. Each property is a local static, built on first use, that joins accessors to a key, label
 * and description; place() supplies the lookup that finds the item they work on. Accessors deal in
 * words, while ranges, units and texts are in KWords, so anyone using a size property must
 * convert.
 */
#include "hl/devui/mbx/mbxservicemodulesbufconfigop.h"

#include <QCoreApplication>

using Bufs = Acq::MBXServiceModuleBufConfig;

namespace {
// The run-time lookup uses this constant, but lupdate needs the literal in each QT_TRANSLATE_NOOP.
// Both spellings must agree, or the texts stay untranslated.
const char context[] = "MBXServiceModulesBufConfigPage";
// The leading space parts number and unit when the page uses this as a spin box suffix, as in "64
// KWords".
const char kWords[] = QT_TRANSLATE_NOOP("MBXServiceModulesBufConfigPage", " KWords");
// The sizes' editors count KWords of 1024 words.
constexpr int maxKWords = 1000000;
} // namespace

Bufs *MBXServiceModulesBufConfigOp::bufConfig(const HLConfigDevice &device)
{
    const auto *config = qobject_cast<const Acq::MBXServiceConfig *>(device.devConfig().data());
    // A device without a configuration, or with one of another class, fails the cast and gives
    // null.
    return config ? config->moduleBufConfig() : nullptr;
}

const HLDeviceEditPlace<Bufs> &MBXServiceModulesBufConfigOp::place()
{
    static const HLDeviceEditPlace<Bufs> place{&bufConfig, QString(), false, false, nullptr};
    return place;
}

const HLEditProperty<Bufs, bool> &MBXServiceModulesBufConfigOp::configEn()
{
    static const HLEditProperty<Bufs, bool> p =
        HLEditProperty<Bufs, bool>(QStringLiteral("bufCfgEn"), &Bufs::isEnabled, &Bufs::setEnabled)
            .withLabel(context,
                       QT_TRANSLATE_NOOP("MBXServiceModulesBufConfigPage", "Enable buffers confiuration change"))
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBXServiceModulesBufConfigPage",
                                                       "%1 service '%2' modules buffers configuration change"));
    return p;
}

const HLEditProperty<Bufs, int> &MBXServiceModulesBufConfigOp::sendBufSize()
{
    // The largest size, 1000000 KWords, is 1024000000 words and still fits a 32-bit int.
    static const HLEditProperty<Bufs, int> p =
        HLEditProperty<Bufs, int>(QStringLiteral("moduleSndBufSize"), &Bufs::sendBufSize, &Bufs::setSendBufSize)
            .withLabel(context, QT_TRANSLATE_NOOP("MBXServiceModulesBufConfigPage", "Send buffer size"))
            .withRange(1, maxKWords)
            .withUnit(context, kWords)
            .withText([](const QString &name, int from, int to) {
                // Both sizes arrive in words and integer division drops any rest: 65536 gives 64,
                // and so does 65600.
                return QCoreApplication::translate("MBXServiceModulesBufConfigPage",
                                                   "Change service '%1' modules send buffers size from %2 to %3 KWords")
                    .arg(name)
                    .arg(from / 1024)
                    .arg(to / 1024);
            });
    return p;
}

const HLEditProperty<Bufs, int> &MBXServiceModulesBufConfigOp::recvBufSize()
{
    // The key also names the spin box in the page, so it must differ from the send size's key.
    static const HLEditProperty<Bufs, int> p =
        HLEditProperty<Bufs, int>(QStringLiteral("moduleRcvBufSize"), &Bufs::recvBufSize, &Bufs::setRecvBufSize)
            .withLabel(context, QT_TRANSLATE_NOOP("MBXServiceModulesBufConfigPage", "Receive buffer size"))
            .withRange(1, maxKWords)
            .withUnit(context, kWords)
            .withText([](const QString &name, int from, int to) {
                return QCoreApplication::translate(
                           "MBXServiceModulesBufConfigPage",
                           "Change service '%1' modules receive buffers size from %2 to %3 KWords")
                    .arg(name)
                    .arg(from / 1024)
                    .arg(to / 1024);
            });
    return p;
}
