/*
 * Checks four pieces of the main window's plumbing separately: the stack of top windows, the
 * nested mouse trace lock, the tool bar put beside a page, and the control that hands
 * configuration objects to pages. The first two count signals with QSignalSpy after a fixed series
 * of calls. The tool bar test compares the page's layout tree before and after the controller is
 * built, once per side. The last test records page updates through a callback, switches the access
 * mode, and relies on a scope to end the control's registration.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpagescontrol.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmousectl.h"
#include "hl/edit/hlsidetoolbarctl.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The two flags differ on purpose: a page that follows the wrong one shows up in the recorded
// calls.
class ViewOnlyMode : public HLConfigAccMode
{
public:
    bool cfgEditEnabled() const override { return false; }
    bool dataviewEditEnabled() const override { return true; }
};
} // namespace

class TestHLWindowTracking : public QObject
{
    Q_OBJECT
private slots:
    void windowStack()
    {
        HLMainWindowTracker tracker;
        QWidget main;
        QWidget dialog;
        QSignalSpy changed(&tracker, &HLMainWindowTracker::windowChanged);
        QCOMPARE(tracker.topWindow(), nullptr);
        tracker.pushWindow(&main);
        tracker.pushWindow(&main);
        // Pushing the window that is already on top emits nothing, so two pushes give one signal.
        QCOMPARE(changed.count(), 1);
        tracker.pushWindow(&dialog);
        QCOMPARE(tracker.topWindow(), &dialog);
        // Naming a window that is not on top leaves the top alone, while a null argument takes off
        // whatever is there.
        tracker.popWindow(&main);
        QCOMPARE(tracker.topWindow(), &dialog);
        tracker.popWindow(nullptr);
        QCOMPARE(tracker.topWindow(), &main);
        tracker.popWindow(&main);
        QCOMPARE(tracker.topWindow(), nullptr);
        // The count stood at 1 before the dialog was pushed. The top changes three times after
        // that, yet just one more signal is added.
        QCOMPARE(changed.count(), 2);
    }

    void mouseTraceLock()
    {
        HLMouseCtl ctl;
        QSignalSpy locked(&ctl, &HLMouseCtl::traceLocked);
        QSignalSpy unlocked(&ctl, &HLMouseCtl::traceUnlocked);
        ctl.traceLock();
        ctl.traceLock();
        // Locks are counted: the first unlock leaves one lock held and stays silent, the second
        // releases it and emits.
        ctl.traceUnlock();
        QCOMPARE(unlocked.count(), 0);
        ctl.traceUnlock();
        QCOMPARE(locked.count(), 1);
        QCOMPARE(unlocked.count(), 1);
        QVERIFY(!ctl.isTraceLocked());
    }

    void sideToolBar_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("barFirst");
        // A left or top bar is item 0 of the new layout and the page contents item 1; right and
        // bottom swap them.
        QTest::newRow("left") << int(Qt::AlignLeft) << true << true;
        QTest::newRow("right") << int(Qt::AlignRight) << true << false;
        QTest::newRow("top") << int(Qt::AlignTop) << false << true;
        QTest::newRow("bottom") << int(Qt::AlignBottom) << false << false;
    }
    void sideToolBar()
    {
        QFETCH(int, side);
        QFETCH(bool, vertical);
        QFETCH(bool, barFirst);
        QWidget page;
        auto *oldLayout = new QVBoxLayout(&page);
        // Four different margins, so that a swapped or lost one is noticed.
        oldLayout->setContentsMargins(3, 4, 5, 6);
        auto *label = new QLabel(QStringLiteral("contents"));
        oldLayout->addWidget(label);
        QWidget target;

        HLSideToolBarCtl ctl(&page, &target, Qt::Alignment(side));
        auto *layout = qobject_cast<QBoxLayout *>(page.layout());
        QVERIFY(layout && layout != oldLayout);
        QCOMPARE(layout->direction() == QBoxLayout::TopToBottom, !vertical);
        QCOMPARE(layout->contentsMargins(), QMargins(3, 4, 5, 6));
        // The margins move to the outer layout. If the old layout kept them too, the contents
        // would be indented twice.
        QCOMPARE(oldLayout->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(ctl.toolBar()->orientation(), vertical ? Qt::Vertical : Qt::Horizontal);
        QCOMPARE(layout->indexOf(ctl.toolBar()), barFirst ? 0 : 1);
        QWidget *container = layout->itemAt(barFirst ? 1 : 0)->widget();
        QCOMPARE(container->layout(), oldLayout);
        QCOMPARE(label->parentWidget(), container);

        QAction a(QStringLiteral("a"), nullptr);
        QAction b(QStringLiteral("b"), nullptr);
        QAction c(QStringLiteral("c"), nullptr);
        ctl.addAction(&a, -1);
        ctl.addAction(&b, 5);
        // Position -1 and the too large 5 both append, giving a, b; position 0 then puts c in
        // front, giving c, a, b.
        ctl.addAction(&c, 0);
        const QList<QAction *> expected{&c, &a, &b};
        QCOMPARE(ctl.toolBar()->actions(), expected);
        QCOMPARE(target.actions(), expected);
    }

    void pagesControl()
    {
        QCOMPARE(HLConfiguratorPagesControl::instance(), nullptr);
        HLConfig config;
        {
            QWidget devicesPage;
            QWidget dataviewsPage;
            QWidget storagePage;
            // Declared after the pages it points to, so it is destroyed before them at the end of
            // the scope.
            AxwTest::PagesControl pages;
            pages.devices = &devicesPage;
            pages.dataviews = &dataviewsPage;
            pages.storage = &storagePage;
            QStringList calls;
            pages.pageConfig = [&](QWidget *page, HLStoredObject *object, bool editEnabled) {
                const QString name = page == &devicesPage ? "devices" : page == &dataviewsPage ? "dataviews" : "storage";
                calls << QStringLiteral("%1 %2 %3")
                             .arg(name, object ? object->metaObject()->className() : "-")
                             .arg(editEnabled);
            };
            QCOMPARE(HLConfiguratorPagesControl::instance(), &pages);
            QCOMPARE(pages.execCtlPage(), nullptr);

            pages.setAccMode(&config, HLConfigAccModes::full());
            HLConfigModule *devices = config.module(HLConfig::moduleDevices());
            QVERIFY(devices && devices->storedObject());
            const QString devicesClass = devices->storedObject()->metaObject()->className();
            QCOMPARE(calls,
                     (QStringList{"devices " + devicesClass + " 1", "dataviews HLConfig 1", "storage HLConfig 1"}));
            calls.clear();
            pages.setAccMode(&config, ViewOnlyMode());
            // Devices and storage follow cfgEditEnabled, now 0; dataviews follows
            // dataviewEditEnabled and keeps 1.
            QCOMPARE(calls,
                     (QStringList{"devices " + devicesClass + " 0", "dataviews HLConfig 1", "storage HLConfig 0"}));
        }
        // A control that goes away does not stay registered.
        QCOMPARE(HLConfiguratorPagesControl::instance(), nullptr);
        QVERIFY(HLConfigAccModes::full().cfgEditEnabled() && HLConfigAccModes::full().dataviewEditEnabled());
    }
};

AXW_TEST_CLASS(TestHLWindowTracking)

#include "tst_windowtracking.moc"
