/*
 * Checks the log model: the rows shown under a level filter, the list of all messages, the text of
 * the error column, clearing, the signals for changes, and calls from another thread. A single
 * added message enters the full list and, if its level passes, the rows. Lower numbers are more
 * severe, so a filter shows its own level and the numbers below it. In several tests
 * QAbstractItemModelTester follows the model's signals and turns broken model rules into test
 * failures.
 */
#include "acq/core/acqlogmodel.h"
#include "tests/common/axwtest.h"

#include <QAbstractItemModelTester>
#include <QThread>

#include <iterator>
#include <memory>

namespace {
QSharedPointer<Acq::LogMessage> makeMessage(int level, const QString &text)
{
    // The level comes from the log's own table, so the message has the name and colour that the
    // model is expected to show.
    return QSharedPointer<Acq::LogMessage>::create(QDateTime::currentDateTime(),
                                                   Acq::Log::instance()->level(Acq::LogLevel::Number(level)), text,
                                                   AcqError::success());
}

// Reads the rows through index and data, as a view does, so the result shows both the filter and
// the order.
QStringList shownTexts(const Acq::LogModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, Acq::LogModel::TextColumn).data().toString();
    return texts;
}
} // namespace

class TestLogModel : public QObject
{
    Q_OBJECT
private slots:
    void filterKeepsArrivalOrder()
    {
        Acq::LogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setLogLevel(Acq::Log::instance()->level(Acq::LogLevel::Error));

        // The filter is Error, number 2: of these levels only 1, 2 and 1 at positions 1, 3 and 6
        // pass, while all seven messages are kept.
        const int levels[] = {3, 1, 5, 2, 3, 4, 1};
        for (int i = 0; i < int(std::size(levels)); ++i)
            model.addNewMessage(makeMessage(levels[i], QStringLiteral("m%1").arg(i)));
        QCOMPARE(shownTexts(model), (QStringList{"m1", "m3", "m6"}));
        QCOMPARE(model.allMessages().size(), 7);

        // Level 3 now passes too, so m0 and m4, hidden until now, must appear at their places by
        // arrival and not at the end.
        model.setLogLevel(Acq::Log::instance()->level(Acq::LogLevel::Warning));
        QCOMPARE(shownTexts(model), (QStringList{"m0", "m1", "m3", "m4", "m6"}));

        model.addNewMessage(makeMessage(3, QStringLiteral("m7")));
        // Level 8 lies beyond the filter, so m8 adds no row, whereas m7 with level 3 does.
        model.addNewMessage(makeMessage(8, QStringLiteral("m8")));
        QCOMPARE(shownTexts(model), (QStringList{"m0", "m1", "m3", "m4", "m6", "m7"}));

        model.setLogLevel(Acq::Log::instance()->level(Acq::LogLevel::CriticalError));
        QCOMPARE(shownTexts(model), (QStringList{"m1", "m6"}));
        QCOMPARE(model.index(0, Acq::LogModel::LevelColumn).data().toString(), QStringLiteral("Critical Errors"));
        QCOMPARE(model.index(0, Acq::LogModel::TextColumn).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::darkRed));
    }

    // An error text may itself hold "%1" (a path, a hardware library's text): it is shown as it is.
    void errorColumn_data()
    {
        QTest::addColumn<AcqError>("error");
        QTest::addColumn<QString>("expected");
        QTest::newRow("success") << AcqError() << QString();
        QTest::newRow("error") << AcqError(-5, QStringLiteral("broken"), QStringLiteral("acq"))
                               << QStringLiteral("broken (acq: -5)");
        // Filling in the text, domain and code by one arg call after another would put the domain
        // in place of this "%1".
        QTest::newRow("percent in text") << AcqError(-200, QStringLiteral("Cannot open file: C:/%1/x"), "HL")
                                         << QStringLiteral("Cannot open file: C:/%1/x (HL: -200)");
    }
    void errorColumn()
    {
        QFETCH(AcqError, error);
        QFETCH(QString, expected);
        Acq::LogModel model;
        model.addNewMessage(QSharedPointer<Acq::LogMessage>::create(QDateTime::currentDateTime(),
                                                                    Acq::Log::instance()->level(Acq::LogLevel::Error),
                                                                    QStringLiteral("t"), error));
        QCOMPARE(model.index(0, Acq::LogModel::ErrorColumn).data().toString(), expected);
    }

    void newModelShowsEveryLevel()
    {
        // No filter is set here: a new model must show all of the levels 1 to 8.
        Acq::LogModel model;
        for (int level = 1; level <= 8; ++level)
            model.addNewMessage(makeMessage(level, QString::number(level)));
        QCOMPARE(model.rowCount(), 8);
    }

    void clearForgetsEverything()
    {
        Acq::LogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addMessageList({makeMessage(2, QStringLiteral("a")), makeMessage(4, QStringLiteral("b"))});
        model.addNewMessage(makeMessage(1, QStringLiteral("c")));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.allMessages().size(), 1); // a list goes to the rows only

        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.allMessages().isEmpty());

        // A cleared model must go on taking messages, starting again from the first row.
        model.addNewMessage(makeMessage(3, QStringLiteral("d")));
        QCOMPARE(shownTexts(model), QStringList{"d"});
    }

    // Views read the model while it announces changes.
    void readableDuringAnnouncements()
    {
        Acq::LogModel model;
        QStringList seen;
        // Reads the new row inside the signal, so the row must already be there when its insertion
        // is announced.
        connect(&model, &QAbstractItemModel::rowsInserted, &model, [&](const QModelIndex &, int, int last) {
            seen << model.index(last, Acq::LogModel::TextColumn).data().toString();
        });
        // The rows must still be counted when their removal is announced. With two rows and first
        // = 0 this adds "2", once, so clear must announce both rows together.
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &model,
                [&](const QModelIndex &, int first, int) { seen << QString::number(model.rowCount() - first); });
        model.addNewMessage(makeMessage(2, QStringLiteral("x")));
        model.addNewMessage(makeMessage(2, QStringLiteral("y")));
        model.clear();
        QCOMPARE(seen, (QStringList{"x", "y", "2"}));
    }

    // A message handed over directly in a reporting thread still becomes a row in the model's thread.
    void directCallFromWorker()
    {
        Acq::LogModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::unique_ptr<QThread> worker(QThread::create([&model] {
            for (int i = 0; i < 50; ++i)
                model.addNewMessage(makeMessage(4, QString::number(i)));
        }));
        worker->start();
        // The main thread is blocked here, so work queued to the model's thread is done only while
        // the next check runs the event loop.
        QVERIFY(worker->wait(30000));
        QTRY_VERIFY_WITH_TIMEOUT(model.rowCount() == 50, 60000);
        // Row 49 must hold the last text sent, so the change of thread must not put a later
        // message before it.
        QCOMPARE(model.index(49, Acq::LogModel::TextColumn).data().toString(), QStringLiteral("49"));
    }
};

AXW_TEST_CLASS(TestLogModel)
#include "tst_logmodel.moc"
