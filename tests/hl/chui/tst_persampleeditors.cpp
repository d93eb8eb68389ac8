/*
 * Checks the editors of the per-sample modules: plain parameter and output lists, the linear
 * coefficient panel, the analog to discrete threshold table and the time integration range editor.
 * A test adds one module over the fixture's channels and gets its editor, editable or read-only,
 * from the create() factory. An edit goes in through a control or a table model, becomes an
 * operation on the shared tracker and changes the module, and undo has to bring both the module
 * and the controls back. The tests therefore compare the configuration, the displayed values, the
 * undo text and the number of history entries. Some start values are set directly on the module,
 * which leaves the history empty.
 */
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/chui/modules/hlprocchmoduleanalogtodiscreteconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulecalcparamsoutchsconfigwidget.h"
#include "hl/chui/modules/hlprocchmoduleinoutchsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulelineartransfconfigwidget.h"
#include "hl/chui/modules/hlprocchmoduletimeintegrationconfigwidget.h"
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"
#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using namespace ChuiTest;

namespace {
// A module of kind typeId over every candidate, without a frame selector.
HLConfigProcChModuleInstPerCh *addPerSample(Fixture &f, const QString &typeId, const QString &name)
{
    HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, typeId);
    // The operation texts quote this name, as in "process module 'L'", so the expected strings
    // below depend on the letters passed in by the helpers.
    m->setCustomName(name);
    return m;
}

HLProcChModuleLinearTransfConfig *addLinear(Fixture &f)
{
    return qobject_cast<HLProcChModuleLinearTransfConfig *>(
        addPerSample(f, HLProcChModulePlugin::linearTransfId(), QStringLiteral("L")));
}

// The cast is unchecked, so the editor must have been created for a module from addLinear().
HLProcChModuleLinearTransfGenConfigWidget *linearGen(HLProcessChannelModuleParamWidget *editor)
{
    return static_cast<HLProcChModuleLinearTransfConfigWidget *>(editor)->gen();
}

HLProcChModuleAnalogToDiscreteConfig *addAnalogToDiscrete(Fixture &f)
{
    return qobject_cast<HLProcChModuleAnalogToDiscreteConfig *>(
        addPerSample(f, HLProcChModulePlugin::analogToDiscreteId(), QStringLiteral("A")));
}

// The index counts the module's current input channels, not those of the device. When an input
// leaves, the ones after it move down, so the same i may then mean another channel; at() needs an
// index in range.
HLProcChModuleAnalogToDiscreteChannelConfig *a2dChannel(HLProcChModuleAnalogToDiscreteConfig *m, int i)
{
    return m->channelsConfig()->channelConfig(m->input()->channelsRef()->channels().at(i));
}

HLProcChModuleTimeIntegrationConfig *addIntegration(Fixture &f)
{
    return qobject_cast<HLProcChModuleTimeIntegrationConfig *>(
        addPerSample(f, HLProcChModulePlugin::timeIntegrationId(), QStringLiteral("T")));
}

// Takes the first calculated parameter, so the module must have at least one. The manual range
// that the editor changes is held there.
HLProcChModuleTimeIntegrationParamConfig *integral(HLProcChModuleTimeIntegrationConfig *m)
{
    return qobject_cast<HLProcChModuleTimeIntegrationParamConfig *>(m->calcParams().first());
}

// The tester runs its checks when it is constructed and is gone on return. This examines the model
// as it stands and does not watch later changes.
void testModel(QAbstractItemModel *model)
{
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}
} // namespace

