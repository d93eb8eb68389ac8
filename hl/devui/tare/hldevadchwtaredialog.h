#ifndef HLDEVADCHWTAREDIALOG_H
#define HLDEVADCHWTAREDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QSharedPointer>

namespace Acq {
class Device;
}
class HLConfigDevice;
class HLDevAdcHwTareChannelsModel;
class HLDevAdcHwTareOpsConfigWidget;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class TableParamsView;

// Hardware tare of a configured device's ADC channels: opens and configures the device once shown, lists the
// channels with their coefficients, runs the checked point operations on the checked channels and reports which
// channels were tared. Keeps the device open while it lives. Run modally in the GUI thread.
class HLDevAdcHwTareDialog : public HLDialog
{
    Q_OBJECT
public:
    HLDevAdcHwTareDialog(QWidget *parent, HLConfigDevice *device);
    ~HLDevAdcHwTareDialog() override;

    void retranslateUi() override;

    HLDevAdcHwTareChannelsModel *channelsModel() const { return m_model; }
    HLDevAdcHwTareOpsConfigWidget *opsWidget() const { return m_ops; }
    QPushButton *executeButton() const { return m_execute; }
    TableParamsView *channelsView() const { return m_view; }
    const QSharedPointer<Acq::Device> &device() const { return m_device; }

public slots:
    void init();
    void execTare();
    void updateUiState();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool canExecute() const;
    QString channelList(quint32 mask) const;

    HLConfigDevice *m_config;
    QSharedPointer<Acq::Device> m_device;
    HLDevAdcHwTareChannelsModel *m_model;
    QLabel *m_label;
    TableParamsView *m_view;
    HLDevAdcHwTareOpsConfigWidget *m_ops;
    QDialogButtonBox *m_buttons;
    QPushButton *m_execute;
    bool m_initStarted = false;
};

#endif // HLDEVADCHWTAREDIALOG_H
