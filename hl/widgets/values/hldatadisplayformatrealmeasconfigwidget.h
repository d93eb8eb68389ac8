/*
 * Declares the format editor for measured values and the edit types it submits. The edits of
 * format type, decimals and decimal point are shared templates bound to this configuration and
 * widget; only the unit display edit is a type of its own. Slots build an edit from a control, and
 * the edit reaches back into the widget through keyPrefix() and fieldControl().
 */
#ifndef HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H
#define HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H

#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"

// The aliases below need the name as a template argument before the class is defined.
class HLDataDisplayFormatRealMeasConfigWidget;

// The measured-value format editor's edits, handed to its host.
using HLDataDisplayFormatRealMeasConfigSubOp = HLEmbeddedEdit<HLConfigDataDisplayFormatRealMeas>;
using HLDataDisplayFormatRealMeasConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigDataDisplayFormatRealMeas>;
using HLDataDisplayFormatRealMeasConfigWidgetOpFinishUpdater = HLDataDisplayFormatRealMeasConfigSubOp::Show;

using HLDataDisplayFormatRealMeasConfigSubOpSetFmtType =
    HLDataDisplayFormatSubOpSetFmtType<HLConfigDataDisplayFormatRealMeas, HLDataDisplayFormatRealMeasConfigWidget>;
using HLDataDisplayFormatRealMeasConfigSubOpSetPrecision =
    HLDataDisplayFormatSubOpSetPrecision<HLConfigDataDisplayFormatRealMeas, HLDataDisplayFormatRealMeasConfigWidget>;
using HLDataDisplayFormatRealMeasConfigSubOpSetDecPointSym =
    HLDataDisplayFormatSubOpSetDecPointSym<HLConfigDataDisplayFormatRealMeas, HLDataDisplayFormatRealMeasConfigWidget>;

struct HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn
    : HLDataDisplayFormatFieldSubOp<HLConfigDataDisplayFormatRealMeas, HLDataDisplayFormatRealMeasConfigWidget>
{
    // Defined in the .cpp, where the widget is complete, because the base constructor uses its
    // keyPrefix() and fieldControl().
    HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn(const HLConfigDataDisplayFormatRealMeas &config, bool newEn);
};

// The real-number format editor of measured values: the rows of HLDataDisplayFormatRealConfigWidget, the decimal
// point always shown, plus whether the unit follows the value.
class HLDataDisplayFormatRealMeasConfigWidget
    : public HLDataDisplayFormatRealEditorBase<HLConfigDataDisplayFormatRealMeas,
                                               HLDataDisplayFormatRealMeasConfigWidget>
{
    Q_OBJECT
public:
    explicit HLDataDisplayFormatRealMeasConfigWidget(QWidget *parent = nullptr);

    // Refreshes at once.
    void setConfig(HLConfigDataDisplayFormatRealMeas *format, bool editEnabled);
    QCheckBox *unitDisplayBox() const { return m_enDispUnits; }
    // Public because the edits call it from outside to focus the control after undo and redo.
    QWidget *fieldControl(HLDataDisplayFormatField field) const;
    // Its edits' key prefix.
    static QString keyPrefix() { return QStringLiteral("fmt_meas_"); }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void setFormatType() { editFmtType(); }
    void setPrecision() { editPrecision(); }
    // Needs no check for a used decimal point, unlike the plain editor, since the row is always
    // shown.
    void setDecimalPointSym() { editDecPointSym(); }
    void setUnitsVisible();

private:
    // Kept as a member so that retranslateUi() can renew its text.
    QLabel *m_enDispUnitsLbl;
    QCheckBox *m_enDispUnits;
};

#endif // HLDATADISPLAYFORMATREALMEASCONFIGWIDGET_H
