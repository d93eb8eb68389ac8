#include "acq/core/acqlog.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxmodule.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "tests/common/axwtest.h"

#include <QRandomGenerator>

using namespace Acq;

namespace {

quint32 timeWord(quint16 start, quint16 second)
{
    return (quint32(start) << 16) | second;
}

// A module whose word stream is a script: each receive takes the next chunk (up to the count asked).
class ScriptedModule : public MBXModule
{
public:
    struct Chunk
    {
        QVector<quint32> words;
        QVector<quint32> times;
        int error = 0;
    };

    explicit ScriptedModule(MBXCrate *crate)
        : MBXModule(crate, 1, 0x7777, new MBX310Config(), MBX310Info())
    {
        MBX_Init(&m_channel);
    }

    bool isOpened() const override { return true; }

    MBX310Config *cfg() const { return qobject_cast<MBX310Config *>(config().data()); }

    void push(const QVector<quint32> &words, const QVector<quint32> &times = {})
    {
        Chunk c;
        c.words = words;
        c.times = times.isEmpty() ? QVector<quint32>(words.size(), 0) : times;
        script.append(c);
    }
    void pushError(int code)
    {
        Chunk c;
        c.error = code;
        script.append(c);
    }

    QList<Chunk> script;
    QList<int> asked;
    int overReport = 0; // added to every count returned, as a faulty library might

protected:
    int protModuleOpen(quint32, quint16, const QByteArray &, int, int) override { return 0; }
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned) override
    {
        asked.append(count);
        if (script.isEmpty())
            return 0;
        Chunk c = script.takeFirst();
        if (c.error)
            return c.error;
        const int n = qMin(count, c.words.size());
        for (int i = 0; i < n; ++i) {
            data[i] = c.words[i];
            if (time)
                time[i] = c.times[i];
        }
        if (n < c.words.size()) {
            c.words.remove(0, n);
            c.times.remove(0, n);
            script.prepend(c);
        }
        return n + overReport;
    }
    QString moduleErrorString(int code) const override { return QStringLiteral("scripted failure %1").arg(code); }
    MBX_CHANNEL *moduleChannel() override { return &m_channel; }
    void protClose(AcqError &) override {}
    void protConfigure(QSharedPointer<DeviceConfig>, AcqError &) override {}

private:
    MBX_CHANNEL m_channel;
};

QVector<quint32> seq(quint32 from, int n)
{
    QVector<quint32> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = from + quint32(i);
    return v;
}

} // namespace

class TestMBXFrameReceiver : public QObject
{
    Q_OBJECT

    QScopedPointer<MBXCrate> m_crate;
    QScopedPointer<ScriptedModule> m_mod;
    MBXModuleFrameReceiver *m_rx = nullptr;

    MBXCrateSyncConfig *crateSync() const
    {
        return qobject_cast<MBXCrateConfig *>(m_crate->config().data())->syncConfig();
    }
    MBXSyncMarksRecvConfig *recvCfg() const { return m_mod->cfg()->mbxSyncMarksRecvConfig(); }

    // One delivery; count -1 when nothing was delivered.
    QVector<quint32> recv(int words, int *countOut = nullptr, AcqError *errOut = nullptr)
    {
        const quint32 *data = nullptr;
        int count = -1;
        AcqError err;
        m_rx->recvFrames(words, 100, &data, &count, err);
        if (countOut)
            *countOut = count;
        if (errOut)
            *errOut = err;
        return count > 0 ? QVector<quint32>(data, data + count) : QVector<quint32>();
    }

private slots:
    void init()
    {
        MBX_CRATE_INFO info = {30, MBX_IFACE_USB};
        m_crate.reset(new MBXCrate(MBXServiceRef(), QStringLiteral("CR1"), info));
        m_mod.reset(new ScriptedModule(m_crate.data()));
        m_rx = new MBXModuleFrameReceiver(m_mod.data());
    }
    void cleanup()
    {
        delete m_rx;
        m_rx = nullptr;
        m_mod.reset();
        m_crate.reset();
    }

