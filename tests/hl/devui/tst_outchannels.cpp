/*
 * Checks the output channel tables of the device pages: which signal kinds a channel offers, and
 * how edits of signals, initial values, input sources and enable flags reach the configuration as
 * undoable operations. Small column, row and model classes make up the tables, and Modules
 * supplies a crate with the channels behind them. An edit travels from a dialog to the column's
 * setValue, from there as an operation to the shared modification tracker, and on to the channel.
 * The tests then read the channel, its stored JSON and the tracker's history, which they expect to
 * be empty at the start.
 */
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"
#include "acq/mbx/mbx520/acqmbx520typeinfo.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/devui/channels/hldacchannelconfigop.h"
#include "hl/devui/channels/hldacchannelconfigui.h"
#include "hl/widgets/signals/hldacsyncsignaldelegate.h"
#include "hl/devui/channels/hldevchannelconfigparam.h"
#include "hl/devui/channels/hldiginchannelconfigui.h"
#include "hl/devui/channels/hldigoutchannelconfigop.h"
#include "hl/devui/channels/hldigoutchannelconfigui.h"
#include "hl/devui/channels/hlsyncmarkchannelconfigui.h"
#include "hl/devui/hldeviceoptarget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestinputedit.h"
#include "tests/hl/devui/channelstestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialogButtonBox>
#include <QMouseEvent>

#include <functional>

using namespace DevuiTest;
using ChannelsTest::boxItems;
using ChannelsTest::openSignalDialog;

namespace {

// The signal column as the per-model pages build it: the edit value carries a copy of the channel's signal, the
// channel and the row's signal kinds; a value written back becomes a signal operation of the row's kind.
class SignalColumn : public HLDevChannelConfigParam
{
public:
    using MakeDelegate = std::function<QAbstractItemDelegate *(QObject *parent)>;

    explicit SignalColumn(const MakeDelegate &makeDelegate)
        : m_makeDelegate(makeDelegate)
    {}
    QString name() const override { return QStringLiteral("Signal"); }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return m_makeDelegate(parent); }
    // The cast to the DAC row type is unconditional, so each row of a table with this column must
    // be an HLDacChannelConfigUI or derive from it. Roles other than display and edit get an
    // invalid QVariant.
    QVariant value(HLDevChannelConfigUI *row, int role) const override
    {
        auto *out = static_cast<HLDacChannelConfigUI *>(row);
        HLConfigSignal *signal = out->outChannel()->signal();
        if (role == Qt::DisplayRole)
            return signal ? signal->displayText() : QString();
        if (role != Qt::EditRole)
            return QVariant();
        HLSyncSignalDelegateParams params;
        // The editor gets a clone, so a cancelled dialog leaves the channel's own signal
        // untouched. The shared pointer deletes the clone when the last copy of the parameters
        // goes. A channel without a signal gives an empty pointer.
        params.signal = QSharedPointer<HLConfigSignal>(signal ? signal->clone() : nullptr);
        params.channel = out->channel();
        params.plugins = out->signalPlugins();
        // The common parameters are wrapped in the type that the row's delegate uses. setValue
        // unpacks by the same test; if the two disagreed, QVariant::value would return default
        // parameters without a signal.
        if (qobject_cast<HLDigOutChannelConfigUI *>(row))
            return QVariant::fromValue(HLDigOutSyncSignalDelegate::Params{params});
        return QVariant::fromValue(HLDacSyncSignalDelegate::Params{params});
    }
    // Turns an accepted edit into an operation on the tracker instead of writing to the channel,
    // which is what makes it undoable. Roles other than edit are refused. An empty signal pointer
    // is a valid value and means a reset to no signal, as in dacSignalReset.
    bool setValue(HLDevChannelConfigUI *row, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        auto *out = static_cast<HLDacChannelConfigUI *>(row)->outChannel();
        if (auto *dout = qobject_cast<HLDigOutChannelConfigUI *>(row)) {
            const auto params = val.value<HLDigOutSyncSignalDelegate::Params>();
            return tracker()->execute(new HLDigOutChannelConfigOpSetSignal(*dout->outChannel(), params.signal.data()));
        }
        const auto params = val.value<HLDacSyncSignalDelegate::Params>();
        return tracker()->execute(new HLDacChannelConfigOpSetSignal(*out, params.signal.data()));
    }

private:
    static HLConfigModificationTracker *tracker() { return HLConfigModificationTracker::instance(); }

