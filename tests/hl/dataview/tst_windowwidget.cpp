/*
 * Checks that a secondary data view window starts untitled at 800 by 600 with a central widget,
 * and that through its base class it offers no tool actions and refuses tool widgets.
 */
#include "tests/common/axwtest.h"
#include "hl/dataview/plot/hldataviewwindowwidget.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

class TestWindowWidget : public QObject
{
    Q_OBJECT
private slots:
    void secondaryWindow()
    {
        HLDataviewSecondaryWindowWidget window;
        QCOMPARE(window.objectName(), QString("HLDataviewSecondaryWindowWidget"));
        QCOMPARE(window.size(), QSize(800, 600));
        QVERIFY(window.windowTitle().isEmpty());
        QVERIFY(window.centralWidget());
        QCOMPARE(window.centralWidget()->objectName(), QString("centralwidget"));
        HLDataviewWindowWidget &base = window;
        QCOMPARE(base.toolActions(), nullptr);
        QLabel label;
        QCOMPARE(base.addToolWidget(&label), nullptr);
        QVERIFY(window.findChildren<QToolBar *>().isEmpty());
        // A refused widget must stay without a parent, so that it still belongs to the caller.
        QVERIFY(!label.parent());
    }
};
AXW_TEST_CLASS(TestWindowWidget)

#include "tst_windowwidget.moc"
