#ifndef HLDEVICELISTSYNCDIALOG_H
#define HLDEVICELISTSYNCDIALOG_H

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/widgets/hldialog.h"

#include <QList>

#include <memory>

class DeviceInfoWidgetsStack;
class HLConfigDevicesCtl;
class HLDeviceConAppendModel;
class HLDeviceConfigStateModel;
class QAction;
class QDialogButtonBox;
class QGroupBox;
class QSplitter;
class QStackedWidget;
class QTreeView;

// "Device List Synchronization": the configured devices with their detection state beside the devices present
// now, and the means to bring the configuration in line with them: add checked detected devices, point a
// configured device at another detected device of its type, remove selected or all not detected devices, open a
// detected device's interface settings. Every change is an undoable device list operation. The dialog does not
// search itself: it asks for a search (refreshDevicesReq) and is handed each result (setDevStateList); between a
// search's start (invalidateDevStateList) and its result only the interface settings stay available. GUI thread
// only.
class HLDeviceListSyncDialog : public HLDialog
{
    Q_OBJECT
public:
    HLDeviceListSyncDialog(QWidget *parent, HLConfigDevicesCtl *devices, const HLConfigDeviceStateRefList &states);
    // Saves the dialog size and the splitter positions.
    ~HLDeviceListSyncDialog() override;

    // The entries of the devices monitor's states, one per state with a reference, in the list's order.
    static HLConfigDeviceStateRefList stateRefs(const HLDeviceStateList &states);

    void setDevStateList(const HLConfigDeviceStateRefList &states);
    // A search has started: the list is outdated until the next one arrives; the trees keep showing it.
    void invalidateDevStateList();
    bool isListValid() const { return m_listValid; }
    const HLConfigDeviceStateRefList &devStateList() const { return m_stateList; }

    HLDeviceConAppendModel *appendModel() const { return m_appendModel; }
    HLDeviceConfigStateModel *stateModel() const { return m_stateModel; }
    QTreeView *cfgDevTree() const { return m_cfgDevTree; }
    QTreeView *conDevTree() const { return m_conDevTree; }
    QStackedWidget *infoWgtStack() const { return m_infoWgtStack; }
    QSplitter *splitter() const { return m_splitter; }
    QAction *actionAddSelected() const { return m_actionAddSelected; }
    QAction *actionChangeDevice() const { return m_actionChangeDevice; }
    QAction *actionRemoveDevices() const { return m_actionRemoveDevices; }
    QAction *actionRefreshDeviceList() const { return m_actionRefreshDeviceList; }
    QAction *actionRemoveAllNotDetected() const { return m_actionRemoveAllNotDetected; }
    QAction *actionDevIfaceSettings() const { return m_actionDevIfaceSettings; }

    // The configured devices of the selected rows, in the order the selection reports them.
    QList<HLConfigDevice *> selectedConfigDevices() const;
    // The entry of the selected detected device, or null.
    QSharedPointer<HLConfigDeviceStateRef> selectedStateRef() const;

signals:
    // The user asked for a new search.
    void refreshDevicesReq();

public slots:
    void addCheckedConDevices();
    void updateActionsState();
    void removeDevices();
    // Spelled so since the first release.
    void removaAllUndetectedDevices();
    void startDeviceIfaceSettings();
    void changeDeviceRef();
    void onCfgTreeItemAppend(const QModelIndex &parent, int first, int last);
    void onConDevSelectionChanged();

private:
    void retranslateTexts();
    // Removes the devices after the user agreed, one operation each; a device below another one removed with it
    // and a device gone meanwhile are left out.
    void removeDeviceList(const QList<HLConfigDevice *> &devices, const QString &question);

    HLConfigDevicesCtl *m_devices;
    HLConfigDeviceStateRefList m_stateList;
    HLDeviceConAppendModel *m_appendModel;
    HLDeviceConfigStateModel *m_stateModel;
    QSplitter *m_splitter;
    QGroupBox *m_cfgDevBox;
    QGroupBox *m_conDevBox;
    QGroupBox *m_infoBox;
    QTreeView *m_cfgDevTree;
    QTreeView *m_conDevTree;
    QStackedWidget *m_infoWgtStack;
    QDialogButtonBox *m_buttonBox;
    QAction *m_actionAddSelected;
    QAction *m_actionChangeDevice;
    QAction *m_actionRemoveDevices;
    QAction *m_actionRefreshDeviceList;
    QAction *m_actionRemoveAllNotDetected;
    QAction *m_actionDevIfaceSettings;
    std::unique_ptr<DeviceInfoWidgetsStack> m_infoStack;
    bool m_listValid = false;
};

#endif // HLDEVICELISTSYNCDIALOG_H
