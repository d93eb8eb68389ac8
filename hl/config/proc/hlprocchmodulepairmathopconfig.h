#ifndef HLPROCCHMODULEPAIRMATHOPCONFIG_H
#define HLPROCCHMODULEPAIRMATHOPCONFIG_H

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmodulepairconfig.h"

#include <QPointer>

class HLConfigDataManualValueRange;

// One arithmetic operation, point by point over n values: out[i] = first[i] (op) second[i]. Plain IEEE
// arithmetic: a zero divisor gives an infinity or NaN.
class HLProcChPairMathOp
{
public:
    virtual ~HLProcChPairMathOp();
    virtual void calc(const double *first, const double *second, int n, double *out) const = 0;
};

class HLProcChPairMathOpAddition final : public HLProcChPairMathOp
{
public:
    void calc(const double *first, const double *second, int n, double *out) const override;
};

class HLProcChPairMathOpSub final : public HLProcChPairMathOp
{
public:
    void calc(const double *first, const double *second, int n, double *out) const override;
};

class HLProcChPairMathOpMul final : public HLProcChPairMathOp
{
public:
    void calc(const double *first, const double *second, int n, double *out) const override;
};

class HLProcChPairMathOpDiv final : public HLProcChPairMathOp
{
public:
    void calc(const double *first, const double *second, int n, double *out) const override;
};

// An arithmetic output with a manual range (-10...10, unitless by default), stored as "ManualRange".
class HLProcChModulePairMathOpParam : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    explicit HLProcChModulePairMathOpParam(HLConfigProcChModule *module);
    ~HLProcChModulePairMathOpParam() override;

    // Owned by the caller.
    virtual HLProcChPairMathOp *createOp() const = 0;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    QString displayText() const override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;

    HLConfigDataManualValueRange *manualRange() const { return m_range; }

signals:
    // The range settings were replaced (a load, also by an undoable change).
    void rangeSettingsLoaded();

protected:
    HLConfigDataManualValueRange *m_range;
};

// A sum or difference: its output range follows the two inputs unless the manual range is enabled
// ("ManualRange" = {"Enabled", range keys}).
class HLProcChModulePairMathOpParamOptRange : public HLProcChModulePairMathOpParam
{
    Q_OBJECT
public:
    using HLProcChModulePairMathOpParam::HLProcChModulePairMathOpParam;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;
    // The range's text when the manual range is enabled, else "autorange".
    QString displayText() const override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;

    bool isManualRangeEnabled() const { return m_manualEnabled; }

public slots:
    void setManualRangeEnabled(bool en);

private:
    bool m_manualEnabled = false;
};

// The output description of a sum or difference: the first channel's, with the manual range or a range
// computed from the two inputs' ranges (the first channel's alone while no second channel is assigned).
class HLProcChModulePairMathOpParamOptRangeData : public HLConfigChannelDataDescrInChannelCopy
{
    Q_OBJECT
public:
    ~HLProcChModulePairMathOpParamOptRangeData() override;

    double maxValue() const override { return m_max; }
    double minValue() const override { return m_min; }
    const Acq::Unit &valueUnit() const override;
    HLConfigEventDescr *eventDescr() const override { return nullptr; }

    virtual double pairMaxValue(const HLConfigChannelDataDescr *first, const HLConfigChannelDataDescr *second) const = 0;
    virtual double pairMinValue(const HLConfigChannelDataDescr *first, const HLConfigChannelDataDescr *second) const = 0;
    virtual const Acq::Unit *pairValueUnit(const HLConfigChannelDataDescr *first,
                                           const HLConfigChannelDataDescr *second) const;

public slots:
    void updateRange();
    void secondChannelUpdate();

protected:
    HLProcChModulePairMathOpParamOptRangeData(HLConfigChannel *first, HLProcChModulePairConfig *module,
                                              HLProcChModulePairMathOpParamOptRange *param);
    // Follows the second channel and computes the range; the subclasses' constructors call it.
    void init();

private:
    HLConfigChannel *m_first;
    QPointer<HLConfigChannel> m_second;
    HLProcChModulePairConfig *m_module;
    HLProcChModulePairMathOpParamOptRange *m_param;
    double m_min = -10.0;
    double m_max = 10.0;
    const Acq::Unit *m_unit = nullptr;
};

class HLProcChModulePairMathOpParamAddData final : public HLProcChModulePairMathOpParamOptRangeData
{
    Q_OBJECT
public:
    HLProcChModulePairMathOpParamAddData(HLConfigChannel *first, HLProcChModulePairConfig *module,
                                         HLProcChModulePairMathOpParamOptRange *param);
    double pairMaxValue(const HLConfigChannelDataDescr *first, const HLConfigChannelDataDescr *second) const override;
    double pairMinValue(const HLConfigChannelDataDescr *first, const HLConfigChannelDataDescr *second) const override;
};

class HLProcChModulePairMathOpParamSubData final : public HLProcChModulePairMathOpParamOptRangeData
{
    Q_OBJECT
public:
    HLProcChModulePairMathOpParamSubData(HLConfigChannel *first, HLProcChModulePairConfig *module,
                                         HLProcChModulePairMathOpParamOptRange *param);
    double pairMaxValue(const HLConfigChannelDataDescr *first, const HLConfigChannelDataDescr *second) const override;
    double pairMinValue(const HLConfigChannelDataDescr *first, const HLConfigChannelDataDescr *second) const override;
};

// Sum, difference, product and quotient of pairs of analog input channels ("PairMathOp"); no operation is
// enabled in a new module.
class HLProcChModulePairMathOpConfig : public HLProcChModulePairConfig
{
    Q_OBJECT
public:
    HLProcChModulePairMathOpConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModulePairMathOpConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    HLConfigChannelsRef *createSecondChannelsRef(HLProcChModulePairChannelConfig *settings) override;

    static const HLConfigProcChModuleCalcParamPlugin &addPlugin();
    static const HLConfigProcChModuleCalcParamPlugin &subPlugin();
    static const HLConfigProcChModuleCalcParamPlugin &mulPlugin();
    static const HLConfigProcChModuleCalcParamPlugin &divPlugin();
};

#endif // HLPROCCHMODULEPAIRMATHOPCONFIG_H
