#ifndef ACQDEVFWLOADER_H
#define ACQDEVFWLOADER_H

#include "acq/core/acqerror.h"

#include <QString>
#include <QStringList>

namespace Acq {

class Device;

// Receives the progress of a firmware load.
class DevFwLoadProgress
{
public:
    virtual ~DevFwLoadProgress() = default;
    virtual void fwLoadProgress(Device *dev, qint64 done, qint64 total, const QString &text) = 0;
};

// Firmware loading of a device.
class DevFwLoader
{
public:
    virtual ~DevFwLoader() = default;
    virtual QStringList fwTypes() const = 0;
    virtual bool fwIsLoaded(const QString &type, AcqError &err) = 0;
    // An empty file name lets the device use its default firmware; progress may be null.
    virtual void fwLoad(const QString &type, const QString &fileName, DevFwLoadProgress *progress, AcqError &err) = 0;

    // The FPGA firmware kind.
    static QString fpgaFwTypeName() { return QStringLiteral("FPGA"); }
};

} // namespace Acq

#endif // ACQDEVFWLOADER_H
