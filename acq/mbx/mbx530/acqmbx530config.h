#ifndef ACQMBX530CONFIG_H
#define ACQMBX530CONFIG_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"

namespace Acq {

class MBX530Config;
class MBXSyncMarksRecvConfig;

// Digital inputs of the MBX530: the lines of input ports only.
class MBX530InConfig : public DevInDigSyncBaseConfig
{
    Q_OBJECT
public:
    MBX530InConfig();
    MBX530InConfig(const MBX530InConfig &other) = default;

    bool inDigChAvailable(int ch) const override;
    bool inDigChSyncAvailable(int ch) const override;
    int inDigSampleSize() const override { return 8; }
    void inDigAdjustFreq(double *freq) const override;
};

// Digital outputs of the MBX530: the lines of output ports only.
class MBX530OutConfig : public DevOutConfig
{
    Q_OBJECT
public:
    MBX530OutConfig();
    MBX530OutConfig(const MBX530OutConfig &other) = default;

    int outDacChRangeNum(int) const override { return 0; }
    bool outDigChAvailable(int ch) const override;
};

class MBX530Config : public DeviceConfig
{
    Q_OBJECT
public:
    enum PortDir { DirIn = 0, DirOut = 1 };
    static constexpr int portCount = 4;
    static constexpr int portLines = 8;

    explicit MBX530Config(QObject *parent = nullptr);
    MBX530Config(const MBX530Config &other);

    DevInDigConfig *inDigConfig() const override;
    DevOutConfig *outConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX530InConfig *mbx530InConfig() const { return m_in; }

    // Direction of the port that holds line; lines out of range read as inputs.
    int portDir(int line) const;
    int portDirOfPort(int port) const { return port >= 0 && port < portCount ? m_ports[port] : DirIn; }

    static QString portsKey();
    static QString dirKey();

public slots:
    // Only ports 0 .. 3 and directions 0 / 1 are taken; the update is left to the caller.
    void setPortDir(int port, int dir);

protected:
    // One mark value per input sample.
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    MBX530InConfig *m_in;
    MBX530OutConfig *m_out;
    MBXSyncMarksRecvConfig *m_syncRecv;
    int m_ports[portCount] = {DirIn, DirIn, DirIn, DirIn};
};

} // namespace Acq

#endif // ACQMBX530CONFIG_H
