#include "hl/core/qtranslationswitch.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesttranslation.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

// The language switch: translators of the registered modules, locale, signals.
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

    void switching()
    {
        QTranslationSwitch *sw = QTranslationSwitch::instance();
        QSignalSpy changed(sw, &QTranslationSwitch::languageChanged);
        QSignalSpy applied(sw, &QTranslationSwitch::languageApplied);

        sw->setLanguage("ru");
        QCOMPARE(sw->language(), QString("ru"));
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Privet"));
        QCOMPARE(sw->locale().language(), QLocale::Russian);

        // No English file: the source texts, no error.
        sw->setLanguage("en");
        QCOMPARE(QCoreApplication::translate("TestCtx", "Hello"), QString("Hello"));
        QCOMPARE(sw->locale().language(), QLocale::English);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toString(), QString("en"));

        // The same language again reloads the translators but changes nothing.
        sw->setLanguage("en");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(applied.count(), 3);

        // Empty: the system language.
        sw->setLanguage(QString());
        QCOMPARE(sw->locale(), QLocale::system());
        QCOMPARE(changed.count(), 3);
    }
};

AXW_TEST_CLASS(TestTranslationSwitch)
#include "tst_translationswitch.moc"
