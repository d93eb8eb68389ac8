#ifndef HLCONFIGDECIMALPOINTSYMBOLS_H
#define HLCONFIGDECIMALPOINTSYMBOLS_H

#include "acq/core/acqunit.h"

#include <QList>

// The symbol shown in place of the decimal point.
class HLConfigDecimalPointSymbol : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return m_id; }
    QString displayName() const override;
    QChar symbol() const;

private:
    friend class HLConfigDecimalPointSymbols;
    HLConfigDecimalPointSymbol(const char *id, const char *name, QChar symbol);

    QString m_id;
    const char *m_name;
    QChar m_symbol; // null: the system locale's decimal point
};

class HLConfigDecimalPointSymbols
{
public:
    static const HLConfigDecimalPointSymbol &system();
    static const HLConfigDecimalPointSymbol &period();
    static const HLConfigDecimalPointSymbol &comma();
    // In display order.
    static QList<const HLConfigDecimalPointSymbol *> all();
};

#endif // HLCONFIGDECIMALPOINTSYMBOLS_H
