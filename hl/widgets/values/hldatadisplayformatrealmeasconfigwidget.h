#ifndef HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H
#define HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H

#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"

class HLDataDisplayFormatRealMeasConfigWidget;
class HLDataDisplayFormatRealMeasConfigSubOp;

using HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLDataDisplayFormatRealMeasConfigSubOp,
                                        HLDataDisplayFormatRealMeasConfigWidget>;

class HLDataDisplayFormatRealMeasConfigSubOp
    : public HLConfigModificationSubOp<HLConfigDataDisplayFormatRealMeas,
                                       HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater,
                                       HLDataDisplayFormatRealMeasConfigSubOp>
{};

using HLDataDisplayFormatRealMeasConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLDataDisplayFormatRealMeasConfigSubOp, HLConfigDataDisplayFormatRealMeas>;
using HLDataDisplayFormatRealMeasConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLDataDisplayFormatRealMeasConfigSubOp, HLConfigDataDisplayFormatRealMeas>;

using HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdaterFmtType =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealMeasConfigWidget, HLDataDisplayFormatField::FmtType>;
using HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdaterPrec =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealMeasConfigWidget, HLDataDisplayFormatField::Precision>;
using HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdaterDecPtSym =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealMeasConfigWidget, HLDataDisplayFormatField::DecPointSym>;
using HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdaterUnitDispEn =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealMeasConfigWidget, HLDataDisplayFormatField::UnitDispEn>;

class HLDataDisplayFormatRealMeasConfigSubOpSetFmtType final
    : public HLDataDisplayFormatSubOpSetFmtType<HLDataDisplayFormatRealMeasConfigSubOp,
                                                HLDataDisplayFormatRealMeasConfigWidget>
{
public:
    using HLDataDisplayFormatSubOpSetFmtType::HLDataDisplayFormatSubOpSetFmtType;
    QString mergeKey() const override { return QStringLiteral("fmt_meas_fmttype"); }
};

class HLDataDisplayFormatRealMeasConfigSubOpSetPrecision final
    : public HLDataDisplayFormatSubOpSetPrecision<HLDataDisplayFormatRealMeasConfigSubOp,
                                                  HLDataDisplayFormatRealMeasConfigWidget>
{
public:
    using HLDataDisplayFormatSubOpSetPrecision::HLDataDisplayFormatSubOpSetPrecision;
    QString mergeKey() const override { return QStringLiteral("fmt_meas_prec"); }
};

class HLDataDisplayFormatRealMeasConfigSubOpSetDecPointSym final
    : public HLDataDisplayFormatSubOpSetDecPointSym<HLDataDisplayFormatRealMeasConfigSubOp,
                                                    HLDataDisplayFormatRealMeasConfigWidget>
{
public:
    using HLDataDisplayFormatSubOpSetDecPointSym::HLDataDisplayFormatSubOpSetDecPointSym;
    QString mergeKey() const override { return QStringLiteral("fmt_meas_decpt_sym"); }
};

class HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn final
    : public HLDataDisplayFormatFieldSubOp<HLDataDisplayFormatRealMeasConfigSubOp,
                                           HLDataDisplayFormatRealMeasConfigWidget,
                                           HLDataDisplayFormatField::UnitDispEn>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealMeasConfigWidget)
public:
    HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn(const HLConfigDataDisplayFormatRealMeas &config, bool newEn)
        : m_old(config.isUnitDispEn())
        , m_new(newEn)
    {}
    QString mergeKey() const override { return QStringLiteral("fmt_meas_unit_disp_en"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigDataDisplayFormatRealMeas &config, AcqError &) override { config.setUnitDispEn(m_new); }
    void undo(HLConfigDataDisplayFormatRealMeas &config, AcqError &) override { config.setUnitDispEn(m_old); }

private:
    bool m_old;
    bool m_new;
};

// The real-number format editor of measured values: the rows of HLDataDisplayFormatRealConfigWidget, the decimal
// point always shown, plus whether the unit follows the value.
class HLDataDisplayFormatRealMeasConfigWidget
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLDataDisplayFormatRealMeasConfigSubOp, HLConfigDataDisplayFormatRealMeas>
{
    Q_OBJECT
public:
    explicit HLDataDisplayFormatRealMeasConfigWidget(QWidget *parent = nullptr);

    // Refreshes at once.
    void setConfig(HLConfigDataDisplayFormatRealMeas *format, bool editEnabled);
    HLConfigDataDisplayFormatRealMeas *formatConfig() const
    {
        return static_cast<HLConfigDataDisplayFormatRealMeas *>(config());
    }
    const HLDataDisplayFormatRealForm &form() const { return m_form; }
    QCheckBox *unitDisplayBox() const { return m_enDispUnits; }
    QWidget *fieldControl(HLDataDisplayFormatField field) const;

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void setFormatType();
    void setPrecision();
    void setDecimalPointSym();
    void setUnitsVisible();

protected:
    HLConfigDataDisplayFormatRealMeas *subOpConfig() const override { return formatConfig(); }

private:
    HLDataDisplayFormatRealForm m_form;
    QLabel *m_enDispUnitsLbl;
    QCheckBox *m_enDispUnits;
};

#endif // HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H
