/*
 * Checks the text edits: how a tracker turns typing, deleting and clearing into change reports,
 * how undo keys get to the window, which context menu entries appear and how validity is coloured.
 * The tracker tests read the reports from a signal spy. Typing is reported at once, but a delete
 * that leaves the cursor in place only after a short delay, so the tests wait wherever a report
 * may be late.
 */
#include "tests/common/axwtest.h"
#include "hl/config/values/hltextverifier.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hlshortcuteventfilter.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/edits/hltextedit.h"
#include "hl/widgets/edits/hltexteditactionsfabric.h"
#include "hl/widgets/edits/hlvalidityindicationlineedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>

namespace {
// Accepts four characters or more: "abc" fails, "abcd" passes.
class LongerThan3 : public HLTextVerifier
{
public:
    bool check(const QString &text) const override { return text.size() > 3; }
};

// Writes a menu as one string per entry: "|" for a separator, otherwise the action's text with "-"
// added when it is disabled, so "&Copy-" is a disabled Copy.
QStringList menuTexts(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("|") : a->text() + (a->isEnabled() ? QString() : QStringLiteral("-")));
    return out;
}

// Needs at least one recorded signal, since last() must not be called on an empty list.
HLTextChangeInfo last(const QSignalSpy &spy)
{
    return spy.last().at(0).value<HLTextChangeInfo>();
}
} // namespace

class TestTextEdits : public QObject
{
    Q_OBJECT
private slots:
    void typingIsReportedAtOnce()
    {
        HLLineEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QSignalSpy spy(edit.tracker(), &HLTextChangeTracker::textChanged);
        QTest::keyClick(&edit, Qt::Key_A);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(last(spy).text, QStringLiteral("a"));
        QCOMPARE(last(spy).posBefore, 0);
        QCOMPARE(last(spy).posAfter, 1);
        QVERIFY(last(spy).prevText.isEmpty());

        // Delete in front of a character: no cursor move, reported after the short delay.
        QTest::keyClick(&edit, Qt::Key_B);
        // Left puts the cursor between a and b without causing a report. Delete then removes b
        // with the cursor still at 1, so the count is 2 right afterwards and both positions of the
        // late report read 1.
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(spy.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 3, 60000);
        QCOMPARE(last(spy).text, QStringLiteral("a"));
        QCOMPARE(last(spy).posBefore, 1);
        QCOMPARE(last(spy).posAfter, 1);
    }

