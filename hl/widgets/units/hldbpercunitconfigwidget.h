#ifndef HLDBPERCUNITCONFIGWIDGET_H
#define HLDBPERCUNITCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLConfigDataManualValueRange;
class HLUnitSelectionWidget;
class HLUnitValueEdit;
class QLabel;

// Edits a manual value range in dB or percent; writes straight into the range.
class HLDbPercUnitConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDbPercUnitConfigWidget(QWidget *parent = nullptr);

    // The range must outlive the widget or be replaced first.
    void setConfig(HLConfigDataManualValueRange *range, bool editEnabled);

    HLUnitSelectionWidget *unitWidget() const { return m_unit; }
    HLUnitValueEdit *maxEdit() const { return m_maxValue; }
    HLUnitValueEdit *minEdit() const { return m_minValue; }

    void retranslateUi() override;

public slots:
    void updateUnitUi();
    void updateCfg();
    void setUnit();
    void setMaxValue();
    void setMinValue();

private:
    QLabel *m_label;
    QLabel *m_label2;
    QLabel *m_label3;
    HLUnitSelectionWidget *m_unit;
    HLUnitValueEdit *m_maxValue;
    HLUnitValueEdit *m_minValue;
    QPointer<HLConfigDataManualValueRange> m_range;
    bool m_updating = false;
};

#endif // HLDBPERCUNITCONFIGWIDGET_H
