/*
 * Keeps a table of optional shared converters, one slot per DAC channel. updateTypeInfo() must
 * size it first: until then it is empty, setConverter() ignores its entry and convert() returns
 * values unchanged.
 */
#include "acq/devices/output/acqdevoutdacconverter.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/output/acqdevoutinfo.h"

namespace Acq {

void DevOutDacConverter::updateTypeInfo(const DeviceInfo &info)
{
    const DeviceTypeInfo *type = info.typeInfo();
    const DevOutInfo *out = type ? type->outInfo() : nullptr;
    // Shrinking drops the converters above the new count, and added slots start null.
    m_entries.resize(out ? qMax(out->outDacChannelsCnt(), 0) : 0);
}

void DevOutDacConverter::setConverter(int ch, const QSharedPointer<DevOutDacChConverter> &entry)
{
    if (ch >= 0 && ch < m_entries.size())
        m_entries[ch] = entry;
}

QSharedPointer<DevOutDacChConverter> DevOutDacConverter::converter(int ch) const
{
    return (ch >= 0 && ch < m_entries.size()) ? m_entries.at(ch) : QSharedPointer<DevOutDacChConverter>();
}

double DevOutDacConverter::convert(int ch, double value) const
{
    const QSharedPointer<DevOutDacChConverter> c = converter(ch);
    return c ? c->convert(value) : value;
}

} // namespace Acq
