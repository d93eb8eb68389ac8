#ifndef HLDEVICESCONFIGPANEL_H
#define HLDEVICESCONFIGPANEL_H

#include "hl/devui/hldevicesconfigmodel.h"
#include "hl/devui/hldevicesconfigpanelbase.h"

#include <QModelIndex>
#include <QPointer>

#include <memory>

namespace Acq {
class DeviceRef;
}
class AcqError;
class HLDeviceConfigWidgetsStack;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;
class QTreeView;

// The configurator's Devices page: the configured devices as a tree beside the configuration widget of the one
// selected, with Add, Remove, Change reference and List synchronisation. Their keys act while the focus is in
// the tree. Keeps its splitter, the tree's columns and the selected device in the view-state group
// "DevicesConfigWidget". GUI thread only.
class HLDevicesConfigPanel : public HLDevicesConfigPanelBase
{
    Q_OBJECT
public:
    explicit HLDevicesConfigPanel(QWidget *parent = nullptr);
    ~HLDevicesConfigPanel() override;

    // Again (the configurator does after an import): the panel lets go of the last module and its widgets.
    void setup(HLConfigDevicesCtl *devices, bool editEnabled) override;
    // With a tool bar the access puts the synchronisation action at its front.
    void setHWAccess(HLDeviceConfigHWAccess *access) override;
    void selectDevice(HLConfigDevice *device) override;
    HLDeviceConfigWidget *currentDeviceWidget() const override;
    void retranslateUi() override;

    // The device of the first selected row, or null.
    HLConfigDevice *selectedDevice() const;
    // Adds a device of that reference as one undoable operation; err gets the refusal.
    void addDeviceRef(const Acq::DeviceRef &ref, AcqError &err);

    QTreeView *deviceTreeView() const { return m_treeView; }
    QStackedWidget *widgetsStack() const { return m_cfgWgtsStack; }
    HLDevicesConfigModel *model() { return &m_model; }
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    QAction *actionAddDevice() const { return m_actionAddDevice; }
    QAction *actionRemoveDevice() const { return m_actionRemoveDevice; }
    QAction *actionChangeDevice() const { return m_actionChangeDevice; }
    QAction *actionDevListSync() const { return m_actionDevListSync; }

public slots:
    void updateDevSelection();
    void updateActionsState();
    void onItemAppend(const QModelIndex &parent, int first, int last);
    void addDevice();
    void removeDevice();
    void changeDevice();
    void devListSync();
    void clearDevCfgWidget(HLConfigDevice *dev);

private:
    HLConfigDevicesCtl *devices() const;

    QAction *m_actionAddDevice;
    QAction *m_actionRemoveDevice;
    QAction *m_actionChangeDevice;
    QAction *m_actionDevListSync;
    QSplitter *m_splitter;
    QGroupBox *m_deviceTreeBox;
    QTreeView *m_treeView;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgWgtsStack;
    std::unique_ptr<HLDeviceConfigWidgetsStack> m_stack;
    HLSideToolBarCtl *m_toolBar = nullptr;
    HLDeviceConfigHWAccess *m_hwAccess = nullptr;
    QPointer<HLConfigDevicesCtl> m_devices;
    HLDevicesConfigModel m_model;
};

#endif // HLDEVICESCONFIGPANEL_H
