#ifndef AXWCONFIGURATORWIDGET_H
#define AXWCONFIGURATORWIDGET_H

#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/widgets/hlbasewidget.h"

#include <QString>

class AXWConfiguratorMode;
class AXWConfiguratorProcessDataPage;
class AXWDeviceConfigHWAccess;
class AXWExperimentConfig;
class AXWGeneralConfigPanel;
class AXWScriptInfoConfigPage;
class HLDataviewConfigPanel;
class HLDevicesConfigPanel;
class HLRemoteCtlConfigPanel;
class HLStorageConfigPanel;
class QAction;
class QTabWidget;

// The configurator's six tabs (General, Devices, Data Processing, Visualization, Storage, Remote Control) over one
// script document. Saves the document into the script record, exports and imports it as a file, and is the pages
// control through which undone and redone operations bring their page to the front. One exists at a time; GUI
// thread only.
class AXWConfiguratorWidget : public HLBaseWidget, public HLConfiguratorPagesControl
{
    Q_OBJECT
public:
    explicit AXWConfiguratorWidget(QWidget *parent = nullptr);
    ~AXWConfiguratorWidget() override;

    // Hands the document (owned by the mode, outliving this widget) to the pages and chooses the shown tab: the
    // Information page for a script never stored, else the tab shown last.
    void init(AXWConfiguratorMode *mode, AXWExperimentConfig *document, bool scriptIsNew);

    QAction *saveAction() const { return m_actionSave; }
    QAction *exportAction() const { return m_actionExport; }
    QAction *importAction() const { return m_actionImport; }
    QTabWidget *tabs() const { return m_tabs; }
    AXWGeneralConfigPanel *generalPanel() const { return m_general; }
    AXWConfiguratorProcessDataPage *processDataPage() const { return m_processData; }
    HLDevicesConfigPanel *devicesPanel() const { return m_devices; }
    HLDataviewConfigPanel *dataviewPanel() const { return m_dataview; }
    HLStorageConfigPanel *storagePanel() const { return m_storage; }
    // The Devices tab's hardware access; null until init.
    AXWDeviceConfigHWAccess *hwAccess() const { return m_hwAccess; }
    AXWScriptInfoConfigPage *scriptInfoPage() const;
    // True while a save waits for the database.
    bool isSaving() const { return m_saving; }

    void showPage(QWidget *page) override;
    QWidget *dictionariesPage() const override;
    QWidget *execCtlPage() const override;
    QWidget *devicesPage() const override;
    QWidget *procModulesPage() const override;
    QWidget *frameSelectorsPage() const override;
    QWidget *dataviewsPage() const override;
    QWidget *storagePage() const override;
    QWidget *remoteCtlPage() const override;

    // The file steps of export and import without the file dialog; false when nothing was written or read (the
    // failure was shown).
    bool exportFile(const QString &path);
    bool importFile(const QString &path);

    void retranslateUi() override;

protected:
    void setPageConfig(QWidget *page, HLStoredObject *object, bool editEnabled) override;

public slots:
    // Writes the document into the script record and the database; false after showing the failure, and at once
    // while a save waits for the database. An edit made during the wait stays unsaved.
    bool saveChanges();
    void exportToFile();
    void importFromFile();
    void saveActionStateUpdate();

private:
    void bindPages();
    // An imported document replaced the edited one outside the history.
    void afterImport();

    AXWConfiguratorMode *m_mode = nullptr;
    AXWExperimentConfig *m_document = nullptr;
    AXWDeviceConfigHWAccess *m_hwAccess = nullptr;
    bool m_saving = false;

    QAction *m_actionSave;
    QAction *m_actionExport;
    QAction *m_actionImport;
    QTabWidget *m_tabs;
    AXWGeneralConfigPanel *m_general;
    HLDevicesConfigPanel *m_devices;
    AXWConfiguratorProcessDataPage *m_processData;
    HLDataviewConfigPanel *m_dataview;
    HLStorageConfigPanel *m_storage;
    HLRemoteCtlConfigPanel *m_remoteCtl;
};

#endif // AXWCONFIGURATORWIDGET_H
