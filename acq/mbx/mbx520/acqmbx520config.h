/*
 * Declares the output module's configuration: MBX520Config owns an output part and hands it out
 * through outConfig.
 */
#ifndef ACQMBX520CONFIG_H
#define ACQMBX520CONFIG_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"

namespace Acq {

class MBX520OutConfig : public DevOutConfig
{
    Q_OBJECT
public:
    MBX520OutConfig();
    MBX520OutConfig(const MBX520OutConfig &other) = default;

    // The channel number is ignored: every channel gets range 0.
    int outDacChRangeNum(int) const override { return 0; }
};

class MBX520Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX520Config(QObject *parent = nullptr);
    MBX520Config(const MBX520Config &other);

    DevOutConfig *outConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

private:
    // A Qt child of this object, which deletes it.
    MBX520OutConfig *m_out;
};

} // namespace Acq

#endif // ACQMBX520CONFIG_H
