/*
 * Drives the device panel as a user would: the selection in the tree decides which device widget
 * the stack shows, and the actions change the device collection through a tracker that can undo
 * them. Several tests destroy the panel with f.panel.reset() and set it up again, which stores the
 * view state and reads it back. That state is kept in settings shared by all tests, so it is wiped
 * before each one. Results that depend on focus, layout or posted events are waited for, not read
 * at once.
 */
#include "acq/mbx/acqmbxcrateref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldevicemanualadddialog.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"
#include "hl/devui/hldeviceinterfaceui.h"
#include "hl/devui/hldevicesconfigops.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/hl/devui/devuipanelfixture.h"

#include <QAction>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QTreeView>

using namespace DevuiTest;

namespace {

// Marks every text of the program with a leading '~' while installed.
class MarkingTranslator : public QTranslator
{
public:
    // Ignores context and plural number, so any text looked up comes back marked: "Add Device"
    // becomes "~Add Device".
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QLatin1Char('~') + QString::fromUtf8(source);
    }
    // No translation file is loaded, so the base would report the translator as empty, and Qt
    // sends no LanguageChange event when an empty one is installed.
    bool isEmpty() const override { return false; }
};

// Notes which collection a synchronisation was asked for and does nothing else, so a test can
// check both the target and the number of requests.
class Access : public HLDeviceConfigHWAccess
{
public:
    void startDevListSync(HLConfigDevicesCtl *devices) override { asked.append(devices); }
    QList<HLConfigDevicesCtl *> asked;
};

// A server, crate "C1" with MBX310 modules in slots 1 and 2.
HLConfigDevice *addCrate(HLConfigDevicesCtl *devices)
{
    // Parents go in before their children: server, crate, then modules. That makes four devices
    // with the crate second in the list, which the undo test relies on.
    AcqError err;
    devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    HLConfigDevice *crate = devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
    for (int slot = 1; slot <= 2; ++slot)
        devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", slot, QString::number(slot)), err);
    Q_ASSERT(err.isSuccess());
    return crate;
}

// Object names stay the same under translation, and the list keeps the order of the tool bar.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names << action->objectName();
    return names;
}

// Gives null when the widget is null or is not a tabbed one. Callers use the result directly, so
// they must pass the widget of a device whose kind has tabs.
QTabWidget *tabsOf(HLDeviceConfigWidget *widget)
{
    auto *tabs = qobject_cast<HLDeviceConfigTabsWidget *>(widget);
    return tabs ? tabs->tabs() : nullptr;
}

} // namespace

