/*
 * Drives HLConfigModificationTracker with small operations that write integers into a global map,
 * and checks the history, the saved position, the actions and the signals that result. Most cases
 * are short step strings: runSteps() turns each step into a tracker call or a FieldOp, and
 * history() compares the final state with the expected columns. Finish trackers report through
 * global counters. init() resets the map and the counters, so the cases do not depend on each
 * other.
 */
#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/core/hlerrorindication.h"

#include <QAction>
#include <QMap>
#include <QSignalSpy>

#include <climits>

namespace {
// The values the test operations change, by field name.
QMap<QString, int> fields;
// These are globals because an operation works with clones of the finish tracker, so a test has no
// instance it could ask.
int finishCalls = 0;
QStringList finishLog;

// Logs each finished operation as action id plus description, for example "opact_undo set a to 3",
// so a test can check which steps were reported and in what order.
class CountingFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    HLModificationOpBgFinishTracker *clone() const override { return new CountingFinishTracker; }
    void opFinished(HLConfig *, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
    {
        ++finishCalls;
        finishLog << action.id() + QLatin1Char(' ') + op->description();
    }
};

// Sets one field; kind selects merging and failures.
class FieldOp : public HLConfigModificationOp
{
public:
    // Plain never merges. The three Merge kinds share a key per field and differ only in their
    // time window. The last three behave like Plain in the history until they run or are undone.
    enum Kind { Plain, Merge, MergeNoWindow, MergeNever, FailExec, FailUndo, NoChangeOnRun };

    // The old value is read at construction, not in exec(), so an operation must be created right
    // before it is executed. In "a=1 a=2" the second one remembers 1. A field that is not in the
    // map counts as 0.
    FieldOp(const QString &field, int value, Kind kind = Plain)
        : m_field(field)
        , m_old(fields.value(field))
        , m_new(value)
        , m_kind(kind)
    {
        // The argument is a temporary that dies with this statement, so the operation has to keep
        // a clone of it.
        addFinishTracker(CountingFinishTracker());
    }

    QString mergeKey() const override { return m_kind == Plain ? QString() : QStringLiteral("field_") + m_field; }
    QString description() const override { return QStringLiteral("set %1 to %2").arg(m_field).arg(m_new); }
    // NoChangeOnRun finds only when it runs that it leaves the field as it was.
    bool hasEffect() const override { return m_kind == NoChangeOnRun ? !m_ran : m_old != m_new; }
    // INT_MAX milliseconds is more than 24 days, so a slow test run cannot close the window of a
    // Merge operation. The values 0 and -1 both have to prevent merging.
    int mergeWindowMs() const override
    {
        switch (m_kind) {
        case MergeNoWindow:
            return 0;
        case MergeNever:
            return -1;
        default:
            return INT_MAX;
        }
    }
    bool isMergeable() const override { return m_kind == Merge || m_kind == MergeNoWindow || m_kind == MergeNever; }
    // Called on the newer operation, which takes over the older one's starting value and keeps its
    // own target. For "a~1 a~2" the result goes from 0 to 2, so one undo returns to 0. For "a~1
    // a~0" old and new both become 0 and hasEffect() turns false. The fields are not compared
    // here; the merge key has to have matched already.
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *prev = dynamic_cast<FieldOp *>(previous);
        if (!prev)
            return false;
        m_old = prev->m_old;
        return true;
    }
    void exec(HLConfig *, AcqError &err) override
    {
        // A failing operation returns before it touches the map, so the test values show that
        // nothing was applied.
        if (m_kind == FailExec) {
            err = AcqError(-7, QStringLiteral("exec failed"), QStringLiteral("test"));
            return;
        }
        // Set even when the field is left alone: this flips hasEffect() of a NoChangeOnRun
        // operation from true to false after it has run.
        m_ran = true;
        if (m_kind != NoChangeOnRun)
            fields[m_field] = m_new;
    }
    void undo(HLConfig *, AcqError &err) override
    {
        // The field keeps the new value when undo fails, so "b%4 u" ends with b=4.
        if (m_kind == FailUndo) {
            err = AcqError(-8, QStringLiteral("undo failed"), QStringLiteral("test"));
            return;
        }
        fields[m_field] = m_old;
    }

private:
    QString m_field;
    // Not constant: mergeWith() replaces it with the starting value of the operation merged in.
    int m_old;
    int m_new;
    Kind m_kind;
    bool m_ran = false;
};

