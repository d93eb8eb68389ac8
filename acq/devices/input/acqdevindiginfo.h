#ifndef ACQDEVINDIGINFO_H
#define ACQDEVINDIGINFO_H

#include <QString>

namespace Acq {

// Digital input capabilities, part of a device type's information.
class DevInDigInfo
{
public:
    virtual ~DevInDigInfo() = default;
    virtual int inDigChannelsCnt() const = 0;
    virtual bool inDigChAvailable(int) const { return true; }
    virtual QString inDigChName(int ch) const { return QStringLiteral("DI%1").arg(ch + 1); }
    virtual bool inDigSyncSupport() const { return false; }
    virtual double inDigFreqMax() const { return 0; }
    virtual double inDigFreqDefault() const { return inDigFreqMax(); }
};

} // namespace Acq

#endif // ACQDEVINDIGINFO_H
