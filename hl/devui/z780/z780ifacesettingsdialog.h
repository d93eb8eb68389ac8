#ifndef Z780IFACESETTINGSDIALOG_H
#define Z780IFACESETTINGSDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QSharedPointer>

#include <memory>

namespace Acq {
class DeviceRef;
}
class HLConfigDevice;
class QAction;
class QPushButton;
class Z780IfaceSettingsWidget;
struct Z780IfaceSettingsData;

// Reads the Ethernet settings of a U780 / U240 50 ms after it is first shown, lets the user edit them and writes
// them with the settings password, each in a background task while the dialog waits disabled. A successful write
// closes it as accepted and, for a configured device found by IP address or instance name, makes its reference
// follow the new address or name. Size kept in the view-state group "Z780IfaceSettingsDialog". GUI thread only.
class Z780IfaceSettingsDialog : public HLDialog
{
    Q_OBJECT
public:
    // Keeps a clone of ref; device: the configured device of ref, or null.
    Z780IfaceSettingsDialog(QWidget *parent, const Acq::DeviceRef *ref, HLConfigDevice *device);
    ~Z780IfaceSettingsDialog() override;

    bool acceptOnEnter() const override { return false; }
    bool rejectOnEscape() const override { return true; }
    bool canAccept() override { return true; }

    // Whether settings were written during the dialog.
    bool settingsWritten() const { return m_settingsWritten; }

    Z780IfaceSettingsWidget *form() const { return m_form; }
    QPushButton *readButton() const { return m_readButton; }
    QPushButton *writeButton() const { return m_writeButton; }
    QAction *readAction() const { return m_readAction; }
    QAction *writeAction() const { return m_writeAction; }

    static QString readOpId() { return QStringLiteral("z780_ifaceset_rd"); }
    static QString writeOpId() { return QStringLiteral("z780_ifaceset_wr"); }

public slots:
    void readSettigs();
    void writeSettigs();
    void updateUiState();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateConfigRef(const Z780IfaceSettingsData &written);
    QString deviceText() const;

    std::unique_ptr<Acq::DeviceRef> m_ref;
    HLConfigDevice *m_device;
    Z780IfaceSettingsWidget *m_form;
    QPushButton *m_readButton;
    QPushButton *m_writeButton;
    QAction *m_readAction;
    QAction *m_writeAction;
    // The device as the last successful read found it.
    QSharedPointer<Z780IfaceSettingsData> m_read;
    bool m_settingsWritten = false;
    bool m_shown = false;
    bool m_busy = false;
};

#endif // Z780IFACESETTINGSDIALOG_H
