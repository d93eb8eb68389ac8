#ifndef HLDEVICECONFIGTRANSFSTATSWIDGET_H
#define HLDEVICECONFIGTRANSFSTATSWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigDevice;
class HLMultiUnitValueEdit;
class QLabel;

// A read-only line of a device page: how many bytes per second the device will deliver (receive speed) and
// take for synchronous output (transmit speed) with its present settings; for a crate or a server the sums
// over its modules as well. The chosen units are kept in the view-state group "HLDeviceConfigTransfStatsWidget".
// Refreshing it never counts as a change of the script. GUI thread only.
class HLDeviceConfigTransfStatsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // The largest speed shown, in byte/s; more is shown as this.
    static constexpr double maxSpeed = 999999999.0;

    explicit HLDeviceConfigTransfStatsWidget(QWidget *parent = nullptr);

    // Binds the widget to the device (once) and decides which of the two rows it shows.
    void setDeviceConfig(HLConfigDevice *device);

    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;
    void retranslateUi() override;

    HLConfigDevice *device() const { return m_device; }
    HLMultiUnitValueEdit *recvSpeed() const { return m_recvSpeed; }
    HLMultiUnitValueEdit *sendSpeed() const { return m_sendSpeed; }
    QWidget *recvGroup() const { return m_recvGroup; }
    QWidget *sendGroup() const { return m_sendGroup; }
    bool showsRecv() const { return m_showRecv; }
    bool showsSend() const { return m_showSend; }

public slots:
    void onChildAppend(HLConfigDevice *child);
    void onChildRemoved(HLConfigDevice *child);
    void updateStats();

private:
    QWidget *m_recvGroup;
    QWidget *m_sendGroup;
    QLabel *m_recvLabel;
    QLabel *m_sendLabel;
    HLMultiUnitValueEdit *m_recvSpeed;
    HLMultiUnitValueEdit *m_sendSpeed;
    HLConfigDevice *m_device = nullptr;
    bool m_hasChildSlots = false;
    bool m_showRecv = false;
    bool m_showSend = false;
    bool m_computing = false;
};

#endif // HLDEVICECONFIGTRANSFSTATSWIDGET_H
