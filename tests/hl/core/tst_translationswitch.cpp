#include "hl/core/qtranslationswitch.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesttranslation.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace {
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

QAction *actionFor(const QString &lang)
{
    for (QAction *a : QTranslationSwitch::instance()->actions()) {
        if (a->data().toString() == lang)
            return a;
    }
    return nullptr;
}
} // namespace

// The language switch: actions, translators of the registered modules, locale, retranslation.
class TestTranslationSwitch : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // One module with a Russian file only.
        QVERIFY(AxwTest::makeTranslation(m_dir.path(), "axwt", "ru", "TestCtx", "Hello", "Privet"));

        QTranslationSwitch *sw = QTranslationSwitch::instance();
        sw->setTranslationsDir("translations");
        QCOMPARE(sw->translationsDir(), QCoreApplication::applicationDirPath() + "/translations");
        sw->addModule("axwt", m_dir.path());
    }
    void cleanupTestCase() { QTranslationSwitch::instance()->setLanguage(QString()); }

    void actionsAndTexts()
    {
        const QList<QAction *> actions = QTranslationSwitch::instance()->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->data().toString(), QString());
        QCOMPARE(actions.at(1)->data().toString(), QString("ru"));
        QCOMPARE(actions.at(2)->data().toString(), QString("en"));
        QCOMPARE(actions.at(2)->text(), QString("English"));
        QCOMPARE(actions.at(1)->toolTip(), QString("Set russian language"));
        QVERIFY(actions.at(0)->icon().isNull());
        QVERIFY(!actions.at(1)->icon().isNull());
        QVERIFY(!actions.at(2)->icon().isNull());
    }

    void switching()
    {
        QTranslationSwitch *sw = QTranslationSwitch::instance();
        LanguageEvents widget;
        QSignalSpy changed(sw, &QTranslationSwitch::languageChanged);

        sw->setLanguage("ru");
        QVERIFY(actionFor("ru")->isChecked());
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Privet"));
        QCOMPARE(sw->locale().language(), QLocale::Russian);
        QTRY_VERIFY(widget.count > 0);

        // No English file: the source texts, no error.
        sw->setLanguage("en");
        QVERIFY(actionFor("en")->isChecked());
        QVERIFY(!actionFor("ru")->isChecked());
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Hello"));
        QCOMPARE(sw->locale().language(), QLocale::English);
        QCOMPARE(changed.count(), 2);

        // The chosen language's action again does nothing.
        QCoreApplication::processEvents();
        const int events = widget.count;
        actionFor("en")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(widget.count, events);
        QCOMPARE(changed.count(), 2);

        // Another action switches.
        actionFor("ru")->trigger();
        QCOMPARE(sw->language(), QString("ru"));
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Privet"));

        // Empty: the system language.
        sw->setLanguage(QString());
        QVERIFY(actionFor(QString())->isChecked());
        QCOMPARE(sw->locale(), QLocale::system());
    }
};

AXW_TEST_CLASS(TestTranslationSwitch)
#include "tst_translationswitch.moc"
