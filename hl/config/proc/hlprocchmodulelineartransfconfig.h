#ifndef HLPROCCHMODULELINEARTRANSFCONFIG_H
#define HLPROCCHMODULELINEARTRANSFCONFIG_H

#include "hl/config/proc/hlconfigprocchmodule.h"

namespace Acq {
class Unit;
}

// "LinTransf": y = k·x + b on every analog input channel, k a multiplier or a divisor, b added to the result or to
// the input value. The outputs carry the unit chosen by hand and the input's range sent through the same
// transformation. Stored beside the base's keys as "ManualOut": {"Unit"} and "LinearTransform": {"Mode": "coefs",
// "Coefs": {"K", "B", "BToIn", "KDiv"}}.
class HLProcChModuleLinearTransfConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleLinearTransfConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleLinearTransfConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    double k() const { return m_k; }
    double b() const { return m_b; }
    bool bToIn() const { return m_bToIn; }
    bool kDivMode() const { return m_kDivMode; }
    const Acq::Unit &outUnit() const { return *m_outUnit; }

    // The coefficients of y = kEff·x + bEff: a divisor k of magnitude up to 1e-12 stays a multiplier (no division
    // by zero), and b added to the input is scaled by kEff (0 when kEff is within 1e-12 of zero).
    static void effectiveCoefs(double k, double b, bool bToIn, bool kDivMode, double &kEff, double &bEff);
    void effectiveCoefs(double &kEff, double &bEff) const;

signals:
    void outRangeChanged();
    void outUnitChanged(const Acq::Unit *unit);

public slots:
    // Each stores a changed value (k and b compare by Acq::fuzzyEqual), marks the configuration modified and
    // announces the changed range or unit.
    void setManualK(double k);
    void setManualB(double b);
    void setManualBToIn(bool en);
    void setManualKDivMode(bool en);
    void setManualOutUnit(const Acq::Unit *unit);

private:
    double m_k = 1.0;
    double m_b = 0.0;
    bool m_bToIn = true;
    bool m_kDivMode = false;
    const Acq::Unit *m_outUnit;
};

#endif // HLPROCCHMODULELINEARTRANSFCONFIG_H
