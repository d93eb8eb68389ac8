/*
 * Gives the network browser a read-only view of one service through pure getters, with
 * isSameInstance deciding whether a new record replaces a listed one.
 */
#ifndef ACQDEVICENETSVCRECORD_H
#define ACQDEVICENETSVCRECORD_H

#include <QHostAddress>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace Acq {

// One device service found on the network.
class DeviceNetSvcRecord
{
public:
    virtual QString instanceName() const = 0;
    virtual QString deviceName() const = 0;
    virtual QString serial() const = 0;
    virtual QHostAddress ipv4Addr() const = 0;
    virtual bool isSameInstance(const DeviceNetSvcRecord &other) const = 0;
    virtual ~DeviceNetSvcRecord() = default;
};

} // namespace Acq

// Lets the shared pointer travel as an argument of queued signals, as the browser's recordEvent
// needs between threads.
Q_DECLARE_METATYPE(QSharedPointer<Acq::DeviceNetSvcRecord>)

#endif // ACQDEVICENETSVCRECORD_H