    // The configuration must never be left with a text the widget no longer shows.
    void clearingIsReported_data()
    {
        QTest::addColumn<bool>("resetFirst");
        QTest::newRow("after a reset") << true;
        QTest::newRow("after typing") << false;
    }
    void clearingIsReported()
    {
        QFETCH(bool, resetFirst);
        HLLineEdit edit;
        edit.show();
        QSignalSpy spy(edit.tracker(), &HLTextChangeTracker::textChanged);
        edit.setText(QStringLiteral("abc"));
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 60000);
        // After a reset the tracker must not take the empty text for one it has already reported,
        // or the clear below would go unnoticed.
        if (resetFirst)
            edit.tracker()->reset();
        edit.clear();
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 60000);
        QCOMPARE(last(spy).text, QString());

        // A repeat of the last reported text is still swallowed.
        edit.tracker()->onWidgetTextChanged(QString());
        QTest::qWait(10);
        QCOMPARE(spy.size(), 2);
    }

    void changeInfoHelpers()
    {
        HLTextChangeInfo first(QStringLiteral("a"), 0, 1);
        HLTextChangeInfo recorded(QStringLiteral("x"), first);
        QCOMPARE(recorded.prevText, QStringLiteral("x"));
        HLTextChangeInfo second(QStringLiteral("ab"), 1, 2);
        // The merged record spans both edits: previous text and start position come from the
        // earlier one, text and end position stay. Steps 0 to 1 and 1 to 2 become one from 0 to 2.
        second.mergeEarlier(recorded);
        QCOMPARE(second.prevText, QStringLiteral("x"));
        QCOMPARE(second.text, QStringLiteral("ab"));
        QCOMPARE(second.posBefore, 0);
        QCOMPARE(second.posAfter, 2);
        second.clear();
        QVERIFY(second.text.isEmpty() && second.posAfter == 0);
    }

    void undoKeysReachTheWindow()
    {
        QMainWindow window;
        auto *edit = new HLLineEdit(&window);
        window.setCentralWidget(edit);
        auto *undo = new QAction(QStringLiteral("Undo"), &window);
        undo->setShortcut(QKeySequence::Undo);
        window.addAction(undo);
        QSignalSpy undone(undo, &QAction::triggered);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Shortcuts are matched against the active window, so the window's action might not fire
        // without this.
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("xy"));
        QTest::keySequence(edit, QKeySequence::Undo);
        QCOMPARE(undone.size(), 1);
        QCOMPARE(edit->text(), QStringLiteral("xy"));

        // Now the edit handles the key itself: the action count stays at 1, and the typed "xy"
        // goes in one undo step.
        edit->shortcutFilter()->setIgnoreUndo(false);
        QTest::keySequence(edit, QKeySequence::Undo);
        QCOMPARE(undone.size(), 1);
        QCOMPARE(edit->text(), QString());
    }

    void contextMenus()
    {
        HLTextEditActionsFabric::EditState readOnly;
        readOnly.readOnly = true;
        QWidget owner;
        HLTextEditActionsFabric::MenuActions actions;
        QMenu *menu = HLTextEditActionsFabric::instance()->createContextMenu(&owner, readOnly, actions);
        // Copy is disabled because nothing is selected. For a read-only state Cut, Paste and
        // Delete are left out of the menu, and their pointers are null.
        QCOMPARE(menuTexts(menu), (QStringList{"&Copy-", "|", "Select All"}));
        QVERIFY(!actions.cut && !actions.paste && !actions.del);

        // Text on the clipboard gives Paste something to insert, so it is the one enabled entry in
        // the empty edit's menu.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        HLTextEditActionsFabric::EditState empty;
        empty.allSelected = true; // both lengths 0
        menu = HLTextEditActionsFabric::instance()->createContextMenu(&owner, empty, actions);
        QCOMPARE(menuTexts(menu), (QStringList{"Cu&t-", "&Copy-", "&Paste", "Delete-", "|", "Select All-"}));
        QCOMPARE(actions.paste->shortcut(), QKeySequence(QKeySequence::Paste));

        HLTextEditActionsFabric::EditState password;
        password.copyAllowed = false;
        password.hasSelection = true;
        menu = HLTextEditActionsFabric::instance()->createContextMenu(&owner, password, actions);
        QVERIFY(!actions.copy->isEnabled());
        QVERIFY(actions.cut->isEnabled());
    }

    void textEditTracksChanges()
    {
        HLTextEdit edit;
        edit.show();
        QSignalSpy spy(edit.tracker(), &HLTextChangeTracker::textChanged);
        QTest::keyClicks(&edit, QStringLiteral("hi"));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(last(spy).text, QStringLiteral("hi"));
        QCOMPARE(last(spy).posBefore, 1);
        QCOMPARE(last(spy).posAfter, 2);
        edit.selectAll();
        edit.removeSelectedText();
        // The removal may be reported late, so the wait is on the last reported text.
        QTRY_COMPARE_WITH_TIMEOUT(last(spy).text, QString(), 60000);
    }

    void validityColours()
    {
        HLValidityIndicationLineEdit edit;
        QSignalSpy changed(&edit, &HLValidityIndicationLineEdit::validStateChanged);
        // Without a verifier the empty text counts as valid. The state was valid before, so the
        // colour is set but no signal is sent.
        edit.checkText();
        QVERIFY(edit.isValid());
        QCOMPARE(edit.styleSheet(), QStringLiteral("QLineEdit { color: darkGreen }"));
        QCOMPARE(changed.size(), 0);
        // Setting a verifier checks the current text at once: length 0 is not above 3, so the
        // state flips and the signal fires. "ab" is still invalid and sends nothing; "abcd" flips
        // it back.
        edit.setVerifier(new LongerThan3);
        QVERIFY(!edit.isValid());
        QCOMPARE(edit.styleSheet(), QStringLiteral("QLineEdit { color: darkRed }"));
        QCOMPARE(changed.size(), 1);
        edit.setText(QStringLiteral("ab"));
        QCOMPARE(changed.size(), 1);
        edit.setText(QStringLiteral("abcd"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).toBool(), true);
        edit.setIndicationEnabled(false);
        QVERIFY(edit.styleSheet().isEmpty());
    }
};

AXW_TEST_CLASS(TestTextEdits)
#include "tst_edits.moc"
