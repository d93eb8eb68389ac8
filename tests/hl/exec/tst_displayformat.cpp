/*
 * Checks how channel values become text: the real, integer and general formats, the choice of a
 * format from a channel's configuration, execution mode flags, and time formats with the holder
 * that hands them out. Slots ending in _data fill rows, and Qt Test runs the slot of the same stem
 * once per row. makeValue builds a value from a kind and a plain double, so one column type serves
 * all kinds. TstTimeFormat and TstElement stand in for a real format and its receiver. The holder
 * test swaps a hook in a shared plugin family, then restores it.
 */
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hldatadisplayformat.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/exec/views/hltimeresolver.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {

// Shows times as seconds with an "s".
class TstTimeFormat : public HLTimeFormat
{
public:
    QString timeText(HLRelTime time) const override
    {
        return time.isValid() ? QString::number(time.toSecs()) + " s" : QString("-");
    }
};

class TstElement : public HLTimeFormatDepElement
{
public:
    // Keeps the history of calls, with repeats and null pointers. Entries may point to formats the
    // holder has since deleted, so compare them but do not dereference them.
    void setTimeFormat(HLTimeFormat *format) override { formats.append(format); }
    QList<HLTimeFormat *> formats;
};

enum class Value { Real, Int, Bool, Time, Cntr, None };

HLChannelDataValue makeValue(Value kind, double v)
{
    switch (kind) {
    case Value::Real:
        return HLChannelDataValue(v);
    case Value::Int:
        return HLChannelDataValue(qint32(v));
    case Value::Bool:
        return HLChannelDataValue(v != 0);
    case Value::Time:
        return HLChannelDataValue(HLRelTime::fromSecs(v));
    // Puts the value in hi and a fixed 1 in lo, so a result of "5" for 5.0 shows that the text
    // comes from hi alone. The value must lie in 0 to 65535 for the cast.
    case Value::Cntr: {
        Acq::DevInCntrData d;
        d.hi = quint16(v);
        d.lo = 1;
        return HLChannelDataValue(d);
    }
    case Value::None:
        break;
    }
    return HLChannelDataValue();
}

} // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need. The macro has to stand at global
// scope, outside the unnamed namespace, and before the first use of Value in a column.
Q_DECLARE_METATYPE(Value)

class TestDisplayFormats : public QObject
{
    Q_OBJECT
private slots:
    void real_data()
    {
        QTest::addColumn<char>("fmt");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("f2 comma") << 'f' << 2 << "," << 3.14159 << "3,14";
        QTest::newRow("f2 period") << 'f' << 2 << "." << 3.14159 << "3.14";
        QTest::newRow("e3") << 'e' << 3 << "." << 1234.0 << "1.234e+03";
        QTest::newRow("e3 comma") << 'e' << 3 << "," << 1234.0 << "1,234e+03";
        QTest::newRow("g") << 'g' << 4 << "." << 0.5 << "0.5";
    }
    void real()
    {
        QFETCH(char, fmt);
        QFETCH(int, precision);
        QFETCH(QString, symbol);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The constructor takes the precision before the format character, the reverse of the
        // column order. Both convert to each other silently, so swapped arguments would still
        // compile.
        const HLDataDisplayFormatReal format(precision, fmt, symbol);
        QCOMPARE(format.text(HLChannelDataValue(value)), text);
        QVERIFY(format.decimalSymbol() != ".");
    }

    void systemSymbol()
    {
        const QLocale previous;
        // Sets the application's default locale apart from the system's. Where the system uses a
        // comma, a format that read the default locale would print 3.14 and fail here.
        QLocale::setDefault(QLocale::c());
        const HLDataDisplayFormatReal format(2, 'f', QString());
        QCOMPARE(format.text(HLChannelDataValue(3.14159)),
                 QString("3") + QLocale::system().decimalPoint() + "14");
        QLocale::setDefault(previous);
    }

