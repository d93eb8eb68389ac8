/*
 * Assembles the configuration tabs and moves one document between the pages, the script record and
 * files. After construction init() must supply the mode and the document; bindPages() then hands
 * the document to the General tab and its configuration to the pages control, whose pages are
 * served by setPageConfig(). Saving copies the document into the record and puts the old values
 * back if the database fails. Importing changes the document in place, so the tracker and the
 * pages are bound again afterwards. The mode provides the script, the database and the answer to
 * whether anything is unsaved.
 */
#include "app/configurator/axwconfiguratorwidget.h"

#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwdeviceconfighwaccess.h"
#include "app/configurator/axwconfiguratorprocessdatapage.h"
#include "app/configurator/axwgeneralconfigpanel.h"
#include "app/configurator/axwscriptinfoconfigpage.h"
#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/storageui/remote/hlremotectlconfigpanel.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/panels/hlexecctlconfigpanel.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString uiStateGroup = QStringLiteral("AXWConfiguratorWidget");
const QString keyPageNum = QStringLiteral("PageNum");

// The text stays empty until retranslateUi() sets it; the parent owns the action.
QAction *makeAction(const QString &name, const QString &icon, QObject *parent)
{
    auto *action = new QAction(QIcon(icon), QString(), parent);
    action->setObjectName(name);
    return action;
}
} // namespace

AXWConfiguratorWidget::AXWConfiguratorWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("AXWConfiguratorWidget"));
    resize(998, 449);

    m_actionSave = makeAction(QStringLiteral("actionSaveChanges"), QStringLiteral(":/icons/save.png"), this);
    m_actionSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    m_actionExport =
        makeAction(QStringLiteral("actionExportToFile"), QStringLiteral(":/icons/file_save.png"), this);
    m_actionImport =
        makeAction(QStringLiteral("actionImportFromFile"), QStringLiteral(":/icons/file_load.png"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("configTabs"));
    layout->addWidget(m_tabs);

    // The panels are created without a parent: addTab() puts them under the tab widget, which then
    // owns them.
    m_general = new AXWGeneralConfigPanel;
    m_general->setObjectName(QStringLiteral("cfgPageGeneral"));
    m_tabs->addTab(m_general, QString());
    m_devices = new HLDevicesConfigPanel;
    m_devices->setObjectName(QStringLiteral("cfgPageDevices"));
    m_tabs->addTab(m_devices, QString());
    m_processData = new AXWConfiguratorProcessDataPage;
    m_processData->setObjectName(QStringLiteral("cfgPageProcessData"));
    m_tabs->addTab(m_processData, QString());
    m_dataview = new HLDataviewConfigPanel;
    m_dataview->setObjectName(QStringLiteral("cfgPagaDataview"));
    m_tabs->addTab(m_dataview, QString());
    m_storage = new HLStorageConfigPanel;
    m_storage->setObjectName(QStringLiteral("cfgPageStorage"));
    m_tabs->addTab(m_storage, QString());
    m_remoteCtl = new HLRemoteCtlConfigPanel;
    m_remoteCtl->setObjectName(QStringLiteral("cfgPageRemoteCtl"));
    m_tabs->addTab(m_remoteCtl, QString());
    // Index 1 is Devices. This is only a starting point, as init() chooses the page to show.
    m_tabs->setCurrentIndex(1);
    retranslateUi();

    // Their shortcuts work while the configurator has the focus.
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    // QWidget::addAction() does not take ownership, so the tracker's actions survive this widget.
    addAction(tracker->undoAction());
    addAction(tracker->redoAction());
    addAction(tracker->restoreAction());
    setInstance(this);
}

AXWConfiguratorWidget::~AXWConfiguratorWidget()
{
    {
        // The tabs can still be read here: child widgets are deleted by the QWidget destructor,
        // which runs after this body.
        HLUiStateWidgetSettings settings(uiStateGroup);
        HLUiStateHelpers::saveTabIndex(m_tabs, settings, keyPageNum);
    }
    // Another configurator may have registered itself since; its registration must not be wiped.
    if (instance() == this)
        setInstance(nullptr);
}