    MakeDelegate m_makeDelegate;
};

// "Init value" of a DAC table: what the channel stores.
class InitValueColumn : public HLDevChannelConfigParam
{
public:
    QString name() const override { return QStringLiteral("Init value"); }
    QVariant value(HLDevChannelConfigUI *row, int role) const override
    {
        auto *dac = qobject_cast<HLConfigChannelDac *>(row->channel());
        return role == Qt::DisplayRole && dac ? QVariant(dac->initValue()) : QVariant();
    }
};

class DacRow : public HLDacChannelConfigRangeUI
{
public:
    DacRow(HLConfigDevice *device, int index)
        : HLDacChannelConfigRangeUI(device, index, false)
    {}

protected:
    // Choosing a range writes nothing here; the tests only read the list of ranges and the current
    // one.
    void writeRange(int) override {}
};

// The DAC table of a page: En, Channel, Custom name, Init value, Signal.
class DacModel : public HLDacChannelsConfigModel
{
public:
    // The order of the addParam calls fixes the column numbers: the base class fills columns 0 to
    // 2, so the initial value lands in column 3 and the signal in column 4. A column put before
    // them would shift signalColumn and the literal 3 in dacInitValue.
    DacModel()
    {
        addParam(new InitValueColumn);
        addParam(new SignalColumn([](QObject *parent) { return new HLDacSyncSignalDelegate(parent, true); }));
    }
    // All rows are appended between beginRebuild and endRebuild, so that an attached view sees a
    // finished table and not one row at a time. A row's index is also its channel's index in the
    // device.
    void build(HLConfigDevice *device)
    {
        beginRebuild();
        for (int i = 0; i < device->channels(HLDeviceChannelKindId::Dac).size(); ++i)
            appendChannelUI(new DacRow(device, i));
        endRebuild();
    }
    static const int signalColumn = 4;
};

class DoutModel : public HLDigOutChannelsConfigModel
{
public:
    DoutModel()
    {
        addParam(new SignalColumn([](QObject *parent) { return new HLDigOutSyncSignalDelegate(parent); }));
    }
    // One less than in DacModel, because this table has no initial value column before the signal.
    static const int signalColumn = 3;
};

class SyncMarkRow : public HLSyncMarkChannelConfigUI
{
public:
    using HLSyncMarkChannelConfigUI::HLSyncMarkChannelConfigUI;

protected:
    // Drops the new state, so a click on En does not reach the channel. For this reason rebuilds()
    // returns before its En check for sync marks.
    void applyEnabled(bool) override {}
};

class SyncMarksModel : public HLSyncMarkChannelsConfigModel
{
protected:
    HLSyncMarkChannelConfigUI *createChannelUI(HLConfigDevice *device, int index) override
    {
        return new SyncMarkRow(device, index);
    }
};

// Crate C1 with an MBX410 in slot 1, an MBX510 in slot 2 and an MBX520 in slot 3.
struct Modules
{
    // Members are initialised in the order of their declaration, so f has to stay declared before
    // crate, and crate before the three devices that are added to it.
    Modules()
        : crate(f.devices())
        , dacDevice(crate.add("MBX410", Acq::MBX410Info(&Acq::MBX410TypeInfo::defaultTypeInfo(), "410-1"), 1))
        , dinDevice(crate.add("MBX510", Acq::MBX510Info("510-1"), 2))
        , doutDevice(crate.add("MBX520", Acq::MBX520Info("520-1"), 3))
    {}
    // The index counts from zero among the channels of this type, so dac(0) is the channel that
    // the undo texts call 'DAC 1'. QList::at needs an index in range.
    HLConfigChannelDac *dac(int i) const { return dacDevice->channelsOf<HLConfigChannelDac>().at(i); }
    HLConfigChannelDigOut *dout(int i) const { return doutDevice->channelsOf<HLConfigChannelDigOut>().at(i); }