    void integer_data()
    {
        QTest::addColumn<Value>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("real toward zero") << Value::Real << -2.7 << "-2";
        QTest::newRow("time in seconds") << Value::Time << 1.9 << "1";
        QTest::newRow("nan") << Value::Real << std::nan("") << "-2147483648";
        QTest::newRow("too large") << Value::Real << 1e12 << "-2147483648";
        QTest::newRow("too small") << Value::Real << -1e12 << "-2147483648";
        QTest::newRow("infinity") << Value::Real << std::numeric_limits<double>::infinity() << "-2147483648";
        // The range applies after the fraction is cut: 2147483647.9 becomes 2147483647, which
        // fits. The next row gives the smallest qint32 either way, cut or out of range.
        QTest::newRow("largest") << Value::Real << 2147483647.9 << "2147483647";
        QTest::newRow("smallest") << Value::Real << -2147483648.9 << "-2147483648";
        QTest::newRow("integer") << Value::Int << -5.0 << "-5";
        QTest::newRow("boolean") << Value::Bool << 1.0 << "1";
        QTest::newRow("counter high half") << Value::Cntr << 5.0 << "5";
        QTest::newRow("none") << Value::None << 0.0 << "0";
    }
    void integer()
    {
        QFETCH(Value, kind);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(HLDataDisplayFormatInt().text(makeValue(kind, value)), text);
    }

    void general()
    {
        const HLDataDisplayFormatString format;
        QCOMPARE(format.text(HLChannelDataValue(1234567.0)), QString("1.23457e+06"));
        QCOMPARE(format.text(HLChannelDataValue(true)), QString("1"));
        QCOMPARE(format.text(makeValue(Value::Cntr, 5)), QString("5"));
    }

