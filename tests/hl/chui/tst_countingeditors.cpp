/*
 * Tests the editors of two counting modules, the event counter and the events per interval. An
 * edit enters through a table model's setData or an edit field, becomes an operation in the undo
 * tracker, changes the configuration and shows up in the view again; the tests check these stages
 * and what undo and redo do to them. The helpers create the module over a discrete and a counter
 * channel and find table rows by channel name. Headers and undo texts are compared literally, so
 * the language is fixed before each test.
 */
#include "acq/core/acqunits.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/modules/hlprocchmodulecountingconfigwidget.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocintervalparam.h"
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/channels/hlconfigchannelselectiondelegate.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

using namespace ChuiTest;

namespace {
// The tester goes through the model when it is constructed and is gone on return, so this checks
// the state at the moment of the call and not later changes.
void testModel(QAbstractItemModel *model)
{
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// A counting module of kind typeId over a discrete channel D and a counter channel C of the fixture.
HLConfigProcChModuleInstPerCh *addCounting(Fixture &f, const QString &typeId, const QString &name)
{
    // The two data types matter: a discrete channel has an edge to detect, a counter channel has
    // none. Both are added before the module is created.
    f.dev->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
    f.dev->add(QStringLiteral("C"), HLConfigChannelDirections::input(), HLChannelDataTypes::counters());
    HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, typeId);
    // The name appears in the undo texts that the tests compare, so it is set here and not left to
    // a default.
    m->setCustomName(name);
    return m;
}

// The cast gives null if the type id produced a module of another class.
HLProcChModuleEventCounterConfig *addCounter(Fixture &f, const QString &name = QStringLiteral("N"))
{
    return qobject_cast<HLProcChModuleEventCounterConfig *>(
        addCounting(f, HLProcChModulePlugin::eventCounterId(), name));
}

HLProcChModuleEventsPerIntervalConfig *addPerInterval(Fixture &f, const QString &name = QStringLiteral("P"))
{
    return qobject_cast<HLProcChModuleEventsPerIntervalConfig *>(
        addCounting(f, HLProcChModulePlugin::eventsPerIntervalId(), name));
}

// Reaches the parts both counting editors share. The pointer is borrowed and valid only as long as
// the editor lives.
HLProcChModuleCountingConfigWidget *counting(const std::unique_ptr<HLProcessChannelModuleParamWidget> &editor)
{
    return dynamic_cast<HLProcChModuleCountingConfigWidget *>(editor.get());
}

// Returns the first row whose text contains the name, with case respected, so names used in one
// table must not be part of one another. Gives -1 when no row matches.
int rowOf(QAbstractItemModel *model, const QString &name)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString().contains(name))
            return r;
    }
    return -1;
}

// Wraps a channel in the result type that the model's setData takes for a channel column. Null
// stands for clearing the assignment.
QVariant chosen(HLConfigChannel *ch)
{
    HLConfigChannelSelectionDelegate::Result result;
    result.channel = ch;
    return QVariant::fromValue(result);
}

// Code of the latest error shown, or 0 when none was, so a missing error fails a comparison with
// -15 instead of reading an empty spy.
int shownCode(const QSignalSpy &spy)
{
    return spy.isEmpty() ? 0 : spy.last().at(0).value<QSharedPointer<const HLErrorDescription>>()->error().code();
}
} // namespace

class TestCountingEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Set before each test and not once, because eventsPerIntervalEdits() switches to "ru" on its
    // way.
    void init() { QTranslationSwitch::instance()->setLanguage(QStringLiteral("C")); }
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    // The columns; a counter row has an empty fixed "Detect Edge"; unassigned channels show "<Not Assigned>"; the
    // direction channel is never the counted channel itself; "Initial Value" follows the range's unit.
    void eventCounterTable()
    {
        Fixture f;
        HLProcChModuleEventCounterConfig *m = addCounter(f);
        // The factory chooses the editor class from the module, which the object name below
        // confirms. The second argument is the edit right.
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QCOMPARE(editor->objectName(), QStringLiteral("HLProcChModuleEventCounterParamsConfigWidget"));
        QAbstractItemModel *model = counting(editor)->input()->model();
        testModel(model);
        testModel(counting(editor)->outputs()->model());
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Channel name", "Direction channel", "Reset channel", "Count enable channel",
                                       "Initial Value", "Detect Edge"}));
        const int d = rowOf(model, QStringLiteral("D"));
        const int c = rowOf(model, QStringLiteral("C"));
        QVERIFY(d >= 0 && c >= 0);
        QCOMPARE(model->index(c, 5).data().toString(), QString());
        QVERIFY(!(model->flags(model->index(c, 5)) & Qt::ItemIsEditable));
        // Rise is the edge a new channel starts with; the undo tests rely on this as the old
        // value.
        QCOMPARE(model->index(d, 5).data().toString(), HLConfigEdgeTypes::rise().displayName());
        QVERIFY(model->flags(model->index(d, 5)) & Qt::ItemIsEditable);
        QCOMPARE(model->index(d, 1).data().toString(), QStringLiteral("<Not Assigned>"));
        QCOMPARE(model->index(d, 1).data(Qt::ToolTipRole).toString(), QString());
        // The edit role carries what the channel picker needs, including the reference with the
        // channels on offer.
        const auto params = model->index(d, 1).data(Qt::EditRole).value<HLConfigChannelSelectionDelegate::Params>();
        QVERIFY(params.ref);
        // Table rows follow the order of the input's channels, so a row number also serves as an
        // index into that list.
        const HLConfigChannel *counted = m->input()->channelsRef()->channels().at(d);
        QVERIFY(!params.ref->channels().contains(const_cast<HLConfigChannel *>(counted)));

        QCOMPARE(model->index(d, 4).data(Qt::UserRole + 6).toString(), QStringLiteral(" V"));
        // Changed on the range directly, without an operation, so the open table and the step
        // field must follow the configuration's own notification.
        m->counterParam()->manualRange()->setUnit(&Acq::Units::Time::s());
        QCOMPARE(model->index(d, 4).data(Qt::UserRole + 6).toString(), QStringLiteral(" s"));
        QCOMPARE(model->index(c, 4).data().toString(), QStringLiteral("0.000000 s"));
        QCOMPARE(counting(editor)->calcParams()->stepValue()->unit(), &Acq::Units::Time::s());
    }

    // Set, then clear a direction channel; undo of an edge change selects the row; once the counted channel has
    // left the input the edit fails with -15.
    void eventCounterChannelEdits()
    {
        // Built with a panel because the undo below has to select a row in it. G gives the module
        // a third input channel, besides D and C.
        PanelFixture p(true, [](PanelFixture &fx) {
            addCounter(fx);
            fx.dev->add(QStringLiteral("G"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        });
        auto *m = qobject_cast<HLProcChModuleEventCounterConfig *>(p.modules()->modules().first());
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAbstractItemModel *model = counting(editor)->input()->model();
        const int d = rowOf(model, QStringLiteral("D"));
        // Held across the edits, the undo and the redo: they change this object and do not replace
        // it.
        HLProcChModuleEventCounterChannelConfig *cfg =
            m->channelsConfig()->counterConfig(m->input()->channelsRef()->channels().at(d));
        const auto params = model->index(d, 1).data(Qt::EditRole).value<HLConfigChannelSelectionDelegate::Params>();
        QVERIFY(!params.ref->channels().isEmpty());
        HLConfigChannel *dir = params.ref->channels().first();

        // The first assignment names both channels in its undo text; clearing further down has a
        // text of its own.
        QVERIFY(model->setData(model->index(d, 1), chosen(dir)));
        QCOMPARE(cfg->dirChannel()->channel(), dir);
        QCOMPARE(undoText(), QStringLiteral("Set process module 'N' input channel '%1' direction channel assignment "
                                            "to '%2'")
                                 .arg(cfg->displayName(), dir->displayFullName()));
        QCOMPARE(model->index(d, 1).data().toString(), dir->displayFullName());
        QVERIFY(model->setData(model->index(d, 1), chosen(dir))); // the same channel: no entry
        QCOMPARE(tracker()->historySize(), 1);
        QVERIFY(model->setData(model->index(d, 1), chosen(nullptr)));
        // Clearing is an operation too, unlike picking the same channel again.
        QVERIFY(!cfg->dirChannel()->channel());
        QCOMPARE(undoText(), QStringLiteral("Clear process module 'N' input channel '%1' direction channel assignment")
                                 .arg(cfg->displayName()));

        // The edge is passed as its display name, as the cell shows it, and the model finds the
        // matching type.
        QVERIFY(model->setData(model->index(d, 5), HLConfigEdgeTypes::both().displayName()));
        // The edge types are shared objects, so the addresses are compared.
        QCOMPARE(&cfg->edgeType(), &HLConfigEdgeTypes::both());
        QCOMPARE(undoText(), QStringLiteral("Change process module 'N' input channel '%1' detection edge type '%2' to "
                                            "'%3'")
                                 .arg(cfg->displayName(), HLConfigEdgeTypes::rise().displayName(),
                                      HLConfigEdgeTypes::both().displayName()));
        // The stand-alone editor goes first, so the selection made by the undo is looked for in
        // the editor that the panel shows.
        editor.reset();
        QVERIFY(tracker()->undo());
        QCOMPARE(&cfg->edgeType(), &HLConfigEdgeTypes::rise());
        auto *shown = dynamic_cast<HLProcChModuleCountingConfigWidget *>(p.panel.currentParamWidget());
        QVERIFY(shown);
        // With nothing selected value(0) is an invalid index with row -1, which cannot equal d, so
        // the check fails cleanly.
        QCOMPARE(shown->input()->channelsView()->selectionModel()->selectedRows().value(0).row(), d);

        QSignalSpy errors(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Disabling D takes it out of the module's input, while the undone edge change still waits
        // to be redone.
        p.dev->ch(2)->setEnabled(false); // D
        // Lets the change work its way through the graph before the redo looks for the channel.
        TstChGraph::flush();
        // The redo no longer finds its channel, so it returns false and the error reaches the
        // message box signal.
        QVERIFY(!tracker()->redo());
        QCOMPARE(shownCode(errors), -15);
    }

    // Interval and step texts; an interval or step of 0 makes no entry and the field shows the stored value; two
    // quick step edits stay two entries; undo gives back the exact old step.
    void parameterEdits()
    {
        Fixture f;
        HLProcChModuleEventCounterConfig *m = addCounter(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        HLProcChModuleIntervalParamConfigWidget *param = counting(editor)->calcParams();
        QCOMPARE(param->updateInterval()->value(), 0.1);

        // Setting the value alone is not taken as user input here. The signal emitted next stands
        // in for typing and is what submits the edit.
        param->updateInterval()->setValue(0.25);
        emit param->updateInterval()->valueChangedFromUi(0.25);
        QCOMPARE(m->counterParam()->dt(), 0.25);
        QCOMPARE(undoText(), QStringLiteral("Change process module 'N' output channels update interval from 0.1 to "
                                            "0.25 s"));
        // A baseline for the edits below that must leave no entry.
        const int entries = tracker()->historySize();
        emit param->updateInterval()->valueChangedFromUi(0.25); // equal: nothing
        param->updateInterval()->setValue(0);
        emit param->updateInterval()->valueChangedFromUi(0);
        QCOMPARE(tracker()->historySize(), entries);
        // The field was set to 0, so showing 0.25 means the editor wrote the stored value back
        // after refusing the edit.
        QCOMPARE(param->updateInterval()->value(), 0.25);

        // The step field submits on setValue() alone. Two edits in a row must not merge, or an
        // undo would skip 1.5.
        param->stepValue()->setValue(1.5);
        param->stepValue()->setValue(2.5);
        QCOMPARE(tracker()->historySize(), entries + 2);
        QCOMPARE(undoText(), QStringLiteral("Change process module 'N' output channels value increment step value "
                                            "from 1.5 to 2.5 V"));
        param->stepValue()->setValue(0);
        QCOMPARE(tracker()->historySize(), entries + 2);
        QCOMPARE(param->stepValue()->value(), 2.5);
        // One undo goes from 2.5 back to 1.5, in the configuration and in the field alike.
        QVERIFY(tracker()->undo());
        QCOMPARE(m->counterParam()->valueStep(), 1.5);
        QCOMPARE(param->stepValue()->value(), 1.5);
    }

    // Undo and redo of the interval reach what follows the outputs' sample step: the frame of a 1000 ms time
    // selector over an output is 10 points at 0.1 s and 1 point at 1 s, for both counting kinds.
    void intervalUndoReachesFollowers_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::newRow("event counter") << HLProcChModulePlugin::eventCounterId();
        QTest::newRow("events per interval") << HLProcChModulePlugin::eventsPerIntervalId();
    }
    void intervalUndoReachesFollowers()
    {
        QFETCH(QString, typeId);
        Fixture f;
        HLConfigProcChModuleInstPerCh *m = addCounting(f, typeId, QStringLiteral("N"));
        auto *interval = qobject_cast<HLConfigProcIntervalParam *>(m->calcParams().value(0));
        QVERIFY(interval);
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(f.g.cfg);
        // In time mode the frame size is worked out from the sample step; a length set in points
        // would not show a changed interval.
        s->duration()->setCfgPointsMode(false);
        s->duration()->setCfgTime(HLRelTime::fromMs(1000));
        HLConfigChannelDataDescr *frame = nullptr;
        // Looks for the selector output fed by this module: it goes from each output back to its
        // input channel and keeps the one whose parameter is the interval under test.
        for (HLConfigChannel *out : s->channelsSource()->channels()) {
            // Every channel here belongs to the selector, so the first cast is static. Its input
            // may be of another kind, which the dynamic cast turns into null.
            auto *in = dynamic_cast<HLConfigProcChannel *>(static_cast<HLConfigFrameSelectorChannel *>(out)->input());
            if (in && in->param() == interval)
                frame = out->dataDescr();
        }
        QVERIFY(frame);
        // 1000 ms at the initial step of 0.1 s makes 10 points.
        QCOMPARE(frame->frameDescr()->frameSize(), 10);

        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        HLProcChModuleIntervalParamConfigWidget *param = counting(editor)->calcParams();
        param->updateInterval()->setValue(1.0);
        emit param->updateInterval()->valueChangedFromUi(1.0);
        QCOMPARE(interval->dt(), 1.0);
        QCOMPARE(frame->frameDescr()->frameSize(), 1);
        QVERIFY(tracker()->undo());
        QCOMPARE(interval->dt(), 0.1);
        // The size belongs to another module's output, so 10 again proves that the undo also
        // notified the followers and did not just restore the number.
        QCOMPARE(frame->frameDescr()->frameSize(), 10);
        QVERIFY(tracker()->redo());
        QCOMPARE(interval->dt(), 1.0);
        QCOMPARE(frame->frameDescr()->frameSize(), 1);
    }

    // Events per interval: "Increment Step" with the range's unit, its text in the locale with 6 digits, the
    // exact old step back on undo; the interval's range editor is the parameter's.
    void eventsPerIntervalEdits()
    {
        Fixture f;
        HLProcChModuleEventsPerIntervalConfig *m = addPerInterval(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QCOMPARE(editor->objectName(), QStringLiteral("HLProcChModuleEventsPerIntervalParamsConfigWidget"));
        // This kind has no common step field; the step is set for each channel in column 1 of the
        // table.
        QVERIFY(!counting(editor)->calcParams()->stepValue());
        QAbstractItemModel *model = counting(editor)->input()->model();
        testModel(model);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Increment Step"));
        const int c = rowOf(model, QStringLiteral("C"));
        HLProcChModuleEventsPerIntervalChannelConfig *cfg =
            m->channelsConfig()->intervalConfig(m->input()->channelsRef()->channels().at(c));
        QCOMPARE(model->index(c, 2).data().toString(), QString());
        // Kept for the undo check at the end, and to build the expected text without assuming the
        // default.
        const double old = cfg->valueStep();
        // More digits than the undo text shows: the text rounds to 1.23457 while the configuration
        // keeps 1.23456789.
        QVERIFY(model->setData(model->index(c, 1), 1.23456789));
        QCOMPARE(undoText(), QStringLiteral("Change process module 'P' input channel '%1' increment step value from "
                                            "%2 to 1.23457 V")
                                 .arg(cfg->displayName(), QString::number(old, 'g', 6)));
        QVERIFY(model->setData(model->index(c, 1), 2.0));
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(tracker()->undo());
        // Compared exactly, so the operation has to keep the number itself and not take it from
        // its rounded text.
        QCOMPARE(cfg->valueStep(), 1.23456789);
        QVERIFY(tracker()->undo());
        QCOMPARE(cfg->valueStep(), old);

        QTranslationSwitch::instance()->setLanguage(QStringLiteral("ru"));
        // The language changes while the editor is open, and the decimal comma shows that the text
        // is formatted in the current locale.
        QVERIFY(model->setData(model->index(c, 1), 0.5));
        QVERIFY(undoText().contains(QStringLiteral("0,5")));
        QCOMPARE(counting(editor)->calcParams()->manualRange()->objectName(), QStringLiteral("manualRange"));
    }

    // Parameter edits of two modules with one key stay two entries; read-only editors make none.
    void modulesKeepTheirEditsAndReadOnly()
    {
        Fixture f;
        HLProcChModuleEventCounterConfig *a = addCounter(f, QStringLiteral("A"));
        // Created without addCounting(), which would add D and C to the source a second time.
        auto *b = qobject_cast<HLProcChModuleEventCounterConfig *>(
            tstFrameModule(f.g.cfg, HLProcChModulePlugin::eventCounterId()));
        b->setCustomName(QStringLiteral("B"));
        std::unique_ptr<HLProcessChannelModuleParamWidget> ea(HLProcessChannelModuleParamWidget::create(a, true));
        std::unique_ptr<HLProcessChannelModuleParamWidget> eb(HLProcessChannelModuleParamWidget::create(b, true));
        // Both modules have the parameter under the same key and get the same value, so only the
        // module tells the two edits apart. If it were ignored, they could merge into one entry.
        counting(ea)->calcParams()->stepValue()->setValue(3);
        counting(eb)->calcParams()->stepValue()->setValue(3);
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(a->counterParam()->valueStep(), 3.0);
        QCOMPARE(b->counterParam()->valueStep(), 3.0);
        // Range edits of two modules with one key stay two entries.
        HLDataRangeConfigWidget *rangeA = counting(ea)->calcParams()->manualRange();
        HLDataRangeConfigWidget *rangeB = counting(eb)->calcParams()->manualRange();
        // Submitted on the range editor directly, because the point is how the history treats the
        // edit and not how the value is typed.
        rangeA->submitEdit(HLDataRangeConfigSubOpSetMaxValue(*a->counterParam()->manualRange(), 500.0, nullptr));
        // Counted afresh, so the next check depends only on what B's edit adds.
        const int afterA = tracker()->historySize();
        rangeB->submitEdit(HLDataRangeConfigSubOpSetMaxValue(*b->counterParam()->manualRange(), 500.0, nullptr));
        QCOMPARE(tracker()->historySize(), afterA + 1);
        // Takes back B's range edit alone: B returns to 1000 while A keeps 500.
        QVERIFY(tracker()->undo());
        QCOMPARE(b->counterParam()->manualRange()->maxValue(), 1000.0);
        QCOMPARE(a->counterParam()->manualRange()->maxValue(), 500.0);
        const int entries = tracker()->historySize();

        // A second editor on the same module A, this time without the edit right.
        std::unique_ptr<HLProcessChannelModuleParamWidget> viewer(HLProcessChannelModuleParamWidget::create(a, false));
        HLProcChModuleIntervalParamConfigWidget *param = counting(viewer)->calcParams();
        // The fields can still be set from code, so the editor itself must refuse to submit what
        // they report.
        param->stepValue()->setValue(5);
        emit param->updateInterval()->valueChangedFromUi(1.0);
        QAbstractItemModel *model = counting(viewer)->input()->model();
        // Column 4 is the initial value and column 1 below the direction channel; both can be
        // edited with the right.
        QVERIFY(!model->setData(model->index(0, 4), 7.0));
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(tracker()->historySize(), entries);
        // The step is still the 3 set through the first editor, not the 5 written into the
        // read-only one.
        QCOMPARE(a->counterParam()->valueStep(), 3.0);
    }
};

AXW_TEST_CLASS(TestCountingEditors)
#include "tst_countingeditors.moc"
