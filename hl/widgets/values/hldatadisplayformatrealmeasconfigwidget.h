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
{
public:
    static QString keyPrefix() { return QStringLiteral("fmt_meas_"); }
};

using HLDataDisplayFormatRealMeasConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLDataDisplayFormatRealMeasConfigSubOp, HLConfigDataDisplayFormatRealMeas>;
using HLDataDisplayFormatRealMeasConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLDataDisplayFormatRealMeasConfigSubOp, HLConfigDataDisplayFormatRealMeas>;

using HLDataDisplayFormatRealMeasConfigSubOpSetFmtType =
    HLDataDisplayFormatSubOpSetFmtType<HLDataDisplayFormatRealMeasConfigSubOp, HLDataDisplayFormatRealMeasConfigWidget>;
using HLDataDisplayFormatRealMeasConfigSubOpSetPrecision =
    HLDataDisplayFormatSubOpSetPrecision<HLDataDisplayFormatRealMeasConfigSubOp,
                                         HLDataDisplayFormatRealMeasConfigWidget>;
using HLDataDisplayFormatRealMeasConfigSubOpSetDecPointSym =
    HLDataDisplayFormatSubOpSetDecPointSym<HLDataDisplayFormatRealMeasConfigSubOp,
                                           HLDataDisplayFormatRealMeasConfigWidget>;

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
    QString mergeKey() const override { return keyPrefix() + QStringLiteral("unit_disp_en"); }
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
    : public HLDataDisplayFormatRealEditorBase<HLConfigDataDisplayFormatRealMeas,
                                               HLDataDisplayFormatRealMeasConfigSubOp,
                                               HLDataDisplayFormatRealMeasConfigWidget>
{
    Q_OBJECT
public:
    explicit HLDataDisplayFormatRealMeasConfigWidget(QWidget *parent = nullptr);

    // Refreshes at once.
    void setConfig(HLConfigDataDisplayFormatRealMeas *format, bool editEnabled);
    QCheckBox *unitDisplayBox() const { return m_enDispUnits; }
    QWidget *fieldControl(HLDataDisplayFormatField field) const;

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void setFormatType() { editFmtType(); }
    void setPrecision() { editPrecision(); }
    void setDecimalPointSym() { editDecPointSym(); }
    void setUnitsVisible();

private:
    QLabel *m_enDispUnitsLbl;
    QCheckBox *m_enDispUnits;
};

#endif // HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H
