#ifndef AXWCONFIGURATORDEVSYNC_H
#define AXWCONFIGURATORDEVSYNC_H

#include "hl/exec/devices/hldevicesmonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>

class HLConfigDevicesCtl;
class HLDeviceListSyncDialog;
class HLOpTypeDescription;
class QWidget;

// Runs the device list synchronisation dialog of the configurator and feeds it with the devices present now, as
// the devices monitor finds and opens them in the background ("Getting device list" shows meanwhile); once the
// dialog is closed every device no configured device references is closed again. One for the process, made on
// first use; GUI thread only. The monitor is reached through its request signals alone: nothing here waits for it.
class AXWConfiguratorDevsync : public QObject
{
    Q_OBJECT
public:
    static AXWConfiguratorDevsync *instance();
    ~AXWConfiguratorDevsync() override;

    // The progress operation of a search.
    static const HLOpTypeDescription *refreshOpType();
    static QString refreshOpId();

    // The open dialog and the devices module it works on; null while none is open.
    HLDeviceListSyncDialog *dialog() const;
    HLConfigDevicesCtl *devicesCtl() const;

public slots:
    // Runs the dialog modally over topWidget for the devices module and returns when it is closed; the first
    // search starts before it shows. Does nothing while a dialog is open.
    void startDialog(QWidget *topWidget, HLConfigDevicesCtl *devctl);
    // Starts a search: the dialog's list is outdated until the monitor answers.
    void startDevlistRefresh();
    // Closes every unused device that no device of the open dialog's module references (every one without dialog).
    void closeUnused();
    // A list the monitor published: ends the progress operation and, with a dialog open, shows the list there.
    void setDevStateList(HLDeviceStateList devlist);

private:
    AXWConfiguratorDevsync();

    QPointer<HLDeviceListSyncDialog> m_dialog;
    QPointer<HLConfigDevicesCtl> m_devctl;
};

#endif // AXWCONFIGURATORDEVSYNC_H