// QMap iterates in key order, so the text has a fixed form such as "a=1 b=0" whatever the order of
// the edits.
QString fieldsText()
{
    QStringList parts;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + QString::number(it.value());
    return parts.join(QLatin1Char(' '));
}

// Runs a script of steps: "a=1" plain edit, "a~1" mergeable, "a:1" mergeable with a closed window, "a!1" never
// merges, "a#1" fails to execute, "a%1" fails to undo, "a?1" finds on running that it changes nothing; "u" undo,
// "r" redo, "S" saveDone, "M" markUnsaved, "R" restore, "L<n>" setMaxOpCount. Returns false when undo, redo or
// restore reported a failure.
bool runSteps(HLConfigModificationTracker &tracker, const QString &steps)
{
    bool ok = true;
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The call stands before "&& ok" on purpose. The other way round, one failure would
        // short-circuit and skip every later undo, redo or restore.
        if (step == QLatin1String("u"))
            ok = tracker.undo() && ok;
        else if (step == QLatin1String("r"))
            ok = tracker.redo() && ok;
        else if (step == QLatin1String("S"))
            tracker.saveDone();
        else if (step == QLatin1String("M"))
            tracker.markUnsaved();
        else if (step == QLatin1String("R"))
            ok = tracker.restore() && ok;
        else if (step.startsWith(QLatin1Char('L')))
            tracker.setMaxOpCount(step.mid(1).toInt());
        else {
            // The field name is one character, the separator the second, and the rest is the
            // value: "a~12" gives field a, kind Merge and value 12. A field cannot be called L,
            // because the prefix test above catches it first.
            const QString field = step.left(1);
            const QChar sep = step.at(1);
            const int value = step.mid(2).toInt();
            FieldOp::Kind kind = FieldOp::Plain;
            if (sep == QLatin1Char('~'))
                kind = FieldOp::Merge;
            else if (sep == QLatin1Char(':'))
                kind = FieldOp::MergeNoWindow;
            else if (sep == QLatin1Char('!'))
                kind = FieldOp::MergeNever;
            else if (sep == QLatin1Char('#'))
                kind = FieldOp::FailExec;
            else if (sep == QLatin1Char('%'))
                kind = FieldOp::FailUndo;
            else if (sep == QLatin1Char('?'))
                kind = FieldOp::NoChangeOnRun;
            // The result is ignored, so a failed execution shows up in the error count and not in
            // the return value. The operation is handed over to the tracker; nothing here deletes
            // it.
            tracker.execute(new FieldOp(field, value, kind));
        }
    }
    return ok;
}
} // namespace

