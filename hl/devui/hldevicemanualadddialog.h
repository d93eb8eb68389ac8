#ifndef HLDEVICEMANUALADDDIALOG_H
#define HLDEVICEMANUALADDDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QList>
#include <QPair>

namespace Acq {
class DeviceRef;
class DeviceTypeSeries;
} // namespace Acq
class HLComboBox;
class HLConfig;
class HLConfigDevice;
class HLDeviceManualAddWidget;
class HLDevicePlugin;
class QAction;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Adds a device by hand, or changes the reference of a configured device (series and type then stay fixed): the
// user picks a series and a device type, the type's form says what identifies the device, and the connection can
// be checked before accepting. Keeps its size and the type chosen last in the view-state group
// "HLDeviceManualAddDialog". GUI thread only.
class HLDeviceManualAddDialog : public HLDialog
{
    Q_OBJECT
public:
    // changeDev: the device whose reference is changed, or null to add a device.
    HLDeviceManualAddDialog(QWidget *parent, HLConfig *config, HLConfigDevice *changeDev = nullptr);
    ~HLDeviceManualAddDialog() override;

    // A new reference (caller owns) when the current form is valid; null otherwise.
    Acq::DeviceRef *resultRef() const;

    void retranslateUi() override;

    const HLDevicePlugin *currentPlugin() const;
    HLDeviceManualAddWidget *form() const { return m_form; }
    HLComboBox *seriesBox() const { return m_seriesBox; }
    HLComboBox *deviceBox() const { return m_deviceBox; }
    QPushButton *okButton() const;
    QPushButton *checkButton() const { return m_checkButton; }
    QPushButton *ifaceButton() const { return m_ifaceButton; }

public slots:
    void updateCurSeriesDevs();
    void updateCurWgt();
    void updateAcceptState();
    // Checks in the background that the form's device answers; the window is disabled meanwhile.
    void checkConnection();
    void startIfaceSettingsDialog();

private:
    void setButtonsEnabled(bool enabled);

    HLConfig *m_config;
    HLConfigDevice *m_changeDev;
    HLDeviceManualAddWidget *m_form = nullptr;
    // The series in registry order, each with its plugins in registry order.
    QList<QPair<const Acq::DeviceTypeSeries *, QList<const HLDevicePlugin *>>> m_seriesPlugins;

    QAction *m_actionCheckConnection;
    QAction *m_actionDevIfaceSettings;
    QVBoxLayout *m_layout;
    QFormLayout *m_formLayout;
    QLabel *m_seriesLabel;
    QLabel *m_deviceLabel;
    HLComboBox *m_seriesBox;
    HLComboBox *m_deviceBox;
    QDialogButtonBox *m_buttonBox;
    QPushButton *m_checkButton;
    QPushButton *m_ifaceButton;
};

#endif // HLDEVICEMANUALADDDIALOG_H
