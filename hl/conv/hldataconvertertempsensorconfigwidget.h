#ifndef HLDATACONVERTERTEMPSENSORCONFIGWIDGET_H
#define HLDATACONVERTERTEMPSENSORCONFIGWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

#include <QList>
#include <QSize>
#include <QVariant>

class HLComboBox;
class HLDataRangeConfigWidget;
class HLUnitValueEdit;
class QGroupBox;
class QLabel;

namespace Acq {
class Unit;
}

// The page of a temperature sensor's converter: its type, one number of it and the resulting temperature range
// (read-only). The kind's page gives the types, the number's unit and limits, sets the texts and runs uiUpdate().
class HLDataConverterTempSensorConfigWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QSize size;
        // The space right of the page's column.
        int rightSpace;
        // The type combo box items' data, in order.
        QList<QVariant> types;
        // 0: the combo box's default.
        int maxVisibleTypes;
        // The number in a group box of its own below the type (named valueBoxName), else in the type's box; the
        // type then sits at the left of its row.
        const char *valueBoxName;
        const char *valueName;
        const Acq::Unit &unit;
        double minimum;
        double maximum;
    };

protected:
    HLDataConverterTempSensorConfigWidget(QWidget *parent, HLConfigChannelDataConverter *config, bool editEnabled,
                                          const Form &form);

    // The user chose a type or entered a number (only with editing enabled).
    virtual void typeEdited() = 0;
    virtual void valueEdited() = 0;

    QGroupBox *paramsBox() const { return m_paramsBox; }
    QGroupBox *rangeBox() const { return m_rangeBox; }
    // Null without a box of its own.
    QGroupBox *valueBox() const { return m_valueBox; }
    QLabel *typeLabel() const { return m_typeLabel; }
    QLabel *valueLabel() const { return m_valueLabel; }
    HLComboBox *typeBox() const { return m_type; }
    HLUnitValueEdit *valueEdit() const { return m_value; }
    // The type in the combo box (the first when not listed) and the number.
    void showValues(const QVariant &type, double value);

private:
    QGroupBox *m_paramsBox;
    QGroupBox *m_rangeBox;
    QGroupBox *m_valueBox = nullptr;
    QLabel *m_typeLabel;
    QLabel *m_valueLabel;
    HLComboBox *m_type;
    HLUnitValueEdit *m_value;
    HLDataRangeConfigWidget *m_outRange;
};

#endif // HLDATACONVERTERTEMPSENSORCONFIGWIDGET_H
