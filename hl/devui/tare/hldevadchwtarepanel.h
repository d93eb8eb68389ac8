#ifndef HLDEVADCHWTAREPANEL_H
#define HLDEVADCHWTAREPANEL_H

#include <QWidget>

class HLConfigDevice;
class QAction;
class QToolButton;

// The action row of a device page whose module tares its ADC channels in hardware: a tool button with the action
// "Hardware Tare", which runs HLDevAdcHwTareDialog modally over the bound device, with the panel's window as
// parent. Without the edit flag the row is hidden and the action disabled. GUI thread only.
class HLDevAdcHwTarePanel : public QWidget
{
    Q_OBJECT
public:
    explicit HLDevAdcHwTarePanel(QWidget *parent = nullptr);

    // The device is not owned; it outlives the panel.
    void setDevice(HLConfigDevice *device, bool editEnabled);

    QAction *tareAction() const { return m_action; }
    QToolButton *button() const { return m_button; }

public slots:
    // Runs the dialog; nothing without a device.
    void hwTare();

private:
    HLConfigDevice *m_device = nullptr;
    QAction *m_action;
    QToolButton *m_button;
};

#endif // HLDEVADCHWTAREPANEL_H
