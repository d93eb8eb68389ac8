/*
 * Declares the configuration of the input module: MBX510Config holds the input part, which
 * supplies the frequency, and the sync mark part, which follows it.
 */
#ifndef ACQMBX510CONFIG_H
#define ACQMBX510CONFIG_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

class MBX510InConfig : public DevInDigSyncBaseConfig
{
    Q_OBJECT
public:
    MBX510InConfig();
    MBX510InConfig(const MBX510InConfig &other) = default;

    // Bytes per sample: the stream carries one 32-bit raw word for each.
    int inDigSampleSize() const override { return 4; }
    void inDigAdjustFreq(double *freq) const override;
};

class MBX510Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX510Config(QObject *parent = nullptr);
    MBX510Config(const MBX510Config &other);

    DevInDigConfig *inDigConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX510InConfig *mbx510InConfig() const { return m_in; }

protected:
    // One mark value per input sample.
    void protUpdate() override;

private:
    // Set in both constructors and parented to this object, which deletes it.
    MBX510InConfig *m_in;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX510CONFIG_H
