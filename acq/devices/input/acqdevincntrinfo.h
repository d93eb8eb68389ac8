#ifndef ACQDEVINCNTRINFO_H
#define ACQDEVINCNTRINFO_H

#include <QString>

namespace Acq {

// Counter input capabilities, part of a device type's information.
class DevInCntrInfo
{
public:
    virtual ~DevInCntrInfo() = default;
    virtual int inCntrChannelsCnt() const = 0;
    virtual bool inCntrChAvailable(int) const { return true; }
    virtual QString inCntrChName(int ch) const;
    virtual double inCntrFreqMax() const = 0;
    virtual double inCntrFreqDefault() const { return inCntrFreqMax(); }
};

} // namespace Acq

#endif // ACQDEVINCNTRINFO_H
