#ifndef ACQDEVOUTDACCONVERTER_H
#define ACQDEVOUTDACCONVERTER_H

#include <QSharedPointer>
#include <QVector>

namespace Acq {

class Device;
class DeviceInfo;

// Converter of one DAC channel's output values.
class DevOutDacChConverter
{
public:
    virtual ~DevOutDacChConverter() = default;
    // A new converter object for the synchronous output engine, owned by the caller.
    virtual DevOutDacChConverter *createConverter() const = 0;
    virtual double convert(double value) const = 0;
};

// One optional converter per DAC channel; values of channels without one pass unchanged.
class DevOutDacConverter
{
public:
    explicit DevOutDacConverter(Device *dev)
        : m_device(dev)
    {}

    // Follows the DAC channel count of the information's type; kept slots keep their entries.
    void updateTypeInfo(const DeviceInfo &info);
    // Installs (or with null removes) the entry of a channel below the DAC channel count.
    void setConverter(int ch, const QSharedPointer<DevOutDacChConverter> &entry);
    bool hasConverter(int ch) const { return converter(ch) != nullptr; }
    QSharedPointer<DevOutDacChConverter> converter(int ch) const;
    double convert(int ch, double value) const;
    int channelsCnt() const { return m_entries.size(); }
    Device *device() const { return m_device; }

private:
    Device *m_device;
    QVector<QSharedPointer<DevOutDacChConverter>> m_entries;
};

} // namespace Acq

#endif // ACQDEVOUTDACCONVERTER_H
