/*
 * Checks how an error description joins its message with the error text, how a tracker keeps one
 * error while announcing each, and which thread the shared indications belong to. The threaded
 * tests let a worker finish before reading what it wrote, then run the main event loop until
 * queued signals arrive. Signal spies record the emissions, and the shared description pointer is
 * read back from their arguments.
 */
#include "tests/common/axwtest.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"

#include <QSignalSpy>
#include <QThread>

using ErrPtr = QSharedPointer<const HLErrorDescription>;

class TestHLErrorTracker : public QObject
{
    Q_OBJECT
private slots:
    // Code 0 drops the error texts although they are filled in. Otherwise the texts are joined by
    // a space, so "Cannot save" with "Disk", "full" gives "Cannot save. Disk full!"; with either
    // part empty the other stands alone, without the added punctuation.
    void fullText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("expected");
        const QString m = QStringLiteral("Cannot save");
        const QStringList t{QStringLiteral("Disk"), QStringLiteral("full")};
        QTest::newRow("success keeps message only") << m << 0 << t << m;
        QTest::newRow("message and error") << m << -5 << t << QStringLiteral("Cannot save. Disk full!");
        QTest::newRow("empty message") << QString() << -5 << t << QStringLiteral("Disk full");
        QTest::newRow("empty error text") << m << -5 << QStringList() << m;
        QTest::newRow("both empty") << QString() << -5 << QStringList() << QString();
    }
    void fullText()
    {
        QFETCH(QString, message);
        QFETCH(int, code);
        QFETCH(QStringList, texts);
        QFETCH(QString, expected);
        const AcqError err = code ? AcqError(code, texts, QStringLiteral("HL")) : AcqError(0, texts, QString());
        QCOMPARE(HLErrorDescription(message, err).fullText(), expected);
    }

    // Every error is passed on (here and to the indication, across threads); the first one is the result.
    void keepsFirstEmitsAll()
    {
        HLErrorIndication indication;
        QSignalSpy shown(&indication, &HLErrorIndication::error);
        HLErrorStdTracker tracker(nullptr, &indication);
        QSignalSpy occured(&tracker, &HLErrorStdTracker::errorOccured);

        QThread *worker = QThread::create([&tracker] {
            for (int i = 1; i <= 3; ++i)
                tracker.addErrorMsg(QStringLiteral("step %1").arg(i), AcqError(-i, QStringLiteral("e"), "HL"));
        });
        worker->start();
        // The tracker is captured by reference and its spy is filled from the worker, so the
        // thread must end before either is read.
        worker->wait();
        delete worker;

        QCOMPARE(occured.count(), 3);
        QCOMPARE(tracker.error().code(), -1);
        // Delivery to the indication may need this thread's event loop, which the macro runs while
        // it waits.
        QTRY_VERIFY_WITH_TIMEOUT(shown.count() == 3, 60000);
        QStringList messages;
        for (const QList<QVariant> &args : qAsConst(shown))
            messages << args.at(0).value<ErrPtr>()->message();
        QCOMPARE(messages, (QStringList{"step 1", "step 2", "step 3"}));

        // Clearing makes room for a new first error: -7 is then kept and the later -8 is not.
        tracker.clear();
        QVERIFY(tracker.error().isSuccess());
        tracker.addErrorMsg(QString(), AcqError(-7, QStringLiteral("x"), "HL"));
        tracker.addErrorMsg(QString(), AcqError(-8, QStringLiteral("y"), "HL"));
        QCOMPARE(tracker.error().code(), -7);
    }

    // First used in a worker thread that then ends, as a background task may do: the indications must still
    // receive queued errors, so they belong to the main thread.
    void indications()
    {
        HLErrorIndication *box = nullptr;
        HLErrorIndication *bg = nullptr;
        QThread *first = QThread::create([&] {
            box = HLErrorIndication::msgBoxIndication();
            bg = HLErrorIndication::bgIndication();
        });
        first->start();
        QVERIFY(first->wait(30000));
        delete first;
        QVERIFY(box);
        QCOMPARE(box->thread(), QCoreApplication::instance()->thread());
        QCOMPARE(bg->thread(), QCoreApplication::instance()->thread());
        // A later call from the main thread returns the same object, so it outlived the worker
        // that first asked for it.
        QCOMPARE(HLErrorIndication::msgBoxIndication(), box);
        QVERIFY(HLErrorIndication::bgIndication() != box);

        QSignalSpy spy(HLErrorIndication::bgIndication(), &HLErrorIndication::error);
        // Invoked by name across a queued call, as a worker thread would.
        QVERIFY(QMetaObject::invokeMethod(HLErrorIndication::bgIndication(), "showErrorMsg", Qt::QueuedConnection,
                                          Q_ARG(QString, QStringLiteral("Writing")),
                                          Q_ARG(AcqError, AcqError(-202, QStringLiteral("w"), "HL"))));
        // The call is queued even within one thread, so the spy stays at 0 until the event loop
        // runs here.
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() == 1, 60000);
        const ErrPtr d = spy.at(0).at(0).value<ErrPtr>();
        QCOMPARE(d->fullText(), QStringLiteral("Writing. w!"));
        QCOMPARE(d->error().code(), -202);
    }
};
AXW_TEST_CLASS(TestHLErrorTracker)

#include "tst_errortracker.moc"
