#ifndef HLDATACONVERTERMANUALOUTPARAMSWIDGET_H
#define HLDATACONVERTERMANUALOUTPARAMSWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"

#include <QCoreApplication>

class HLConfigChannelDataConverterManualOut;
class HLDataRangeConfigWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace Acq {
class Unit;
}

// The sub-operations of the output range page: over the converter as HLConfigChannelDataConverterManualOut.
class HLDataConverterManualOutConfigOp : public HLDataConverterConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterManualOutConfigOp)
protected:
    static HLConfigChannelDataConverterManualOut &manualOut(HLConfigChannelDataConverter &config);
};

// A manual output range end: the maximum or the minimum.
class HLDataConverterManualOutConfigOpRangeVal : public HLDataConverterManualOutConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterManualOutConfigOp)
public:
    HLDataConverterManualOutConfigOpRangeVal(const HLConfigChannelDataConverterManualOut &config, bool isMax,
                                             double newValue);
    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    void apply(HLConfigChannelDataConverter &config, double value) const;

    bool m_isMax;
    double m_old;
    double m_new;
    const Acq::Unit *m_unit;
};

class HLDataConverterManualOutConfigOpMaxVal final : public HLDataConverterManualOutConfigOpRangeVal
{
public:
    HLDataConverterManualOutConfigOpMaxVal(const HLConfigChannelDataConverterManualOut &config, double newValue)
        : HLDataConverterManualOutConfigOpRangeVal(config, true, newValue)
    {}
};

class HLDataConverterManualOutConfigOpMinVal final : public HLDataConverterManualOutConfigOpRangeVal
{
public:
    HLDataConverterManualOutConfigOpMinVal(const HLConfigChannelDataConverterManualOut &config, double newValue)
        : HLDataConverterManualOutConfigOpRangeVal(config, false, newValue)
    {}
};

class HLDataConverterManualOutConfigOpUnit final : public HLDataConverterManualOutConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterManualOutConfigOp)
public:
    HLDataConverterManualOutConfigOpUnit(const HLConfigChannelDataConverterManualOut &config,
                                         const Acq::Unit &newUnit);
    QString mergeKey() const override { return QStringLiteral("mout_unit"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    const Acq::Unit *m_old;
    const Acq::Unit *m_new;
};

class HLDataConverterManualOutConfigOpAutoRangeEn final : public HLDataConverterManualOutConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterManualOutConfigOp)
public:
    HLDataConverterManualOutConfigOpAutoRangeEn(const HLConfigChannelDataConverterManualOut &config, bool enable);
    QString mergeKey() const override { return QStringLiteral("mout_autorange_en"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    bool m_old;
    bool m_new;
};

// The page of every converter with an automatic or manual output range: the input range ("Original Range"),
// the output range and unit ("Result Range", with "Autorange" where the user may switch it), and the kind's own
// page below. With editing disabled the result range is read-only.
class HLDataConverterManualOutParamsWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    // Takes inner (its parent, converter and edit flag) and shows it in the "central" area.
    explicit HLDataConverterManualOutParamsWidget(HLDataConverterParamsWidget *inner);

    HLDataConverterParamsWidget *innerPage() const { return m_inner; }
    HLDataRangeConfigWidget *inRange() const { return m_inRange; }
    HLDataRangeConfigWidget *outRange() const { return m_outRange; }
    // Null unless the converter's automatic range may be switched by the user.
    QCheckBox *autoRangeBox() const { return m_autoRange; }
    HLConfigChannelDataConverterManualOut *manualOutConfig() const { return m_conv; }

    void setExecutor(HLDataConverterConfigSubOpExecutor *executor) override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setManualOutMaxValue();
    void setManualOutMinValue();
    void setManualOutUnit();
    void setAutoRange();
    void updateAutoRangeUiState();
    void updateUiUnitList();

private:
    HLConfigChannelDataConverterManualOut *m_conv;
    HLDataConverterParamsWidget *m_inner;
    QGroupBox *m_inGroup;
    QGroupBox *m_outGroup;
    HLDataRangeConfigWidget *m_inRange;
    HLDataRangeConfigWidget *m_outRange;
    QCheckBox *m_autoRange = nullptr;
    QLabel *m_autoRangeLabel = nullptr;
};

#endif // HLDATACONVERTERMANUALOUTPARAMSWIDGET_H