// Meant to be called once per widget, because a second call would connect the actions again and
// one click would then save or export twice.
void AXWConfiguratorWidget::init(AXWConfiguratorMode *mode, AXWExperimentConfig *document, bool scriptIsNew)
{
    m_mode = mode;
    m_document = document;
    bindPages();
    // The Devices tab reaches the hardware through it; it goes with this widget.
    m_hwAccess = new AXWDeviceConfigHWAccess(this);
    m_devices->setHWAccess(m_hwAccess);

    // A new script opens on its info page whatever tab was stored; other scripts return to the
    // stored tab.
    if (scriptIsNew) {
        showPage(scriptInfoPage());
    } else {
        HLUiStateWidgetSettings settings(uiStateGroup);
        HLUiStateHelpers::restoreTabIndex(m_tabs, settings, keyPageNum, 0);
    }

    connect(m_actionSave, &QAction::triggered, this, &AXWConfiguratorWidget::saveChanges);
    connect(m_actionExport, &QAction::triggered, this, &AXWConfiguratorWidget::exportToFile);
    connect(m_actionImport, &QAction::triggered, this, &AXWConfiguratorWidget::importFromFile);
    connect(HLConfigModificationTracker::instance(), &HLConfigModificationTracker::modifyStateChanged, this,
            &AXWConfiguratorWidget::saveActionStateUpdate);
    // The signal reports only later changes, so the first state is set by hand. For a new script
    // Save starts enabled, as such a script counts as unsaved.
    saveActionStateUpdate();
}

AXWScriptInfoConfigPage *AXWConfiguratorWidget::scriptInfoPage() const
{
    return m_general->scriptInfoPage();
}

void AXWConfiguratorWidget::showPage(QWidget *page)
{
    if (!page)
        return;
    // The two tabs with inner pages are asked first; each selects the page if it has it and
    // answers true, and then the outer tab follows. For procModulesPage() the General tab
    // declines, the data processing page switches its sub-tab, and m_processData becomes current.
    // A page found nowhere leaves the view unchanged.
    if (m_general->showPage(page))
        m_tabs->setCurrentWidget(m_general);
    else if (m_processData->showPage(page))
        m_tabs->setCurrentWidget(m_processData);
    else if (m_tabs->indexOf(page) >= 0)
        m_tabs->setCurrentWidget(page);
}

QWidget *AXWConfiguratorWidget::dictionariesPage() const
{
    return m_general->dictionariesPanel();
}

QWidget *AXWConfiguratorWidget::execCtlPage() const
{
    return m_general->execCtlPanel();
}

// This getter and the page getters after setPageConfig() return the same pointers that
// setPageConfig() compares with, so a panel swapped in one place must be swapped in the other.
QWidget *AXWConfiguratorWidget::devicesPage() const
{
    return m_devices;
}

// Picks the panel by pointer and converts the object to the type it needs: the Devices panel takes
// the devices module, the others a whole HLConfig. qobject_cast turns a null or an object of
// another type into null, and the panel then receives null. Panels inside the General tab match no
// branch, as bindPages() gives that tab the document directly.
void AXWConfiguratorWidget::setPageConfig(QWidget *page, HLStoredObject *object, bool editEnabled)
{
    if (page == m_devices)
        m_devices->setup(qobject_cast<HLConfigDevicesCtl *>(object), editEnabled);
    else if (page == m_dataview)
        m_dataview->init(qobject_cast<HLConfig *>(object), editEnabled);
    else if (page == m_storage)
        m_storage->setConfig(qobject_cast<HLConfig *>(object), editEnabled);
    else if (page == m_processData->procChannelsPanel())
        m_processData->procChannelsPanel()->setPanelConfig(qobject_cast<HLConfig *>(object), editEnabled);
    else if (page == m_processData->frameSelectorsPanel())
        m_processData->frameSelectorsPanel()->setPanelConfig(qobject_cast<HLConfig *>(object), editEnabled);
    else if (page == m_remoteCtl)
        m_remoteCtl->setConfig(qobject_cast<HLConfig *>(object), editEnabled);
}

QWidget *AXWConfiguratorWidget::procModulesPage() const
{
    return m_processData->procChannelsPanel();
}

QWidget *AXWConfiguratorWidget::frameSelectorsPage() const
{
    return m_processData->frameSelectorsPanel();
}

QWidget *AXWConfiguratorWidget::dataviewsPage() const
{
    return m_dataview;
}

QWidget *AXWConfiguratorWidget::storagePage() const
{
    return m_storage;
}

QWidget *AXWConfiguratorWidget::remoteCtlPage() const
{
    return m_remoteCtl;
}