    Fixture f;
    ChannelsTest::Crate crate;
    HLConfigDevice *dacDevice;
    HLConfigDevice *dinDevice;
    HLConfigDevice *doutDevice;
};

QStringList kindNames(const HLSignalPlugin::Family::List &plugins)
{
    QStringList names;
    for (const HLSignalPlugin *plugin : plugins)
        names << plugin->displayName();
    return names;
}

// Goes through saveConfig, so the tests compare what would be written to a configuration and not
// the live object. This also works for a signal kind that cannot be loaded. Without the key the
// result is an empty object.
QJsonObject storedSignal(HLConfigDeviceOutChannel *channel)
{
    QJsonObject json;
    channel->saveConfig(json);
    return json.value(HLConfigKeys::syncSignal()).toObject();
}

// Makes the expected JSON by the same route as a real signal: plugin, signal config,
// serialisation. The temporary signal is deleted on return and only its JSON leaves.
QJsonObject sineJson(HLConfig *root, double amp)
{
    const HLSignalPlugin *sine = HLSignalPlugin::Family::instance().find("Analog_Sinus");
    std::unique_ptr<HLConfigSignal> signal(sine->createSignalConfig(root));
    qobject_cast<Acq::AnalogSignalSinConfig *>(signal->params())->setAmp(amp);
    return AxwTest::saved(*signal);
}

} // namespace

