#ifndef AXWTESTTIMEFORMAT_H
#define AXWTESTTIMEFORMAT_H

#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/widgets/values/hltimeformatconfigwidget.h"

#include <QPointer>

// The provider of a time format in tests: finds its format only in the configuration it was made for, as long as
// the format exists; described as a time panel's format.
class AxwTestTimeFormatProvider : public HLTimeFormatConfigOpProvider
{
public:
    AxwTestTimeFormatProvider(HLConfig *root, HLConfigTimeFormat *format)
        : m_root(root)
        , m_format(format)
    {}
    QString objectDescription() const override { return QStringLiteral("Time panel 'T1' time"); }
    HLConfigTimeFormat *findObject(HLConfig *root) const override { return root == m_root ? m_format.data() : nullptr; }
    AxwTestTimeFormatProvider *clone() const override { return new AxwTestTimeFormatProvider(*this); }

private:
    HLConfig *m_root;
    QPointer<HLConfigTimeFormat> m_format;
};

#endif // AXWTESTTIMEFORMAT_H