// Writes the document into the script record and stores the record. True means the database
// accepted it; false covers a missing script or document, a save already running and a database
// error.
bool AXWConfiguratorWidget::saveChanges()
{
    AXWDbExperimentScript *script = m_mode ? m_mode->script() : nullptr;
    // The wait for the database keeps events flowing: a save asked for meanwhile is not started.
    if (!script || !m_document || m_saving)
        return false;
    // A failed save leaves the record as it was: changes the user then drops must not live on in it.
    const QString name = script->name();
    const QString description = script->description();
    const QString guid = script->guid();
    const QByteArray config = script->config();

    // saveScript() is given only the record, so the document's state has to be copied into it
    // first.
    m_document->saveToScript(script);
    AcqError err;
    {
        // The flag covers just the database call: while it is set the mode's close() refuses and a
        // second save is turned away. The scope ends before the error box opens, so the box does
        // not count as saving.
        const QScopedValueRollback<bool> saving(m_saving, true);
        m_mode->dbControl()->saveScript(script, err);
    }
    if (!err.isSuccess()) {
        // Puts back the values copied before the save. The document and the tracker are left
        // alone, so the edits still count as unsaved and the user can try again. If saveToScript()
        // comes to write another field, that field needs a copy and a restore here too.
        script->setName(name);
        script->setDescription(description);
        script->setGuid(guid);
        script->setConfig(config);
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot save script configuration changes to database"),
                                                            err);
        return false;
    }
    // The document may have been edited during the wait: then the record holds an earlier state of it.
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    // Example: state A is sent and the user edits to B during the wait. toJson() then gives B
    // while the record holds A, so the document is marked unsaved instead of done.
    if (m_document->toJson() == script->config())
        tracker->saveDone();
    else
        tracker->markUnsaved();
    // Whether Save is enabled also depends on the record's store state, which the tracker does not
    // follow, so its signal alone would not be enough.
    saveActionStateUpdate();
    return true;
}

void AXWConfiguratorWidget::exportToFile()
{
    // Exports the document as it is now, including edits not yet saved to the record.
    if (m_document)
        AXWExperimentConfigFileSaver::exportConfig(m_document);
}

void AXWConfiguratorWidget::importFromFile()
{
    if (m_document && AXWExperimentConfigFileSaver::importConfig(m_document))
        afterImport();
}

bool AXWConfiguratorWidget::exportFile(const QString &path)
{
    return m_document && AXWExperimentConfigFileSaver::exportToFile(m_document, path);
}

bool AXWConfiguratorWidget::importFile(const QString &path)
{
    // On failure the tracker and the page bindings are left untouched.
    if (!m_document || !AXWExperimentConfigFileSaver::importFromFile(m_document, path))
        return false;
    afterImport();
    return true;
}

// Ties the document back to its script after its content was replaced. Without the GUID step,
// importing a file exported from script B into script A would carry B's GUID into A's record at
// the next save.
void AXWConfiguratorWidget::afterImport()
{
    // The file never changes which script is edited.
    if (AXWDbExperimentScript *script = m_mode ? m_mode->script() : nullptr)
        m_document->info()->setGuid(script->guid());
    // The history addresses objects the import replaced: it goes, and the document counts as unsaved until the
    // next save.
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    tracker->setConfig(m_document->config());
    // Set after setConfig(), so that the mark applies to the new binding.
    tracker->markUnsaved();
    // The pages may still show objects the import replaced, so they are given the configuration
    // anew.
    bindPages();
    saveActionStateUpdate();
}

void AXWConfiguratorWidget::saveActionStateUpdate()
{
    // Before init() there is no mode, and Save stays disabled.
    m_actionSave->setEnabled(m_mode && m_mode->hasUnsavedChanges());
}

void AXWConfiguratorWidget::bindPages()
{
    // The General tab is always editable; the other pages get the configuration through the pages control.
    m_general->setConfig(m_document, true);
    // Without a document the pages control receives a null configuration.
    setAccMode(m_document ? m_document->config() : nullptr, HLConfigAccModes::full());
}

void AXWConfiguratorWidget::retranslateUi()
{
    m_actionSave->setText(tr("Save changes"));
    m_actionExport->setText(tr("Export configuration to file..."));
    m_actionExport->setToolTip(tr("Save script configuration to file"));
    m_actionImport->setText(tr("Import configuration from file..."));
    m_actionImport->setToolTip(tr("Load script configuration from file"));
    // Tabs were added with empty titles and are looked up by widget, so their order can change
    // without touching this code.
    m_tabs->setTabText(m_tabs->indexOf(m_general), tr("General"));
    m_tabs->setTabText(m_tabs->indexOf(m_devices), tr("Devices"));
    m_tabs->setTabText(m_tabs->indexOf(m_processData), tr("Data Processing"));
    m_tabs->setTabText(m_tabs->indexOf(m_dataview), tr("Visualization"));
    m_tabs->setTabText(m_tabs->indexOf(m_storage), tr("Storage"));
    m_tabs->setTabText(m_tabs->indexOf(m_remoteCtl), tr("Remote Control"));
}
