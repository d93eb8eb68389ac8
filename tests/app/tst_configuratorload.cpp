/*
 * Opens stored scripts in a real main window, walks through the configurator's pages and fails if
 * the walk leaves a trace in the undo history, the save action, the window title or the document's
 * JSON. The base class holds the database fixture, the window and the walk; the derived classes
 * build a document for a data row and pass it to openAndLeave. That stores the document, opens it
 * twice and runs showEverything, whose steps report through look into a shared list that must stay
 * empty. The window is opened and closed around a data row, while the database fixture lasts for
 * the whole class.
 */
#include "acq/devices/acqdeviceref.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwscriptsuictl.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwconfiguratorprocessdatapage.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "app/mainwindow.h"
#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicenetworkbrowser.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprig.h"
#include "tests/app/apprigdetect.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestprockinds.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <memory>

namespace {
// The tracker is a single shared instance, so what one step leaves in it would also show in the
// next one unless look resets it.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}
} // namespace

// A stored script opened in the real main window is what was saved: showing its pages, the way a user looks through
// them, leaves the undo history empty, the script unmodified and the leave without a question. The classes below
// give one row per device the demo rig offers, per processing-module kind and per visual element kind.
class ConfiguratorLoadTest : public QObject
{
    Q_OBJECT

protected:
    AppTest::DbFixture m_db{QStringLiteral("axwtapp_cfgload")};
    // Declared before the window, so that implicit destruction also takes the window down first;
    // the window is opened with a raw pointer to this launcher.
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;
    // One line per step that left a trace. It is cleared before a walk and joined into the failure
    // message after it.
    QStringList m_changes;

    // The cast gives null when no mode or another mode is active. widget() passes that null on,
    // but config() dereferences it, so config() needs an open configurator.
    AXWConfiguratorMode *mode() const { return qobject_cast<AXWConfiguratorMode *>(m_window->mode()); }
    AXWConfiguratorWidget *widget() const { return mode() ? mode()->widget() : nullptr; }
    HLConfig *config() const { return mode()->config()->config(); }

    // Notes the step that left anything in the history or marked the script.
    void look(const QString &step)
    {
        // Edits that a page makes through queued calls arrive only when events run. Without this
        // they would be blamed on the following step.
        QApplication::processEvents();
        // One of the three signs is enough to record the step: an entry in the history, the
        // modified flag, or a save action the user could press.
        if (tracker()->historySize() == 0 && !tracker()->isModified() && !widget()->saveAction()->isEnabled())
            return;
        // The values are read before the tracker is reset below, otherwise the line would describe
        // the clean state.
        m_changes << QStringLiteral("%1: history %2, modified %3, '%4'")
                         .arg(step)
                         .arg(tracker()->historySize())
                         .arg(tracker()->isModified())
                         .arg(tracker()->undoAction()->text());
        // The next step starts from the stored state again.
        tracker()->restore();
        tracker()->setConfig(config());
    }

