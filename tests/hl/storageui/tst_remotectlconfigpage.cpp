/*
 * Checks the page that configures UDP remote control: switches, destination points, listen ports
 * and multicast groups, with undo and redo. RemotePageTest gives each test a new configuration
 * bound to the shared modification tracker; tests fill it directly, call bind() to create the
 * page, then act through boxes, actions, slots and dialogs. Results are read from the
 * configuration, the table models and the tracker's history, so the three must agree. Dialogs
 * block their caller, so the handler that answers one is set up before the action that opens it.
 * The last class runs list operations without the page.
 */
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremotectlconfigpanel.h"
#include "hl/storageui/remote/hlremoteudpdestpointconfigdialog.h"
#include "hl/storageui/remote/hlremoteudpdestpointsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudplistenpointconfigdialog.h"
#include "hl/storageui/remote/hlremoteudplistenpointsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigdialog.h"
#include "hl/storageui/remote/hlremoteudpmcastgroupsconfigwidget.h"
#include "hl/storageui/remote/hlremoteudprecvconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpsendconfigwidget.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/common/axwtesttranslation.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {
// The tracker is a single object shared by all tests in the program, so each test binds it to its
// own configuration in init() and empties it in cleanup().
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// The text of the action holds the prefix "Undo: " and the name of the latest operation that can
// be undone, which lets tests tell operations apart by their wording.
QString undoText()
{
    return tracker()->undoAction()->text();
}

// Rejects and counts every modal dialog while it lives: an editor that must not open one cannot block the test.
class ModalCatcher : public QObject
{
public:
    // A modal dialog runs its own event loop and its caller waits, but timers still fire inside
    // that loop. Polling every 5 ms finds the active dialog there and rejects it, which lets the
    // caller continue.
    ModalCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++opened;
                dialog->reject();
            }
        });
        m_timer.start(5);
    }
    // Read after the actions under test: 0 means that no poll found a modal dialog.
    int opened = 0;

private:
    QTimer m_timer;
};

// A script with the remote-control page bound to it, and the configurator's pages control.
class RemotePageTest : public QObject
{
    Q_OBJECT
protected:
    // Declared before the pages control and the panel, so it outlives them even if cleanup()
    // doesn't run: members are destroyed from the last to the first.
    std::unique_ptr<HLConfig> m_cfg;
    // A plain pointer into m_cfg, fetched again in each init(). It must not be used after
    // cleanup() has reset the configuration.
    HLConfigRemoteUdp *m_module = nullptr;
    std::unique_ptr<AxwTest::PagesControl> m_pages;
    std::unique_ptr<HLRemoteCtlConfigPanel> m_panel;
    // One tester per table model of the bound page. They are dropped before the panel, since they
    // watch models that belong to it.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
    // A page that isn't the remote-control page. Recorded as the page shown last, it makes
    // pageShown() false until an undo brings the right page forward.
    QWidget m_otherPage;

    HLConfigRemoteUdpSend *send() const { return m_module->send(); }
    HLConfigRemoteUdpRecv *recv() const { return m_module->recv(); }

    // Creates the page and registers it with the pages control, where undo and redo look for the
    // page to show. The widget accessors below go through m_panel, so they may be used only after
    // this call. The configuration may be filled before it, as most tests do, to see how existing
    // points are loaded.
    HLRemoteCtlConfigPanel *bind(bool editEnabled)
    {
        m_panel = std::make_unique<HLRemoteCtlConfigPanel>();
        m_panel->setConfig(m_cfg.get(), editEnabled);
        m_pages->remoteCtl = m_panel.get();
        // The three lists return models of different classes, so each is cast to the common base
        // before one loop can attach a tester to it.
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(destList()->model()),
                                          static_cast<QAbstractItemModel *>(portList()->model()),
                                          static_cast<QAbstractItemModel *>(groupList()->model())})
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        m_panel->resize(1000, 600);
        m_panel->show();
        return m_panel.get();
    }
    HLRemoteUdpSendConfigWidget *sendWidget() const { return m_panel->udpPage()->sendWidget(); }
    HLRemoteUdpRecvConfigWidget *recvWidget() const { return m_panel->udpPage()->recvWidget(); }
    HLRemoteUdpDestPointsConfigWidget *destList() const { return sendWidget()->destPointsWidget(); }
    HLRemoteUdpListenPointsConfigWidget *portList() const { return recvWidget()->listenPointsWidget(); }
    HLRemoteUdpMcastGroupsConfigWidget *groupList() const { return recvWidget()->mcastGroupsWidget(); }

    // Goes straight to the configuration and around the tracker, so the prepared points leave the
    // history empty. Index -1 appends.
    HLConfigUdpDestinationPoint *addDest(const char *addr, int port)
    {
        auto *point = new HLConfigUdpDestinationPoint(m_cfg.get(), send());
        point->setIpAddr(QHostAddress(QString::fromLatin1(addr)));
        point->setPort(port);
        send()->insertDestPoint(point, -1);
        return point;
    }
    HLConfigUdpListenPoint *addPort(int port, const QStringList &groups)
    {
        auto *point = new HLConfigUdpListenPoint(m_cfg.get(), recv());
        point->setPort(port);
        // The groups are attached while the port is still outside the list, so the port arrives
        // complete when it is inserted.
        for (const QString &addr : groups) {
            auto *group = new HLConfigUdpMcastGroup(m_cfg.get(), point);
            group->setIpAddr(QHostAddress(addr));
            point->insertMcastGroup(group, -1);
        }
        recv()->insertListenPoint(point, -1);
        return point;
    }
    QStringList ports() const
    {
        QStringList out;
        for (const HLConfigUdpListenPoint *p : recv()->listenPoints()) {
            QStringList groups;
            for (const HLConfigUdpMcastGroup *g : p->mcastGroups())
                groups << g->ipAddr().toString();
            out << QStringLiteral("%1:%2").arg(p->port()).arg(groups.join(QLatin1Char(',')));
        }
        return out;
    }
    // Saves just the remote-control module, as compact text for comparing its whole state before
    // and after an action.
    QByteArray json() const
    {
        QJsonObject obj;
        m_module->saveConfig(obj);
        return QJsonDocument(obj).toJson(QJsonDocument::Compact);
    }
    // The undo or redo brought the remote-control page with its UDP tab to the front.
    bool pageShown() const
    {
        // The emptiness test comes first because last() needs a non-empty list. The list of shown
        // pages keeps earlier entries, so a test has to clear or overwrite it before the undo for
        // the answer to say anything about that undo.
        return !m_pages->shown.isEmpty() && m_pages->shown.last() == m_panel.get()
               && m_panel->pages()->currentWidget() == m_panel->udpPage();
    }

