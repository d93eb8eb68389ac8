/*
 * Checks that the language actions and the language switch follow each other in both directions.
 * Both are process-wide objects, so the state carries over from one test to the next: the module
 * is added before the actions are examined, the first test expects the system language, and the
 * end of the run returns to it. Action states and texts are expected to change at once, while
 * widgets learn of the change through events.
 */
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/qtranslationswitchactions.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesttranslation.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace {
// Qt tells top-level widgets about a new language with LanguageChange events, so the widget needs
// no parent and must exist before the switch.
class LanguageEvents : public QWidget
{
public:
    int count = 0;

protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++count;
        QWidget::changeEvent(e);
    }
};

// Finds an action by its language code, as texts change with the language. An empty code finds the
// system language's action; an unknown one gives null, which the tests would dereference.
QAction *actionFor(const QString &lang)
{
    for (QAction *a : QTranslationSwitchActions::instance()->actions()) {
        if (a->data().toString() == lang)
            return a;
    }
    return nullptr;
}
} // namespace

// The Language menu's actions over the language switch: texts in the switch's context, checked state, triggering.
class TestTranslationSwitchActions : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // A Russian text of the switch's own context, and a module with no English file.
        QVERIFY(AxwTest::makeTranslation(m_dir.path(), "axwtsw", "ru", "QTranslationSwitch", "Russian", "Russkij"));
        QTranslationSwitch::instance()->addModule("axwtsw", m_dir.path());
    }
    void cleanupTestCase() { QTranslationSwitch::instance()->setLanguage(QString()); }

    void actionsAndTexts()
    {
        const QList<QAction *> actions = QTranslationSwitchActions::instance()->actions();
        // The order is fixed: the system entry with an empty code, then ru, then en. English is
        // offered although the module has no file for it.
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->data().toString(), QString());
        QCOMPARE(actions.at(1)->data().toString(), QString("ru"));
        QCOMPARE(actions.at(2)->data().toString(), QString("en"));
        QCOMPARE(actions.at(0)->text(), QString("System"));
        QCOMPARE(actions.at(2)->text(), QString("English"));
        QCOMPARE(actions.at(1)->toolTip(), QString("Set russian language"));
        QVERIFY(actions.at(0)->isChecked());
        QVERIFY(actions.at(0)->icon().isNull());
        QVERIFY(!actions.at(1)->icon().isNull());
        QVERIFY(!actions.at(2)->icon().isNull());
    }

    void switching()
    {
        QTranslationSwitch *sw = QTranslationSwitch::instance();
        LanguageEvents widget;
        QSignalSpy changed(sw, &QTranslationSwitch::languageChanged);

        // Set on the switch: the action and the texts follow.
        sw->setLanguage("ru");
        // Checked without processing events first, so the action has to be updated within
        // setLanguage itself.
        QVERIFY(actionFor("ru")->isChecked());
        QCOMPARE(actionFor("ru")->text(), QString("Russkij"));
        // Events may arrive later, so this runs the event loop and stops as soon as one is
        // counted; the minute is only the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(widget.count > 0, 60000);

        // Triggered: the switch follows.
        actionFor("en")->trigger();
        QCOMPARE(sw->language(), QString("en"));
        QVERIFY(actionFor("en")->isChecked());
        QVERIFY(!actionFor("ru")->isChecked());
        // With Russian no longer active, the text falls back to its source string.
        QCOMPARE(actionFor("ru")->text(), QString("Russian"));
        // One signal for ru and one for en; triggering the action must not emit twice.
        QCOMPARE(changed.count(), 2);

        // The chosen language's action again does nothing.
        QCoreApplication::processEvents();
        // Events still pending from the switch to en are delivered before the count is taken,
        // otherwise they would be blamed on the repeated trigger.
        const int events = widget.count;
        actionFor("en")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(widget.count, events);
        QCOMPARE(changed.count(), 2);

        // Empty: the system language.
        sw->setLanguage(QString());
        QVERIFY(actionFor(QString())->isChecked());
    }
};

AXW_TEST_CLASS(TestTranslationSwitchActions)
#include "tst_translationswitchactions.moc"