    // Random chunk sizes: every delivery is whole blocks, no more than asked, and the stream has no gap.
    void streamKeepsOrderInWholeBlocks_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("asked");
        QTest::newRow("scan of 3") << 3 << 30;
        QTest::newRow("scan of 7, odd request") << 7 << 50;
        QTest::newRow("single word") << 1 << 16;
    }
    void streamKeepsOrderInWholeBlocks()
    {
        QFETCH(int, align);
        QFETCH(int, asked);
        QRandomGenerator rng(42);
        quint32 next = 0;
        for (int i = 0; i < 60; ++i) {
            const int n = rng.bounded(0, asked + 1);
            m_mod->push(seq(next, n));
            next += quint32(n);
        }
        QCOMPARE(m_rx->start(align, 1), false);
        QVector<quint32> all;
        for (int i = 0; i < 300; ++i) {
            int count = -1;
            const QVector<quint32> got = recv(asked, &count);
            if (count >= 0) {
                QCOMPARE(count % align, 0);
                QVERIFY(count <= asked);
            }
            all += got;
        }
        QVERIFY(next - quint32(all.size()) < quint32(align));
        QCOMPARE(all, seq(0, all.size()));
    }

    void shortReceiveKeepsWordsAndSizesClamp()
    {
        m_rx->start(4, 1);
        m_mod->push(seq(0, 3));
        int count = -1;
        QVERIFY(recv(8, &count).isEmpty());
        QCOMPARE(count, 0);
        m_mod->push(seq(3, 6));
        QCOMPARE(recv(8), seq(0, 8));

        // A start with no words per block must not divide by zero.
        m_mod->script.clear();
        m_rx->start(0, 0);
        QCOMPARE(m_rx->alignWords(), 1);
        QCOMPARE(m_rx->frameWords(), 1);
        m_mod->push(seq(100, 2));
        QCOMPARE(recv(2), seq(100, 2));
    }

    void marksPerFrameFollowLastDelivery()
    {
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::second(), true);
        m_rx->start(4, 2);
        QVector<quint32> times;
        for (int i = 0; i < 8; ++i)
            times << timeWord(quint16(10 + i), quint16(100 + i));
        m_mod->push(seq(0, 8), times);
        QCOMPARE(recv(8).size(), 8);
        // One counter per frame, from the frame's last word.
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{11, 13, 15, 17}));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::second()), (QVector<quint16>{101, 103, 105, 107}));
        QVERIFY(m_rx->takeMarks(nullptr).isEmpty());

        m_mod->push(seq(8, 4), QVector<quint32>(4, timeWord(20, 200)));
        QCOMPARE(recv(8).size(), 4);
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{20, 20}));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::second()), (QVector<quint16>{200, 200}));
    }

    // Deliveries shorter than the caller's cycle, one with an unfinished block: their marks gather in stream
    // order until taken, each type on its own; a take leaves nothing, a new start drops what was not taken.
    void marksGatherUntilTaken()
    {
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::second(), true);
        m_rx->start(2, 2);
        QVector<quint32> times;
        for (int i = 0; i < 8; ++i)
            times << timeWord(quint16(10 + i), quint16(100 + i));
        m_mod->push(seq(0, 3), times.mid(0, 3));
        m_mod->push(seq(3, 3), times.mid(3, 3));
        m_mod->push(seq(6, 2), times.mid(6, 2));
        QCOMPARE(recv(8), seq(0, 2));
        QCOMPARE(recv(6), seq(2, 4));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{11, 13, 15}));
        QVERIFY(m_rx->takeMarks(&MBXSyncMarkTypes::start()).isEmpty());
        QCOMPARE(recv(2), seq(6, 2));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::second()), (QVector<quint16>{101, 103, 105, 107}));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{17}));

        m_mod->push(seq(8, 2), QVector<quint32>(2, timeWord(20, 200)));
        QCOMPARE(recv(2), seq(8, 2));
        m_rx->start(2, 2);
        QVERIFY(m_rx->takeMarks(&MBXSyncMarkTypes::start()).isEmpty());
        QVERIFY(m_rx->takeMarks(&MBXSyncMarkTypes::second()).isEmpty());
    }

    void keptWordsWithoutTimeTakeFirstNewTimeWord()
    {
        m_rx->start(3, 1);
        m_mod->push(seq(0, 2));
        QVERIFY(recv(6).isEmpty());
        // Marks asked for from now on: the two kept words have no time words of their own.
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        m_mod->push(seq(2, 4), {timeWord(5, 0), timeWord(6, 0), timeWord(7, 0), timeWord(8, 0)});
        QCOMPARE(recv(6), seq(0, 6));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{5, 5, 5, 6, 7, 8}));
    }

    void waitForStartDropsDataBeforeMark()
    {
        crateSync()->setStartMarkMode(MBXCrateSyncConfig::StartMarkManual);
        recvCfg()->setStartMarkWaitEnabled(true);
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        QCOMPARE(m_rx->start(4, 2), true);

        // Requests of 10 words: each receive may leave an unfinished block of 2.
        // First block: a counter change at its very first word is not a mark.
        m_mod->push(seq(0, 8), QVector<quint32>(8, timeWord(1, 0)));
        QVERIFY(recv(10).isEmpty());
        QVERIFY(m_rx->isWaitingStart());

        // Second: counter 1 throughout, dropped.
        m_mod->push(seq(8, 8), QVector<quint32>(8, timeWord(1, 0)));
        QVERIFY(recv(10).isEmpty());

        // Third: the counter turns 2 at word 22 (block 20..23, frame 1 of it); words 24, 25 are unfinished.
        QVector<quint32> t3(10, timeWord(2, 0));
        for (int i = 0; i < 6; ++i)
            t3[i] = timeWord(1, 0);
        m_mod->push(seq(16, 10), t3);
        m_mod->push(seq(26, 10), QVector<quint32>(10, timeWord(2, 0)));
        const QVector<quint32> got = recv(10);
        QVERIFY(!m_rx->isWaitingStart());
        QCOMPARE(m_rx->startMarkPos(), 1);
        QCOMPARE(got, seq(20, 8));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{1, 2, 2, 2}));
        // The stream goes on without a gap.
        QCOMPARE(recv(10), seq(28, 8));
    }

    // The start-mark wait ends on the START mark, also one inside a block, and the data from the mark's block
    // on follow without a gap; the deliveries then no longer wait.
    void startMarkWaitEndsOnTheMark()
    {
        crateSync()->setStartMarkMode(MBXCrateSyncConfig::StartMarkManual);
        recvCfg()->setStartMarkWaitEnabled(true);
        recvCfg()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        QCOMPARE(m_rx->start(4, 1), true);
        AcqError err;
        m_mod->push(seq(0, 4), QVector<quint32>(4, timeWord(1, 0)));
        QVERIFY(!m_rx->waitStartMark(100, err));
        QVERIFY(m_rx->isWaitingStart());
        m_mod->push(seq(4, 4), {timeWord(1, 0), timeWord(1, 0), timeWord(2, 0), timeWord(2, 0)});
        QVERIFY(m_rx->waitStartMark(100, err));
        QVERIFY(err.isSuccess());
        QVERIFY(!m_rx->isWaitingStart());
        QCOMPARE(m_rx->startMarkPos(), 2);
        QCOMPARE(m_mod->asked, (QList<int>{4, 4}));
        m_mod->push(seq(8, 4), QVector<quint32>(4, timeWord(2, 0)));
        QCOMPARE(recv(8), seq(4, 8));
        QCOMPARE(m_rx->takeMarks(&MBXSyncMarkTypes::start()), (QVector<quint16>{1, 1, 2, 2, 2, 2, 2, 2}));
        QVERIFY(m_rx->waitStartMark(100, err)); // nothing left to wait for
        QCOMPARE(m_mod->asked.size(), 3);
    }

    // The counters moved on between two runs; the new run's first receive brings less than a block. Its first
    // whole block is compared with itself, not with the last word of the earlier run.
    void startWaitAfterRestartIgnoresEarlierRun()
    {
        crateSync()->setStartMarkMode(MBXCrateSyncConfig::StartMarkManual);
        recvCfg()->setStartMarkWaitEnabled(true);
        QCOMPARE(m_rx->start(4, 1), true);
        m_mod->push(seq(0, 4), QVector<quint32>(4, timeWord(2, 0)));
        QVERIFY(recv(8).isEmpty());
        m_mod->push(seq(4, 4), QVector<quint32>(4, timeWord(3, 0)));
        QCOMPARE(recv(4), seq(4, 4));

        QCOMPARE(m_rx->start(4, 1), true);
        m_mod->push(seq(100, 2), QVector<quint32>(2, timeWord(7, 0)));
        QVERIFY(recv(4).isEmpty());
        m_mod->push(seq(102, 6), QVector<quint32>(6, timeWord(7, 0)));
        QVERIFY(recv(8).isEmpty());
        QVERIFY(m_rx->isWaitingStart());

        // The mark of this run is still found.
        m_mod->push(seq(108, 4), {timeWord(7, 0), timeWord(7, 0), timeWord(8, 0), timeWord(8, 0)});
        QCOMPARE(recv(4), seq(108, 4));
        QCOMPARE(m_rx->startMarkPos(), 2);
    }

    void startWaitNeedsCrateStartMarks()
    {
        recvCfg()->setStartMarkWaitEnabled(true);
        QVERIFY(!recvCfg()->startMarkWaitEnabled());
        QCOMPARE(m_rx->start(1, 1), false);
        crateSync()->setStartMarkMode(MBXCrateSyncConfig::StartMarkOnStart);
        QVERIFY(recvCfg()->startMarkWaitEnabled());
        recvCfg()->setStartMarkWaitEnabled(false);
        crateSync()->setChildrenSyncStartEnabled(true);
        QVERIFY(recvCfg()->startMarkWaitEnabled());
    }

    // A library reporting more words than asked for does not make the module take more.
    void receiveTakesNoMoreThanAsked()
    {
        m_mod->push(seq(1, 10));
        m_mod->overReport = 6;
        QVector<quint32> buf(16, 0);
        int received = -1;
        AcqError err;
        m_mod->recvWords(buf.data(), nullptr, 4, 100, &received, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(received, 4);
    }

    void receiveErrorKeepsHeldWords()
    {
        QStringList logged;
        const QMetaObject::Connection c =
            connect(Log::instance(), &Log::message, this, [&](QSharedPointer<LogMessage> m) { logged << m->text(); });
        m_rx->start(4, 1);
        m_mod->push(seq(0, 2));
        QVERIFY(recv(4).isEmpty());
        m_mod->pushError(-7);
        AcqError err;
        int count = -1;
        QVERIFY(recv(4, &count, &err).isEmpty());
        disconnect(c);
        QCOMPARE(count, -1);
        QCOMPARE(err.code(), -7);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("scripted failure -7"));
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged.first().endsWith(QStringLiteral("Data receive error")));
        m_mod->push(seq(2, 2));
        QCOMPARE(recv(4), seq(0, 4));
    }
};
AXW_TEST_CLASS(TestMBXFrameReceiver)

#include "tst_mbxframereceiver.moc"