    // Every field showing below root gets the focus and loses it again, as a user clicking through it.
    void touchFields(QWidget *root, const QString &where)
    {
        // The fields are gathered first and visited afterwards, spin boxes before plain line
        // edits.
        QList<QWidget *> fields;
        for (QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>())
            fields << box;
        for (QLineEdit *line : root->findChildren<QLineEdit *>()) {
            // A spin box has its own line edit as a child, which the search also finds. Skipping
            // it keeps the spin box from being visited twice.
            if (!qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
                fields << line;
        }
        for (QWidget *field : qAsConst(fields)) {
            // Tested when the field's turn comes, because touching an earlier field may hide or
            // disable a later one. Fields on a tab that is not showing are passed over here and
            // are reached when showTabs brings up their page.
            if (!field->isVisible() || !field->isEnabled())
                continue;
            // Losing the focus is what makes a Qt editor finish its input, so a field that rounds
            // or rewrites its value at that moment is caught here. Events run in between, so that
            // work queued on gaining the focus is done before the focus goes.
            field->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            field->clearFocus();
            look(
                QStringLiteral("%1 > field %2 (%3)").arg(where, field->objectName(), field->metaObject()->className()));
        }
    }

    // Every tab of every tab bar showing below root, in order, nested ones as they show.
    void showTabs(QWidget *root, const QString &where)
    {
        // The search is recursive and lists an outer tab widget before those inside it. Visibility
        // is tested when a tab widget's turn comes, so a nested one is walked if the page holding
        // it is showing by then.
        for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // Looking before the fields are touched keeps a change made by showing the page
                // apart from one made by a field on it.
                look(QStringLiteral("%1 > %2").arg(where, tabs->tabText(i)));
                touchFields(tabs->currentWidget(), QStringLiteral("%1 > %2").arg(where, tabs->tabText(i)));
            }
        }
    }

    // What a user looking through the script does: every tab, every device with its pages, every module.
    void showEverything()
    {
        // Whatever opening the script itself put into the history is reported under this name, not
        // under the first tab.
        look(QStringLiteral("loaded"));
        QTabWidget *tabs = widget()->tabs();
        // This pass shows the top-level tabs as they come up. The loops after it add what needs a
        // selection first: devices, modules, and the windows, pages and elements of the data view.
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            look(tabs->tabText(t));
            showTabs(tabs->currentWidget(), tabs->tabText(t));
        }
        // The loop above ended on the last tab, and touchFields skips what is not visible, so the
        // devices panel has to be brought back before its devices are walked.
        tabs->setCurrentWidget(widget()->devicesPanel());
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(config())->allDevices()) {
            widget()->devicesPanel()->selectDevice(device);
            const QString name = device->ref()->displayText();
            look(name);
            showTabs(widget()->devicesPanel()->widgetsStack(), name);
            // Covers the fields that lie outside a tab widget. Those on the tab left showing get
            // the focus a second time, which must be just as harmless.
            touchFields(widget()->devicesPanel()->widgetsStack(), name);
        }
        AXWConfiguratorProcessDataPage *processing = widget()->processDataPage();
        tabs->setCurrentWidget(processing);
        // The processing tab has pages of its own, and the channel modules' fields are visible
        // only while theirs is the current one. The frame selectors get the same treatment further
        // down.
        processing->pages()->setCurrentWidget(processing->procChannelsPanel());
        for (HLConfigProcChModule *module : HLConfigProcChModuleCtl::fromRoot(config())->modules()) {
            processing->procChannelsPanel()->modulesList()->selectModule(module);
            look(module->plugin().typeId());
            showTabs(processing->procChannelsPanel(), module->plugin().typeId());
            touchFields(processing->procChannelsPanel(), module->plugin().typeId());
        }
        processing->pages()->setCurrentWidget(processing->frameSelectorsPanel());
        look(QStringLiteral("frame selectors"));
        touchFields(processing->frameSelectorsPanel(), QStringLiteral("frame selectors"));
        HLDataviewConfigPanel *views = widget()->dataviewPanel();
        tabs->setCurrentWidget(views);
        // Goes from the outside in: the window is shown before its pages, and a page before the
        // elements of its layout.
        for (HLConfigDataviewWindow *window : views->dataview()->windows()) {
            views->showWindow(window);
            look(window->title());
            for (HLConfigDataviewPage *page : window->pages()) {
                views->showPage(page);
                look(page->title());
                showElements(page->layout(), page->title());
            }
        }
    }

    void showElements(HLConfigDataviewLayout *layout, const QString &where)
    {
        // Walks depth first, an element's own editor before its nested layout. The name grows with
        // the depth, so a failure reads like "page > outer > inner".
        for (HLConfigDataviewLayoutElement *element : layout->elements()) {
            const QString name = QStringLiteral("%1 > %2").arg(where, element->name());
            // An element without an editor is not looked at itself, but its nested layout is still
            // entered below.
            if (QWidget *editor = widget()->dataviewPanel()->showElement(element)) {
                look(name);
                showTabs(editor, name);
                touchFields(editor, name);
            }
            // The recursion ends at an element that has no configuration or whose configuration
            // has no child layout.
            if (HLConfigDataviewLayout *nested =
                    element->elementConfig() ? element->elementConfig()->childLayout() : nullptr)
                showElements(nested, name);
        }
    }

    // The first two channels of every channel table of every device enabled, as the user ticks them.
    void enableChannels()
    {
        widget()->tabs()->setCurrentWidget(widget()->devicesPanel());
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(config())->allDevices()) {
            widget()->devicesPanel()->selectDevice(device);
            for (HLDevChannelsConfigView *view :
                 widget()->devicesPanel()->widgetsStack()->findChildren<HLDevChannelsConfigView *>()) {
                QAbstractItemModel *model = view->model();
                // A table of eight rows gets rows 0 and 1 ticked, a table of one row only row 0,
                // and an empty table or a view without a model gets none.
                for (int row = 0; model && row < std::min(2, model->rowCount()); ++row) {
                    const QModelIndex en = model->index(row, 0);
                    // Rows already ticked are left alone, so a channel enabled in the document, or
                    // a view met again under a later device, causes no second edit.
                    if (en.data(Qt::CheckStateRole).toInt() != Qt::Checked)
                        model->setData(en, Qt::Checked, Qt::CheckStateRole);
                }
            }
        }
    }

    // Stores doc as script "Loaded" (saved to the database, or exported to a file and imported from it as "Import
    // script from file" does), then opens it, looks through it and leaves it twice: once as the configurator starts
    // on it, once after the user ticked channels and saved.
    void openAndLeave(AXWExperimentConfig &doc, bool viaFile = false)
    {
        AcqError err;
        // Both ways of storing take the script's name from here, newScript directly and the import
        // through the file.
        doc.info()->setName(QStringLiteral("Loaded"));
        AXWDbExperimentScript *script = nullptr;
        if (viaFile) {
            const QString path = QDir(AxwTest::tempDir()).filePath(QStringLiteral("loaded.axwcfg"));
            QVERIFY(AXWExperimentConfigFileSaver::exportToFile(&doc, path));
            // The import goes into a fresh document, so what gets stored is what the file brought
            // back and not the document it was written from.
            AXWExperimentConfig imported;
            QVERIFY(AXWExperimentConfigFileSaver::importFromFile(&imported, path));
            script = AXWScriptsUiCtl::storeScriptConfig(m_window->dbControl(), &imported, err);
        } else {
            script = AppTest::newScript(m_window->dbControl(), doc.info()->name(), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // The script is created first because the document has to carry its guid. It is set
            // before saveToScript, so that the stored configuration already contains it.
            doc.info()->setGuid(script->guid());
            doc.saveToScript(script);
            m_window->dbControl()->saveScript(script, err);
        }
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(script);

        // The first pass opens the script as it was stored. The second edits and saves it in the
        // configurator, then repeats the same checks on what the configurator itself wrote.
        for (const bool ticked : {false, true}) {
            if (ticked) {
                m_window->startConfigurator(script);
                QVERIFY(widget());
                enableChannels();
                QVERIFY(widget()->saveChanges());
                // The answerer collects the message boxes shown while it lives. None may appear
                // here, since the changes were just saved.
                MessageBoxAnswerer no(QMessageBox::No);
                QVERIFY(m_window->setMode(nullptr));
                QCOMPARE(no.boxes.size(), 0);
            }
            // Taken after the ticked changes were saved, so in both passes it is the configuration
            // that the walk and the leave must not alter.
            const QByteArray stored = script->config();
            // The first look builds every device's pages after the configurator bound its history: no device is
            // shown as the one selected last time. The second one starts where the ticking left off.
            if (!ticked)
                HLUiStateWidgetSettings(QStringLiteral("DevicesConfigWidget"))
                    .settings()
                    ->remove(QStringLiteral("SelectedDevice"));
            m_window->startConfigurator(script);
            QVERIFY(widget());
            const QString title = m_window->windowTitle();
            const QByteArray loaded = mode()->config()->toJson();
            // For a script named Loaded the title has to end with that name in single quotes, so
            // something appended behind the name fails the check.
            QVERIFY2(title.endsWith(QStringLiteral(" '%1'").arg(script->name())), qPrintable(title));
            // The same test object serves all rows, so lines left by a row that failed would still
            // be in the list.
            m_changes.clear();
            showEverything();
            QVERIFY2(m_changes.isEmpty(), qPrintable(m_changes.join(QLatin1Char('\n'))));
            QVERIFY(!tracker()->undoAction()->isEnabled());
            QCOMPARE(m_window->windowTitle(), title);
            // Looking changed nothing of the document.
            QCOMPARE(mode()->config()->toJson(), loaded);

            MessageBoxAnswerer no(QMessageBox::No);
            // A refused leave returns false. Together with the empty box list this shows that the
            // configurator closed without asking.
            QVERIFY(m_window->setMode(nullptr));
            QCOMPARE(no.boxes.size(), 0);
            QCOMPARE(script->config(), stored);
        }
    }

    void openWindow()
    {
        m_launcher = std::make_unique<HLBgTaskLauncher>();
        AcqError err;
        m_window = AppTest::openMainWindow(m_db, m_launcher.get(), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    void closeWindow()
    {
        // The window is missing when opening it failed, and the launcher still has to be shut down
        // then.
        if (m_window) {
            {
                // After a failed step the script may still count as modified, and leaving would
                // ask about it. Answering No drops the changes, so that the cleanup does not wait
                // on a modal box.
                MessageBoxAnswerer no(QMessageBox::No);
                m_window->setMode(nullptr);
            }
            AcqError err;
            // The database control is reached through the window, so it is closed before the
            // window goes.
            m_window->dbControl()->close(err);
            m_window.reset();
        }
        if (m_launcher) {
            // Tasks are told to stop first and waited for afterwards, so the launcher is not
            // destroyed while one of them still runs.
            m_launcher->stopAll();
            m_launcher->waitAll();
        }
        m_launcher.reset();
    }

    // The rig's crate, its MBX310 in slot 1 with two channels at 1 kHz.
    static void addRig(AXWExperimentConfig &doc)
    {
        AcqError err;
        AppTest::addDemoDevices(doc.config(), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
};

// Each device the demo rig offers, configured as the detected list adds it, in a script imported from a file.
class ConfiguratorLoadDevices : public ConfiguratorLoadTest
{
    Q_OBJECT

    HLDeviceNetworkBrowser m_browser;
    // Filled once in initTestCase. The data rows hold indexes into it, so its order must not
    // change until the last row has run.
    HLDeviceStateList m_states;

private slots:
    void initTestCase()
    {
        m_db.initCase();
        HwSimTest::freshRig();
        m_browser.start();
        // The network devices are listed once their announcements were seen.
        m_states = AppTest::detectDemoRig();
        // Gives the text of a missing entry, or an empty string. Without this check an incomplete
        // detection would only mean fewer rows and pass unnoticed.
        const QString missing = AppTest::missingDemoRigEntry(AppTest::entryTexts(m_states));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
    void cleanupTestCase()
    {
        m_states.clear();
        m_browser.stopRequest();
        // Asking for the stop and waiting for it are separate steps. A browser that has not ended
        // after a minute fails the class instead of blocking it.
        QVERIFY(m_browser.stopWait(60000));
        m_db.cleanupCase();
    }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void detectedDeviceOpensUnmodified_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_states.size(); ++i) {
            // The local server is implied by its crates, never configured alone.
            if (m_states.at(i)->reference()->parentRef() ||
                HLDevicePlugin::findByRef(m_states.at(i)->reference()) != AppTest::devicePlugin(QStringLiteral("mbxd")))
                QTest::newRow(qPrintable(AppTest::entryText(*m_states.at(i)))) << i;
        }
    }
    void detectedDeviceOpensUnmodified()
    {
        QFETCH(int, index);
        AXWExperimentConfig doc;
        AcqError err;
        QVERIFY(AppTest::addDetectedChain(HLConfigDevicesCtl::fromRoot(doc.config()), m_states.at(index)->reference(),
                                          err));
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Passing true sends the document through an exported file, unlike the module and view
        // tests, which save straight to the database.
        openAndLeave(doc, true);
    }
};

// Each processing-module kind over the rig's MBX310 channels and a periodic frame selector.
class ConfiguratorLoadModules : public ConfiguratorLoadTest
{
    Q_OBJECT

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void processingModuleOpensUnmodified_data()
    {
        QTest::addColumn<QString>("typeId");
        // The rows come from the registered plugins, so a newly registered kind is tested without
        // a change here.
        for (const HLProcChModulePlugin *plugin : HLProcChModulePlugin::plugins())
            QTest::newRow(qPrintable(plugin->typeId())) << plugin->typeId();
    }
    void processingModuleOpensUnmodified()
    {
        QFETCH(QString, typeId);
        AXWExperimentConfig doc;
        addRig(doc);
        AcqError err;
        HLConfigFrameSelector *frames =
            HLFrameSelectorPlugin::findPlugin(HLFrameSelectorPlugin::timePeriodicId())->createConfig(doc.config());
        HLConfigFrameSelectorsCtl::fromRoot(doc.config())->insertObject(frames, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The frame selector takes all the candidate channels, while a module below gets at most
        // the first two.
        tstSelectInputs(frames->input(), frames->input()->candidatesRef()->channels());
        HLConfigProcChModule *module = HLProcChModulePlugin::findPlugin(typeId)->createConfig(doc.config());
        HLConfigProcChModuleCtl::fromRoot(doc.config())->insertObject(module, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Only the per-channel kinds have an input to choose. For the others the cast gives null
        // and the module stays as its plugin created it.
        if (auto *perChannel = qobject_cast<HLConfigProcChModuleInstPerCh *>(module))
            tstSelectInputs(perChannel->input(), perChannel->input()->candidatesRef()->channels().mid(0, 2));
        openAndLeave(doc);
    }
};

// Each visual element kind on the main page of a data-view window over the rig.
class ConfiguratorLoadViews : public ConfiguratorLoadTest
{
    Q_OBJECT

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void visualElementOpensUnmodified_data()
    {
        QTest::addColumn<QString>("typeId");
        for (const HLVisualElementPlugin *plugin : HLPluginFamily<HLVisualElementPlugin>::instance().plugins())
            QTest::newRow(qPrintable(plugin->typeId())) << plugin->typeId();
    }
    void visualElementOpensUnmodified()
    {
        QFETCH(QString, typeId);
        AXWExperimentConfig doc;
        addRig(doc);
        AcqError err;
        // The data-view module is looked up by its id and comes back as a general type, hence the
        // cast to reach its default data view.
        HLConfigDataview *dataview =
            dynamic_cast<HLConfigDataviewCtl *>(doc.config()->module(HLConfig::moduleDataview()))->defaultDataview();
        // The list takes ownership of the new window and hands back a plain pointer for the steps
        // below.
        HLConfigDataviewWindow *window = dataview->windowList().insert(
            std::make_unique<HLConfigDataviewWindow>(dataview, QStringLiteral("View")), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Relies on a new window already having a page, which is why the insertion is checked
        // first.
        window->pages().first()->layout()->addNewElement(HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId),
                                                         err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        openAndLeave(doc);
    }
};

// The data viewer test declares the same lock name.
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
// Only the derived classes are registered. The base class has no test functions of its own.
AXW_TEST_CLASS(ConfiguratorLoadDevices)
AXW_TEST_CLASS(ConfiguratorLoadModules)
AXW_TEST_CLASS(ConfiguratorLoadViews)

#include "tst_configuratorload.moc"
