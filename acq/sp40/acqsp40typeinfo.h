#ifndef ACQSP40TYPEINFO_H
#define ACQSP40TYPEINFO_H

#include "acq/devices/acqsensortypeinfo.h"

#include <QCoreApplication>

namespace Acq {

// One of the four SP40 modifications.
class SP40TypeInfo : public SensorTypeInfo
{
    Q_DECLARE_TR_FUNCTIONS(Acq::SP40)
public:
    static const SP40TypeInfo &typeInfoU230Ch1();
    static const SP40TypeInfo &typeInfoU230Ch2();
    static const SP40TypeInfo &typeInfoI5_1();
    static const SP40TypeInfo &typeInfoI5_2();
    // U230Ch1, U230Ch2, I5_1, I5_2.
    static QList<const SP40TypeInfo *> types();
    // The first modification with that code, or null.
    static const SP40TypeInfo *typeByCode(int code);

    QString typeName() const override;
    QString displayName() const override;
    double inputMax() const override { return m_inputMax; }
    double inputMin() const override { return -m_inputMax; }
    const Unit &inputUnit() const override;
    double outputMax() const override { return m_inputMax * m_sensitivity; }
    double outputMin() const override { return -outputMax(); }
    const Unit &outputUnit() const override;
    QList<const SensorTypeInfo *> familyTypes() const override;

    int typeCode() const { return m_code; }
    // Volts per input unit.
    double nominalSensitivity() const { return m_sensitivity; }
    // The part of the display name after the family's text.
    QString variantName() const;

private:
    SP40TypeInfo(int code, double inputMax, double sensitivity)
        : m_code(code)
        , m_inputMax(inputMax)
        , m_sensitivity(sensitivity)
    {}
    bool isVoltage() const { return m_code == 2500 || m_code == 2501; }

    int m_code;
    double m_inputMax;
    double m_sensitivity;
};

} // namespace Acq

#endif // ACQSP40TYPEINFO_H
