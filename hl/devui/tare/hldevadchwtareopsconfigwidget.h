#ifndef HLDEVADCHWTAREOPSCONFIGWIDGET_H
#define HLDEVADCHWTAREOPSCONFIGWIDGET_H

#include "acq/devices/adc/acqdevadctare.h"
#include "hl/exec/devices/hldevadchwtaretask.h"
#include "hl/widgets/hlbasewidget.h"

#include <QList>
#include <QMetaType>

namespace Acq {
class Device;
}
class HLComboBox;
class QCheckBox;
class QFormLayout;
class QGroupBox;

Q_DECLARE_METATYPE(const Acq::DevAdcTareOp *)

// One tare point of the tare dialog: whether it runs and with which operation. Both come back from the saved view
// state ("<point id>_Enabled", "<point id>_Op") and are saved when the widget goes.
class HLDevAdcHwTarePointOpConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDevAdcHwTarePointOpConfigWidget(QWidget *parent = nullptr);
    ~HLDevAdcHwTarePointOpConfigWidget() override;

    void setup(Acq::Device *device, const Acq::DevAdcTarePoint *point);
    bool isChecked() const;
    const Acq::DevAdcTareOp *currentOp() const;
    const Acq::DevAdcTarePoint *point() const { return m_point; }

    HLComboBox *opBox() const { return m_op; }
    QCheckBox *enableBox() const { return m_en; }

signals:
    void configChanged();

public slots:
    void updateUiState();

private:
    const Acq::DevAdcTarePoint *m_point = nullptr;
    HLComboBox *m_op;
    QCheckBox *m_en;
};

// The tare points of a device, each with its check box and operation.
class HLDevAdcHwTareOpsConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDevAdcHwTareOpsConfigWidget(QWidget *parent = nullptr);

    void setDevice(Acq::Device *device);
    // The checked points with a chosen operation, in point order.
    QList<HLDevAdcHWTarePointOp> pointOps() const;
    const QList<HLDevAdcHwTarePointOpConfigWidget *> &pointWidgets() const { return m_points; }

    void retranslateUi() override;

signals:
    void configChanged();

private:
    QGroupBox *m_group;
    QFormLayout *m_form;
    QList<HLDevAdcHwTarePointOpConfigWidget *> m_points;
};

#endif // HLDEVADCHWTAREOPSCONFIGWIDGET_H
