/*
 * Tests the controller that places actions and menus in a menu bar and a tool bar and later takes
 * out exactly what it placed. Menus are found by name: a registered menu is supplied by the test,
 * while an added one is built from a description. The first test goes through adding, inserting
 * and the removals in turn and then destroys the controller; the second deletes a registered menu
 * while the controller still knows it.
 */
#include "tests/common/axwtest.h"
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
// Reads the title through a pointer each time it is asked, so the test can change the string and
// see retranslate() pick it up. The string has to live as long as titles are requested.
class Description : public HLMenuDescription
{
public:
    explicit Description(QString *title)
        : m_title(title)
    {}
    QString name() const override { return QStringLiteral("view"); }
    QString title() const override { return *m_title; }

private:
    QString *m_title;
};
} // namespace

class TestMenuToolBarCtl : public QObject
{
    Q_OBJECT
private slots:
    void filesAndRemovesExactly()
    {
        QMenuBar bar;
        QToolBar tools;
        QAction last(QStringLiteral("last"), nullptr);
        // Created on the heap because the controller takes over its registered menus and deletes
        // them.
        auto *file = new QMenu(QStringLiteral("File"));
        QAction quit(QStringLiteral("Quit"), nullptr);
        file->addAction(&quit);
        bar.addMenu(file);
        bar.addAction(&last);
        QAction run(QStringLiteral("Run"), nullptr), stop(QStringLiteral("Stop"), nullptr),
            orphan(QStringLiteral("Orphan"), nullptr), viewed(QStringLiteral("Viewed"), nullptr);
        {
            HLMenuToolBarCtl ctl;
            ctl.setMenuBar(&bar, &last);
            ctl.setToolBar(&tools);
            // The "Quit" action marks the insert position, so later entries go in front of it and
            // it stays last.
            ctl.registerMenu(new HLMenuToolBarCtl::MenuEntry(QStringLiteral("file"), file, &quit));

            ctl.addAction(&run, QStringLiteral("file"), true);
            // The same action is added a second time, now without the tool bar. One removeAction()
            // below has to clear it from both places.
            ctl.addAction(&run, QStringLiteral("file"), false);
            ctl.addSeparator(QStringLiteral("file"), true);
            // With an unknown menu name the action still reaches the tool bar.
            ctl.addAction(&orphan, QStringLiteral("nowhere"), true);
            QCOMPARE(file->actions().first(), &run);
            QCOMPARE(file->actions().last(), &quit);
            QVERIFY(tools.actions().contains(&orphan));

            ctl.removeAction(&run);
            QVERIFY(!file->actions().contains(&run));
            QVERIFY(!tools.actions().contains(&run));

            QString title = QStringLiteral("View");
            QMenu *view = ctl.addMenu(new Description(&title), QStringLiteral("missing"));
            // An unknown parent puts the menu on the bar itself, in front of the "last" action:
            // the second place from the end.
            QCOMPARE(bar.actions().at(bar.actions().size() - 2), view->menuAction());
            ctl.addAction(&viewed, QStringLiteral("view"), false);
            QVERIFY(view->actions().contains(&viewed));
            title = QStringLiteral("Ansicht");
            ctl.retranslate();
            QCOMPARE(view->title(), QStringLiteral("Ansicht"));

            // The test places this action itself, as the mark for the insert position. The
            // controller must therefore leave it there in removeAll().
            tools.addAction(&last);
            ctl.setToolBarInsertPos(&last);
            ctl.insertAction(&stop, QStringLiteral("file"), true);
            QCOMPARE(tools.actions().at(tools.actions().indexOf(&last) - 1), &stop);
            // Takes out what insertAction() placed, from the menu as well as from the tool bar.
            ctl.removeInserted();
            QVERIFY(!tools.actions().contains(&stop));
            QVERIFY(!file->actions().contains(&stop));

            ctl.removeAll();
            QCOMPARE(tools.actions(), QList<QAction *>{&last});
            QCOMPARE(file->actions(), QList<QAction *>{&quit});
            // The file menu and "last" remain. The menu built from a description is gone, while
            // the registered one can still be looked up.
            QCOMPARE(bar.actions().size(), 2);
            QCOMPARE(ctl.menu(QStringLiteral("view")), nullptr);
            QCOMPARE(ctl.menu(QStringLiteral("file")), file);
        }
        // The controller deleted the registered menu with itself.
        QCOMPARE(bar.actions().size(), 1);
    }

    void registeredMenuDestroyedFirst()
    {
        auto *menu = new QMenu;
        HLMenuToolBarCtl ctl;
        ctl.registerMenu(new HLMenuToolBarCtl::MenuEntry(QStringLiteral("edit"), menu));
        QAction a(QStringLiteral("a"), nullptr);
        ctl.addAction(&a, QStringLiteral("edit"), true);
        // The controller still holds this menu and an action in it. The following removal must
        // cope with the deleted menu, and the lookup must then give null.
        delete menu;
        ctl.removeAll();
        QCOMPARE(ctl.menu(QStringLiteral("edit")), nullptr);
    }
};

AXW_TEST_CLASS(TestMenuToolBarCtl)
#include "tst_menutoolbar.moc"