class TestOutChannels : public QObject
{
    Q_OBJECT
private slots:
    // The DAC dialog offers the seven analog kinds, the digital output dialog the three discrete ones, each in
    // registry order; a cancelled dialog changes nothing.
    void signalKinds_data()
    {
        QTest::addColumn<bool>("digital");
        QTest::addColumn<QString>("classId");
        QTest::addColumn<int>("count");
        QTest::newRow("MBX410 DAC") << false << Acq::AnalogSignalType::staticClassId() << 7;
        QTest::newRow("MBX520 digital output") << true << Acq::DiscreteSignalType::staticClassId() << 3;
    }
    void signalKinds()
    {
        QFETCH(bool, digital);
        QFETCH(QString, classId);
        QFETCH(int, count);
        Modules m;
        DacModel dacModel;
        DoutModel doutModel;
        HLDevChannelsConfigModel *model = &dacModel;
        int column = DacModel::signalColumn;
        if (digital) {
            doutModel.setOutDigConfig(m.doutDevice);
            model = &doutModel;
            column = DoutModel::signalColumn;
        } else {
            dacModel.build(m.dacDevice);
        }
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        HLDevChannelsConfigView view;
        view.setChannelsModel(model, true, 0);
        HLSignalConfigDialog *dialog = openSignalDialog(view, model->index(0, column));
        QVERIFY(dialog);

        const HLSignalPlugin::Family::List all = HLSignalPlugin::plugins();
        // The registry holds the analog kinds first and the discrete ones last, so the expected
        // kinds are cut from one end of the list: mid(0, 7) for a DAC and mid(size - 3) for a
        // digital output, which would be mid(7) in a list of ten. The class id loop then proves
        // that the cut is right.
        const HLSignalPlugin::Family::List expected = digital ? all.mid(all.size() - count) : all.mid(0, count);
        for (const HLSignalPlugin *plugin : expected)
            QCOMPARE(plugin->signalTypeInfo()->classId(), classId);
        QCOMPARE(boxItems(dialog), kindNames(expected));
        QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::RestoreDefaults));

        dialog->reject();
        QCOMPARE(m.f.tracker()->historySize(), 0);
    }

    // A reset to no signal is one operation; its undo gives back the signal with its parameters, from the stored
    // form. Accepting an unchanged signal makes none.
    void dacSignalReset()
    {
        Modules m;
        AcqError err;
        const QJsonObject sine = sineJson(&m.f.root, 3.5);
        // Set on the channel directly, past the tracker, so the history is still empty when the
        // first dialog is accepted.
        m.dac(0)->setSignal(sine, err);
        QVERIFY(err.isSuccess());
        DacModel model;
        model.build(m.dacDevice);
        HLDevChannelsConfigView view;
        view.setChannelsModel(&model, true, 0);
        const QModelIndex cell = model.index(0, DacModel::signalColumn);

        HLSignalConfigDialog *dialog = openSignalDialog(view, cell);
        QVERIFY(dialog);
        dialog->accept();
        QCOMPARE(m.f.tracker()->historySize(), 0);

        dialog = openSignalDialog(view, cell);
        QVERIFY(dialog);
        dialog->resetSignal();
        dialog->accept();
        QCOMPARE(m.dac(0)->signal(), nullptr);
        QCOMPARE(cell.data().toString(), QString());
        QCOMPARE(m.f.tracker()->historySize(), 1);
        QCOMPARE(m.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel 'DAC 1' signal parameters")
                     .arg(HLDeviceOpTarget(*m.dacDevice).name()));
        QVERIFY(m.f.tracker()->undo());
        QVERIFY(m.dac(0)->signal());
        QCOMPARE(storedSignal(m.dac(0)), sine);
        QVERIFY(m.f.tracker()->redo());
        QCOMPARE(m.dac(0)->signal(), nullptr);
    }

    // A stored signal of a kind the program cannot load comes back unchanged when a new signal is undone.
    void unknownSignalKept()
    {
        Modules m;
        const QJsonObject unknown{{"TypeKey", "Analog_Future"}, {"BaseSignal", QJsonObject{{"Level", 7}}}};
        AcqError err;
        m.dac(1)->setSignal(unknown, err);
        QCOMPARE(storedSignal(m.dac(1)), unknown);
        const HLSignalPlugin *sine = HLSignalPlugin::Family::instance().find("Analog_Sinus");
        std::unique_ptr<HLConfigSignal> signal(sine->createSignalConfig(&m.f.root));
        // The signal is only lent to the operation: the unique_ptr keeps ownership until the end
        // of the test, past the undo.
        QVERIFY(m.f.tracker()->execute(new HLDacChannelConfigOpSetSignal(*m.dac(1), signal.get())));
        QVERIFY(m.dac(1)->signal());
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(storedSignal(m.dac(1)), unknown);
    }

    // An initial value outside the channel's range is stored as the nearest limit and shown at once; undo gives
    // back the exact old value; a value equal but for rounding is no change.
    void dacInitValue()
    {
        Modules m;
        HLConfigChannelDac *dac = m.dac(0);
        const double maxVal = dac->dataDescr()->maxValue();
        // 1.2345 has to lie inside the range; otherwise it would be no fit starting value for a
        // check that undo brings it back exactly.
        QVERIFY(maxVal > 1.2345);
        dac->setInitAsyncValue(1.2345);
        DacModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.build(m.dacDevice);
        const QModelIndex cell = model.index(0, 3);
        HLChannelConfigRangeUI *ranges = model.channelUI(0)->rangeUI();
        QVERIFY(ranges);
        QCOMPARE(ranges->ranges().size(), 2);
        QCOMPARE(ranges->currentRange()->id(), m.dacDevice->devConfig()->outConfig()->outDacChRangeNum(0));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Ten times the maximum must come out as the maximum: with a limit of 5, a request for 50
        // would be stored as 5.
        QVERIFY(m.f.tracker()->execute(new HLDacChannelConfigOpSetInitAsyncVal(*dac, maxVal * 10)));
        QCOMPARE(dac->initValue(), maxVal);
        QCOMPARE(cell.data().toDouble(), maxVal);
        QCOMPARE(m.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel 'DAC 1' initial asynchronous value")
                     .arg(HLDeviceOpTarget(*m.dacDevice).name()));
        // Cleared so that only the signals of the undo count. There may be more than one, and a
        // single one that starts at row 0 is enough.
        changed.clear();
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(dac->initValue(), 1.2345);
        QVERIFY(std::any_of(changed.cbegin(), changed.cend(),
                            [](const QList<QVariant> &args) { return args.at(0).toModelIndex().row() == 0; }));
        QCOMPARE(cell.data().toDouble(), 1.2345);

        // Near 1.2345 neighbouring doubles are about 2.2e-16 apart, so adding 1e-15 gives a number
        // that differs in its last bits. The operation has to treat it as equal, which an exact
        // comparison would not do.
        QVERIFY(m.f.tracker()->execute(new HLDacChannelConfigOpSetInitAsyncVal(*dac, 1.2345 + 1e-15)));
        QCOMPARE(m.f.tracker()->historySize(), 1);
    }

    // A digital output's initial level: its own level is no change; the other one is undoable.
    void digOutInitLevel()
    {
        Modules m;
        HLConfigChannelDigOut *dout = m.dout(2);
        QSignalSpy modified(dout, &HLStoredObject::modified);
        // execute() returns true although nothing is recorded: an operation without effect is a
        // success, not a failure.
        QVERIFY(m.f.tracker()->execute(new HLDigOutChannelConfigOpSetInitAsyncVal(*dout, dout->initValue())));
        QCOMPARE(m.f.tracker()->historySize(), 0);
        QVERIFY(m.f.tracker()->execute(new HLDigOutChannelConfigOpSetInitAsyncVal(*dout, true)));
        QVERIFY(dout->initValue());
        // The spy was set up before both operations, so a count of one shows that the first, which
        // changed nothing, emitted no signal.
        QCOMPARE(modified.count(), 1);
        QVERIFY(m.f.tracker()->undo());
        QVERIFY(!dout->initValue());
    }

    // Each edit of a digital output's source through its row's executor is an undo step of its own; edits merge
    // only when their sub-operations can, and only on the same channel.
    void asyncSource()
    {
        Modules m;
        HLDigOutChannelsConfigModel model;
        model.setOutDigConfig(m.doutDevice);
        auto *row = static_cast<HLDigOutChannelConfigUI *>(model.channelUI(1));
        HLConfigInput *source = m.dout(1)->asyncInput();
        QVERIFY(source);
        const QList<HLConfigChannelDigIn *> inputs = m.dinDevice->channelsOf<HLConfigChannelDigIn>();
        inputs.at(0)->setEnabled(true);
        inputs.at(1)->setEnabled(true);
        const QJsonObject before = AxwTest::saved(*source);

        // Both edits go to the same input, one right after the other, and still must give two
        // entries. The undo steps then lead from inputs.at(1) to inputs.at(0), and from there to
        // the JSON kept in before.
        QVERIFY(row->asyncSourceExecutor()->submit(AxwTest::SetChannelEdit(*source, inputs.at(0))));
        QVERIFY(row->asyncSourceExecutor()->submit(AxwTest::SetChannelEdit(*source, inputs.at(1))));
        QCOMPARE(m.f.tracker()->historySize(), 2);
        QCOMPARE(source->channels(), (QList<HLConfigChannel *>{inputs.at(1)}));
        QCOMPARE(m.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: device '%1' channel 'DOUT 2' asyncronous output source channel change")
                     .arg(HLDeviceOpTarget(*m.doutDevice).name()));
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(source->channels(), (QList<HLConfigChannel *>{inputs.at(0)}));
        QVERIFY(m.f.tracker()->undo());
        QCOMPARE(AxwTest::saved(*source), before);

        HLConfigInput *other = m.dout(2)->asyncInput();
        // Makes an operation without running it, so that merging can be asked for directly. The
        // unique_ptr owns the result, and the tracker never sees it.
        auto op = [](HLConfigChannelDigOut *dout, HLConfigInput *in, const HLConfigChannel *ch, bool mergeable) {
            return std::unique_ptr<HLDigOutChannelConfigOpChAsyncInRef>(
                HLDigOutChannelConfigOpExecChAsyncInRef(dout).makeOp(AxwTest::SetChannelEdit(*in, ch, mergeable)));
        };
        const auto first = op(m.dout(1), source, inputs.at(0), true);
        AcqError err;
        first->exec(&m.f.root, err); // only an executed edit takes others in
        QVERIFY(err.isSuccess());
        // The newer operation is asked whether it can join the older one. The three cases are a
        // mergeable edit on the same channel, one on another channel, and an edit on the same
        // channel that is not mergeable.
        QVERIFY(op(m.dout(1), source, inputs.at(1), true)->canMergeWith(first.get()));
        QVERIFY(!op(m.dout(2), other, inputs.at(1), true)->canMergeWith(first.get()));
        QVERIFY(!op(m.dout(1), source, inputs.at(1), false)->canMergeWith(first.get()));
    }

    // Digital input, digital output and sync-mark tables: one model reset per rebuild, a row per channel, and En
    // reaches the channel.
    void rebuilds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("digital inputs") << "din";
        QTest::newRow("digital outputs") << "dout";
        QTest::newRow("sync marks") << "marks";
    }
    void rebuilds()
    {
        QFETCH(QString, kind);
        Modules m;
        HLConfigDevice *mbx310 = m.crate.add("MBX310", Acq::MBX310Info("310-1"), 4);
        HLDigInChannelsConfigModel din;
        HLDigOutChannelsConfigModel dout;
        SyncMarksModel marks;
        HLDevChannelsConfigModel *model = kind == "din"    ? static_cast<HLDevChannelsConfigModel *>(&din)
                                          : kind == "dout" ? static_cast<HLDevChannelsConfigModel *>(&dout)
                                                           : &marks;
        HLConfigDevice *device = kind == "din" ? m.dinDevice : kind == "dout" ? m.doutDevice : mbx310;
        const HLDeviceChannelKindId channelKind = kind == "din"    ? HLDeviceChannelKindId::DigIn
                                                  : kind == "dout" ? HLDeviceChannelKindId::DigOut
                                                                   : HLDeviceChannelKindId::SyncMarks;
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        // The second pass rebuilds a model that is already filled. Exactly two resets mean one per
        // rebuild, and the row count below shows that the old rows were replaced, not added to.
        for (int pass = 0; pass < 2; ++pass) {
            if (kind == "din")
                din.setInDigConfig(device);
            else if (kind == "dout")
                dout.setOutDigConfig(device);
            else
                marks.setSyncMarksConfig(device);
        }
        QCOMPARE(reset.count(), 2);
        const QList<HLConfigDeviceChannel *> &channels = device->channels(channelKind);
        QVERIFY(!channels.isEmpty());
        QCOMPARE(model->rowCount(), channels.size());
        QCOMPARE(model->index(channels.size() - 1, 1).data().toString(), channels.last()->defaultName());
        if (kind == "marks")
            return;
        // The flag is flipped from whatever it is, so the check does not depend on whether a new
        // channel starts enabled. The edit goes through setData, as from a view, and must leave
        // one history entry.
        const bool was = channels.at(0)->isEnabled();
        QVERIFY(model->setData(model->index(0, 0), was ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(channels.at(0)->isEnabled(), !was);
        QCOMPARE(m.f.tracker()->historySize(), 1);
    }
};

AXW_TEST_CLASS(TestOutChannels)
#include "tst_outchannels.moc"
