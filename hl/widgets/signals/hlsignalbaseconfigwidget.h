#ifndef HLSIGNALBASECONFIGWIDGET_H
#define HLSIGNALBASECONFIGWIDGET_H

#include "hl/widgets/signals/hlsignalconfigwidget.h"

class HLDoubleSpinBox;
class HLFreqConfigWidget;
class QFormLayout;

// Base of the form editors of signal kinds: a form the editor fills row by row, and the value and frequency
// controls bounded by what the output channel can generate.
class HLSignalBaseConfigWidget : public HLSignalConfigWidget
{
    Q_OBJECT
public:
    HLSignalBaseConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled);

    // Highest frequency a signal of channel may have: half the output generation frequency of a device channel
    // whose device has synchronous output, else 100 MHz.
    static double maxFreq(const HLConfigChannel *channel);

    QFormLayout *paramsLayout() const { return m_paramsLayout; }

protected:
    // Appends a row with a label to the form; the widget becomes a child of the editor.
    void addRow(const QString &label, QWidget *widget);
    // A value box bounded by the descriptor's range, with " " and the unit's symbol as suffix when it has one
    // (no bounds and no suffix without a descriptor); enabled only when editing is.
    HLDoubleSpinBox *createValueEdit(const HLConfigChannelDataDescr *valueDescr);
    // A frequency edit from 0 to maxFreq(channel); enabled only when editing is.
    HLFreqConfigWidget *createFreqEdit(const HLConfigChannel *channel);
    // A duty cycle in percent: 0 to 100 with " %"; enabled only when editing is.
    HLDoubleSpinBox *createDutyEdit();
    // A phase: 0 to 360 with " " and the degree symbol; enabled only when editing is.
    HLDoubleSpinBox *createPhaseEdit();

private:
    QFormLayout *m_paramsLayout;
};

#endif // HLSIGNALBASECONFIGWIDGET_H