// The editors of the per-sample modules without settings of their own.
class TestPerSampleEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void plainEditorsListParamsAndOutputs_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("withParams");
        // The flag says whether the editor has a parameter list; the logical not module has
        // outputs but no such list.
        QTest::newRow("logical not") << "proc_logic_not" << false;
        QTest::newRow("discrete event") << "proc_discr_evt" << true;
        QTest::newRow("total current values") << "TotalCurParams" << true;
    }
    void plainEditorsListParamsAndOutputs()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, withParams);
        Fixture f;
        // D gives the kinds that work on discrete channels an input of their own.
        f.dev->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        HLConfigProcChModuleInstPerCh *m = addKindModule(f, typeId, QStringLiteral("M"));
        if (typeId == HLProcChModulePlugin::discreteEventId()) {
            // Its parameters are all off by default: the first one on.
            AcqError err;
            m->addCalcParam(m->calcParamPlugins().first()->createParam(m), err);
            QVERIFY(err.isSuccess());
        }
        // Without this check a module with no outputs would let the row comparisons below pass on
        // empty tables, 0 against 0.
        QVERIFY(!m->channelsSource()->channels().isEmpty());
        // Read-only mode may change what can be edited, but the same parts and rows have to be
        // there in both modes.
        for (const bool edit : {true, false}) {
            std::unique_ptr<HLProcessChannelModuleParamWidget> editor(
                HLProcessChannelModuleParamWidget::create(m, edit));
            QVERIFY(editor);
            // The child is looked up by type and object name, so the names "outputs", "calcParams"
            // and "input" are part of what the editors must keep.
            auto *outputs = editor->findChild<HLProcChModuleOutputChsWidget *>(QStringLiteral("outputs"));
            QVERIFY(outputs);
            testModel(outputs->model());
            QCOMPARE(outputs->model()->rowCount(), m->channelsSource()->channels().size());
            auto *params = editor->findChild<HLProcChModuleCalcParamsConfigWidget *>(QStringLiteral("calcParams"));
            // The presence of the list is compared with the flag, so an unexpected list fails the
            // test just as a missing one does.
            QCOMPARE(params != nullptr, withParams);
            if (params) {
                testModel(params->model());
                QCOMPARE(params->model()->rowCount(), m->calcParams().size());
            }
            auto *input = editor->findChild<HLProcChModulePerChInstRefConfigWidget *>(QStringLiteral("input"));
            QVERIFY(input);
            // The selection goes in through the editor's general interface with a channel, and
            // must arrive in the output table as the row of that channel, here the last one.
            editor->selectOutputChannel(m->channelsSource()->channels().last());
            QCOMPARE(outputs->view()->currentIndex().row(), outputs->model()->rowCount() - 1);
        }
    }

    // Each edit of the coefficient panel is one entry that undo takes back, controls included.
    void linearEditsAreOneEntryEach_data()
    {
        // The number picks the branch of the switch in the test: 0 for K, 1 for B, 2 for the K
        // mode, 3 for the place of B, and another value for the output unit.
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("k") << 0 << "Change process module 'L' K coefficient from '1' to '2.5'";
        QTest::newRow("b") << 1 << "Change process module 'L' B coefficient from '0' to '-0.000125'";
        QTest::newRow("k mode") << 2
                                << "Change process module 'L' K coefficient apply mode from 'multiplier' to 'divisor'";
        QTest::newRow("b place")
            << 3 << "Change process module 'L' B coefficient apply place from 'original value' to 'result'";
        // The two unit names are filled in by the test from the unit objects themselves.
        QTest::newRow("unit") << 4 << "Change process module 'L' output units from '%1' to '%2'";
    }
    void linearEditsAreOneEntryEach()
    {
        QFETCH(int, control);
        QFETCH(QString, text);
        Fixture f;
        HLProcChModuleLinearTransfConfig *m = addLinear(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QCOMPARE(editor->objectName(), QStringLiteral("HLProcChModuleLinearTransfConfigWidget"));
        HLProcChModuleLinearTransfGenConfigWidget *gen = linearGen(editor.get());
        QCOMPARE(tracker()->historySize(), 0); // filling the panel records nothing
        QCOMPARE(gen->kOp()->itemText(1), QStringLiteral("Divisor"));
        // The module is saved to JSON before the edit. Comparing this text with a second save
        // after undo also catches a change left in a field that the edit was not meant to touch.
        const QByteArray before = [m] {
            QJsonObject json;
            m->saveInput(json);
            return QJsonDocument(json).toJson();
        }();

        const Acq::Unit &volt = Acq::Units::Voltage::V();
        switch (control) {
        case 0:
            gen->k()->setValue(2.5);
            QCOMPARE(m->k(), 2.5);
            break;
        case 1:
            gen->b()->setValue(-0.000125);
            QCOMPARE(m->b(), -0.000125);
            break;
        case 2:
            // Index 1 is "Divisor", so the module goes from multiplying by K to dividing by it.
            gen->kOp()->setCurrentIndex(1);
            QVERIFY(m->kDivMode());
            break;
        case 3:
            // The box starts at index 1, "original value". Index 0 is "result", for which bToIn()
            // is false.
            gen->bPlace()->setCurrentIndex(0);
            QVERIFY(!m->bToIn());
            break;
        default:
            text = text.arg(Acq::Units::Special::unitless().name(), volt.name());
            gen->outUnit()->setUnit(volt);
            // Units are compared by address, so the module must refer to the very unit object that
            // was chosen, not to an equal one.
            QCOMPARE(&m->outUnit(), &volt);
            // The box for B has to switch to the new output unit along with the module.
            QCOMPARE(gen->b()->unit(), &volt);
            break;
        }
        // One change of a control makes one entry, also for the unit, where the B box is updated
        // as well.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), text);

        QVERIFY(tracker()->undo());
        QJsonObject after;
        m->saveInput(after);
        QCOMPARE(QJsonDocument(after).toJson(), before);
        // From here on the controls are checked, not the module: undo has to put back the one that
        // was edited and leave the others at their defaults, K 1 as a multiplier, B 0 on the
        // original value, and unitless output.
        QCOMPARE(gen->k()->value(), 1.0);
        QCOMPARE(gen->b()->value(), 0.0);
        QCOMPARE(gen->kOp()->currentIndex(), 0);
        QCOMPARE(gen->bPlace()->currentIndex(), 1);
        QCOMPARE(gen->outUnit()->unit(), &Acq::Units::Special::unitless());
        QCOMPARE(tracker()->historySize(), 1); // refreshing the controls records nothing either
    }

    // The output unit may be any unit of any group, the discrete, digital and information ones too; unitless
    // comes first and once.
    void linearOffersEveryUnitGroup()
    {
        Fixture f;
        HLProcChModuleLinearTransfConfig *m = addLinear(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        HLProcChModuleLinearTransfGenConfigWidget *gen = linearGen(editor.get());
        const QList<const Acq::Unit *> units = gen->outUnit()->units();
        QCOMPARE(units.first(), &Acq::Units::Special::unitless());
        QCOMPARE(units.count(&Acq::Units::Special::unitless()), 1);
        // The size catches surplus entries, which the loop below would let through because it
        // looks only for missing ones.
        QCOMPARE(units.size(), Acq::UnitsStorage::allUnits().size());
        for (const Acq::UnitGroup *group : Acq::UnitsStorage::allGroups()) {
            for (const Acq::Unit *unit : group->units())
                QVERIFY2(units.contains(unit), qPrintable(unit->id()));
        }
        // Listing a unit is not enough: one from the discrete group is also chosen, and it has to
        // reach the module.
        gen->outUnit()->setUnit(Acq::Units::Discrete::logicalLevel());
        QCOMPARE(&m->outUnit(), &Acq::Units::Discrete::logicalLevel());
    }

    // The unit operation comes only with a real change; a k within the fuzzy margin records nothing.
    void linearNoEffectRecordsNothing()
    {
        Fixture f;
        HLProcChModuleLinearTransfConfig *m = addLinear(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        HLProcChModuleLinearTransfGenConfigWidget *gen = linearGen(editor.get());
        // The unit already in use is set twice, first through the panel's own method and then
        // through the selection control, and neither way may record an entry.
        gen->setOutUnits(Acq::Units::Special::unitless());
        gen->outUnit()->setUnit(Acq::Units::Special::unitless());
        // The value differs from 1.0 as a double, but by a relative 1e-14, which is below the
        // 1e-12 margin of qFuzzyCompare. The empty history shows that it was not taken as an edit.
        gen->setManualK(1.0 + 1e-14);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(m->k(), 1.0);
    }

    void linearReadOnly()
    {
        Fixture f;
        HLProcChModuleLinearTransfConfig *m = addLinear(f);
        // Both values are set on the module before the editor exists, so the panel has to pick
        // them up when it is filled: K shows 4 and the mode box stands at index 1.
        m->setManualK(4.0);
        m->setManualKDivMode(true);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, false));
        HLProcChModuleLinearTransfGenConfigWidget *gen = linearGen(editor.get());
        QVERIFY(gen->k()->isReadOnly());
        QVERIFY(gen->b()->isReadOnly());
        QVERIFY(gen->outUnit()->isReadOnly());
        QVERIFY(!gen->kOp()->isEnabled());
        QVERIFY(!gen->bPlace()->isEnabled());
        QCOMPARE(gen->k()->value(), 4.0);
        QCOMPARE(gen->kOp()->currentIndex(), 1);
        // Setting a value from code works even on a disabled or read-only control. The panel
        // itself therefore has to drop the change, and the module keeps K at 4 as a divisor.
        gen->kOp()->setCurrentIndex(0);
        gen->k()->setValue(3.0);
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(m->kDivMode());
        QCOMPARE(m->k(), 4.0);
    }

    void analogToDiscreteTable()
    {
        Fixture f;
        // The range is given to the second channel alone, and its two ends come back below as the
        // limits for editing a threshold.
        f.dev->ch(1)->descr.setRange(-2.5, 7.5);
        HLProcChModuleAnalogToDiscreteConfig *m = addAnalogToDiscrete(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *a2d = qobject_cast<HLProcChModuleAnalogToDiscreteParamsConfigWidget *>(editor.get());
        QVERIFY(a2d);
        QAbstractItemModel *model = a2d->input()->model();
        testModel(model);
        // The table has one row for each of the two inputs, and row 1 is the channel whose range
        // was set above.
        QCOMPARE(model->rowCount(), 2);
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Channel name", "Init Value", "Lower Threshold", "Upper Threshold"}));
        a2dChannel(m, 1)->setLowerThreshold(-1.23456);
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("0"));
        // The stored -1.23456 is rounded to three decimals and shown with the channel's unit. The
        // upper threshold was left at its default of 3.
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("-1.235 V"));
        QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("3.000 V"));
        // The user roles carry the settings for editing a cell: 3 agrees with the decimals shown,
        // 7.5 and -2.5 are the upper and lower ends of the channel's range, and the suffix
        // includes its leading space.
        QCOMPARE(model->index(1, 2).data(Qt::UserRole + 1).toInt(), 3);
        QCOMPARE(model->index(1, 3).data(Qt::UserRole + 3).toDouble(), 7.5);
        QCOMPARE(model->index(1, 3).data(Qt::UserRole + 4).toDouble(), -2.5);
        QCOMPARE(model->index(1, 2).data(Qt::UserRole + 6).toString(), QStringLiteral(" V"));
        QVERIFY(model->flags(model->index(1, 2)) & Qt::ItemIsEditable);
        // The channel name column identifies the row and cannot be edited even in an editable
        // table.
        QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsEditable));

        // A second editor on the same module is opened read-only while the first is still alive.
        // It has to withhold the editable flag and also refuse a direct setData() call, which does
        // not look at flags by itself.
        std::unique_ptr<HLProcessChannelModuleParamWidget> viewer(HLProcessChannelModuleParamWidget::create(m, false));
        QAbstractItemModel *readOnly =
            static_cast<HLProcChModuleAnalogToDiscreteParamsConfigWidget *>(viewer.get())->input()->model();
        QVERIFY(!(readOnly->flags(readOnly->index(1, 2)) & Qt::ItemIsEditable));
        QVERIFY(!readOnly->setData(readOnly->index(1, 2), 2.0));
        QCOMPARE(tracker()->historySize(), 0);
    }

    void analogToDiscreteEdits()
    {
        Fixture f;
        HLProcChModuleAnalogToDiscreteConfig *m = addAnalogToDiscrete(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAbstractItemModel *model =
            static_cast<HLProcChModuleAnalogToDiscreteParamsConfigWidget *>(editor.get())->input()->model();
        const QString name = a2dChannel(m, 0)->displayName();

        // The thresholds start at 1 and 3. The text gives both numbers and names the unit once, at
        // the end.
        QVERIFY(model->setData(model->index(0, 2), 1.5));
        QCOMPARE(a2dChannel(m, 0)->lowerThreshold(), 1.5);
        QCOMPARE(
            undoText(),
            QStringLiteral("Change process module 'A' input channel '%1' lower threshold from 1 to 1.5 V").arg(name));
        // An upper threshold of 0, below the lower one of 1.5, is accepted as an ordinary edit. It
        // also sets up the comparison near zero that follows.
        QVERIFY(model->setData(model->index(0, 3), 0.0));
        QCOMPARE(
            undoText(),
            QStringLiteral("Change process module 'A' input channel '%1' upper threshold from 3 to 0 V").arg(name));
        model->setData(model->index(0, 3), 1e-13); // no change: within the fuzzy margin of 0
        // A purely relative comparison would see 1e-13 as different from 0, so this holds only
        // with a margin that also works at zero.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(a2dChannel(m, 0)->upperThreshold(), 0.0);
        QVERIFY(model->setData(model->index(0, 1), 1));
        QVERIFY(a2dChannel(m, 0)->initValue());
        QCOMPARE(undoText(),
                 QStringLiteral("Change process module 'A' input channel '%1' init value from 0 to 1").arg(name));
        QCOMPARE(tracker()->historySize(), 3);

        // Three entries, for the lower threshold, the upper threshold and the initial value, need
        // three undos. After them the next redo is the lower threshold edit from 1 to 1.5.
        for (int i = 0; i < 3; ++i)
            QVERIFY(tracker()->undo());
        QCOMPARE(a2dChannel(m, 0)->lowerThreshold(), 1.0);
        QCOMPARE(a2dChannel(m, 0)->upperThreshold(), 3.0);
        QVERIFY(!a2dChannel(m, 0)->initValue());
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("1.000 V"));

        // The channel leaves the input: redoing its edit fails and changes nothing.
        f.dev->ch(0)->setEnabled(false);
        TstChGraph::flush();
        // With ch(0) gone, index 0 of the input means the other channel. The settings of ch(0) are
        // therefore checked only after it has returned.
        QCOMPARE(m->input()->channelsRef()->channels().size(), 1);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // The operation cannot find its channel among the inputs, so redo returns false and
        // reports one error with code -15.
        QVERIFY(!tracker()->redo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->error().code(), -15);
        f.dev->ch(0)->setEnabled(true);
        TstChGraph::flush();
        // The channel takes its first place in the input again and still has its lower threshold
        // of 1, so the failed redo has left no 1.5 behind for its return.
        QCOMPARE(a2dChannel(m, 0)->channel(), f.dev->ch(0));
        QCOMPARE(a2dChannel(m, 0)->lowerThreshold(), 1.0);
    }

    // Undo brings the module up and selects the row of the edited channel.
    void analogToDiscreteUndoSelectsChannel()
    {
        PanelFixture p(true, [](PanelFixture &fx) { addAnalogToDiscrete(fx); });
        auto *m = qobject_cast<HLProcChModuleAnalogToDiscreteConfig *>(p.modules()->modules().first());
        QVERIFY(m);
        // The threshold is set to 4 directly, without an entry. Undo must then return to 4 and not
        // to the default of 3, which shows that the operation keeps the value it replaced.
        a2dChannel(m, 1)->setUpperThreshold(4.0);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAbstractItemModel *model =
            static_cast<HLProcChModuleAnalogToDiscreteParamsConfigWidget *>(editor.get())->input()->model();
        QVERIFY(model->setData(model->index(1, 3), 5.0));
        // The edited widget is destroyed first, so the selection checked below must come from the
        // panel's own editor.
        editor.reset();
        QVERIFY(tracker()->undo());
        QCOMPARE(a2dChannel(m, 1)->upperThreshold(), 4.0);
        auto *shown = qobject_cast<HLProcChModuleAnalogToDiscreteParamsConfigWidget *>(p.panel.currentParamWidget());
        QVERIFY(shown);
        // The edit was made in row 1. The first row would be a weaker check, as it could be
        // selected by default.
        QCOMPARE(shown->input()->channelsView()->selectionModel()->selectedRows().value(0).row(), 1);
    }

    void timeIntegrationEditor()
    {
        Fixture f;
        HLProcChModuleTimeIntegrationConfig *m = addIntegration(f);
        for (const bool edit : {true, false}) {
            std::unique_ptr<HLProcessChannelModuleParamWidget> editor(
                HLProcessChannelModuleParamWidget::create(m, edit));
            auto *ti = qobject_cast<HLProcChModuleTimeIntegrationParamsConfigWidget *>(editor.get());
            QVERIFY(ti);
            QAbstractItemModel *model = ti->input()->model();
            testModel(model);
            testModel(ti->outputs()->model());
            // Both tables have two rows, since the module has one parameter and so makes one
            // output for each of the two inputs.
            QCOMPARE(model->rowCount(), 2);
            QCOMPARE(model->columnCount(), 6);
            QCOMPARE(ti->outputs()->model()->rowCount(), 2);
            // The range editor shows the default maximum of 1000 in both modes, and in read-only
            // mode it is locked.
            QCOMPARE(ti->calcParams()->manualRange()->maxBox()->value(), 1000.0);
            QCOMPARE(ti->calcParams()->manualRange()->isReadOnly(), !edit);
            // Selecting an input by its channel has to work in a read-only editor too.
            editor->selectInputChannel(f.dev->ch(1));
            QCOMPARE(ti->input()->channelsView()->selectionModel()->selectedRows().value(0).row(), 1);
        }
    }

    // Range edits are module parameter operations; a maximum and a minimum edit stay two entries and undo
    // refreshes the range editor.
    void timeIntegrationRangeEdits()
    {
        Fixture f;
        HLProcChModuleTimeIntegrationConfig *m = addIntegration(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        HLDataRangeConfigWidget *range =
            static_cast<HLProcChModuleTimeIntegrationParamsConfigWidget *>(editor.get())->calcParams()->manualRange();
        // The value goes into the spin box and must reach the range of the module's first
        // parameter. The text calls it the range of the output channels and gives the unit after
        // the new value.
        range->maxBox()->setValue(500.0);
        QCOMPARE(integral(m)->manualRange()->maxValue(), 500.0);
        QCOMPARE(undoText(),
                 QStringLiteral("Change process module 'T' output channels range maximum value from 1000 to 500 V"));
        range->minBox()->setValue(-5.0);
        QCOMPARE(integral(m)->manualRange()->minValue(), -5.0);
        // Edits of the two limits in a row are not merged into one entry, so each can be undone on
        // its own.
        QCOMPARE(tracker()->historySize(), 2);

        // The last edit goes back first: the minimum returns from -5 to 0, while the maximum stays
        // at 500 until the second undo.
        QVERIFY(tracker()->undo());
        QCOMPARE(range->minBox()->value(), 0.0);
        QVERIFY(tracker()->undo());
        QCOMPARE(integral(m)->manualRange()->maxValue(), 1000.0);
        QCOMPARE(range->maxBox()->value(), 1000.0);
        // One redo repeats only the older edit, and the box follows to 500.
        QVERIFY(tracker()->redo());
        QCOMPARE(range->maxBox()->value(), 500.0);

        auto *ti = static_cast<HLProcChModuleTimeIntegrationParamsConfigWidget *>(editor.get());
        // From here on the operations made for the editor's page are collected in ops.made, so
        // that their merge keys can be read directly.
        AxwTestEditMaker<HLProcChModuleTimeIntegrationConfig> ops(ti, ti->editPage());
        // The maximum is submitted before the minimum, and the indexes 0 and 1 below rely on that
        // order.
        range->submitEdit(HLDataRangeConfigSubOpSetMaxValue(*integral(m)->manualRange(), 10.0, nullptr));
        range->submitEdit(HLDataRangeConfigSubOpSetMinValue(*integral(m)->manualRange(), 1.0, nullptr));
        HLConfigModificationOp &maxOp = *ops.made.at(0);
        HLConfigModificationOp &minOp = *ops.made.at(1);
        // The keys share their beginning and differ in the ending for the maximum or the minimum.
        // The minimum operation therefore refuses to merge with the one for the maximum, in line
        // with the two separate entries seen above.
        QCOMPARE(maxOp.mergeKey(), QStringLiteral("proc_evtcntr_params_outch_range_mrange_max_val"));
        QCOMPARE(minOp.mergeKey(), QStringLiteral("proc_evtcntr_params_outch_range_mrange_min_val"));
        QVERIFY(!minOp.canMergeWith(&maxOp));
    }
};

AXW_TEST_CLASS(TestPerSampleEditors)
#include "tst_persampleeditors.moc"