protected slots:
    // Qt Test finds this inherited slot by name and runs it before each test function and each
    // data row. The page isn't created here, so that a test can fill the configuration first and
    // choose whether editing is allowed.
    void init()
    {
        m_cfg = std::make_unique<HLConfig>();
        m_module = HLConfigRemoteUdp::fromRoot(m_cfg.get());
        QVERIFY(m_module);
        tracker()->setConfig(m_cfg.get());
        m_pages = std::make_unique<AxwTest::PagesControl>();
    }
    void cleanup()
    {
        // The order follows who refers to whom: the testers watch the panel's models, the pages
        // control holds a pointer to the panel, and the history holds operations on configuration
        // objects. Each goes before the thing it refers to, and the configuration goes last.
        m_testers.clear();
        m_pages.reset();
        tracker()->clear();
        m_panel.reset();
        m_cfg.reset();
        // Objects released with deleteLater() wait for an event loop, which doesn't run between
        // tests. Sending the deletions here keeps them from reaching into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
} // namespace

// Covers the page as a whole: the switches and what they unlock, read-only mode, the remembered
// tab and the change of language. The lists have classes of their own below.
class TestRemoteCtlPage : public RemotePageTest
{
    Q_OBJECT
private slots:
    // Each switch is one history entry of its own, never merged; undo brings the page and the value back.
    void switches_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("what");
        QTest::newRow("send") << "send.en" << "send UDP control commands";
        QTest::newRow("start") << "send.start" << "send start writing UDP command";
        QTest::newRow("stop") << "send.stop" << "send stop writing UDP command";
        QTest::newRow("receive") << "recv.en" << "receive UDP control commands";
    }
    void switches()
    {
        QFETCH(QString, box);
        QFETCH(QString, what);
        // Sending starts off only in the row that tests its own switch. The start and stop boxes
        // are locked while sending is off, so for "send.start" it is turned on here, before the
        // page is created and without a history entry.
        send()->setEnabled(box != "send.en");
        bind(true);
        // Pairs each box with a getter for the value it controls, so one test body serves all four
        // rows. It can be built only after bind(), since the boxes belong to the new page.
        const std::map<QString, std::pair<QCheckBox *, std::function<bool()>>> boxes{
            {"send.en", {sendWidget()->enabledBox(), [this] { return send()->isEnabled(); }}},
            {"send.start", {sendWidget()->wrStartCmdBox(), [this] { return send()->wrStartCmdEnabled(); }}},
            {"send.stop", {sendWidget()->wrStopCmdBox(), [this] { return send()->wrStopCmdEnabled(); }}},
            {"recv.en", {recvWidget()->enabledBox(), [this] { return recv()->isEnabled(); }}}};
        QCheckBox *check = boxes.at(box).first;
        const auto value = boxes.at(box).second;
        QVERIFY(check->isEnabled());
        QVERIFY(!check->isChecked());

        // click() acts like a user and does nothing on a disabled box, hence the check of
        // isEnabled() above. Two clicks must make two entries, even though the second one cancels
        // the first.
        check->click();
        QVERIFY(value());
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), "Undo: Enable " + what);
        check->click();
        QVERIFY(!value());
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(undoText(), "Undo: Disable " + what);

        // Makes another page the one shown last, so that pageShown() can become true only through
        // the undo.
        m_pages->shown = {&m_otherPage};
        QVERIFY(tracker()->undo());
        QVERIFY(value());
        QVERIFY(check->isChecked());
        QVERIFY(pageShown());
        QVERIFY(tracker()->undo());
        QVERIFY(!value());
        QVERIFY(!check->isChecked());
        // Undone operations stay in the history for redo, so the size is still 2 after both were
        // taken back.
        QCOMPARE(tracker()->historySize(), 2);
    }

    // Sending unlocks the commands and the destinations; its undo locks them again.
    void sendingGatesCommands()
    {
        bind(true);
        QVERIFY(!sendWidget()->commandsGroup()->isEnabled());
        QVERIFY(!destList()->isEnabled());
        QVERIFY(!portList()->isEnabled());
        sendWidget()->enabledBox()->click();
        QVERIFY(sendWidget()->commandsGroup()->isEnabled());
        QVERIFY(destList()->isEnabled());
        QVERIFY(!portList()->isEnabled());
        // The undo changes the configuration and not the box, so the box, the command group and
        // the destination list must follow the configuration for the locks to return.
        QVERIFY(tracker()->undo());
        QVERIFY(!sendWidget()->enabledBox()->isChecked());
        QVERIFY(!sendWidget()->commandsGroup()->isEnabled());
        QVERIFY(!destList()->isEnabled());
        recvWidget()->enabledBox()->click();
        QVERIFY(portList()->isEnabled());
        // The group list as a whole is enabled by receiving alone, even though there is no port
        // yet. Its inner group box depends on the selected port, see
        // TestRemoteListenPoints::noPortNoGroups().
        QVERIFY(groupList()->isEnabled());
    }

    // The receiving column says from where commands are taken, in one line of its own, read-only or not.
    void acceptedSendersNamed()
    {
        // Checked in read-only mode because the line is information and not a control: it has to
        // be there when nothing can be edited.
        bind(false);
        auto *label = recvWidget()->findChild<QLabel *>(QStringLiteral("senders"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Commands are accepted from this computer and from the networks its "
                                               "interfaces are attached to."));
    }

    // Without edit rights every box and list is disabled, there is no tool bar, and no slot makes an operation or
    // opens a dialog.
    void readOnly()
    {
        // Both directions are switched on first, so that the disabled boxes and lists below can be
        // due only to the missing edit rights and not to a switch that is off.
        send()->setEnabled(true);
        recv()->setEnabled(true);
        addDest("10.0.0.1", 5000);
        addPort(45454, {"224.0.0.251"});
        bind(false);
        const QByteArray before = json();
        for (QCheckBox *box : m_panel->findChildren<QCheckBox *>())
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY(!sendWidget()->commandsGroup()->isEnabled());
        for (HLRemoteUdpListConfigWidget *list :
             std::initializer_list<HLRemoteUdpListConfigWidget *>{destList(), portList(), groupList()}) {
            QVERIFY(!list->isEnabled());
            QVERIFY(!list->toolBar());
            QCOMPARE(list->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        }
        QCOMPARE(destList()->model()->rowCount(), 1);
        // In edit mode the first port is selected on opening and its groups are shown. Read-only
        // mode selects none, so the group list has no port here although one exists.
        QCOMPARE(groupList()->point(), nullptr);

        ModalCatcher modal;
        // toggle() changes even a disabled box, unlike click(). The boxes then disagree with the
        // configuration, and the slots called next would have something to store if they didn't
        // check the edit rights.
        for (QCheckBox *box : m_panel->findChildren<QCheckBox *>())
            box->toggle();
        sendWidget()->setEnabled();
        sendWidget()->setWrStartCmdEnabled();
        recvWidget()->setEnabled();
        destList()->selectRow(0);
        QCOMPARE(destList()->selectedRow(), 0);
        destList()->addDestPoint();
        destList()->cfgDestPoint();
        destList()->remDestPoint();
        // The signal is sent by hand because the disabled view wouldn't take a mouse click. It is
        // the second way to the change dialog, beside the slot.
        emit destList()->view()->doubleClicked(destList()->model()->index(0, 0));
        portList()->selectRow(0);
        portList()->addPoint();
        portList()->cfgPoint();
        portList()->remPoint();
        // The group list is given a port and a row by hand. Without them its slots could return
        // early for lack of a port, and the test wouldn't reach the check of the edit rights.
        groupList()->setPoint(recv()->listenPoints().first());
        groupList()->selectRow(0);
        groupList()->addGroup();
        groupList()->cfgGroup();
        groupList()->remGroup();
        // Leaves time for several 5 ms polls, so a dialog that was opened without blocking would
        // be caught as well.
        QTest::qWait(30);
        QCOMPARE(modal.opened, 0);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(json(), before);
    }

    // A stored tab index outside the tabs opens the first one; the shown tab is kept.
    void tabIndex()
    {
        {
            // The inner scope ends this settings object before the page is created and reads the
            // stored index.
            HLUiStateWidgetSettings settings("HLRemoteCtlConfigPanel");
            settings.setValue("PageNum", 3);
        }
        // The page has a single tab, so the stored index 3 is out of range and the page must open
        // on index 0.
        bind(true);
        QCOMPARE(m_panel->pages()->count(), 1);
        QCOMPARE(m_panel->pages()->currentIndex(), 0);
        QCOMPARE(m_panel->pages()->tabText(0), QString("UDP"));
        QCOMPARE(m_panel->udpPage()->objectName(), QString("pageUdp"));
        // The page stores its tab index when it is destroyed. Reading 0 afterwards shows that the
        // 3 written above was replaced by the tab really shown.
        m_panel.reset();
        HLUiStateWidgetSettings settings("HLRemoteCtlConfigPanel");
        QCOMPARE(settings.value("PageNum").toInt(), 0);
    }

    // A language switch translates the tab and the columns again.
    void retranslate()
    {
        bind(true);
        QTemporaryDir dir;
        // The context must be the name of the class that asks for the text, so two files are made,
        // one for the panel and one for the sending widget. Together they show that the change
        // reaches nested widgets and not just the page itself.
        QVERIFY(AxwTest::makeTranslation(dir.path(), "tab", "xx", "HLRemoteCtlConfigPanel", "UDP", "UDP-xx"));
        QVERIFY(AxwTest::makeTranslation(dir.path(), "send", "xx", "HLRemoteUdpSendConfigWidget", "Commands",
                                         "Commands-xx"));
        QTranslator tab;
        QTranslator send;
        QVERIFY(tab.load(dir.filePath("tab_xx.qm")));
        QVERIFY(send.load(dir.filePath("send_xx.qm")));
        QCoreApplication::installTranslator(&tab);
        QCoreApplication::installTranslator(&send);
        // The widgets learn about the new language through events, so these have to be processed
        // before the texts are read. The same holds after the translators are removed, when the
        // untranslated "UDP" must come back.
        QCoreApplication::processEvents();
        QCOMPARE(m_panel->pages()->tabText(0), QString("UDP-xx"));
        QCOMPARE(sendWidget()->commandsGroup()->title(), QString("Commands-xx"));
        QCoreApplication::removeTranslator(&tab);
        QCoreApplication::removeTranslator(&send);
        QCoreApplication::processEvents();
        QCOMPARE(m_panel->pages()->tabText(0), QString("UDP"));
    }
};
AXW_TEST_CLASS(TestRemoteCtlPage)

