/*
 * Drives the operation selection dialog against a real script database and checks what it reports
 * back: its result, an operation number, and the selected script and experiment. Before each test,
 * init() prepares the database and two scripts, and the tests then build dialogs over that same
 * control. Most steps go through the dialog's script and experiment controls, whose selections
 * must stay in step with each other. Two tests open a further dialog to check that the script
 * choice and splitter sizes outlive the first one.
 */
#include "app/axwdbexperiment.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwexperimentremainer.h"
#include "app/experimentinfowidget.h"
#include "app/experimentscontrolwidget.h"
#include "app/opselectiondialog.h"
#include "app/scriptinfowidget.h"
#include "app/scriptscontrolwidget.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apptestmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesttranslation.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSplitter>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

using namespace DbTest;

namespace {
const QString dialogDb = QStringLiteral("axwtapp_opselection");
}

// The operation selection dialog over the test server.
class TestOpSelectionDialog : public QObject
{
    Q_OBJECT
    AppTest::DbFixture m_db{dialogDb};
    // Set again by init() before each test; nothing in this class deletes them.
    AXWDbExperimentScript *m_a = nullptr;
    AXWDbExperimentScript *m_b = nullptr;

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }
    void init()
    {
        // Splitter sizes outlive a dialog, and splittersAndLanguage first expects the default
        // proportions, so this must run before a test builds its dialog.
        HLUiStateSettings::instance().remove(QString());
        m_db.init();
        AcqError err;
        // The order matters: the tests address the table by position, with A expected in row 0 and
        // B in row 1.
        m_a = AppTest::newScript(m_db.control.get(), "A", err);
        m_b = AppTest::newScript(m_db.control.get(), "B", err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    void cleanup() { m_db.cleanup(); }

    void closeGivesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }
    void closeGivesNothing()
    {
        QFETCH(bool, escape);
        OpSelectionDialog dlg(nullptr, m_db.control.get(), nullptr);
        QCOMPARE(dlg.windowTitle(), QString("Operation selection"));
        dlg.show();
        if (escape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Close)->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // 0 means nothing was requested; the other tests expect 1 for a double click on a script,
        // 2 for the start action and 3 for the view action.
        QCOMPARE(dlg.operation(), 0);
    }

    void requestsEndTheDialog()
    {
        OpSelectionDialog dlg(nullptr, m_db.control.get(), nullptr);
        dlg.scriptsCtl()->selectScript(m_b);
        QCOMPARE(dlg.selectedScript(), m_b);
        QCOMPARE(dlg.experimentsCtl()->currentScript(), m_b);
        TableParamsView *table = dlg.scriptsCtl()->table();
        // Emitting the signal directly needs no shown window or mouse position; row 1 is B, the
        // script already selected.
        emit table->doubleClicked(table->model()->index(1, 0));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.operation(), 1);

        // The first dialog is still alive here, so the choice must be remembered before its
        // destructor runs.
        OpSelectionDialog second(nullptr, m_db.control.get(), nullptr);
        QCOMPARE(second.selectedScript(), m_b); // remembered
        second.experimentsCtl()->startAction()->trigger();
        QCOMPARE(second.operation(), 2);
    }

    void copyFromFocusedTable()
    {
        OpSelectionDialog dlg(nullptr, m_db.control.get(), nullptr);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.scriptsCtl()->selectScript(m_b);
        TableParamsView *table = dlg.scriptsCtl()->table();
        table->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(table->hasFocus(), 60000);
        // Emptied first, so text left from earlier cannot satisfy the check below.
        QApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().contains("B"));
    }

    void experimentOfAnotherScript()
    {
        AXWDbExperiment *e = m_db.control->addExperiment(m_a);
        e->setName("E");
        e->setDescription("about E");
        AcqError err;
        m_db.control->saveExperiment(e, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        OpSelectionDialog dlg(nullptr, m_db.control.get(), nullptr);
        // B is selected first so that the move to A can only come from selecting A's experiment.
        dlg.scriptsCtl()->selectScript(m_b);
        dlg.experimentsCtl()->selectExperiment(e);
        QCOMPARE(dlg.selectedScript(), m_a);
        QCOMPARE(dlg.selectedExperiment(), e);
        QCOMPARE(dlg.experimentInfo()->text(), QString("about E"));
        dlg.experimentsCtl()->viewAction()->trigger();
        QCOMPARE(dlg.operation(), 3);
    }

    void modeScriptWithUnsavedText()
    {
        AppTest::TestMainWindow window;
        auto *mode = new AppTest::TestMode(&window);
        AXWExperimentConfig doc;
        AcqError err;
        doc.loadFromScript(m_a, err);
        // Only the document changes; the script is not saved, so the new name and description can
        // reach the dialog only through the mode.
        doc.info()->setName("A renamed");
        doc.info()->setDescription("unsaved");
        mode->m_script = m_a;
        mode->m_config = &doc;
        // The remembered script is deliberately the other one: the mode's script must win over it.
        AXWExperimentRemainer::instance().setLastScript(m_b);

        OpSelectionDialog dlg(nullptr, m_db.control.get(), mode);
        QCOMPARE(dlg.selectedScript(), m_a);
        QCOMPARE(dlg.scriptsCtl()->model()->data(dlg.scriptsCtl()->model()->index(0, 0)).toString(),
                 QString("A renamed"));
        QCOMPARE(dlg.scriptInfo()->text(), QString("unsaved"));
    }

    void splittersAndLanguage()
    {
        QList<int> stored;
        {
            OpSelectionDialog dlg(nullptr, m_db.control.get(), nullptr);
            dlg.show();
            auto *split = dlg.findChild<QSplitter *>("scriptInfoSplitter");
            const QList<int> sizes = split->sizes();
            QCOMPARE(sizes.size(), 2);
            // The default split is 700:250, checked by cross-multiplying to avoid division. With
            // 950 pixels in total, 701 and 249 give 175250 - 174300 = 950, which passes; 702 and
            // 248 give 1900, over the limit of 1400.
            QVERIFY2(qAbs(sizes.at(0) * 250 - sizes.at(1) * 700) <= 700 * 2, qPrintable(QString("%1:%2").arg(sizes.at(0)).arg(sizes.at(1))));
            split->setSizes({300, 600});
            // Read back rather than assumed, because QSplitter scales the requested sizes to the
            // space it has.
            stored = split->sizes();

            // An open dialog retranslates on a language switch.
            QTemporaryDir tr;
            QVERIFY(AxwTest::makeTranslation(tr.path(), "axwtdlg", "ru", "OpSelectionDialog", "Operation selection",
                                             "Vybor operacii"));
            QTranslationSwitch::instance()->addModule("axwtdlg", tr.path());
            QTranslationSwitch::instance()->setLanguage("ru");
            QTRY_COMPARE_WITH_TIMEOUT(dlg.windowTitle(), QString("Vybor operacii"), 60000);
            QTranslationSwitch::instance()->setLanguage("en");
            QTRY_COMPARE_WITH_TIMEOUT(dlg.windowTitle(), QString("Operation selection"), 60000);
            QTranslationSwitch::instance()->setLanguage(QString());
        }
        // Built only after the block above has destroyed the first dialog, and shown before
        // comparing so that the layout has given the splitter its real size.
        OpSelectionDialog again(nullptr, m_db.control.get(), nullptr);
        again.show();
        QCOMPARE(again.findChild<QSplitter *>("scriptInfoSplitter")->sizes(), stored);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestOpSelectionDialog)
#include "tst_opselectiondialog.moc"
