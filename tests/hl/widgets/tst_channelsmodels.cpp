/*
 * Checks that three table models stay in step with the channels they show: one over a set of
 * mapped configurations, one over a channel reference, and a filtering proxy on top of the latter.
 * Tests build a small graph with a hand-chosen list A..D, bind a model, then edit the list, a
 * channel or the filter. Row signals are logged and the rows read back as id strings, so both the
 * notifications and the final order are compared. The log is attached after binding, so it holds
 * just the change under test. Frequency and data type texts are checked directly from a channel's
 * description.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/channels/hlchannelsfiltermodel.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace {
// Every row notification of a model, one line each ("insert 1 1", "remove 0 0", "move 1 2 4", "change 2 2",
// "reset").
class ModelLog : public QObject
{
public:
    // Passing this as the connection context ends the lambdas together with the log. Parent
    // indexes are dropped, which is enough for flat tables like the ones tested here.
    explicit ModelLog(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            lines << QString("insert %1 %2").arg(first).arg(last);
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            lines << QString("remove %1 %2").arg(first).arg(last);
        });
        // The destination is counted as Qt does, in the order before the move: the block lands in
        // front of that old row. A downward move therefore shows a number past the block's final
        // first row.
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int dest) {
                    lines << QString("move %1 %2 %3").arg(first).arg(last).arg(dest);
                });
        // Columns and roles are not recorded, so a refresh of one cell and of a whole row give the
        // same line.
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &tl, const QModelIndex &br) {
            lines << QString("change %1 %2").arg(tl.row()).arg(br.row());
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { lines << "reset"; });
    }
    // Public because tests clear it between steps to separate the notifications of one change from
    // those of the next.
    QStringList lines;
};

// Channels A..F of one device; the consumer input holds the channels chosen by hand, A..D at first.
struct ChoiceFixture
{
    ChoiceFixture()
    {
        dev = g.source(g.dev, "d1", {"A", "B", "C", "D", "E", "F"});
        input.reset(new HLConfigInput(dev->allChannelsRef()));
        ref = new HLChannelsRefManualMultipleConfig(dev->allChannelsRef());
        // Needed by the tests that list a channel more than once in this same reference.
        ref->setDupChannelsEnabled(true);
        ref->addChannels(0, {dev->ch(0), dev->ch(1), dev->ch(2), dev->ch(3)});
        input->setChannelsRef(ref);
    }
    // The input is released by hand so that flush runs after it is gone; left to normal member
    // destruction, it would still be alive during the flush.
    ~ChoiceFixture()
    {
        input.reset();
        TstChGraph::flush();
    }
    // Declared first and so destroyed last: the device and the input are built on this graph.
    TstChGraph g;
    TstChSource *dev;
    std::unique_ptr<HLConfigInput> input;
    // Kept as a plain pointer so tests can edit the list after handing it to the input; the
    // fixture does not delete it.
    HLChannelsRefManualMultipleConfig *ref;
};

// The mapped model with the channel-name column; its hooks log the rows they see.
class TstMappedModel : public HLChannelsMappedConfigModel
{
public:
    // The hook log is optional. When given, it is written to until the model is destroyed, so it
    // must outlive the model.
    explicit TstMappedModel(QStringList *hookLog = nullptr)
        : m_hooks(hookLog)
    {
        addParam(new HLChannelsMappedConfigModelParamChannelName);
        addParam(new HLChannelsMappedConfigModelParamChannelFreq);
    }
    // Rows are released here and not left to the base destructor: by then virtual calls no longer
    // reach this class, and the removal hooks below would not be logged.
    ~TstMappedModel() override { releaseRows(); }

protected:
    void itemAdded(int row, HLConfigChannelMapped *) override
    {
        if (m_hooks)
            *m_hooks << QString("+%1").arg(row);
    }
    void itemRemoved(int row, HLConfigChannelMapped *) override
    {
        if (m_hooks)
            *m_hooks << QString("-%1").arg(row);
    }

private:
    // Not owned; null when the test does not look at the hooks.
    QStringList *m_hooks;
};

// Reads the ids through the model's own row lookup, top to bottom, with "-" for a row that has no
// channel. Comparing this with setIds shows whether table and set agree.
QStringList mappedIds(const HLChannelsMappedConfigModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << (model.rowChannel(row) ? model.rowChannel(row)->idText() : QString("-"));
    return ids;
}

// The same notation as mappedIds, but taken from the set without going through a model, so a wrong
// order in the set itself can be told from a wrong order in the table.
QStringList setIds(const HLConfigChannelsMappedCachedInstConfig &set)
{
    QStringList ids;
    for (const HLConfigChannelMapped *cfg : set.configs())
        ids << (cfg->channel() ? cfg->channel()->idText() : QString("-"));
    return ids;
}

// A channels model with one leading row of its own, holding no channel.
class TstFixedRowModel : public HLChannelsDefaultDisplayModel
{
public:
    // The null entry is the leading row, and its count must match fixedRowCount. With one such
    // row, the reference's channel i is shown at row i + 1, which is why the expected row numbers
    // below are one higher than the reference indexes.
    TstFixedRowModel() { items.append(nullptr); }

protected:
    int fixedRowCount() const override { return 1; }
};

// Model and channel lookup are separate parameters because the row count comes from the Qt
// interface and the channel from the provider; callers pass the same object twice. Rows without a
// channel read "-".
QStringList channelIds(const QAbstractItemModel &model, const HLModelRowChannelProvider &rows)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << (rows.rowChannel(row) ? rows.rowChannel(row)->idText() : QString("-"));
    return ids;
}

// Rejects one channel id; changing it reports modified.
class TstIdFilter : public HLConfigChannelsFilter
{
public:
    // Dereferences the channel unchecked, so it relies on rows without one never being passed to
    // it.
    bool accepts(HLConfigChannel *ch) const override { return ch->idText() != rejected; }
    void reject(const QString &id)
    {
        // The id is stored before the change is reported, so a listener that filters again at once
        // already sees the new value.
        rejected = id;
        setModified();
    }
    QString rejected;
};
} // namespace

// Covers the model over mapped configurations: notifications, reports about foreign
// configurations, lookup by key, hooks and unbinding.
class TestChannelsMappedModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots of the class, so the channel types are
    // registered before any fixture is built. Each test class does it for itself and does not
    // depend on another having run.
    void initTestCase() { tstRegisterChTypes(); }

    // Each change of the chosen channels reaches the table as the one matching notification, with the rows
    // staying in the set's order.
    void followsTheSet_data()
    {
        // The change column is a key that the test body turns into a call, rows is the expected
        // final order, and log the expected notifications.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("append in the middle")
            << "append E at 1" << QStringList{"A", "E", "B", "C", "D"} << QStringList{"insert 1 1"};
        // B and C, rows 1..2, go below D. D is old row 3, so the block lands in front of old row
        // 4, hence "move 1 2 4", while B ends up at row 1 + 1 = 2.
        QTest::newRow("block down by one")
            << "move 1 2 down" << QStringList{"A", "D", "B", "C"} << QStringList{"move 1 2 4"};
        QTest::newRow("block up by one") << "move 2 3 up" << QStringList{"A", "C", "D", "B"}
                                         << QStringList{"move 2 3 1"};
        // Two channels leave as two notifications. Once B is gone from row 1, C slides up into it,
        // so both lines name row 1.
        QTest::newRow("remove two") << "remove 1 2" << QStringList{"A", "D"} << QStringList{"remove 1 1", "remove 1 1"};
        QTest::newRow("rename one") << "rename C" << QStringList{"A", "B", "C", "D"} << QStringList{"change 2 2"};
    }
    void followsTheSet()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, log);
        ChoiceFixture f;
        // Locals die in reverse order, so the log and the tester go before the model, and the
        // model before the set and the fixture it reads from. Keep this order of declarations.
        TstMappedList set(&f.g.cfg, f.input.get());
        TstMappedModel model;
        model.setMappedConfig(&set);
        // The tester checks the model on each signal, and Fatal ends the run at the first
        // inconsistency, such as a row count that does not match an announced insertion.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ModelLog notes(&model);

        if (change == "append E at 1")
            f.ref->addChannels(1, {f.dev->ch(4)});
        else if (change == "move 1 2 down")
            f.ref->move(1, 2, 2);
        else if (change == "move 2 3 up")
            f.ref->move(2, 1, 2);
        else if (change == "remove 1 2")
            f.ref->removeChannels(1, 2);
        else if (change == "rename C")
            set.of(f.dev->ch(2))->setCustomName("third");

        QCOMPARE(notes.lines, log);
        QCOMPARE(mappedIds(model), rows);
        QCOMPARE(setIds(set), rows);
    }

    // Feeds the model's change slots directly with reports it should ignore, and expects neither a
    // signal nor a changed row.
    void reportsThatDoNotApplyChangeNothing()
    {
        ChoiceFixture f;
        TstMappedList set(&f.g.cfg, f.input.get());
        // A second set over the same input has configurations for the same channels but as objects
        // of its own, so a match by channel instead of by object would wrongly touch a row.
        TstMappedList other(&f.g.cfg, f.input.get());
        TstMappedModel model;
        model.setMappedConfig(&set);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ModelLog notes(&model);
        HLConfigChannelMapped *stranger = other.configs().first();
        model.onChannelMappedConfigRemoved(stranger);
        model.onChannelMappedConfigChanged(stranger);
        model.onChannelMappedConfigsMoved({stranger});
        // The first configuration still stands where the set has it.
        model.onChannelMappedConfigsMoved({set.configs().at(1), set.configs().at(2)});
        QVERIFY(notes.lines.isEmpty());
        QCOMPARE(mappedIds(model), (QStringList{"A", "B", "C", "D"}));
    }

    // One channel can be shown by several configurations; the key adds an instance number to the
    // channel key. B has instance 0 at row 1 and instance 1 at row 2. An instance that does not
    // exist (7), or a channel outside the set (F), gives -1.
    void findChannelRowTellsInstancesApart()
    {
        ChoiceFixture f;
        TstMappedList set(&f.g.cfg, f.input.get(), -1);
        TstChannel *b = f.dev->ch(1);
        HLConfigChannelMapped *second = set.addMappedConfig(b);
        QVERIFY(second);
        TstMappedModel model;
        model.setMappedConfig(&set);
        QCOMPARE(mappedIds(model), (QStringList{"A", "B", "B", "C", "D"}));
        QCOMPARE(model.findChannelRow(HLConfigChannelMappedKey(b->configKey(), 0)), 1);
        QCOMPARE(model.findChannelRow(HLConfigChannelMappedKey(b->configKey(), 1)), 2);
        QCOMPARE(model.findChannelRow(HLConfigChannelMappedKey(b->configKey(), 7)), -1);
        QCOMPARE(model.findChannelRow(HLConfigChannelMappedKey(f.dev->ch(5)->configKey(), 0)), -1);
        QCOMPARE(model.data(model.index(2, 0)).toString(), b->displayFullName());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Frequency"));
        // The frequency column must show the same text as the shared helper, so the expected value
        // is taken from it and not written out.
        QCOMPARE(model.data(model.index(2, 1)).toString(), HLChannelsModel::freqText(b->dataDescr()));
    }

    // Rebinding drops the old set in a reset of its own (hooks from the first row on), then shows the new one;
    // destruction calls the removal hook from the last row up.
    void hooksOnRebindAndDestruction()
    {
        ChoiceFixture f;
        TstMappedList first(&f.g.cfg, f.input.get());
        TstMappedList second(&f.g.cfg, f.input.get());
        QStringList hooks;
        auto model = std::make_unique<TstMappedModel>(&hooks);
        // The first binding calls the added hook once per row, from the top down.
        model->setMappedConfig(&first);
        QCOMPARE(hooks, (QStringList{"+0", "+1", "+2", "+3"}));
        hooks.clear();
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        model->setMappedConfig(&second);
        // One reset drops the old rows and a second one shows the new ones.
        QCOMPARE(resets.count(), 2);
        // Four times "-0": on a rebind the first row is taken each time and the others move up, so
        // code in the removal hook sees row 0 at every call.
        QCOMPARE(hooks, (QStringList{"-0", "-0", "-0", "-0", "+0", "+1", "+2", "+3"}));
        // The old set no longer reaches the table.
        hooks.clear();
        // Both sets sit on the same input. If the first one were still connected, the removal of A
        // could be applied twice; the row count of 3 shows it was applied once.
        f.ref->removeChannels(0, 1);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->mappedConfig(), &second);

        // Throws away what the removal above logged, so that the next comparison holds just the
        // calls made by destruction.
        hooks.clear();
        model.reset();
        // Rows 2, 1, 0 remain after the removal and are released bottom up, the opposite order to
        // a rebind.
        QCOMPARE(hooks, (QStringList{"-2", "-1", "-0"}));
    }

    // An empty table alone would not prove that the model let go of the set. F is therefore added
    // afterwards: a model still connected would gain a row.
    void clearEmptiesAndUnbinds()
    {
        ChoiceFixture f;
        TstMappedList set(&f.g.cfg, f.input.get());
        TstMappedModel model;
        model.setMappedConfig(&set);
        model.clearMappedConfig();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.mappedConfig());
        f.ref->addChannels(0, {f.dev->ch(5)});
        QCOMPARE(model.rowCount(), 0);
    }
};

// Covers the model over a channel reference, its text helpers, and its behaviour with duplicates,
// large batches and a deleted reference.
class TestChannelsModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Runs after each test function and each data row, also after a failure, so the Russian used
    // by one row does not carry over to the texts compared next.
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    // Pins the order of the columns as well as their texts and widths; the cell checks further
    // down address columns by number and depend on that order.
    void columns()
    {
        ChoiceFixture f;
        HLChannelsDefaultDisplayModel model;
        QStringList headers;
        QList<int> widths;
        for (int c = 0; c < model.columnCount(); ++c) {
            headers << model.headerData(c, Qt::Horizontal).toString();
            widths << model.columnDefaultWidth(c);
        }
        QCOMPARE(headers, (QStringList{"Channel name", "Data type", "Frequency", "Min value", "Max value", "Unit",
                                       "Data source"}));
        QCOMPARE(widths, (QList<int>{230, 250, 100, 100, 100, 80, 350}));

        TstChannel *a = f.dev->ch(0);
        a->setCustomName("Sum << A");
        a->descr.setRange(-5, 7.5);
        model.setRef(f.ref);
        const auto cell = [&model](int c, int role = Qt::DisplayRole) { return model.data(model.index(0, c), role); };
        QCOMPARE(cell(0).toString(), QString("Sum << A"));
        // The tooltip breaks the custom name in front of "<<", indents the rest, and appends the
        // full name after "||". The cell itself keeps the name on one line.
        QCOMPARE(cell(0, Qt::ToolTipRole).toString(), QString("Sum\n   << A || ") + a->fullName());
        QCOMPARE(cell(2).toString(), QString("1 kHz"));
        QCOMPARE(cell(3).toDouble(), -5.0);
        QCOMPARE(cell(4).toDouble(), 7.5);
        QCOMPARE(cell(5).toString(), Acq::Units::Voltage::V().symbol());
        QCOMPARE(cell(6).toString(), a->fullName());
        // The table is read-only: the flag is absent and setData refuses a value even when called
        // directly.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 0), "x"));
    }

    void freqText_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<QString>("stepUnit");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("unit");
        // A step in seconds is inverted and scaled to a fitting unit: 1 / 0.0001 = 10000 Hz, shown
        // as 10 kHz.
        QTest::newRow("0.0001 s") << 0.0001 << "s"
                                  << "en"
                                  << "10"
                                  << "kHz";
        // With the step unit Hz the value already is a frequency and is not inverted; 2.5e6
        // becomes 2.5 MHz.
        QTest::newRow("2.5e6 Hz") << 2.5e6 << "Hz"
                                  << "en"
                                  << "2.5"
                                  << "MHz";
        // The decimal separator follows the language, so the same value reads "2,5" in Russian.
        QTest::newRow("2.5e6 Hz in Russian") << 2.5e6 << "Hz"
                                             << "ru"
                                             << "2,5"
                                             << "MHz";
        QTest::newRow("0.004 s") << 0.004 << "s"
                                 << "en"
                                 << "250"
                                 << "Hz";
        // 1 / 0.003 has no finite decimal form; the text stops at 333.333. Being below 1000, it
        // stays in Hz.
        QTest::newRow("1/3 kHz") << 0.003 << "s"
                                 << "en"
                                 << "333.333"
                                 << "Hz";
        // A step of zero or less has no frequency, and the result is an empty text with no unit.
        // Zero would otherwise lead to a division by zero.
        QTest::newRow("step 0") << 0.0 << "s"
                                << "en"
                                << ""
                                << "";
        QTest::newRow("events, step -1") << -1.0 << "s"
                                         << "en"
                                         << ""
                                         << "";
        // Milliseconds also give an empty text, although they are a time unit: the step is not
        // converted to seconds first.
        QTest::newRow("step in ms") << 1.0 << "ms"
                                    << "en"
                                    << ""
                                    << "";
    }
    void freqText()
    {
        QFETCH(double, dx);
        QFETCH(QString, stepUnit);
        QFETCH(QString, language);
        QFETCH(QString, number);
        QFETCH(QString, unit);
        // Set before the text is made and before the unit symbol is read, so both sides of the
        // comparison use the same language.
        QTranslationSwitch::instance()->setLanguage(language);
        TstChGraph g;
        TstChannel *ch = g.source(g.dev, "d1", {"A"})->ch(0);
        ch->descr.step = dx;
        ch->descr.stepUnit = stepUnit == "s"    ? &Acq::Units::Time::s()
                             : stepUnit == "ms" ? &Acq::Units::Time::ms()
                                                : &Acq::Units::Frequency::Hz();
        // The symbol is asked from the unit and not written in the test, so a translated symbol
        // does not break the comparison. For rows with an empty number the choice made here is not
        // used.
        const Acq::Unit *shown = unit == "kHz"   ? &Acq::Units::Frequency::kHz()
                                 : unit == "MHz" ? &Acq::Units::Frequency::MHz()
                                                 : &Acq::Units::Frequency::Hz();
        QCOMPARE(HLChannelsModel::freqText(&ch->descr), number.isEmpty() ? QString() : number + " " + shown->symbol());
    }

    void dataTypeText_data()
    {
        // The suffix is what follows the type's display name. Analog has none, events state their
        // kind and severity, and framed data is marked as such.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("analog") << "analog"
                                << "";
        QTest::newRow("stateless event, severity 3") << "edge"
                                                     << " (Stateless, Severity: 3)";
        QTest::newRow("stateful event, severity 0") << "level"
                                                    << " (Stateful, Severity: 0)";
        QTest::newRow("framed") << "framed"
                                << " (Framed)";
    }
    void dataTypeText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        TstChGraph g;
        const bool event = kind == "edge" || kind == "level";
        TstChannel *ch = g.source(g.event, "e1")
                             ->add("E", HLConfigChannelDirections::input(),
                                   event ? HLChannelDataTypes::events() : HLChannelDataTypes::analog());
        // Edge events are the stateless kind with severity 3, level events the stateful one with
        // severity 0. The zero row shows that the lowest value is still printed. For the other
        // kinds the description is built but not attached.
        HLConfigEventDescr descr(&g.cfg, kind == "edge" ? tstEdgeType() : tstLevelType(), kind == "edge" ? 3 : 0);
        if (event)
            ch->descr.event = &descr;
        ch->descr.framed = kind == "framed";
        QCOMPARE(HLChannelsModel::dataTypeText(&ch->descr), ch->descr.dataType().displayName() + suffix);
    }

    // Fixed leading rows stay; the reference's channels follow them in its order through every change, a block
    // moved down included.
    void followsTheReference_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("log");
        // Row numbers count the fixed leading row: reference index 2 is row 3, so E and F arrive
        // as "insert 3 4" in a single notification.
        QTest::newRow("insert in the middle")
            << "add E F at 2" << QStringList{"-", "A", "B", "E", "F", "C", "D"} << QStringList{"insert 3 4"};
        QTest::newRow("one down by one") << "move 1 1 down" << QStringList{"-", "A", "C", "B", "D"}
                                         << QStringList{"move 2 2 4"};
        QTest::newRow("one up by one") << "move 2 1 up" << QStringList{"-", "A", "C", "B", "D"}
                                       << QStringList{"move 3 3 2"};
        // Unlike the mapped model, this one reports a moved block row by row. Going down, the last
        // row moves first: C from 3 to before 5 gives A B D C, then B from 2 to before 4 gives A D
        // B C. Starting with B would shift the rows still to be moved.
        QTest::newRow("block down by one")
            << "move 1 2 down" << QStringList{"-", "A", "D", "B", "C"} << QStringList{"move 3 3 5", "move 2 2 4"};
        // Going up, the first row moves first: C from 3 to 1, then D from 4 to 2. The rows above
        // the second source row have only been rearranged, so D is still at row 4.
        QTest::newRow("block up by two") << "move 2 3 up 2" << QStringList{"-", "C", "D", "A", "B"}
                                         << QStringList{"move 3 3 1", "move 4 4 2"};
        // Neighbouring rows leave as one range here, where the mapped model reports each row on
        // its own.
        QTest::newRow("remove two") << "remove 1 2" << QStringList{"-", "A", "D"} << QStringList{"remove 2 3"};
        QTest::newRow("no reference") << "null" << QStringList{"-"} << QStringList{"reset"};
    }
    void followsTheReference()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, log);
        ChoiceFixture f;
        TstFixedRowModel model;
        model.setRef(f.ref);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ModelLog notes(&model);
        if (change == "add E F at 2")
            f.ref->addChannels(2, {f.dev->ch(4), f.dev->ch(5)});
        else if (change == "move 1 1 down")
            f.ref->move(1, 2, 1);
        else if (change == "move 2 1 up")
            f.ref->move(2, 1, 1);
        else if (change == "move 1 2 down")
            f.ref->move(1, 2, 2);
        else if (change == "move 2 3 up 2")
            f.ref->move(2, 0, 2);
        else if (change == "remove 1 2")
            f.ref->removeChannels(1, 2);
        else if (change == "null")
            model.setRef(nullptr);
        QCOMPARE(notes.lines, log);
        QCOMPARE(channelIds(model, model), rows);
    }

    // A custom name or a range change refreshes only its own row, also once every channel reports.
    void changesRefreshOneRow()
    {
        ChoiceFixture f;
        HLChannelsDefaultDisplayModel model;
        model.setRef(f.ref);
        ModelLog notes(&model);
        // The channels are touched out of table order (C, B, D), so the expected lines show that a
        // row is found by its channel and not by the order of the reports.
        f.dev->ch(2)->setCustomName("Third");
        f.dev->ch(1)->descr.setRange(0, 1);
        f.dev->ch(3)->descr.setDx(0.002);
        QCOMPARE(notes.lines, (QStringList{"change 2 2", "change 1 1", "change 3 3"}));
        // The new step reaches the shown text: 1 / 0.002 = 500 Hz.
        QCOMPARE(model.data(model.index(3, 2)).toString(), QString("500 Hz"));
        notes.lines.clear();
        for (int i = 3; i >= 0; --i)
            f.dev->ch(i)->descr.setRange(-1, i);
        QCOMPARE(notes.lines, (QStringList{"change 3 3", "change 2 2", "change 1 1", "change 0 0"}));
        // A channel that left the table is no longer followed.
        f.ref->removeChannels(0, 1);
        // The removal has itself been logged, so the log is emptied before checking that A's
        // rename leaves no trace.
        notes.lines.clear();
        f.dev->ch(0)->setCustomName("Gone");
        QVERIFY(notes.lines.isEmpty());
    }

    // The same channel more than once: the rows keep the reference's order, and each row follows the channel
    // while one of them is shown.
    void duplicateChannel()
    {
        ChoiceFixture f;
        HLChannelsDefaultDisplayModel model;
        model.setRef(f.ref);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Index 4 is the end of A..D, so this appends B twice more.
        f.ref->addChannels(4, {f.dev->ch(1), f.dev->ch(1)});
        QCOMPARE(channelIds(model, model), (QStringList{"A", "B", "C", "D", "B", "B"}));
        f.ref->addChannels(0, {f.dev->ch(3)});
        QCOMPARE(channelIds(model, model), (QStringList{"D", "A", "B", "C", "D", "B", "B"}));
        // Takes out the second D and the B after it. The D at the top and two B rows stay, so the
        // model must remove by position and not the first row that shows the channel.
        f.ref->removeChannels(4, 2);
        QCOMPARE(channelIds(model, model), (QStringList{"D", "A", "B", "C", "B"}));
        f.ref->removeChannels(2, 1);
        QCOMPARE(channelIds(model, model), (QStringList{"D", "A", "C", "B"}));
        ModelLog notes(&model);
        // Two of three B rows have been removed by now. Had the model stopped following the
        // channel with the first of them, no line would appear; one line for row 3 shows a single
        // live connection to the remaining row.
        f.dev->ch(1)->setCustomName("Still");
        QCOMPARE(notes.lines, (QStringList{"change 3 3"}));
    }

    // Batches past the few looked up one by one, channels listed twice among them: a removal of nine rows and
    // blocks moved down and up leave the rows the reference holds, each moved row reported on its own.
    void largeBatchesWithDuplicates()
    {
        ChoiceFixture f;
        // (i * 5) % 6 runs through 0 5 4 3 2 1 and then again, giving A F E D C B twice. Appended
        // to A..D this makes 16 entries.
        QList<HLConfigChannel *> twice;
        for (int i = 0; i < 12; ++i)
            twice << f.dev->ch((i * 5) % 6);
        f.ref->addChannels(4, twice);
        HLChannelsDefaultDisplayModel model;
        model.setRef(f.ref);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Reads the reference anew at each call, so it can be used after every step as the
        // expected order.
        const auto refIds = [&f] {
            QStringList ids;
            for (const HLConfigChannel *ch : f.ref->channels())
                ids << ch->idText();
            return ids;
        };
        // Drops indexes 3 to 11 of the 16 and leaves A B C E D C B, with B and C listed twice.
        f.ref->removeChannels(3, 9);
        QCOMPARE(f.ref->channels().size(), 7);
        QCOMPARE(channelIds(model, model), refIds());
        ModelLog notes(&model);
        // The block B C E moves from index 1 to 3, giving A D C B C E B. As with small blocks, a
        // downward move is reported from the last row up: E first, then C, then B.
        f.ref->move(1, 3, 3);
        QCOMPARE(channelIds(model, model), refIds());
        QCOMPARE(notes.lines, (QStringList{"move 3 3 6", "move 2 2 5", "move 1 1 4"}));
        // A channel of this block is also shown above it: which of its rows moves is the model's choice.
        f.ref->move(4, 0, 3);
        QCOMPARE(channelIds(model, model), refIds());
    }

    // The reference is deleted by its holder while shown: its rows go, and the model never touches it again.
    void deletedReference()
    {
        ChoiceFixture f;
        TstFixedRowModel model;
        // A clone is used so that it can be deleted without harming the reference held by the
        // fixture's input, which is bound again at the end.
        auto *ref = static_cast<HLChannelsRefManualMultipleConfig *>(f.ref->clone());
        model.setRef(ref);
        QCOMPARE(model.rowCount(), 5);
        delete ref;
        // The model must notice the deletion by itself: ref() becomes null and just the fixed row
        // stays.
        QVERIFY(!model.ref());
        QCOMPARE(channelIds(model, model), QStringList{"-"});
        model.setRef(f.ref);
        // One fixed row plus A..D: the model is usable again after losing its reference.
        QCOMPARE(model.rowCount(), 5);
    }
};

// Covers the proxy, which needs both a filter and a context that tells it the channel of a source
// row before it hides anything.
class TestChannelsFilterModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void filtersThroughTheContext()
    {
        ChoiceFixture f;
        TstFixedRowModel source;
        source.setRef(f.ref);
        HLChannelsFilterModel proxy;
        proxy.setSourceModel(&source);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Without a filter or a context every row shows.
        QCOMPARE(proxy.rowCount(), 5);
        // Row 1 holds A in the source, but without a context the proxy cannot look up its channel
        // and returns null.
        QVERIFY(!proxy.rowChannel(1));
        auto *filter = new TstIdFilter;
        proxy.setFilter(filter);
        QCOMPARE(proxy.rowCount(), 5);
        proxy.setFilter(nullptr);
        // The source model serves twice, as source model and as the provider of channels per row.
        // Setting it without a filter hides nothing but makes rowChannel work.
        proxy.setFilterContext(&source);
        QCOMPARE(proxy.rowCount(), 5);
        QCOMPARE(proxy.rowChannel(1)->idText(), QString("A"));

        // With both, the row without a channel is hidden and the filter decides the rest, at once on a change.
        filter = new TstIdFilter;
        proxy.setFilter(filter);
        QCOMPARE(channelIds(proxy, proxy), (QStringList{"A", "B", "C", "D"}));
        filter->reject("B");
        QCOMPARE(channelIds(proxy, proxy), (QStringList{"A", "C", "D"}));
        // F enters the source at the top while B is still rejected, so new rows pass through the
        // filter as well and keep the source's order.
        f.ref->addChannels(0, {f.dev->ch(5)});
        QCOMPARE(channelIds(proxy, proxy), (QStringList{"F", "A", "C", "D"}));

        // Replacing the filter deletes the previous one.
        QPointer<TstIdFilter> previous(filter);
        proxy.setFilter(new TstIdFilter);
        QVERIFY(previous.isNull());
        // Five again, but not the same five as at the start: F, A, B, C and D show, B being no
        // longer rejected, and the fixed row stays hidden.
        QCOMPARE(proxy.rowCount(), 5);
    }
};

// Classes with Q_OBJECT defined in a .cpp file need their generated .moc included in it, after the
// class definitions, as done at the end.
AXW_TEST_CLASS(TestChannelsMappedModel)
AXW_TEST_CLASS(TestChannelsModel)
AXW_TEST_CLASS(TestChannelsFilterModel)
#include "tst_channelsmodels.moc"
