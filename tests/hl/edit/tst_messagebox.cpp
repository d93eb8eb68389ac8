/*
 * Checks that message boxes, tool tips and labels show text containing markup characters
 * literally. A MessageBoxAnswerer is created before each box opens; it gives the answer and
 * records the text, format, icon and buttons that the test then compares. Tool tips take the
 * opposite way to the same result: the text is turned into markup that renders back to the
 * original.
 */
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/edit/hlmessagebox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"

#include <QLabel>
#include <QTextDocument>

// Messages show names as typed, with the buttons and answers of QMessageBox's own functions.
class TestHLMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void buttonsAndAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expectedDefault");
        QTest::addColumn<int>("expectedResult");
        // In each row the answer differs from the expected default, so a function that returned
        // the default button instead of the answer would fail.
        QTest::newRow("given default") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
                                       << int(QMessageBox::Yes) << int(QMessageBox::No) << int(QMessageBox::Yes);
        // With NoButton given, Ok is expected to become the default, while the answer Cancel must
        // still come back as the result.
        QTest::newRow("first accepting button")
            << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::NoButton) << int(QMessageBox::Cancel)
            << int(QMessageBox::Ok) << int(QMessageBox::Cancel);
        QTest::newRow("three buttons") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                       << int(QMessageBox::Cancel) << int(QMessageBox::No) << int(QMessageBox::Cancel)
                                       << int(QMessageBox::No);
    }
    void buttonsAndAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        QFETCH(int, expectedDefault);
        QFETCH(int, expectedResult);
        MessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};
        // The tags would make Qt's automatic format detection treat this as rich text and hide
        // them, so the plain format checked below matters.
        const QString text = QStringLiteral("Remove 'Run <b>1</b>' from <i>C:\\data</i>?");
        const QMessageBox::StandardButton result =
            HLMessageBox::warning(nullptr, QStringLiteral("Title"), text, QMessageBox::StandardButtons(buttons),
                                  QMessageBox::StandardButton(defaultButton));
        QCOMPARE(int(result), expectedResult);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.at(0).text, text);
        QCOMPARE(answerer.boxes.at(0).format, Qt::PlainText);
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Warning);
        QCOMPARE(int(answerer.boxes.at(0).defaultButton), expectedDefault);
        QCOMPARE(int(answerer.boxes.at(0).buttons), buttons);
    }

    // An error that carries a name or a database text is shown as typed too.
    void errorBoxesArePlain()
    {
        HLErrorIndication indication;
        HLErrorMsgBoxIndicator indicator({&indication});
        MessageBoxAnswerer answerer;
        indication.showErrorMsg(
            QStringLiteral("Cannot save <b>x</b>"),
            AcqError(-2, QStringLiteral("Script with name 'Run <b>1</b>' already exist!"), QStringLiteral("axw")));
        // Waits in the event loop for up to 60 seconds, so the box may also arrive through a
        // queued call.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 1, 60000);
        // The box joins the message with the error text, so only the quoted name is searched for.
        QVERIFY(answerer.boxes.at(0).text.contains(QStringLiteral("'Run <b>1</b>'")));
        QCOMPARE(answerer.boxes.at(0).format, Qt::PlainText);
        QCOMPARE(answerer.boxes.at(0).icon, QMessageBox::Critical);
    }

    void toolTipShowsTheTextAsWritten()
    {
        const QString text = QStringLiteral("Run <b>1</b> & <i>C:\\data</i>");
        const QString tip = HLMessageBox::toolTip(text);
        QTextDocument shown;
        // If Qt did not take the tip for markup, it would display the escape sequences themselves
        // instead of the original characters.
        QVERIFY(Qt::mightBeRichText(tip));
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), text);
        // An empty text must stay empty and not become an empty piece of markup, because Qt shows
        // no tip for an empty string.
        QCOMPARE(HLMessageBox::toolTip(QString()), QString());
    }

    void messageLabel()
    {
        QWidget parent;
        // The label is a child of the parent widget, which deletes it at the end of the test.
        QLabel *label = HLMessageBox::messageLabel(QStringLiteral("<b>1</b>"), &parent);
        QCOMPARE(label->parent(), &parent);
        QCOMPARE(label->text(), QStringLiteral("<b>1</b>"));
        // QLabel detects the format automatically by default and would show only a bold 1 here.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

AXW_TEST_CLASS(TestHLMessageBox)
#include "tst_messagebox.moc"
