/*
 * Exercises the stored setting that picks a window function for the math code. The static list of
 * types is checked first, entry by entry, and each entry is then sent through a setting, its JSON
 * and a second setting. The other tests cover the fallback when the stored type cannot be used,
 * the modified signal, and copying and comparing. Every test makes its HLConfig before the
 * settings that point to it, so the root outlives them.
 */
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QSignalSpy>

class TestMathWindow : public QObject
{
    Q_OBJECT
private slots:
    void types_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("rectangle") << 0 << "win_rect"
                                   << "Ractangle" << 0;
        QTest::newRow("hanning") << 1 << "win_hanning"
                                 << "Hann (Hanning)" << 1;
        QTest::newRow("hamming") << 2 << "win_hamming"
                                 << "Hamming" << 2;
        // Position and code part ways from here on: position 3 has code 4 and position 4 has code
        // 11. Neither can be computed from the other.
        QTest::newRow("exact_blackman") << 3 << "win_exact_blkmn"
                                        << "Exact Blackman" << 4;
        QTest::newRow("blackman_nuttal") << 4 << "win_blkmn_nuttal"
                                         << "Blackman-Nuttall" << 11;
        QTest::newRow("blackman") << 5 << "win_blkmn"
                                  << "Blackman" << 5;
        // The name holds an en dash, so a plain hyphen on either side fails the comparison.
        QTest::newRow("bh4term") << 6 << "win_bh4term" << QString::fromUtf8("4-Term Blackman\u2013Harris") << 7;
        QTest::newRow("bh7term") << 7 << "win_bh7term" << QString::fromUtf8("7-Term Blackman\u2013Harris") << 8;
    }

    void types()
    {
        QFETCH(int, position);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(int, code);
        const QList<const HLConfigMathWindowType *> &all = HLConfigMathWindowTypes::all();
        // A failed QCOMPARE leaves the test function, so at() below is not reached with a list of
        // another length.
        QCOMPARE(all.size(), 8);
        const HLConfigMathWindowType *t = all.at(position);
        QCOMPARE(t->id(), id);
        QCOMPARE(t->displayName(), name);
        QCOMPARE(t->windowCode(), code);

        HLConfig cfg;
        HLConfigMathWindow w(&cfg);
        QCOMPARE(w.types(), all);
        w.setType(*t);
        // Types are compared by address: the setting refers to the list's own entry, not to a copy
        // of it.
        QCOMPARE(&w.type(), t);
        // The whole object is compared, so the id is the one thing stored; the display name and
        // the code are looked up from it.
        QCOMPARE(AxwTest::saved(w), QJsonObject({{"Type", id}}));
        HLConfigMathWindow loaded(&cfg);
        AcqError err;
        loaded.load(AxwTest::saved(w), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(&loaded.type(), t);
        QCOMPARE(loaded.typeDisplayName(), name);
    }

    void unknownTypeLoadsDefault_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("missing") << QByteArray("{}");
        QTest::newRow("unknown id") << QByteArray(R"({"Type": "win_kaiser"})");
        // "Hamming" is the display name of win_hamming; only ids are matched on load.
        QTest::newRow("display name") << QByteArray(R"({"Type": "Hamming"})");
        QTest::newRow("not a string") << QByteArray(R"({"Type": 2})");
    }

    void unknownTypeLoadsDefault()
    {
        QFETCH(QByteArray, json);
        HLConfig cfg;
        HLConfigMathWindow w(&cfg);
        // Starts away from the default, so the test fails if load() leaves the old type in place.
        w.setType(HLConfigMathWindowTypes::hamming());
        AcqError err;
        w.load(AxwTest::parseJson(json), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(&w.type(), &HLConfigMathWindowTypes::bh4term());
        // The mark set by the change to Hamming is gone after loading, even though the stored
        // value was replaced by the default.
        QVERIFY(!w.isModified());
        QCOMPARE(AxwTest::saved(w), QJsonObject({{"Type", "win_bh4term"}}));
    }

    void setTypeNotifiesOnChangeOnly()
    {
        HLConfig cfg;
        HLConfigMathWindow w(&cfg);
        QCOMPARE(&w.type(), &HLConfigMathWindowTypes::bh4term());
        QCOMPARE(&w.defaultType(), &HLConfigMathWindowTypes::bh4term());
        QSignalSpy spy(&w, &HLStoredObject::modified);
        // Setting the type that is already there, here the default, neither emits nor marks the
        // object.
        w.setType(HLConfigMathWindowTypes::bh4term());
        QCOMPARE(spy.count(), 0);
        QVERIFY(!w.isModified());
        w.setType(*findEnumValue(QStringLiteral("win_rect"), HLConfigMathWindowTypes::all()));
        QCOMPARE(spy.count(), 1);
        QVERIFY(w.isModified());
    }

    void copyAssignAndCompare()
    {
        HLConfig cfg;
        HLConfigMathWindow a(&cfg);
        a.setType(HLConfigMathWindowTypes::hanning());
        HLConfigMathWindow b(&cfg);
        QVERIFY(a != b);
        b.setType(HLConfigMathWindowTypes::hanning());
        QVERIFY(a == b); // the type alone decides

        const HLConfigMathWindow copy(a);
        QCOMPARE(copy.root(), &cfg);
        QCOMPARE(copy.parent(), nullptr); // a value: the root does not own it
        QVERIFY(copy.isModified());
        QVERIFY(copy == a);

        HLConfigMathWindow c(&cfg);
        QSignalSpy spy(&c, &HLStoredObject::modified);
        c = a;
        QCOMPARE(&c.type(), &HLConfigMathWindowTypes::hanning());
        // c goes from the default to Hann, which is one change and so one signal.
        QCOMPARE(spy.count(), 1);
        // The alias allows a self-assignment without the warning compilers give for c = c; the
        // count stays at 1 because nothing changes.
        HLConfigMathWindow &self = c;
        c = self;
        QCOMPARE(spy.count(), 1);
    }
};

AXW_TEST_CLASS(TestMathWindow)
#include "tst_mathwindow.moc"