class TestDevicesPanel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Removes the stored selection and layout; otherwise a panel could start with the device
        // or column widths left by an earlier test.
        HLUiStateWidgetSettings settings(QStringLiteral("DevicesConfigWidget"));
        settings.settings()->remove(QString());
    }

    // The page as set up for editing: its form, the tool bar without synchronisation until an access comes, the
    // empty page and the disabled actions without a selection.
    void editableSetup()
    {
        PanelFixture f;
        HLDevicesConfigPanel *panel = f.setup();
        QCOMPARE(panel->objectName(), QStringLiteral("HLDevicesConfigPanel"));
        QVERIFY(panel->toolBar());
        QCOMPARE(actionNames(panel->toolBar()->toolBar()->actions()),
                 (QStringList{"actionAddDevice", "actionChangeDevice", "actionRemoveDevice"}));
        QCOMPARE(panel->actionAddDevice()->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(panel->actionRemoveDevice()->shortcut(), QKeySequence(QStringLiteral("Del")));
        QCOMPARE(panel->actionChangeDevice()->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        QCOMPARE(panel->actionDevListSync()->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        QCOMPARE(panel->actionDevListSync()->text(), QStringLiteral("De&vice List Synchronization..."));
        // The icon is rendered because isNull() on a QIcon is false even when the file it names
        // cannot be loaded.
        for (QAction *action : {panel->actionChangeDevice(), panel->actionDevListSync()})
            QVERIFY2(!action->icon().pixmap(16, 16).isNull(), qPrintable(action->objectName()));

        QVERIFY(!panel->actionRemoveDevice()->isEnabled());
        QVERIFY(!panel->actionChangeDevice()->isEnabled());
        QVERIFY(panel->actionAddDevice()->isEnabled());
        QCOMPARE(panel->currentDeviceWidget(), nullptr);
        // Index 0 of the stack is the empty page shown when nothing is selected.
        QCOMPARE(panel->widgetsStack()->currentIndex(), 0);

        Access access;
        // The access arrives after setup, and the synchronisation action has to appear at the
        // front of the existing tool bar, ahead of the three others.
        panel->setHWAccess(&access);
        QCOMPARE(actionNames(panel->toolBar()->toolBar()->actions()),
                 (QStringList{"actionDevListSync", "actionAddDevice", "actionChangeDevice", "actionRemoveDevice"}));
        panel->actionDevListSync()->trigger();
        // Comparing the whole list also proves that one trigger made exactly one request.
        QCOMPARE(access.asked, QList<HLConfigDevicesCtl *>{f.devices()});

        // Selecting shows the device's widget and enables the device actions; no selection brings the empty page
        // back.
        HLConfigDevice *device = f.addTestDevice("5");
        panel->selectDevice(device);
        QCOMPARE(panel->selectedDevice(), device);
        QVERIFY(panel->currentDeviceWidget());
        QCOMPARE(panel->currentDeviceWidget()->device(), device);
        QCOMPARE(panel->widgetsStack()->currentWidget(), panel->currentDeviceWidget());
        QVERIFY(panel->actionRemoveDevice()->isEnabled());
        QVERIFY(panel->actionChangeDevice()->isEnabled());
        // Clears the selection in the tree's own model, so the panel must react to the view and
        // not to a call of its own.
        panel->deviceTreeView()->selectionModel()->clearSelection();
        QCOMPARE(panel->currentDeviceWidget(), nullptr);
        QCOMPARE(panel->widgetsStack()->currentIndex(), 0);
        QVERIFY(!panel->actionRemoveDevice()->isEnabled());
    }

    // View only: no tool bar, no device actions, no renaming; a device that goes takes its widget along.
    void viewOnly()
    {
        PanelFixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        f.addTestDevice("6");
        HLDevicesConfigPanel *panel = f.setup(false);
        Access access;
        // An access is given here too, to show that even then a view-only panel gets no tool bar.
        panel->setHWAccess(&access);
        QCOMPARE(panel->toolBar(), nullptr);
        QVERIFY(panel->findChildren<QToolBar *>().isEmpty());

        panel->selectDevice(device);
        // QPointer turns null when the widget is destroyed, which lets the end of the test prove
        // the deletion.
        QPointer<HLDeviceConfigWidget> widget = panel->currentDeviceWidget();
        QVERIFY(widget);
        QVERIFY(!widget->isEditEnabled());
        QVERIFY(!panel->actionRemoveDevice()->isEnabled());
        QVERIFY(!panel->actionChangeDevice()->isEnabled());
        // Triggering a disabled QAction does nothing, so both devices must still be there.
        panel->actionRemoveDevice()->trigger();
        QCOMPARE(f.devices()->allDevices().size(), 2);

        // Column 1 holds the custom name. Flags and setData() are checked separately: the flags
        // keep a view from opening an editor, while setData() can be called without one.
        const QModelIndex name = panel->model()->indexOfDevice(device, 1);
        QVERIFY(!(panel->model()->flags(name) & Qt::ItemIsEditable));
        QVERIFY(!panel->model()->setData(name, QStringLiteral("Bench"), Qt::EditRole));
        QCOMPARE(device->customName(), QString());
        QCOMPARE(f.tracker()->historySize(), 0);

        f.devices()->removeDevice(device);
        // No event loop runs between the removal and this check, so the widget must be gone by the
        // time removeDevice() returns.
        QVERIFY(widget.isNull());
        // The tree moves the selection on to the other device.
        QCOMPARE(panel->currentDeviceWidget()->device(), panel->selectedDevice());
    }

    // The device page's keys act in the tree: Del there removes the crate with its modules and Undo brings them
    // back; Del typed in a device page edits that page only.
    void deleteKeyBelongsToTheTree()
    {
        // The counts below start from five devices: the server, the crate and its two modules from
        // addCrate(), and one test device.
        PanelFixture f;
        HLConfigDevice *crate = addCrate(f.devices());
        HLConfigDevice *device = f.addTestDevice("5");
        HLDevicesConfigPanel *panel = f.setup();
        panel->resize(900, 500);
        panel->show();
        // Keyboard focus and shortcuts work only in the active window, so the test waits for
        // activation before it sends keys.
        QApplication::setActiveWindow(panel);
        QVERIFY(QTest::qWaitForWindowActive(panel));

        panel->selectDevice(device);
        auto *page = panel->currentDeviceWidget()->findChild<EditPage *>();
        QVERIFY(page);
        page->edit->setText(QStringLiteral("text"));
        page->edit->setFocus();
        // With the cursor at the start, Del takes the first letter and "text" becomes "ext". An
        // unchanged text would mean that the key went elsewhere.
        page->edit->setCursorPosition(0);
        QTRY_VERIFY_WITH_TIMEOUT(page->edit->hasFocus(), 60000);
        QTest::keyClick(page->edit, Qt::Key_Delete);
        QCOMPARE(page->edit->text(), QStringLiteral("ext"));
        QTabBar *tabBar = tabsOf(panel->currentDeviceWidget())->tabBar();
        tabBar->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(tabBar->hasFocus(), 60000);
        // Unlike the line edit, a tab bar has no use for Del itself. The key is free to reach a
        // shortcut, and still no device may go.
        QTest::keyClick(tabBar, Qt::Key_Delete);
        QCOMPARE(f.devices()->allDevices().size(), 5);
        QCOMPARE(f.tracker()->historySize(), 0);

        panel->selectDevice(crate);
        panel->deviceTreeView()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(panel->deviceTreeView()->hasFocus(), 60000);
        QTest::keyClick(panel->deviceTreeView(), Qt::Key_Delete);
        // Server and test device remain. The crate and both modules left as one history step, so a
        // single undo brings all three back.
        QCOMPARE(f.devices()->allDevices().size(), 2);
        QCOMPARE(f.tracker()->historySize(), 1);
        QVERIFY(f.tracker()->undo());
        QCOMPARE(f.devices()->allDevices().size(), 5);
        // The old crate pointer is not used after the removal. The restored crate is fetched anew
        // from second place, where addCrate() put it.
        HLConfigDevice *back = f.devices()->findDeviceByKey(f.devices()->allDevices().at(1)->instanceKey());
        QCOMPARE(back->children().size(), 2);
        QCOMPARE(panel->selectedDevice(), back);
    }

    // The device column fits its rows and the custom name takes the rest, also over a layout stored with fixed
    // widths: the tree scrolls sideways only for names wider than it.
    void treeScrollsOnlyWhenNeeded()
    {
        PanelFixture f;
        addCrate(f.devices());
        f.addTestDevice("5");
        HLDevicesConfigPanel *panel = f.setup();
        QTreeView *tree = panel->deviceTreeView();
        // Builds the unwanted layout by hand: a device column fixed at 400 pixels. Destroying the
        // panel stores it, and the next setup has to overrule it.
        tree->header()->setSectionResizeMode(QHeaderView::Interactive);
        tree->header()->setStretchLastSection(true);
        tree->setColumnWidth(0, 400);
        f.panel.reset();

        panel = f.setup();
        tree = panel->deviceTreeView();
        panel->resize(1000, 500);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // A header exactly as long as the viewport is wide means that the columns fill the tree
        // with nothing left to scroll. Layout settles through events, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(tree->header()->length(), tree->viewport()->width(), 60000);
        // The cast is needed because QTreeView makes sizeHintForColumn() protected, while it is
        // public in QAbstractItemView.
        QVERIFY(tree->columnWidth(0) >= static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0));
        QVERIFY(!tree->horizontalScrollBar()->isVisible());

        // A reference of 80 digits makes the row wider than the tree, so now the scroll bar must
        // appear and the column must still fit its contents.
        f.addTestDevice(QString(80, QLatin1Char('7')));
        QTRY_VERIFY_WITH_TIMEOUT(tree->horizontalScrollBar()->isVisible(), 60000);
        QVERIFY(tree->columnWidth(0) >= static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0));
    }

    // A module added below a collapsed crate opens the crate; the new module is selected with its page.
    void addedModuleIsShown()
    {
        PanelFixture f;
        HLConfigDevice *crate = addCrate(f.devices());
        HLDevicesConfigPanel *panel = f.setup();
        const QModelIndex crateIndex = panel->model()->indexOfDevice(crate, 0);
        QVERIFY(panel->deviceTreeView()->isExpanded(crateIndex));
        // Setup leaves the crate open, so it is closed here to make the later expansion an effect
        // of adding the module.
        panel->deviceTreeView()->collapse(crateIndex);

        // Slot 5 is free, since addCrate() fills slots 1 and 2. The test keeps ownership of the
        // reference and passes it on as an object.
        const std::unique_ptr<Acq::DeviceRef> module(TstMbx::moduleRef("C1", 5, "5"));
        AcqError err;
        panel->addDeviceRef(*module, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The index is looked up again, because a plain QModelIndex must not be kept across
        // changes to the model.
        QVERIFY(panel->deviceTreeView()->isExpanded(panel->model()->indexOfDevice(crate, 0)));
        HLConfigDevice *added = panel->selectedDevice();
        QVERIFY(added);
        QCOMPARE(added->parentDevice(), crate);
        QVERIFY(panel->currentDeviceWidget());
        QCOMPARE(panel->currentDeviceWidget()->device(), added);
        QCOMPARE(panel->widgetsStack()->currentWidget(), panel->currentDeviceWidget());
        QVERIFY(panel->actionRemoveDevice()->isEnabled());
    }

    // Each device keeps its widget while the panel lives; coming back finds the tab left in front.
    void widgetsAreKeptWithTheirTab()
    {
        PanelFixture f;
        HLConfigDevice *first = f.addTestDevice("5");
        HLConfigDevice *second = f.addTestDevice("6");
        HLDevicesConfigPanel *panel = f.setup();
        panel->selectDevice(first);
        HLDeviceConfigWidget *firstWidget = panel->currentDeviceWidget();
        // Moves off the first tab, so that finding tab 1 later cannot be mistaken for the starting
        // state of a new widget.
        tabsOf(firstWidget)->setCurrentIndex(1);

        panel->selectDevice(second);
        HLDeviceConfigWidget *secondWidget = panel->currentDeviceWidget();
        QVERIFY(secondWidget != firstWidget);
        // This widget was made just now and yet opens on tab 1: the kind of page last in front
        // carries over from the first device.
        QCOMPARE(tabsOf(secondWidget)->currentIndex(), 1);
        panel->selectDevice(first);
        QCOMPARE(panel->currentDeviceWidget(), firstWidget);
        QCOMPARE(tabsOf(firstWidget)->currentIndex(), 1);

        // A new reference gives the device a new widget.
        QPointer<HLDeviceConfigWidget> old = firstWidget;
        const std::unique_ptr<Acq::DeviceRef> other(testRef("7"));
        // The operation goes through the tracker and keeps the same device object. Only its widget
        // is replaced, so the selection still compares equal to first.
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpChangeRef(*first, *other)));
        QVERIFY(old.isNull());
        QCOMPARE(panel->selectedDevice(), first);
        QVERIFY(panel->currentDeviceWidget());
        QCOMPARE(panel->currentDeviceWidget()->device(), first);
    }

    // A language switch retranslates the page and makes the open widget anew, on the same device and tab.
    void languageSwitchRebuildsTheWidget()
    {
        PanelFixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        HLDevicesConfigPanel *panel = f.setup();
        panel->selectDevice(device);
        // The rebuild is recognised by the old widget's destruction; comparing addresses would not
        // do, as a new widget may reuse the old one's memory.
        QPointer<HLDeviceConfigWidget> old = panel->currentDeviceWidget();
        tabsOf(old)->setCurrentIndex(1);

        // Declared after the fixture, so it is destroyed before the panel. If a check fails early,
        // the QTranslator destructor still uninstalls it and later tests see plain texts.
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 60000);
        QCOMPARE(panel->actionAddDevice()->text(), QStringLiteral("~Add Device"));
        HLDeviceConfigWidget *fresh = panel->currentDeviceWidget();
        QVERIFY(fresh);
        QCOMPARE(fresh->device(), device);
        QCOMPARE(tabsOf(fresh)->currentIndex(), 1);
        // Removing the translator is a language change as well, and the wait confirms that the
        // texts return to their plain form.
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE_WITH_TIMEOUT(panel->actionAddDevice()->text(), QStringLiteral("Add Device"), 60000);
    }

    // The selected device comes back by its instance key; a key no device has selects nothing.
    void selectedDeviceIsRestored()
    {
        PanelFixture f;
        f.addTestDevice("5");
        HLConfigDevice *second = f.addTestDevice("6");
        f.setup()->selectDevice(second);
        f.panel.reset();
        QCOMPARE(f.setup()->selectedDevice(), second);
        QCOMPARE(f.panel->currentDeviceWidget()->device(), second);

        // The panel has to be gone before the key is written, or its own saving on the way out
        // could replace the value.
        f.panel.reset();
        {
            HLUiStateWidgetSettings settings(QStringLiteral("DevicesConfigWidget"));
            settings.setValue(QStringLiteral("SelectedDevice"), QStringLiteral("NoSuchDevice17"));
        }
        // With an unknown key the panel does not fall back to the first row, although a device is
        // there to select.
        QCOMPARE(f.setup()->selectedDevice(), nullptr);
        QCOMPARE(f.panel->currentDeviceWidget(), nullptr);
    }

    // Set up again (as after an import) the panel follows the new module only, with one tool bar and one
    // handler per action.
    void setupAgainFollowsTheNewModule()
    {
        PanelFixture f;
        HLConfigDevice *old = f.addTestDevice("5");
        HLDevicesConfigPanel *panel = f.setup();
        panel->selectDevice(old);
        QPointer<HLDeviceConfigWidget> oldWidget = panel->currentDeviceWidget();
        QVERIFY(oldWidget);

        // This configuration is declared after the fixture and so dies before the panel and the
        // tracker, which is why both are made to let go of it at the end.
        HLConfig other;
        AcqError err;
        HLConfigDevice *first = HLConfigDevicesCtl::fromRoot(&other)->addDevice(&testKind(), testRef("7"), err);
        HLConfigDevicesCtl::fromRoot(&other)->addDevice(&testKind(), testRef("8"), err);
        // The tracker has to move to the new configuration along with the panel, since removals
        // made in the panel are recorded there.
        f.tracker()->setConfig(&other);
        panel->setup(HLConfigDevicesCtl::fromRoot(&other), true);
        QVERIFY(oldWidget.isNull());
        QCOMPARE(panel->model()->rowCount(), 2);
        QCOMPARE(panel->findChildren<QToolBar *>().size(), 1);
        // No access was given, so three actions are expected; a second setup that added to the old
        // bar would show more.
        QCOMPARE(panel->toolBar()->toolBar()->actions().size(), 3);

        panel->selectDevice(first);
        panel->actionRemoveDevice()->trigger();
        // A handler connected twice would run twice for one trigger. One history step and one
        // remaining device show that it ran once.
        QCOMPARE(f.tracker()->historySize(), 1);
        QCOMPARE(HLConfigDevicesCtl::fromRoot(&other)->allDevices().size(), 1);
        // The first module's changes reach the panel no more.
        f.devices()->removeDevice(old);
        QCOMPARE(panel->model()->rowCount(), 1);
        // The history is emptied and the panel detached before the second configuration goes out
        // of scope, so neither refers to its devices afterwards.
        f.tracker()->clear();
        panel->setup(nullptr, true);
    }

    // The view state is plain INI that other tools read: Python's configparser finds every key under [HLUiState].
    void viewStateFileIsPlainIni()
    {
        // The first half makes the panel, the add dialog and the statistics widget store their
        // state; the second half reads the resulting file from outside Qt.
        PanelFixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        f.setup()->selectDevice(device);
        f.panel.reset();
        {
            HLDeviceManualAddDialog dialog(nullptr, &f.root);
            // The last series is the one under test, and row 1 picks its second modification, so
            // the stored value differs from the default first row. The dialog stores both by the
            // time its scope ends.
            dialog.seriesBox()->setCurrentIndex(dialog.seriesBox()->count() - 1);
            QCOMPARE(dialog.currentPlugin()->typeId(), QStringLiteral("P-780"));
            qobject_cast<HLDeviceManualAddStdWidget *>(dialog.form())->typesList()->setCurrentRow(1);
        }
        {
            HLDeviceConfigTransfStatsWidget stats;
            stats.setDeviceConfig(device);
            stats.saveUiState();
        }
        HLUiStateWidgetSettings settings(QStringLiteral("DevicesConfigWidget"));
        // QSettings may hold changes in memory, so they are written out before another process
        // opens the file.
        settings.settings()->sync();
        QCOMPARE(settings.settings()->status(), QSettings::NoError);

        // The parser options matter: without interpolation a '%' in the file is plain text,
        // strict=False accepts repeated keys, and optionxform keeps the case of keys, which
        // configparser would otherwise turn to lower case.
        const char *script = "import configparser, json, sys\n"
                             "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                             "c.optionxform = str\n"
                             "c.read(sys.argv[1], encoding='utf-8')\n"
                             "print(json.dumps(dict(c['HLUiState'])))\n";
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script),
                                                       settings.settings()->fileName()});
        QVERIFY(py.waitForFinished(60000));
        QCOMPARE(py.exitCode(), 0);
        const QJsonObject keys = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
        // Used for keys of which just the beginning is known here; the rest of the name is left
        // open.
        auto hasKeyStarting = [&keys](const QString &prefix) {
            for (auto it = keys.begin(); it != keys.end(); ++it) {
                if (it.key().startsWith(prefix))
                    return true;
            }
            return false;
        };
        // In INI files QSettings writes the first group as the section and joins the deeper ones
        // with a backslash, hence the escaped separator in these keys.
        const QString panel = QStringLiteral("DevicesConfigWidget\\");
        QVERIFY2(keys.contains(panel + "SplitterState"), qPrintable(QStringList(keys.keys()).join(' ')));
        QVERIFY(hasKeyStarting(panel + "DeviceTreeVeiw"));
        QCOMPARE(keys.value(panel + "SelectedDevice").toString(), device->instanceKey());
        // "@Size(" is how QSettings writes a QSize as text, so another tool reads it as an
        // ordinary string.
        QVERIFY(keys.value("HLDeviceManualAddDialog\\DialogSize").toString().startsWith("@Size("));
        QCOMPARE(keys.value("HLDeviceManualAddDialog\\DeviceType").toString(), QStringLiteral("P-780"));
        // Index 1 in the list of types matches row 1 chosen in the dialog above, and the series
        // name is part of the key.
        QCOMPARE(keys.value("HLDeviceManualAddStdWidget\\P-780_DeviceModification").toString(),
                 HLDevicePlugin::Family::instance().find("P-780")->typeInfoList().at(1)->modificationName());
        QVERIFY(hasKeyStarting("HLDeviceConfigTransfStatsWidget\\RecvUnit"));
        QVERIFY(hasKeyStarting("HLDeviceConfigTransfStatsWidget\\SendUnit"));
    }
};

AXW_TEST_CLASS(TestDevicesPanel)

#include "tst_devicespanel.moc"