    void measAndChannelFormats()
    {
        TstChGraph g;
        TstChSource *src = g.source(g.dev, "dev1", {"ai0"});
        TstChannel *analog = src->ch(0);
        analog->descr.unit = &Acq::Units::Voltage::mV();
        HLConfigChannelValueDisplayFormat config(&g.cfg);
        config.analogFormat()->setFmtType(HLConfigRealValueFormatTypes::f());
        config.analogFormat()->setPrecision(2);
        config.analogFormat()->setDecPointSym(HLConfigDecimalPointSymbols::period());

        auto plain = HLDataDisplayFormat::create(config, *analog);
        QCOMPARE(plain->text(HLChannelDataValue(12.5)), QString("12.50"));
        config.analogFormat()->setUnitDispEn(true);
        auto withUnit = HLDataDisplayFormat::create(config, *analog);
        QCOMPARE(withUnit->text(HLChannelDataValue(12.5)), QString("12.50 mV"));
        // A unit with an empty symbol must add nothing, not even the separating space that "12.50
        // mV" has.
        analog->descr.unit = &Acq::Units::Special::unknown();
        QVERIFY(Acq::Units::Special::unknown().symbol().isEmpty());
        auto noSymbol = HLDataDisplayFormat::create(config, *analog);
        QCOMPARE(noSymbol->text(HLChannelDataValue(12.5)), QString("12.50"));

        TstChannel *bits = src->add("di0", HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        // The channel's data type picks the class here, whatever the analog settings say. The
        // object is held by a temporary, so the cast pointer is good only within this expression.
        QVERIFY(dynamic_cast<HLDataDisplayFormatInt *>(HLDataDisplayFormat::create(config, *bits).get()));
        TstChannel *cntr = src->add("ci0", HLConfigChannelDirections::input(), HLChannelDataTypes::counters());
        QVERIFY(dynamic_cast<HLDataDisplayFormatString *>(HLDataDisplayFormat::create(config, *cntr).get()));
    }

    void execModes()
    {
        QVERIFY(HLExecModes::devAcq().isAcquisition());
        QVERIFY(!HLExecModes::devAcq().isStoredData());
        QVERIFY(!HLExecModes::devAcq().isOffline());
        QVERIFY(!HLExecModes::dataView().isAcquisition());
        QVERIFY(HLExecModes::dataView().isStoredData());
        QVERIFY(HLExecModes::dataView().isOffline());
        // Compares addresses: repeated calls return the same object, so a mode can be told by its
        // address.
        QCOMPARE(&HLExecModes::devAcq(), &HLExecModes::devAcq());
    }

    void timeFormatValues()
    {
        TstTimeFormat format;
        QCOMPARE(format.text(HLChannelDataValue(2.5)), QString("2.5 s"));
        QCOMPARE(format.text(HLChannelDataValue(HLRelTime::fromMs(1500))), QString("1.5 s"));
        QCOMPARE(format.text(HLChannelDataValue()), QString("-"));
        QCOMPARE(format.text(HLChannelDataValue(qint32(3))), QString("3 s"));

        HLIntervalTimeResolver resolver;
        QSignalSpy updated(&format, &HLTimeFormat::timeResolverUpdated);
        format.setTimeResolver(&resolver);
        // Setting the same resolver again is silent, so the count stays at 1; the reset then makes
        // it 2.
        format.setTimeResolver(&resolver);
        QCOMPARE(updated.count(), 1);
        format.resetTimeResolver();
        QCOMPARE(updated.count(), 2);
        QCOMPARE(format.timeResolver(), nullptr);
    }

    // The holder makes the format through the kind's hook, hands it to its elements before deleting the
    // previous one, and keeps the resolver.
    void holder()
    {
        auto &family = HLPluginFamily<HLTimeFormatPlugin>::instance();
        const QString id = HLTimeFormatPlugin::relativeTimeId();
        int made = 0;
        // attach returns the hook it replaces, kept for the restore below. The lambda holds made
        // by reference, so it must not stay attached after this slot ends.
        const auto previous = family.attach<HLTimeFormatRunTimeHook>(id, [&made](const HLConfigTimeFormatParams *) {
            ++made;
            return new TstTimeFormat;
        });
        HLConfig root;
        HLConfigTimeFormat config(&root, HLTimeFormatPlugin::find(id));
        HLIntervalTimeResolver resolver;
        {
            HLTimeFormatHolder holder;
            TstElement early;
            holder.addElement(&early);
            QVERIFY(early.formats.isEmpty());
            holder.setTimeResolver(&resolver); // no format yet: nothing happens
            holder.setConfig(config);
            QCOMPARE(made, 1);
            QCOMPARE(early.formats, QList<HLTimeFormat *>({holder.format()}));
            holder.setTimeResolver(&resolver);
            // A QPointer turns null when its object is deleted, which lets the check after the
            // second setConfig see the deletion without touching freed memory.
            QPointer<HLTimeFormat> first = holder.format();

            TstElement late;
            holder.addElement(&late);
            // Adding an element twice hands it the format twice but registers it once: after two
            // entries here, the next setConfig brings the list to 3, not 4.
            holder.addElement(&late);
            QCOMPARE(late.formats, QList<HLTimeFormat *>({first, first}));

            holder.setConfig(config);
            QVERIFY(!first);
            QCOMPARE(early.formats.size(), 2);
            QCOMPARE(early.formats.last(), holder.format());
            QCOMPARE(late.formats.size(), 3);
            QCOMPARE(holder.format()->timeResolver(), &resolver);
            holder.resetTimeResolver();
            QCOMPARE(holder.format()->timeResolver(), nullptr);
        }

        // A kind without a run-time format gives the elements none.
        family.attach<HLTimeFormatRunTimeHook>(id, {});
        HLTimeFormatHolder bare;
        TstElement element;
        bare.addElement(&element);
        bare.setConfig(config);
        // Restored before the last check, since a failing QCOMPARE leaves the slot at once.
        family.attach<HLTimeFormatRunTimeHook>(id, previous);
        QCOMPARE(element.formats, QList<HLTimeFormat *>({nullptr}));
    }
};

AXW_TEST_CLASS(TestDisplayFormats)
#include "tst_displayformat.moc"
