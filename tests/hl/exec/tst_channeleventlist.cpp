#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/exec/blocks/hlchanneleventlist.h"
#include "tests/common/axwtest.h"

#include <vector>

namespace {
// One event as "<time>:<changed><state>", or what a block holds that is not an event.
QString text(const HLChannelDataConstPtr &block)
{
    if (!block || &block->dataType() != &HLChannelDataTypes::events())
        return QStringLiteral("?");
    const auto *e = static_cast<const HLChannelEventData *>(block.data());
    return QString::number(e->lastTime().fractCnt()) + ':' + QString::number(e->changed()) +
           QString::number(e->state());
}

QStringList texts(const HLChannelDataConstList &list)
{
    QStringList t;
    for (const HLChannelDataConstPtr &b : list)
        t << text(b);
    return t;
}
} // namespace

class TestChannelEventList : public QObject
{
    Q_OBJECT
private slots:
    // Lists of random changes against the plain form (every output its last state, change flags only where
    // set), while a consumer keeps now a copy of the list, now a block, now a weak reference, now nothing: what
    // it kept must read as it did when it was sent, however often the list is refilled afterwards.
    void keptBlocksStayAsSent()
    {
        for (const int count : {1, 3, 20}) {
            HLChannelEventList events(count);
            QCOMPARE(events.count(), count);
            struct Kept
            {
                HLChannelDataConstList list;
                HLChannelDataConstPtr block;
                QWeakPointer<const HLChannelData> weak;
                QStringList expected;
            };
            std::vector<Kept> kept;
            quint32 seed = quint32(count);
            const auto next = [&seed](quint32 n) {
                seed = seed * 1664525u + 1013904223u;
                return (seed >> 8) % n;
            };
            std::vector<bool> states(std::size_t(count), false);
            for (int n = 0; n < 3000; ++n) {
                const HLRelTime t(n * 10 + qint64(next(10)));
                events.begin(t);
                QStringList expected;
                for (int i = 0; i < count; ++i) {
                    // A few outputs set per list, some to the state they had, some twice.
                    bool changed = false;
                    for (int k = int(next(8)); k >= 6; --k) {
                        states[std::size_t(i)] = next(2) != 0;
                        changed = next(3) != 0;
                        events.set(i, states[std::size_t(i)], changed);
                    }
                    expected << QString::number(t.fractCnt()) + ':' + QString::number(changed) +
                                    QString::number(states[std::size_t(i)]);
                }
                const HLChannelDataConstList sent = events.list();
                QCOMPARE(texts(sent), expected);
                const int i = int(next(quint32(count)));
                switch (next(8)) {
                case 0:
                    kept.push_back({sent, {}, {}, expected});
                    break;
                case 1:
                    kept.push_back({{}, sent.at(i), {}, {expected.at(i)}});
                    break;
                case 2:
                    kept.push_back({{}, {}, sent.at(i).toWeakRef(), {expected.at(i)}});
                    break;
                default:
                    break;
                }
            }
            QVERIFY(kept.size() > 500);
            for (const Kept &k : kept) {
                if (!k.list.isEmpty())
                    QCOMPARE(texts(k.list), k.expected);
                else if (k.block)
                    QCOMPARE(text(k.block), k.expected.at(0));
                else if (const HLChannelDataConstPtr b = k.weak.toStrongRef())
                    QCOMPARE(text(b), k.expected.at(0));
            }
        }
    }
};

AXW_TEST_CLASS(TestChannelEventList)
#include "tst_channeleventlist.moc"