class TestRemoteDestPoints : public RemotePageTest
{
    Q_OBJECT
private:
    // Adds through the dialog, typing addr.
    void addThroughDialog(const QString &addr)
    {
        // The handler is set up first because trigger() doesn't return until the dialog is closed.
        // The address is captured by value, so the handler has its own copy when it runs later.
        // Clicking Ok instead of calling accept() also needs the button to be enabled.
        whenModal([addr](QDialog *d) {
            auto *dialog = qobject_cast<HLRemoteUdpDestPointConfigDialog *>(d);
            QVERIFY(dialog);
            dialog->ipAddrEdit()->setText(addr);
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        destList()->addItemAction()->trigger();
    }
    // Reads the addresses from the configuration and not from the table, so the tests can compare
    // the stored order with the shown one.
    QStringList addresses() const
    {
        QStringList out;
        for (const HLConfigUdpDestinationPoint *p : send()->destPoints())
            out << p->ipAddr().toString();
        return out;
    }

private slots:
    // Add inserts after the selected row or appends, selects the new row; undo and redo come back to that row.
    void add_data()
    {
        // The index column is where the new point must land: with 3 points and row 0 selected it
        // is 1, with no selection it is 3, the end of the list.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("empty") << 0 << -1 << 0;
        QTest::newRow("no selection: append") << 3 << -1 << 3;
        QTest::newRow("after row 0") << 3 << 0 << 1;
        QTest::newRow("after the last") << 3 << 2 << 3;
    }
    void add()
    {
        QFETCH(int, points);
        QFETCH(int, selected);
        QFETCH(int, index);
        send()->setEnabled(true);
        for (int i = 0; i < points; ++i)
            addDest(qPrintable(QStringLiteral("10.0.0.%1").arg(i + 1)), 5000);
        bind(true);
        QVERIFY(destList()->toolBar());
        // A selected value of -1 clears the selection, which matters because adding without a
        // selection appends.
        destList()->selectRow(selected);
        QCOMPARE(destList()->selectedRow(), selected);

        addThroughDialog("10.0.0.99");
        QCOMPARE(send()->destPoints().size(), points + 1);
        QCOMPARE(addresses().indexOf("10.0.0.99"), index);
        QCOMPARE(destList()->selectedRow(), index);
        QCOMPARE(destList()->model()->index(index, 0).data().toString(), QString("10.0.0.99"));
        QCOMPARE(undoText(), QString("Undo: Add new UDP commands destination point"));

        // The list of shown pages is emptied so that pageShown() reports the effect of this undo
        // alone.
        m_pages->shown.clear();
        QVERIFY(tracker()->undo());
        QCOMPARE(send()->destPoints().size(), points);
        QVERIFY(!addresses().contains("10.0.0.99"));
        QVERIFY(pageShown());
        // With the selection cleared, the row selected after the redo must have been chosen by the
        // redo itself and not left over from before.
        destList()->selectRow(-1);
        QVERIFY(tracker()->redo());
        QCOMPARE(addresses().indexOf("10.0.0.99"), index);
        QCOMPARE(destList()->selectedRow(), index);
    }

    // Ok without an edit records nothing; an edit records one change whose undo selects its row again.
    void changeOnlyWhenDiffers()
    {
        send()->setEnabled(true);
        addDest("10.0.0.1", 5000);
        addDest("10.0.0.2", 5000);
        bind(true);
        destList()->selectRow(1);
        whenModal([](QDialog *d) { d->accept(); });
        destList()->cfgItemAction()->trigger();
        // The port really is changed to 6000 here and then the dialog is rejected. The dialog must
        // therefore work on a copy of its own, and the history stays at 0 after both attempts.
        whenModal([](QDialog *d) {
            static_cast<HLRemoteUdpDestPointConfigDialog *>(d)->portBox()->setValue(6000);
            d->reject();
        });
        destList()->cfgItemAction()->trigger();
        QCOMPARE(tracker()->historySize(), 0);

        whenModal([](QDialog *d) {
            static_cast<HLRemoteUdpDestPointConfigDialog *>(d)->portBox()->setValue(6000);
            d->accept();
        });
        // The changed point's row repaints.
        QSignalSpy repainted(destList()->model(), &QAbstractItemModel::dataChanged);
        // Opens the same dialog as the change action, this time by a double click on row 1. The
        // spy was connected just before, so the row it reports comes from this change.
        emit destList()->view()->doubleClicked(destList()->model()->index(1, 0));
        QVERIFY(!repainted.isEmpty());
        QCOMPARE(repainted.last().at(0).toModelIndex().row(), 1);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QString("Undo: Change UDP commands destination point parameters"));
        QCOMPARE(send()->destPoints().at(1)->port(), 6000);
        QCOMPARE(destList()->model()->index(1, 1).data().toInt(), 6000);

        // Moves the selection to the other row, so that finding row 1 selected after the undo
        // shows that the undo chose it.
        destList()->selectRow(0);
        QVERIFY(tracker()->undo());
        QCOMPARE(send()->destPoints().at(1)->port(), 5000);
        QCOMPARE(destList()->model()->index(1, 1).data().toInt(), 5000);
        QCOMPARE(destList()->selectedRow(), 1);
    }

    // Remove asks nothing; after undo or redo the row is selected, clamped to the table, and cleared when empty.
    void removeAndReselect()
    {
        send()->setEnabled(true);
        addDest("10.0.0.1", 5000);
        addDest("10.0.0.2", 5000);
        addDest("10.0.0.3", 5000);
        bind(true);
        ModalCatcher modal;
        destList()->selectRow(2);
        destList()->removeItemAction()->trigger();
        QCOMPARE(modal.opened, 0);
        QCOMPARE(addresses(), QStringList({"10.0.0.1", "10.0.0.2"}));
        QCOMPARE(undoText(), QString("Undo: Remove UDP commands destination point"));
        // Which row is selected right after the removal is left open. What must hold is that the
        // remove action is enabled exactly when some row is selected.
        QCOMPARE(destList()->removeItemAction()->isEnabled(), destList()->selectedRow() >= 0);
        QVERIFY(tracker()->undo());
        QCOMPARE(addresses(), QStringList({"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
        QCOMPARE(destList()->selectedRow(), 2);
        QVERIFY(tracker()->redo());
        // The redo takes row 2 away again, which leaves rows 0 and 1, so the selection is clamped
        // from 2 to 1.
        QCOMPARE(destList()->selectedRow(), 1);

        // The last point: an empty table, nothing to remove or change.
        tracker()->setConfig(m_cfg.get());
        // Two points remain after the redo. Taking one out of the configuration directly leaves a
        // single row, so the next removal empties the table.
        send()->removeDestPoint(0);
        destList()->selectRow(0);
        destList()->removeItemAction()->trigger();
        QCOMPARE(destList()->model()->rowCount(), 0);
        QVERIFY(!destList()->removeItemAction()->isEnabled());
        QVERIFY(!destList()->cfgItemAction()->isEnabled());
        QVERIFY(tracker()->undo());
        QCOMPARE(destList()->selectedRow(), 0);
        QVERIFY(tracker()->redo());
        // Nothing is left to clamp to, so the selection must be cleared in the view too and not
        // point to row 0 of an empty table.
        QCOMPARE(destList()->selectedRow(), -1);
        QVERIFY(!destList()->view()->selectionModel()->hasSelection());
    }

    // The TTL field edits the multicast TTL for a multicast address and the unicast one otherwise.
    void dialogTtl()
    {
        HLRemoteUdpDestPointConfigDialog dialog(nullptr, m_cfg.get(), nullptr);
        HLConfigUdpDestinationPoint *point = dialog.point();
        QCOMPARE(dialog.ipAddrEdit()->text(), QString("255.255.255.255"));
        QCOMPARE(dialog.ttlBox()->minimum(), 1);
        QCOMPARE(dialog.ttlBox()->maximum(), 255);
        QCOMPARE(dialog.portBox()->maximum(), 65535);
        dialog.ipAddrEdit()->setText("239.1.1.1");
        QCOMPARE(dialog.ttlBox()->value(), 1);
        dialog.ttlBox()->setValue(255);
        QCOMPARE(point->mcastTtl(), 255);
        QCOMPARE(point->ucastTtl(), 64);
        dialog.ipAddrEdit()->setText("10.0.0.5");
        QCOMPARE(dialog.ttlBox()->value(), 64);
        dialog.ttlBox()->setValue(9);
        QCOMPARE(point->ucastTtl(), 9);
        QCOMPARE(point->mcastTtl(), 255);

        QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        // An unfinished address doesn't leave the previous one in the point: it becomes null.
        // Calling accept() directly goes around the disabled Ok button, so the dialog has to
        // refuse by itself, and its result stays Rejected.
        dialog.ipAddrEdit()->setText("10.0.0.");
        QVERIFY(!ok->isEnabled());
        QVERIFY(point->ipAddr().isNull());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};
AXW_TEST_CLASS(TestRemoteDestPoints)

class TestRemoteListenPoints : public RemotePageTest
{
    Q_OBJECT
private:
    // Reads the group column of the table, that is, what the user sees for the selected port.
    // ports() gives the stored side for comparison.
    QStringList shownGroups() const
    {
        QStringList out;
        for (int r = 0; r < groupList()->model()->rowCount(); ++r)
            out << groupList()->model()->index(r, 0).data().toString();
        return out;
    }

private slots:
    // Opening in edit mode selects the first port and shows its groups; another port shows its own.
    void firstPortSelected()
    {
        recv()->setEnabled(true);
        addPort(45454, {"224.0.0.251", "239.1.1.1"});
        addPort(45455, {"224.0.0.7"});
        bind(true);
        QCOMPARE(portList()->selectedRow(), 0);
        // The group list holds the very port object from the configuration, so pointers are
        // compared.
        QCOMPARE(groupList()->point(), recv()->listenPoints().at(0));
        QCOMPARE(shownGroups(), QStringList({"224.0.0.251", "239.1.1.1"}));
        QVERIFY(groupList()->groupBox()->isEnabled());
        QCOMPARE(groupList()->model()->headerData(1, Qt::Horizontal).toString(), QString("Net Interface"));
        // The groups were added without an interface, and the second column must say so in words
        // and not stay blank.
        QCOMPARE(groupList()->model()->index(0, 1).data().toString(), QString("Not specified"));
        portList()->selectRow(1);
        QCOMPARE(shownGroups(), QStringList({"224.0.0.7"}));
    }

    // Receiving is on here, so the group box is disabled just because there is no port for a group
    // to belong to. A port can still be added, which is the way out of this state.
    void noPortNoGroups()
    {
        recv()->setEnabled(true);
        bind(true);
        QCOMPARE(groupList()->point(), nullptr);
        QVERIFY(!groupList()->groupBox()->isEnabled());
        QVERIFY(!groupList()->addItemAction()->isEnabled());
        QVERIFY(portList()->addItemAction()->isEnabled());
    }

    // A group is added to the selected port only; its undo selects that port and the group row again.
    void addGroupToSelectedPort()
    {
        recv()->setEnabled(true);
        addPort(45454, {"224.0.0.1", "224.0.0.2"});
        addPort(45455, {"224.0.0.3"});
        bind(true);
        groupList()->selectRow(0);
        whenModal([](QDialog *d) {
            static_cast<HLRemoteUdpMcastGroupsConfigDialog *>(d)->ipAddrEdit()->setText("224.0.0.251");
            static_cast<HLRemoteUdpMcastGroupsConfigDialog *>(d)->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        groupList()->addItemAction()->trigger();
        QCOMPARE(ports(), QStringList({"45454:224.0.0.1,224.0.0.251,224.0.0.2", "45455:224.0.0.3"}));
        QCOMPARE(undoText(), QString("Undo: Add new multicast group"));
        QCOMPARE(groupList()->selectedRow(), 1);

        // Moves to the other port before the undo. The undo then has to select port row 0 first,
        // so that the group table shows the right port, and only then the group row.
        portList()->selectRow(1);
        QCOMPARE(shownGroups(), QStringList({"224.0.0.3"}));
        m_pages->shown.clear();
        QVERIFY(tracker()->undo());
        QVERIFY(pageShown());
        QCOMPARE(ports(), QStringList({"45454:224.0.0.1,224.0.0.2", "45455:224.0.0.3"}));
        QCOMPARE(portList()->selectedRow(), 0);
        QCOMPARE(shownGroups(), QStringList({"224.0.0.1", "224.0.0.2"}));
        QCOMPARE(groupList()->selectedRow(), 1);
        QVERIFY(tracker()->redo());
        QCOMPARE(groupList()->selectedRow(), 1);
        QCOMPARE(shownGroups(), QStringList({"224.0.0.1", "224.0.0.251", "224.0.0.2"}));
    }

    // A new port keeps its groups as new objects: the group rows are rebuilt from them.
    void changePortRebuildsGroups()
    {
        recv()->setEnabled(true);
        addPort(45454, {"224.0.0.1", "224.0.0.2"});
        bind(true);
        // Follows the first group object through the change; it turns null once that object is
        // destroyed.
        QPointer<HLConfigUdpMcastGroup> oldGroup = recv()->listenPoints().at(0)->mcastGroups().at(0);
        whenModal([](QDialog *d) {
            auto *dialog = static_cast<HLRemoteUdpListenPointConfigDialog *>(d);
            QCOMPARE(dialog->portBox()->value(), 45454);
            dialog->portBox()->setValue(50000);
            dialog->accept();
        });
        portList()->cfgItemAction()->trigger();
        QCOMPARE(undoText(), QString("Undo: Change listen port parameters"));
        QCOMPARE(ports(), QStringList({"50000:224.0.0.1,224.0.0.2"}));
        QCOMPARE(portList()->model()->index(0, 0).data().toInt(), 50000);
        QCOMPARE(shownGroups(), QStringList({"224.0.0.1", "224.0.0.2"}));
        // The replaced groups are released through deleteLater(), so their destruction is forced
        // here. If the table still held the old pointers, the row checks that follow would meet
        // destroyed objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!oldGroup);
        const HLConfigUdpListenPoint *point = recv()->listenPoints().at(0);
        QCOMPARE(groupList()->model()->group(0), point->mcastGroups().at(0));
        QCOMPARE(groupList()->model()->group(1), point->mcastGroups().at(1));
        QVERIFY(tracker()->undo());
        QCOMPARE(ports(), QStringList({"45454:224.0.0.1,224.0.0.2"}));
    }

    // A new port starts on 45454 without groups; add puts it after the selection.
    void addListenPort()
    {
        recv()->setEnabled(true);
        addPort(1000, {});
        addPort(2000, {});
        bind(true);
        // Accepts the dialog without an edit, so the point keeps its defaults. With row 0 selected
        // on opening, the new port lands between 1000 and 2000.
        whenModal([](QDialog *d) { d->accept(); });
        portList()->addItemAction()->trigger();
        QCOMPARE(ports(), QStringList({"1000:", "45454:", "2000:"}));
        QCOMPARE(portList()->selectedRow(), 1);
        QCOMPARE(groupList()->point(), recv()->listenPoints().at(1));
        QCOMPARE(undoText(), QString("Undo: Add new listen port"));
    }

    // Ok only for a multicast IPv4 address.
    void groupDialogOk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("mdns") << "224.0.0.251" << true;
        QTest::newRow("top of the range") << "239.255.255.255" << true;
        QTest::newRow("unicast") << "10.1.1.1" << false;
        QTest::newRow("just below") << "223.255.255.255" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("half typed") << "224.0.0" << false;
    }
    void groupDialogOk()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        HLRemoteUdpMcastGroupsConfigDialog dialog(nullptr, m_cfg.get(), nullptr);
        QCOMPARE(dialog.ipAddrEdit()->text(), QString("224.0.0.1"));
        dialog.ipAddrEdit()->setText(text);
        QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled(), ok);
        QCOMPARE(dialog.group()->ipAddr().isNull(), !ok);
        // Called directly and not through the button, so that a dialog with a disabled Ok must
        // also refuse to be accepted.
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, ok);
    }

    // Removing the selected port leaves the group list without a port, empty and disabled, while the port still
    // exists; it is destroyed later and nothing refers to it.
    void removeSelectedPort()
    {
        recv()->setEnabled(true);
        addPort(45454, {"224.0.0.1", "224.0.0.2"});
        bind(true);
        // Tells whether the port object still exists at each stage: during the reset of the group
        // model, after the removal, and after the deferred deletion.
        QPointer<HLConfigUdpListenPoint> port = recv()->listenPoints().at(0);
        bool clearedWhileAlive = false;
        const QMetaObject::Connection watch =
            connect(groupList()->model(), &QAbstractItemModel::modelReset, this, [&] {
                clearedWhileAlive = port && groupList()->model()->rowCount() == 0 && !groupList()->point();
            });
        portList()->removeItemAction()->trigger();
        // The handler captures local variables by reference and would run again when the undo
        // below fills the group list, so it is disconnected as soon as its answer is known.
        disconnect(watch);
        QVERIFY(clearedWhileAlive);
        QVERIFY(port);
        QCOMPARE(groupList()->point(), nullptr);
        QCOMPARE(groupList()->model()->rowCount(), 0);
        QVERIFY(!groupList()->groupBox()->isEnabled());
        QVERIFY(!groupList()->addItemAction()->isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!port);
        // Paints the whole page now that the port is destroyed, so a table cell still reading from
        // the old port or its groups would be hit here.
        m_panel->grab();
        // Without a port this must return before it opens a dialog; nothing here would close one
        // and the test would hang. The history keeps the single entry of the removal.
        groupList()->addGroup();
        QCOMPARE(tracker()->historySize(), 1);

        QVERIFY(tracker()->undo());
        QCOMPARE(portList()->selectedRow(), 0);
        QCOMPARE(shownGroups(), QStringList({"224.0.0.1", "224.0.0.2"}));
    }
};
AXW_TEST_CLASS(TestRemoteListenPoints)

// An operation whose row (or listen port) is gone fails with the object-not-found error and changes nothing.
class TestRemoteListOps : public RemotePageTest
{
    Q_OBJECT
private slots:
    // The part of the kind before the dot chooses which row is taken away later, and the whole
    // string chooses the operation. "group.add" is the exception: it needs no group row, so its
    // port is removed instead.
    void missingRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("destination remove") << "dest.remove";
        QTest::newRow("destination change") << "dest.change";
        QTest::newRow("listen port remove") << "port.remove";
        QTest::newRow("listen port change") << "port.change";
        QTest::newRow("group add, port gone") << "group.add";
        QTest::newRow("group remove") << "group.remove";
        QTest::newRow("group change") << "group.change";
    }
    void missingRow()
    {
        QFETCH(QString, kind);
        // Each list gets two entries and the operations aim at index 1, the last one. Once that
        // entry is removed, index 1 lies past the end, while index 0 remains and must not be
        // touched in its place.
        addDest("10.0.0.1", 5000);
        addDest("10.0.0.2", 5000);
        addPort(1000, {"224.0.0.1"});
        addPort(2000, {"224.0.0.2", "224.0.0.3"});
        HLConfigUdpDestinationPoint otherDest(m_cfg.get());
        otherDest.setPort(7);
        HLConfigUdpListenPoint otherPort(m_cfg.get());
        HLConfigUdpMcastGroup otherGroup(m_cfg.get());
        // Taken while the port is still in the list. The group operations name their port by this
        // pointer and not by a row, so in the "group.add" case they refer to a port that the list
        // no longer holds.
        HLConfigUdpListenPoint *last = recv()->listenPoints().at(1);

        // Built while the rows still exist, so the constructors find valid data and the failure
        // can come only from executing the operation.
        std::unique_ptr<HLConfigModificationOp> op;
        if (kind == "dest.remove")
            op.reset(new HLRemoteUdpDestPointsConfigOpRemove(send(), 1));
        else if (kind == "dest.change")
            op.reset(new HLRemoteUdpDestPointsConfigOpChange(send(), 1, otherDest));
        else if (kind == "port.remove")
            op.reset(new HLRemoteUdpListenPointConfigOpRemove(recv(), 1));
        else if (kind == "port.change")
            op.reset(new HLRemoteUdpListenPointConfigOpChange(recv(), 1, otherPort));
        else if (kind == "group.add")
            op.reset(new HLRemoteUdpMcastGroupsConfigOpAdd(recv(), last, otherGroup, 0));
        else if (kind == "group.remove")
            op.reset(new HLRemoteUdpMcastGroupsConfigOpRemove(recv(), last, 1));
        else
            op.reset(new HLRemoteUdpMcastGroupsConfigOpChange(recv(), last, 1, otherGroup));
        // The rows go behind the operation's back.
        if (kind.startsWith("dest"))
            send()->removeDestPoint(1);
        else if (kind.startsWith("port") || kind == "group.add")
            recv()->removeListenPoint(1);
        else
            last->removeMcastGroup(1);
        // Taken after the removal and not before, so that only a change made by the failing
        // operation could make a difference.
        const QByteArray before = json();

        AcqError err;
        // release() hands the operation over to the tracker, so the test must not use or delete it
        // after this call.
        tracker()->exec(op.release(), err);
        QCOMPARE(err.code(), HLErrors::objectNotFound().code());
        // Pins the number as well as the named error: the comparison above would still pass if the
        // code of objectNotFound() itself changed.
        QCOMPARE(err.code(), -16);
        QCOMPARE(json(), before);
        // A failed operation must not enter the history, or an undo would try to take back
        // something that didn't happen.
        QCOMPARE(tracker()->historySize(), 0);
    }
};
AXW_TEST_CLASS(TestRemoteListOps)

#include "tst_remotectlconfigpage.moc"
