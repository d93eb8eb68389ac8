#ifndef ACQDEVSYNCMARKS_H
#define ACQDEVSYNCMARKS_H

#include "acq/devices/acqdeviceconfigitem.h"
#include "acq/core/acqerror.h"
#include "acq/core/acqunit.h"

#include <QList>
#include <QVector>

namespace Acq {

// A kind of synchronisation mark; singletons compared by identity.
class DevSyncMarkType : public EnumNamedValue<QString>
{
protected:
    DevSyncMarkType() = default;
};

using DevSyncMarkTypeList = QList<const DevSyncMarkType *>;

class DevSyncMarksGenInfo
{
public:
    virtual ~DevSyncMarksGenInfo() = default;
    // The kinds of marks the device generates.
    virtual DevSyncMarkTypeList syncMarkTypes() const = 0;
};

class DevSyncMarksRecvInfo
{
public:
    virtual ~DevSyncMarksRecvInfo() = default;
    // The kinds of marks the device receives.
    virtual DevSyncMarkTypeList syncMarkTypes() const = 0;
};

// Generation of marks by a device. The engine arms every slave first, then starts the masters.
class DevSyncMarksGen
{
public:
    virtual ~DevSyncMarksGen() = default;
    virtual void startMaster(AcqError &err) = 0;
    virtual void startSlave(AcqError &err) = 0;
    virtual void stop(AcqError &err) = 0;
    virtual void makeManualStartMark(AcqError &err) = 0;
};

// Reception of marks inside a device's data stream.
class DevSyncMarksRecv
{
public:
    virtual ~DevSyncMarksRecv() = default;
    // Receives while waiting for the START mark; true once it arrived. The data from the mark on stay for the
    // next read.
    virtual bool waitStartMark(unsigned timeoutMs, AcqError &err) = 0;
    // Receives and answers whether the START mark arrived, keeping the data from the mark on.
    virtual bool findStartMark(int words, unsigned timeoutMs, AcqError &err) = 0;
    // Takes the mark counters of that type delivered since its last take.
    virtual QVector<quint16> takeMarks(const DevSyncMarkType *type) = 0;
    virtual int startMarkPos() const = 0;
};

// Configuration item of mark generation; the key is the model's.
class DevSyncMarksGenConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevSyncMarksGenConfig(QObject *parent = nullptr);
};

// Configuration item of mark reception.
class DevSyncMarksRecvConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevSyncMarksRecvConfig(QObject *parent = nullptr);

    virtual bool startMarkWaitEnabled() const = 0;
    virtual bool markRecvEnabled(const DevSyncMarkType *type) const = 0;
    virtual bool markRecvAvailable(const DevSyncMarkType *type) const = 0;
    virtual double recvFreq() const = 0;

    static QString syncMarksRecvKey();

signals:
    void syncMarksRecvFreqChanged();
};

} // namespace Acq

#endif // ACQDEVSYNCMARKS_H
