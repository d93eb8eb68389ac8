#ifndef HLFREQCONFIGWIDGET_H
#define HLFREQCONFIGWIDGET_H

#include <QWidget>

class HLComboBox;
class HLDoubleSpinBox;
class QSettings;

// A frequency held in hertz and typed in Hz, kHz or MHz.
class HLFreqConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLFreqConfigWidget(QWidget *parent = nullptr);

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // The multiplier of the selected unit (1, 1000, 1000000).
    int unitMultCoef() const;
    HLDoubleSpinBox *valueBox() const { return m_valueBox; }
    HLComboBox *unitBox() const { return m_unitBox; }

    // The selected multiplier under prefix + "UnitMultCoef" of the group settings is positioned in.
    void saveUiState(QSettings *settings, const QString &prefix) const;
    // A stored multiplier that is no entry, or no integer, keeps the selection.
    void restoreUiState(QSettings *settings, const QString &prefix, int defaultMult);

signals:
    // Every change of the value, in hertz.
    void valueChanged(double val);
    // Only changes typed by the user.
    void valueChangedFromUi(double val);
    void unitChanged(int mult);

public slots:
    void setValue(double val);
    void setEditEnable(bool en);
    void setReadOnly(bool readOnly);
    void setDecimals(int val);
    void setMaximum(double max);
    void setMinimum(double min);
    void setUnitReadOnly(bool readOnly);
    // Selects the first unit with this multiplier; none: unchanged.
    void setUnitMultCoef(int mult);
    void onUnitChanged(int idx);
    void onValueChanged(double val);

private:
    double multiplier() const;

    HLDoubleSpinBox *m_valueBox;
    HLComboBox *m_unitBox;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 10000000.0;
};

#endif // HLFREQCONFIGWIDGET_H