class TestHLConfigModificationTracker : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. Both fields are inserted,
    // so fieldsText() lists a and b even when a case changes only one.
    void init()
    {
        fields.clear();
        fields[QStringLiteral("a")] = 0;
        fields[QStringLiteral("b")] = 0;
        finishCalls = 0;
        finishLog.clear();
    }

    void history_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("size");
        // The position counts the applied entries: 0 is before the first one, and equal to the
        // size when nothing can be redone.
        QTest::addColumn<int>("position");
        // A saved value of -1 means that no position in the history matches the saved state any
        // more.
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("modified");
        // Enabled state of the Undo, Redo and Restore actions, as "urR" with '-' for disabled.
        QTest::addColumn<QString>("actions");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("result");

        QTest::newRow("exec") << "a=1"
                              << "a=1 b=0" << 1 << 1 << 0 << true << "u-R" << 0 << true;
        QTest::newRow("op without effect is dropped") << "a=0"
                                                      << "a=0 b=0" << 0 << 0 << 0 << false << "---" << 0 << true;
        QTest::newRow("undo back to saved") << "a=1 u"
                                            << "a=0 b=0" << 1 << 0 << 0 << false << "-r-" << 0 << true;
        // Two undos go from position 2 to 0 and the redo returns to 1, the one place where all
        // three actions are enabled.
        QTest::newRow("undo redo") << "a=1 a=2 u u r"
                                   << "a=1 b=0" << 2 << 1 << 0 << true << "urR" << 0 << true;
        QTest::newRow("undo at start does nothing") << "u"
                                                    << "a=0 b=0" << 0 << 0 << 0 << false << "---" << 0 << true;
        QTest::newRow("redo at end does nothing") << "a=1 r"
                                                  << "a=1 b=0" << 1 << 1 << 0 << true << "u-R" << 0 << true;
        // The edit at position 1 removes a=2 and takes its place, so the final redo finds nothing
        // and the size stays 2.
        QTest::newRow("new edit after undo drops redo branch")
            << "a=1 a=2 u b=3 r"
            << "a=1 b=3" << 2 << 2 << 0 << true << "u-R" << 0 << true;
        // The saved state was position 1. The new edit at position 0 cuts off both entries, and
        // the saved position goes with them, so Restore is disabled.
        QTest::newRow("dropped branch held the saved state") << "a=1 S a=2 u u b=3"
                                                             << "a=0 b=3" << 1 << 1 << -1 << true << "u--" << 0 << true;
        QTest::newRow("merge of quick edits") << "a~1 a~2"
                                              << "a=2 b=0" << 1 << 1 << 0 << true << "u-R" << 0 << true;
        QTest::newRow("one undo reverts a merged entry") << "a~1 a~2 a~3 u"
                                                         << "a=0 b=0" << 1 << 0 << 0 << false << "-r-" << 0 << true;
        // The merged entry goes from 0 to 0 and is removed, which leaves only b=5.
        QTest::newRow("merge that cancels out") << "b=5 a~1 a~0"
                                                << "a=0 b=5" << 1 << 1 << 0 << true << "u-R" << 0 << true;
        // Removing the cancelled entry brings the history back to position 0, which is still the
        // saved one, so nothing counts as modified.
        QTest::newRow("merge that cancels out back to saved")
            << "a~1 a~0"
            << "a=0 b=0" << 0 << 0 << 0 << false << "---" << 0 << true;
        QTest::newRow("other keys do not merge") << "a~1 b~1"
                                                 << "a=1 b=1" << 2 << 2 << 0 << true << "u-R" << 0 << true;
        QTest::newRow("closed window does not merge") << "a:1 a:2"
                                                      << "a=2 b=0" << 2 << 2 << 0 << true << "u-R" << 0 << true;
        QTest::newRow("negative window never merges") << "a!1 a!2"
                                                      << "a=2 b=0" << 2 << 2 << 0 << true << "u-R" << 0 << true;
        // After the undo there is no applied entry to merge into. The second edit replaces the
        // undone one, and its undo leads back to 0.
        QTest::newRow("no merge at position 0") << "a~1 u a~2 u"
                                                << "a=0 b=0" << 1 << 0 << 0 << false << "-r-" << 0 << true;
        // The entry went from 0 to 1 when it was saved and goes from 0 to 2 after the merge, so no
        // undo or redo stops at a=1 any more.
        QTest::newRow("merge into the saved entry makes saved unreachable")
            << "a~1 S a~2"
            << "a=2 b=0" << 1 << 1 << -1 << true << "u--" << 0 << true;
        // The undo returns to the saved position 1, and a~2 becomes an entry of its own although
        // its key matches. Merging would have lost the saved state.
        QTest::newRow("no merge across an undo into the saved entry")
            << "a~1 S b~1 u a~2"
            << "a=2 b=0" << 2 << 2 << 1 << true << "u-R" << 0 << true;
        QTest::newRow("save done") << "a=1 a=2 S"
                                   << "a=2 b=0" << 2 << 2 << 2 << false << "u--" << 0 << true;
        QTest::newRow("restore backwards") << "a=1 S a=2 b=3 R"
                                           << "a=1 b=0" << 3 << 1 << 1 << false << "ur-" << 0 << true;
        // The saved position lies ahead of the current one, so restore has to redo from 0 to 2.
        QTest::newRow("restore forwards") << "a=1 b=2 S u u R"
                                          << "a=1 b=2" << 2 << 2 << 2 << false << "u--" << 0 << true;
        QTest::newRow("restore with unreachable saved state does nothing")
            << "a=1 S a=2 u u b=5 R"
            << "a=0 b=5" << 1 << 1 << -1 << true << "u--" << 0 << true;
        QTest::newRow("marked unsaved on a clean history") << "M"
                                                           << "a=0 b=0" << 0 << 0 << -1 << true << "---" << 0 << true;
        // The mark drops the saved position 1 for good: passing it again on the way back to 0 does
        // not make the configuration unmodified.
        QTest::newRow("no undo reaches the state before the mark")
            << "a=1 S M a=2 u u"
            << "a=0 b=0" << 2 << 0 << -1 << true << "-r-" << 0 << true;
        QTest::newRow("save after the mark") << "M a=1 u S"
                                             << "a=0 b=0" << 1 << 0 << 0 << false << "-r-" << 0 << true;
        // The third edit pushes out a=1, so the history now starts at the value 1. The start value
        // 0 was the saved state and is lost, and the third undo does nothing without counting as a
        // failure.
        QTest::newRow("history limit drops the oldest") << "L2 a=1 a=2 a=3 u u u"
                                                        << "a=1 b=0" << 2 << 0 << -1 << true << "-r-" << 0 << true;
        // Dropping the oldest entry shifts the saved position from 1 to 0. Restore then undoes two
        // entries and arrives at a=1.
        QTest::newRow("history limit keeps a saved state inside")
            << "L2 a=1 S a=2 a=3 R"
            << "a=1 b=0" << 2 << 0 << 0 << false << "-r-" << 0 << true;
        // Only a~4 and b=1 remain of the five edits, and the saved start went with the dropped
        // entries.
        QTest::newRow("limit applies at the next unmerged exec")
            << "a=1 a=2 a=3 L2 a~4 b=1"
            << "a=4 b=1" << 2 << 2 << -1 << true << "u--" << 0 << true;
        // The failure must not cut off the undone a=2, so Redo stays enabled. The result is true
        // because runSteps() does not look at what execute() returns.
        QTest::newRow("failed exec leaves history and redo tail")
            << "a=1 a=2 u b#9"
            << "a=1 b=0" << 2 << 1 << 0 << true << "urR" << 1 << true;
        // The operation claims an effect before it runs and none afterwards, so it is dropped
        // without an error, and only then is it known that the redo tail may stay.
        QTest::newRow("op that changed nothing on running is dropped, redo tail kept")
            << "a=1 a=2 u b?4"
            << "a=1 b=0" << 2 << 1 << 0 << true << "urR" << 0 << true;
        QTest::newRow("failed undo keeps position") << "a=1 b%4 u"
                                                    << "a=1 b=4" << 2 << 2 << 0 << true << "u-R" << 1 << false;
        // Restore undoes a=2, then fails on b%4 and stays at position 2, one step short of the
        // saved position.
        QTest::newRow("restore stops at the first failure") << "a=1 S b%4 a=2 R"
                                                            << "a=1 b=4" << 3 << 2 << 1 << true << "urR" << 1 << false;
    }
    void history()
    {
        QFETCH(QString, steps);
        QFETCH(QString, values);
        QFETCH(int, size);
        QFETCH(int, position);
        QFETCH(int, saved);
        QFETCH(bool, modified);
        QFETCH(QString, actions);
        QFETCH(int, errors);
        QFETCH(bool, result);

        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        // The tracker reports failures through this shared indication, so the spy must exist
        // before the steps run.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);

        QCOMPARE(runSteps(tracker, steps), result);
        QCOMPARE(fieldsText(), values);
        QCOMPARE(tracker.historySize(), size);
        QCOMPARE(tracker.position(), position);
        // Only the sign is compared, since any negative position means unreachable.
        QCOMPARE(saved < 0, tracker.savedPosition() < 0);
        if (saved >= 0)
            QCOMPARE(tracker.savedPosition(), saved);
        QCOMPARE(tracker.isModified(), modified);
        const QString state = QString(tracker.undoAction()->isEnabled() ? "u" : "-") +
                              (tracker.redoAction()->isEnabled() ? "r" : "-") +
                              (tracker.restoreAction()->isEnabled() ? "R" : "-");
        QCOMPARE(state, actions);
        QCOMPARE(shown.count(), errors);
    }

    void failureMessages()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker.execute(new FieldOp(QStringLiteral("a"), 1, FieldOp::FailExec)));
        // Execution succeeds for this kind; only the undo that follows fails.
        QVERIFY(tracker.execute(new FieldOp(QStringLiteral("b"), 2, FieldOp::FailUndo)));
        QVERIFY(!tracker.undo());
        QCOMPARE(shown.count(), 2);
        const auto first = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(first->message(), QStringLiteral("Cannot execute operation 'set a to 1'"));
        QCOMPARE(first->error().code(), -7);
        const auto second = shown.at(1).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(second->message(), QStringLiteral("Cannot undo operation 'set b to 2'"));

        // This variant hands the failure back through err, with the operation's own code
        // unchanged.
        AcqError err = AcqError::success();
        tracker.exec(new FieldOp(QStringLiteral("a"), 3, FieldOp::FailExec), err);
        QCOMPARE(err.code(), -7);
    }

    void withoutTargetNothingRuns()
    {
        HLConfigModificationTracker tracker;
        // Without a configuration the call counts as successful, yet the operation is neither run
        // nor recorded.
        QVERIFY(tracker.execute(new FieldOp(QStringLiteral("a"), 1)));
        QCOMPARE(fields.value(QStringLiteral("a")), 0);
        QCOMPARE(tracker.historySize(), 0);
        // The error is filled in beforehand to show that exec() leaves it untouched, not even
        // resetting it to success.
        AcqError err(-1, QStringLiteral("kept"), QStringLiteral("test"));
        tracker.exec(new FieldOp(QStringLiteral("a"), 1), err);
        QCOMPARE(err.code(), -1);
    }

    void actionTexts()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        QCOMPARE(tracker.undoAction()->text(), QStringLiteral("Undo"));
        QCOMPARE(tracker.redoAction()->text(), QStringLiteral("Redo"));
        QCOMPARE(tracker.restoreAction()->text(), QStringLiteral("Restore last saved configuration"));
        // Ends at position 1 of 2, so Undo names the entry just before the position and Redo the
        // one just after it.
        runSteps(tracker, QStringLiteral("a=1 a=2 u"));
        QCOMPARE(tracker.undoAction()->text(), QStringLiteral("Undo: set a to 1"));
        QCOMPARE(tracker.redoAction()->text(), QStringLiteral("Redo: set a to 2"));

        // The actions drive the tracker.
        tracker.redoAction()->trigger();
        QCOMPARE(fields.value(QStringLiteral("a")), 2);
        // The saved position is still 0, so one trigger undoes both edits.
        tracker.restoreAction()->trigger();
        QCOMPARE(fields.value(QStringLiteral("a")), 0);
        QVERIFY(!tracker.undoAction()->isEnabled());
    }

    void modifyStateSignal()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        QSignalSpy spy(&tracker, &HLConfigModificationTracker::modifyStateChanged);
        runSteps(tracker, QStringLiteral("a=1 a=2 u u"));
        // Four steps give two signals: the first edit leaves the saved state and the last undo
        // returns to it. The steps between do not change the modified state.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);

        spy.clear();
        tracker.clear();
        // The undos had already made the state unmodified, so clearing has no change to report.
        QCOMPARE(spy.count(), 0);
        tracker.setConfig(&config);
        runSteps(tracker, QStringLiteral("a=1"));
        spy.clear();
        // Passing the same configuration again is not ignored: it empties the history and ends the
        // modified state.
        tracker.setConfig(&config);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(tracker.historySize(), 0);
        QCOMPARE(tracker.config(), &config);
    }

    // Finish trackers run after undo and redo only; restore runs them for the step that reaches the saved state.
    void finishTrackers()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        runSteps(tracker, QStringLiteral("a=1 S b=2 a=3"));
        QCOMPARE(finishCalls, 0);
        runSteps(tracker, QStringLiteral("u r"));
        QCOMPARE(finishLog, (QStringList{"opact_undo set a to 3", "opact_redo set a to 3"}));
        finishLog.clear();
        runSteps(tracker, QStringLiteral("R"));
        // Restore goes from position 3 to 1 and undoes a=3 as well, but only the last step, which
        // reaches the saved state, is reported.
        QCOMPARE(finishLog, (QStringList{"opact_undo set b to 2"}));
        finishLog.clear();
        // Turns off the finish trackers only. The redo and undo that follow still run, which is
        // why b is back at 0.
        tracker.setBgOpUiUpdateEn(false);
        runSteps(tracker, QStringLiteral("r u"));
        QCOMPARE(finishLog, QStringList());
        QCOMPARE(fields.value(QStringLiteral("b")), 0);
    }

    void defaultLimit()
    {
        HLConfig config;
        HLConfigModificationTracker tracker;
        tracker.setConfig(&config);
        QCOMPARE(tracker.maxOpCount(), 32768);
        for (int i = 1; i <= 32768; ++i)
            tracker.execute(new FieldOp(QStringLiteral("a"), i));
        // The history is exactly full here and nothing has been dropped, so the start is still
        // reachable. One more edit drops the oldest entry and the saved position with it.
        QCOMPARE(tracker.savedPosition(), 0);
        tracker.execute(new FieldOp(QStringLiteral("a"), 40000));
        QCOMPARE(tracker.historySize(), 32768);
        QVERIFY(tracker.savedPosition() < 0);
        QVERIFY(!tracker.restoreAction()->isEnabled());

        // A limit of 0 means no limit, so the next edit makes 32768 + 1 = 32769 entries.
        tracker.setMaxOpCount(0);
        tracker.execute(new FieldOp(QStringLiteral("a"), 40001));
        QCOMPARE(tracker.historySize(), 32769);
    }

    void textHelpers_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << ""
                             << "5"
                             << "Set channel 'x' name to '5'";
        QTest::newRow("clear") << "5"
                               << ""
                               << "Clear channel 'x' name";
        // The new text contains a placeholder on purpose. Filling in the values with chained arg()
        // calls could replace it, while the expected text keeps it as typed.
        QTest::newRow("change") << "5"
                                << "%1"
                                << "Change channel 'x' name from '5' to '%1'";
    }
    void textHelpers()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        QCOMPARE(HLConfigModificationOpsTextHelpers::changeText(QStringLiteral("channel 'x'"), QStringLiteral("name"),
                                                                oldText, newText),
                 expected);
        QCOMPARE(HLConfigModificationOpsTextHelpers::enableText(true), QStringLiteral("Enable"));
        QCOMPARE(HLConfigModificationOpsTextHelpers::enableText(false), QStringLiteral("Disable"));
    }

    void actionsSingletons()
    {
        const HLConfigModificationOpAction &exec = HLConfigModificationOpActions::exec();
        const HLConfigModificationOpAction &undo = HLConfigModificationOpActions::undo();
        const HLConfigModificationOpAction &redo = HLConfigModificationOpActions::redo();
        QCOMPARE(exec.id(), QStringLiteral("opact_exec"));
        QVERIFY(undo.isUndo() && !redo.isUndo() && !exec.isUndo());
        // Execution needs no UI update, which fits the finish trackers staying silent after it.
        QVERIFY(undo.needsUiUpdate() && redo.needsUiUpdate() && !exec.needsUiUpdate());
        // Repeated calls must return the same object, so references to an action can be kept and
        // compared.
        QVERIFY(&HLConfigModificationOpActions::undo() == &undo);
        QVERIFY(undo != redo);
    }
};

AXW_TEST_CLASS(TestHLConfigModificationTracker)

#include "tst_modificationtracker.moc"
