/*
 * Checks how a hardware tare task works through its pairs of point and operation. Each data row
 * becomes task parameters plus a device with scripted outcomes; the task runs in the shared
 * launcher while the test thread answers its questions. Device calls, questions, the returned
 * channel mask, the final status and the error log are then compared with the row. The task holds
 * pointers to locals of the test function, so its end and deletion are awaited before they go.
 */
#include "acq/devices/adc/acqdevadctare.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlresponserequest.h"
#include "hl/exec/devices/hldevadchwtaretask.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QPointer>

namespace {

// Answers every question in the test thread, recording title and text.
class Answerer final : public HLResponseRequestProcessor
{
public:
    bool confirm = true;
    QStringList asked;

protected:
    void processRequest(HLResponseRequest *req) override
    {
        auto *conf = dynamic_cast<HLConfirmationRequest *>(req);
        if (!conf)
            return;
        asked << conf->title() + QStringLiteral(": ") + conf->text();
        if (confirm)
            conf->confirm();
        else
            conf->cancel();
    }
};

// Turns a row's text such as "scale/ext" into a pair for the task. The slash is required because
// both parts are read by index; any second part other than "ext" gives the reset operation.
HLDevAdcHWTarePointOp step(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    const Acq::DevAdcTarePoint *point = &Acq::DevAdcTarePoints::fromId(parts.at(0), Acq::DevAdcTarePoints::zero());
    const Acq::DevAdcTareOp *op =
        parts.at(1) == QLatin1String("ext") ? &TestModel::TareOp::ext() : &TestModel::TareOp::reset();
    return {point, op};
}

// Reads the caller's result variable when the task is reported finished.
class ResultAtFinish final : public HLBgTaskTracker
{
public:
    explicit ResultAtFinish(const quint32 *out)
        : m_out(out)
    {}
    void finished(HLBgTask *, const HLBgTaskStatus &) override { seen = *m_out; }
    // Atomic because finished() may run on a launcher thread while the test thread reads the
    // value.
    std::atomic<quint32> seen{0};

private:
    const quint32 *m_out;
};

} // namespace

class TestHwTareTask : public QObject
{
    Q_OBJECT
private slots:
    void procedure_data()
    {
        // Bit n of the mask stands for channel n, so 7 is channels 0 to 2 and 5 is channels 0 and
        // 2.
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("failingOp");
        QTest::addColumn<QStringList>("tareCalls");
        QTest::addColumn<int>("questions");
        QTest::addColumn<quint32>("result");
        QTest::addColumn<QString>("status");
        // "zero/reset" succeeds on channels 0 and 2 only.
        QTest::newRow("narrowing") << 7u << QStringList{"zero/reset", "scale/reset"} << true << QString()
                                   << QStringList{"tare zero/reset 7", "tare scale/reset 5"} << 0 << 5u << "0 done";
        QTest::newRow("signal asked") << 7u << QStringList{"scale/ext"} << true << QString()
                                      << QStringList{"tare scale/ext 7"} << 1 << 7u << "0 done";
        // A refused question ends the whole procedure: no tare call is made, the reset step is not
        // reached, and the result is still the starting mask 7.
        QTest::newRow("cancel at the question") << 7u << QStringList{"zero/ext", "scale/reset"} << false << QString()
                                                << QStringList() << 1 << 7u << "0 canceled";
        // The first call fails, so the second step does not run and the result drops to 0 instead
        // of staying 3.
        QTest::newRow("failing operation") << 3u << QStringList{"scale/ext", "scale/reset"} << true << "ext"
                                           << QStringList{"tare scale/ext 3"} << 1 << 0u << "-44 done";
        // With an empty mask there is neither a question nor a device call, although the row lists
        // an operation.
        QTest::newRow("no channel") << 0u << QStringList{"zero/ext"} << true << QString() << QStringList() << 0 << 0u
                                    << "0 done";
        QTest::newRow("no operation") << 6u << QStringList() << true << QString() << QStringList() << 0 << 6u
                                      << "0 done";
    }
    void procedure()
    {
        QFETCH(quint32, mask);
        QFETCH(QStringList, steps);
        QFETCH(bool, confirm);
        QFETCH(QString, failingOp);
        QFETCH(QStringList, tareCalls);
        QFETCH(int, questions);
        QFETCH(quint32, result);
        QFETCH(QString, status);

        auto dev = QSharedPointer<TestModel::PipelineDevice>::create();
        // Only this pair narrows the mask: 7 & 0b101 = 5, and the next step is called with 5.
        // Pairs without an entry leave it alone, as the expected 7 for "scale/ext" shows.
        dev->tareSuccess.insert(QStringLiteral("zero/reset"), 0b101);
        dev->tareFailingOp = failingOp;
        HLDevAdcHWTareParams params;
        params.chMask = mask;
        for (const QString &s : steps)
            params.pointOps << step(s);
        TstErrorLog errors;
        // An error from before the run must not survive it: rows without a failing operation
        // expect a success code at the end.
        errors.addErrorMsg(QStringLiteral("left over"), TestModel::testError(-1));
        Answerer answerer;
        answerer.confirm = confirm;
        RecordingTracker tracker;
        // A start value that no row expects, so a result that was not written is noticed even
        // where 0 is expected.
        quint32 out = 0xDEAD;
        auto *task = new HLDevAdcHWTareTask(dev, params, &errors, &out);
        task->setResponseRequestProcessor(&answerer);
        task->addTracker(&tracker);
        // The dialog leaves (and ends its variables) once the task is finished, so the result is written before.
        ResultAtFinish resultAtFinish(&out);
        task->addTracker(&resultAtFinish);
        const QPointer<HLDevAdcHWTareTask> alive(task);
        HLBgTaskLauncher::instance()->startTask(task, true);
        QTRY_VERIFY_WITH_TIMEOUT(tracker.events().join(QLatin1Char(' ')).contains(QLatin1String("finished")), 30000);
        QCOMPARE(tracker.events().last(), QStringLiteral("finished ") + status);

        QCOMPARE(dev->calls(), tareCalls);
        QCOMPARE(answerer.asked.size(), questions);
        if (questions > 0)
            QCOMPARE(answerer.asked.first(),
                     QStringLiteral("Tare signal set: Set tare signals corresponded to point '%1'")
                         .arg(params.pointOps.first().point->displayName()));
        QCOMPARE(out, result);
        QCOMPARE(resultAtFinish.seen.load(), result);
        if (!failingOp.isEmpty()) {
            QCOMPARE(errors.messages().last(), QStringLiteral("Cannot tare ADC. Point 'Scale', operation 'Op ext'"));
            QCOMPARE(errors.error().code(), -44);
        } else {
            QVERIFY(errors.error().isSuccess());
        }
        // The launcher deletes the finished task later, on its thread: the last one must be gone before the exit.
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 30000);
    }
};

AXW_TEST_CLASS(TestHwTareTask)
#include "tst_hwtare.moc"
