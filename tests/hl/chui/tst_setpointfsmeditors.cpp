/*
 * Edits setpoint and state machine modules through their editors and compares the configuration,
 * the undo texts and the length of the undo history. Most tests build a standalone editor over a
 * module of a plain Fixture, with a flag that makes it editable or read-only. Tests that check
 * what an undo selects use a PanelFixture: they drop their standalone editor first and then look
 * at the one the panel shows. Some steps change the configuration directly, past the undo history,
 * to set up a start state or to take away an object that a recorded operation still needs.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmodulesops.h"
#include "hl/chui/modules/hlprocchmodulefsmconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulesetpointconfigwidget.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrorindication.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/values/hlsetpointconditionconfigdelegate.h"
#include "hl/widgets/values/hlsetpointlevelconfigwidget.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QToolBar>

#include <memory>

using namespace ChuiTest;

namespace {
// The tester lives only for this call. Its constructor runs its checks once, so the model is
// verified as it stands now and not during later changes.
void testModel(QAbstractItemModel *model)
{
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// The code of the error the last failed run showed.
struct ShownErrors
{
    // The spy records from construction on, so create this before the step that is expected to
    // fail.
    ShownErrors()
        : spy(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error)
    {}
    int lastCode() const
    {
        // Gives 0 when no error was shown, so a comparison with an expected error code fails
        // instead of reading an empty spy. The signal's first argument holds the shared
        // description from which the code is taken.
        return spy.isEmpty() ? 0 : spy.last().at(0).value<QSharedPointer<const HLErrorDescription>>()->error().code();
    }
    QSignalSpy spy;
};

// A setpoint module over the fixture's channels X and Y.
HLProcChModuleSetpointConfig *addSetpointModule(Fixture &f)
{
    HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, HLProcChModulePlugin::setpointId());
    m->setCustomName(QStringLiteral("S"));
    return qobject_cast<HLProcChModuleSetpointConfig *>(m);
}

// Returns null when the module refuses the setpoint, so callers can wrap the call in QVERIFY.
HLProcChModuleSetpointConfigParam *addCustomSetpoint(HLProcChModuleSetpointConfig *m, const QString &name, int sev)
{
    auto *sp = new HLProcChModuleSetpointConfigParam(m);
    sp->level()->setCustomName(name);
    sp->level()->setCustomSeverity(sev);
    AcqError err;
    m->addCalcParam(sp, err);
    return err.isSuccess() ? sp : nullptr;
}

HLProcChModuleSetpointConfigParam *setpoint(HLProcChModuleSetpointConfig *m, int i)
{
    // An index past the end gives null here, because value() returns a default pointer where at()
    // would assert.
    return qobject_cast<HLProcChModuleSetpointConfigParam *>(m->calcParams().value(i));
}

HLProcChModuleSetpointChannelConfig *spChannel(HLProcChModuleSetpointConfig *m, int i)
{
    // The index counts the channels of the module's input, in which X is 0 and Y is 1; it has to
    // be in range.
    return m->channelsConfig()->setpointConfig(m->input()->channelsRef()->channels().at(i));
}

HLConfigSetpointCondition *condition(HLProcChModuleSetpointConfig *m, int ch,
                                     const HLProcChModuleSetpointConfigParam *sp)
{
    // The entry is found by the setpoint's instance number and not by its position, so it stays
    // right when other setpoints are disabled or removed. Null means that the channel has no entry
    // for this setpoint.
    HLProcChModuleSetpointChannelParamConfig *entry = spChannel(m, ch)->paramEntry(sp->instanceNum());
    return entry ? entry->condition() : nullptr;
}

// A dialog's accepted condition: above upper, with an activation delay.
HLSetpointConditionConfigDelegate::Result above(HLConfig &cfg, double upper, qint64 delayMs = -1)
{
    // Every call makes a new object, so two calls with the same numbers give conditions that are
    // equal but distinct. setpointConditionEdits uses this to test an edit that changes nothing.
    HLSetpointConditionConfigDelegate::Result c(new HLConfigSetpointCondition(&cfg));
    c->setType(HLConfigSetpointConditionTypes::above());
    c->setUpperThreshold(upper);
    // A negative delay leaves the activation delay as the new condition has it; 200 switches it on
    // with a length of 200 ms.
    if (delayMs >= 0) {
        c->activateDelay()->setEnabled(true);
        c->activateDelay()->setLenValue(HLRelTime::fromMs(delayMs).fractCnt());
    }
    return c;
}

QStringList headers(QAbstractItemModel *model)
{
    QStringList list;
    for (int c = 0; c < model->columnCount(); ++c)
        list << model->headerData(c, Qt::Horizontal).toString();
    return list;
}

// Inserts the module directly, so it leaves no undo entry. A new module already has two states,
// which the tests count from.
HLProcChModuleFSMConfig *addFsm(Fixture &f)
{
    auto *m = qobject_cast<HLProcChModuleFSMConfig *>(
        HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::fsmId())->createConfig(&f.g.cfg));
    m->setCustomName(QStringLiteral("M"));
    AcqError err;
    f.modules()->insertObject(m, err);
    return err.isSuccess() ? m : nullptr;
}

QStringList stateNames(const HLProcChModuleFSMConfig *m)
{
    QStringList names;
    for (const HLProcChModuleFSMStateConfig *s : m->states())
        names << s->displayName();
    return names;
}

// A target column choice as its drop-down writes it: the state's name and number, or "<Not set>" and no value.
QVariant targetChoice(const HLProcChModuleFSMStateConfig *state)
{
    // The number identifies the state and the name is only what is shown, since names may repeat.
    // An invalid value means no state.
    return QVariant::fromValue(state ? ComboBoxValsEditorDelegate::Item{state->displayName(), state->number()}
                                     : ComboBoxValsEditorDelegate::Item{QStringLiteral("<Not set>"), QVariant()});
}

QStringList boxTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
} // namespace

// Where a test holds an editor, it is declared after the fixture, so the editor is destroyed while
// the module it shows still exists.
class TestSetpointFsmEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Four channel columns, then one condition column per enabled setpoint in the module's order; disabling one
    // takes its column out and the others keep their contents; enabling it brings its conditions back.
    void setpointColumnsFollowSetpoints()
    {
        Fixture f;
        HLProcChModuleSetpointConfig *m = addSetpointModule(f);
        // A new module brings two enabled setpoints of its own, so this one is the third and has
        // index 2.
        QVERIFY(addCustomSetpoint(m, QStringLiteral("Low"), 0));
        QCOMPARE(m->enabledCalcParamsCount(), 3);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *sp = qobject_cast<HLProcChModuleSetpointConfigWidget *>(editor.get());
        QVERIFY(sp);
        QAbstractItemModel *model = sp->input()->model();
        testModel(model);
        QCOMPARE(model->rowCount(), 2);
        // Four channel columns plus three setpoints.
        QCOMPARE(model->columnCount(), 7);
        QStringList expected{"Channel name", "Max value", "Min value", "Unit"};
        for (HLConfigProcChModuleCalcParam *p : m->enabledCalcParams())
            expected << p->displayName();
        QCOMPARE(headers(model), expected);
        // Column c belongs to setpoint c - 4 and gets the threshold c, so each text names the
        // column it started in. Setpoint 2, for example, reads "X > 6" in column 6.
        for (int c = 4; c < 7; ++c) {
            condition(m, 1, setpoint(m, c - 4))->setType(HLConfigSetpointConditionTypes::above());
            condition(m, 1, setpoint(m, c - 4))->setUpperThreshold(c);
        }
        QCOMPARE(model->index(1, 6).data().toString(), QStringLiteral("X > 6"));
        QVERIFY(model->index(1, 5).data(Qt::EditRole).canConvert<HLSetpointConditionConfigDelegate::Params>());
        QVERIFY(model->flags(model->index(1, 5)) & Qt::ItemIsEditable);

        HLProcChModuleSetpointConfigParam *middle = setpoint(m, 1);
        // With setpoint 1 off, setpoint 2 moves from column 6 to column 5 and must still read "X >
        // 6" there. Once setpoint 1 is on again, column 5 has to read "X > 5", so its condition
        // was kept while it had no column.
        middle->setEnabled(false);
        QCOMPARE(model->columnCount(), 6);
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("X > 4"));
        QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("X > 6"));
        middle->setEnabled(true);
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("X > 5"));
        QCOMPARE(headers(model), expected);
    }

    // A condition edit is one entry with its undo text; undo restores the old condition with its delays exactly
    // and selects the channel's row; an equal condition records nothing; once the setpoint is gone the edit fails
    // with -31 and changes nothing.
    void setpointConditionEdits()
    {
        PanelFixture p(true, [](PanelFixture &fx) { addSetpointModule(fx); });
        auto *m = qobject_cast<HLProcChModuleSetpointConfig *>(p.modules()->modules().first());
        HLProcChModuleSetpointConfigParam *sp = setpoint(m, 0);
        // Channel 1 and setpoint 0 make up the cell in row 1, column 4, which the model edits
        // below.
        HLConfigSetpointCondition *c = condition(m, 1, sp);
        c->setType(HLConfigSetpointConditionTypes::below());
        c->setLowerThreshold(-2);
        c->deactivateDelay()->setEnabled(true);
        c->deactivateDelay()->setLenValue(HLRelTime::fromMs(1500).fractCnt());
        // A full copy of the values before the edit, needed because the edit changes the condition
        // in the module.
        const HLConfigSetpointCondition old(*c);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAbstractItemModel *model = static_cast<HLProcChModuleSetpointConfigWidget *>(editor.get())->input()->model();

        QVERIFY(!model->setData(model->index(1, 4), QVariant(42))); // no condition: ignored
        QVERIFY(model->setData(model->index(1, 4), QVariant::fromValue(above(p.g.cfg, 0.5, 200))));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(undoText(), QStringLiteral("Change process module 'S' input channel '%1' %2 condition from '%3' to "
                                            "'%4'")
                                 .arg(spChannel(m, 1)->displayName(), sp->displayName(), old.displayText(),
                                      above(p.g.cfg, 0.5, 200)->displayText()));
        QCOMPARE(condition(m, 1, sp)->upperThreshold(), 0.5);
        // Equal in content but another object. The model reports success, yet the history stays at
        // one entry, so conditions are compared by value.
        QVERIFY(model->setData(model->index(1, 4), QVariant::fromValue(above(p.g.cfg, 0.5, 200))));
        QCOMPARE(tracker()->historySize(), 1);

        // Without the standalone editor, the undo can be followed in the editor that the panel
        // shows.
        editor.reset();
        QVERIFY(tracker()->undo());
        QVERIFY(condition(m, 1, sp)->isEqual(old));
        QVERIFY(condition(m, 1, sp)->deactivateDelay()->isEnabled());
        QCOMPARE(condition(m, 1, sp)->deactivateDelay()->timeLen().toMs(), qint64(1500));
        auto *shown = dynamic_cast<HLProcChModuleSetpointConfigWidget *>(p.panel.currentParamWidget());
        QVERIFY(shown);
        // Row 1 is the channel whose condition was edited.
        QCOMPARE(shown->input()->channelsView()->selectionModel()->selectedRows().value(0).row(), 1);

        ShownErrors errors;
        // The setpoint is removed past the history, so the undone edit can still be redone. The
        // redo then finds no setpoint for its condition and has to fail.
        m->removeCalcParam(sp->key());
        QVERIFY(!tracker()->redo());
        QCOMPARE(errors.lastCode(), -31);
    }

    // A removed setpoint's conditions are not stored, yet they come back when its removal is undone after the
    // module's removal was undone, whether the channel is in the input or away meanwhile; a redo of both and
    // their undo again keeps them.
    void setpointRemovalUndoneAcrossModuleRemoval_data()
    {
        QTest::addColumn<bool>("channelAway");
        QTest::newRow("channel in the input") << false;
        QTest::newRow("channel away") << true;
    }
    void setpointRemovalUndoneAcrossModuleRemoval()
    {
        QFETCH(bool, channelAway);
        Fixture f;
        HLProcChModuleSetpointConfig *m = addSetpointModule(f);
        HLProcChModuleSetpointConfigParam *alert = setpoint(m, 0);
        // Kept as a number, because the module and its setpoints are looked up again after the
        // module has been removed and restored.
        const int num = alert->instanceNum();
        condition(m, 0, alert)->setType(HLConfigSetpointConditionTypes::below());
        condition(m, 0, alert)->setLowerThreshold(3);
        // The id under which the condition type would be stored; the test looks for it in the
        // saved text.
        const QString below = HLConfigSetpointConditionTypes::below().id();
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamRemoveOp(alert)));
        if (channelAway) {
            // Switching the channel off on the device takes it out of the module's input, which
            // takes effect with the flush.
            f.dev->ch(0)->setEnabled(false); // X
            TstChGraph::flush();
        }
        QVERIFY(tracker()->execute(new HLProcChModuleRemoveOp(m)));
        // The history holds the setpoint's removal and then the module's. Each round undoes both
        // in reverse order and redoes both, and the second round shows that a redo keeps what the
        // next undo needs.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(tracker()->undo());
            m = qobject_cast<HLProcChModuleSetpointConfig *>(f.modules()->modules().value(0));
            QVERIFY(m);
            // At this point the module is back but its setpoint is not. The saved module must not
            // mention the condition, so the undo below cannot take it from there.
            QVERIFY(!QJsonDocument(AxwTest::saved(*m)).toJson().contains(below.toUtf8()));
            if (channelAway) {
                // X returns to the input before the setpoint does, so the lookup through channel 0
                // below reaches X again.
                f.dev->ch(0)->setEnabled(true);
                TstChGraph::flush();
            }
            QVERIFY(tracker()->undo());
            HLProcChModuleSetpointChannelParamConfig *entry = spChannel(m, 0)->paramEntry(num);
            QVERIFY(entry);
            // The types are compared by address: type() has to refer to the shared object and not
            // to a copy.
            QCOMPARE(&entry->condition()->type(), &HLConfigSetpointConditionTypes::below());
            QCOMPARE(entry->condition()->lowerThreshold(), 3.0);
            QVERIFY(tracker()->redo());
            // Takes X away again before the module is removed, so that the second round starts
            // like the first.
            if (channelAway) {
                f.dev->ch(0)->setEnabled(false);
                TstChGraph::flush();
            }
            QVERIFY(tracker()->redo());
            QVERIFY(f.modules()->modules().isEmpty());
        }
    }

    // Read-only: no condition cell is editable and no edit makes an entry; the setpoint list has no tool bar.
    void setpointReadOnly()
    {
        Fixture f;
        HLProcChModuleSetpointConfig *m = addSetpointModule(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, false));
        auto *sp = static_cast<HLProcChModuleSetpointConfigWidget *>(editor.get());
        QAbstractItemModel *model = sp->input()->model();
        QVERIFY(!(model->flags(model->index(0, 4)) & Qt::ItemIsEditable));
        // The condition is a valid one, so the refusal comes from the read-only mode and not from
        // the value.
        QVERIFY(!model->setData(model->index(0, 4), QVariant::fromValue(above(f.g.cfg, 3))));
        QVERIFY(sp->calcParams()->findChildren<QToolBar *>().isEmpty());
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The level editor of the parameter dialogs edits the copy it is given; at twenty setpoints no more can be
    // added.
    void setpointParamEditorAndCap()
    {
        Fixture f;
        HLProcChModuleSetpointConfig *m = addSetpointModule(f);
        // Made by the plugin for this module but never added to it, as in a parameter dialog that
        // has not been accepted yet.
        std::unique_ptr<HLConfigProcChModuleCalcParam> copy(m->calcParamPlugins().first()->createParam(m));
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> paramEditor(
            HLProcChModuleCalcParamConfigWidget::create(copy.get(), true));
        auto *levelEditor = qobject_cast<HLProcChModuleSetpointParamConfigWidget *>(paramEditor.get());
        QVERIFY(levelEditor);
        // Compares pointers: the editor must work on the level of this very copy. The name set
        // below therefore lands in the copy at once, and the undo history stays empty.
        QCOMPARE(levelEditor->level()->levelConfig(),
                 static_cast<HLProcChModuleSetpointConfigParam *>(copy.get())->level());
        levelEditor->level()->nameEdit()->setText(QStringLiteral("Mine"));
        QCOMPARE(static_cast<HLProcChModuleSetpointConfigParam *>(copy.get())->level()->customName(),
                 QStringLiteral("Mine"));
        QCOMPARE(tracker()->historySize(), 0);

        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAction *add = static_cast<HLProcChModuleSetpointConfigWidget *>(editor.get())->calcParams()->addAction();
        // Starts from the module's own two setpoints, so i runs from 2 to 18 and fills the module
        // up to 19. The twentieth is added on its own, which lets the action be checked on both
        // sides of the limit.
        for (int i = m->calcParams().size(); i < 19; ++i)
            QVERIFY(addCustomSetpoint(m, QStringLiteral("L%1").arg(i), 10 + i));
        QVERIFY(add->isEnabled());
        QVERIFY(addCustomSetpoint(m, QStringLiteral("L19"), 40));
        QCOMPARE(m->calcParams().size(), 20);
        QVERIFY(!add->isEnabled());
        // Four channel columns plus twenty setpoints.
        QCOMPARE(static_cast<HLProcChModuleSetpointConfigWidget *>(editor.get())->input()->model()->columnCount(), 24);

        // The module refuses a 21st setpoint; a stored module with 21 loads 20 and reports the rest.
        AcqError err;
        // The name and the severity repeat none of those added above, so that the refusal comes
        // from the count and not from a clash.
        auto *extra = new HLProcChModuleSetpointConfigParam(m);
        extra->level()->setCustomName(QStringLiteral("L20"));
        extra->level()->setCustomSeverity(90);
        m->addCalcParam(extra, err);
        QCOMPARE(err.code(), -35);
        QCOMPARE(m->calcParams().size(), 20);
        QJsonObject json;
        m->save(json);
        QJsonArray params = json.value(QStringLiteral("CalcParams")).toArray();
        QCOMPARE(params.size(), 20);
        // The extra stored entry is a copy of the last one with an id and a number of its own, so
        // it counts as a further setpoint and not as the same one twice.
        QJsonObject more = params.last().toObject();
        more.insert(QStringLiteral("InstanceId"), QStringLiteral("setpoint_alarm77"));
        more.insert(QStringLiteral("InstanceNum"), 77);
        params.append(more);
        json.insert(QStringLiteral("CalcParams"), params);
        std::unique_ptr<HLConfigProcChModule> loaded(
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::setpointId())->createConfig(&f.g.cfg));
        AcqError loadErr;
        loaded->load(json, loadErr);
        // Loading goes on in spite of the error: the first 20 setpoints are kept and the code
        // tells the caller that something was left out.
        QCOMPARE(loadErr.code(), -35);
        QCOMPARE(loaded->calcParams().size(), 20);
    }

    // Add State: its undo text, the new state selected; redo keeps its number and key; at 100 states the action
    // is off.
    void fsmAddState()
    {
        Fixture f;
        HLProcChModuleFSMConfig *m = addFsm(f);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *fsm = qobject_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        QVERIFY(fsm);
        HLProcChModuleFSMStateSelectionBox *box = fsm->stateSel()->stateSelection();
        testModel(box->model());
        QCOMPARE(boxTexts(box), stateNames(m));
        QCOMPARE(box->currentState(), m->states().first());
        QCOMPARE(fsm->stateCfg()->state(), m->states().first());
        // The counterpart of fsmReadOnly, where an editor built without edit rights has no tool
        // bar.
        QCOMPARE(fsm->stateSel()->findChildren<QToolBar *>().size(), 1);

        fsm->stateSel()->addAction()->trigger();
        QCOMPARE(m->states().size(), 3);
        QCOMPARE(undoText(), QStringLiteral("Additon process module 'M' new state"));
        HLProcChModuleFSMStateConfig *added = m->states().last();
        // Kept as values, since the undo takes the state away and the redone one is looked up
        // anew. Timeouts and transitions refer to a state by its number, so a redo that gave out a
        // new number would break them.
        const int num = added->number();
        const QString key = added->key();
        QCOMPARE(box->currentState(), added);
        QCOMPARE(fsm->stateCfg()->state(), added);
        // The outputs follow the states: with the third state there is a third row.
        QCOMPARE(fsm->outputs()->model()->rowCount(), 3);
        QVERIFY(tracker()->undo());
        QCOMPARE(m->states().size(), 2);
        QVERIFY(tracker()->redo());
        QCOMPARE(m->states().last()->number(), num);
        QCOMPARE(m->states().last()->key(), key);

        while (m->states().size() < 100)
            fsm->stateSel()->addAction()->trigger();
        QVERIFY(!fsm->stateSel()->addAction()->isEnabled());
        // The direct call goes past the disabled action, so the method has to keep the limit of
        // 100 by itself.
        fsm->stateSel()->addNewState();
        QCOMPARE(m->states().size(), 100);
    }

    // Removing the first state and undoing it makes it the first state again, its output channel first too.
    void fsmRemoveFirstStateAndUndo()
    {
        PanelFixture p(true, [](PanelFixture &fx) { addFsm(fx); });
        auto *m = qobject_cast<HLProcChModuleFSMConfig *>(p.modules()->modules().first());
        const QStringList names = stateNames(m);
        // The key of the first output channel, compared after the undo to show that the channel
        // came back as the same one and in the same place.
        const QString channel = m->channelsSource()->channels().first()->configKey();
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *fsm = static_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        fsm->stateSel()->removeAction()->trigger();
        QCOMPARE(undoText(), QStringLiteral("Removal process module 'M' state '%1'").arg(names.first()));
        // The remaining states keep their order, and the editor moves on to the one that is now
        // first.
        QCOMPARE(stateNames(m), names.mid(1));
        QCOMPARE(fsm->stateCfg()->state(), m->states().first());
        // The undo is followed in the panel's own editor, so the standalone one goes first.
        editor.reset();
        QVERIFY(tracker()->undo());
        QCOMPARE(stateNames(m), names);
        QCOMPARE(m->channelsSource()->channels().first()->configKey(), channel);
        auto *shown = dynamic_cast<HLProcChModuleFSMConfigWidget *>(p.panel.currentParamWidget());
        QVERIFY(shown);
        QCOMPARE(shown->stateSel()->stateSelection()->currentState(), m->states().first());

        // The last state can go too; the editor then shows none.
        fsm = shown;
        // The undo brought the module back to two states, so two removals empty it.
        fsm->stateSel()->removeState();
        fsm->stateSel()->removeState();
        QVERIFY(m->states().isEmpty());
        QVERIFY(!fsm->stateCfg()->state());
        QVERIFY(!fsm->stateSel()->removeAction()->isEnabled());
    }

    // The timeout box offers every state, the shown one too; with the maximum time off it is disabled while the
    // timeout can still be cleared. Name and time edits name the state; undo selects it again.
    void fsmStateEdits()
    {
        PanelFixture p(true, [](PanelFixture &fx) { addFsm(fx); });
        auto *m = qobject_cast<HLProcChModuleFSMConfig *>(p.modules()->modules().first());
        HLProcChModuleFSMStateConfig *first = m->states().at(0);
        HLProcChModuleFSMStateConfig *second = m->states().at(1);
        // Set directly, so it is not in the history, and before the editor is built, because the
        // timeout box is enabled only while the maximum time is on.
        first->maxTime()->setEnabled(true);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *fsm = static_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        HLProcChModuleFSMStateConfigWidget *state = fsm->stateCfg();
        QCOMPARE(boxTexts(state->timeoutState()), stateNames(m));
        // No timeout state is set yet, and the box has no entry for that case, so it shows no
        // current item.
        QCOMPARE(state->timeoutState()->currentIndex(), -1);
        QVERIFY(state->timeoutState()->isEnabled());
        QVERIFY(!state->clearTimeoutAction()->isEnabled());

        // Without an empty entry in the box, its index equals the state's index, and entry 1 is
        // the second state.
        state->timeoutState()->setCurrentIndex(1);
        QCOMPARE(first->timeoutState()->state(), second);
        QCOMPARE(undoText(), QStringLiteral("Change process module 'M' state '%1' timeout state to '%2'")
                                 .arg(first->displayName(), second->displayName()));
        QVERIFY(state->clearTimeoutAction()->isEnabled());
        // Switches the maximum time off as a user would. The timeout state stays set although its
        // box is now disabled, which is why it must still be possible to clear it.
        state->durationMax()->findChild<QCheckBox *>()->click();
        QVERIFY(!first->maxTime()->isEnabled());
        QVERIFY(!state->timeoutState()->isEnabled());
        QVERIFY(state->clearTimeoutAction()->isEnabled());
        state->clearTimeoutAction()->trigger();
        QVERIFY(!first->timeoutState()->state());
        QCOMPARE(undoText(),
                 QStringLiteral("Clear process module 'M' state '%1' timeout state").arg(first->displayName()));
        // Three entries so far: the timeout chosen, the maximum time switched off and the timeout
        // cleared. The start value set at the top is not among them.
        QCOMPARE(tracker()->historySize(), 3);

        const QString oldName = first->customName()->text();
        state->nameWidget()->textEdit()->setText(QStringLiteral("Idle"));
        QCOMPARE(first->displayName(), QStringLiteral("Idle"));
        QCOMPARE(undoText(),
                 QStringLiteral("process module 'M' state custom name text change from '%1' to 'Idle'").arg(oldName));

        // Undo from another state selects the edited one.
        fsm->stateSel()->stateSelection()->selectState(second);
        QCOMPARE(state->state(), second);
        editor.reset();
        QVERIFY(tracker()->undo());
        QCOMPARE(first->customName()->text(), oldName);
        auto *shown = dynamic_cast<HLProcChModuleFSMConfigWidget *>(p.panel.currentParamWidget());
        QVERIFY(shown);
        QCOMPARE(shown->stateCfg()->state(), m->states().at(0));
        // The remaining three entries are undone in reverse order: the cleared timeout returns,
        // then the maximum time is on again, and last the timeout is unset as at the start.
        QVERIFY(tracker()->undo());
        QCOMPARE(m->states().at(0)->timeoutState()->state(), m->states().at(1));
        QVERIFY(tracker()->undo());
        QVERIFY(m->states().at(0)->maxTime()->isEnabled());
        QVERIFY(tracker()->undo());
        QVERIFY(!m->states().at(0)->timeoutState()->state());
    }

    // The target column offers the other states only; a choice records its undo text; a target whose state is
    // gone fails with -31.
    void fsmTransitions()
    {
        Fixture f;
        // Transitions are made from event channels, so this one gives the table a row.
        f.dev->add(QStringLiteral("E"), HLConfigChannelDirections::input(), HLChannelDataTypes::events());
        HLProcChModuleFSMConfig *m = addFsm(f);
        HLProcChModuleFSMStateConfig *first = m->states().at(0);
        // The selection reaches the transitions with the flush; the check below makes sure that
        // the rows exist before they are used.
        tstSelectAll(first->transitions()->selectorInput());
        TstChGraph::flush();
        QVERIFY(!first->transitions()->configs().isEmpty());
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *fsm = static_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        QAbstractItemModel *model = fsm->stateCfg()->transitions()->model();
        testModel(model);
        QCOMPARE(headers(model), (QStringList{"Event", "Target State"}));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("<Not set>"));
        // The list for the drop-down holds the empty choice and the second state. The first is
        // left out because it is the state being edited, while the timeout box does offer it.
        QCOMPARE(model->index(0, 1).data(Qt::UserRole).toStringList(),
                 (QStringList{"<Not set>", m->states().at(1)->displayName()}));
        QVERIFY(model->setData(model->index(0, 1), targetChoice(m->states().at(1))));
        auto *t = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(first->transitions()->configs().first());
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(1));
        QCOMPARE(undoText(), QStringLiteral("Change process module 'M' state '%1' transition '%2' target state to '%3'")
                                 .arg(first->displayName(), t->displayName(), m->states().at(1)->displayName()));
        QVERIFY(model->setData(model->index(0, 1), targetChoice(nullptr)));
        QVERIFY(!t->transition()->targetState()->state());
        QVERIFY(tracker()->undo());
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(1));

        ShownErrors errors;
        // One undo has already taken back the clearing; this one takes back the choice of the
        // second state. The redo would therefore set that state again, and with the state removed
        // past the history it has nothing to bind to.
        QVERIFY(tracker()->undo());
        m->removeCalcParam(m->states().at(1)->key());
        QVERIFY(!tracker()->redo());
        QCOMPARE(errors.lastCode(), -31);
        QVERIFY(!t->transition()->targetState()->state());
    }

    // Two states of the same name, and one named like the empty choice: the table's drop-down binds the entry
    // picked, shows the bound one when it opens again, and any value naming no state clears the target.
    void fsmTransitionsSameNameTargets()
    {
        Fixture f;
        f.dev->add(QStringLiteral("E"), HLConfigChannelDirections::input(), HLChannelDataTypes::events());
        HLProcChModuleFSMConfig *m = addFsm(f);
        AcqError err;
        m->addCalcParam(new HLProcChModuleFSMStateConfig(m), err);
        m->addCalcParam(new HLProcChModuleFSMStateConfig(m), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(m->states().size(), 4);
        HLProcChModuleFSMStateConfig *first = m->states().at(0);
        // The entries of the drop-down will read "<Not set>", "Run", "Run", "<Not set>", so a
        // lookup by text would find the wrong one in two of the cases below.
        m->states().at(1)->customName()->setText(QStringLiteral("Run"));
        m->states().at(2)->customName()->setText(QStringLiteral("Run"));
        m->states().at(3)->customName()->setText(QStringLiteral("<Not set>"));
        tstSelectAll(first->transitions()->selectorInput());
        TstChGraph::flush();
        auto *t = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(first->transitions()->configs().value(0));
        QVERIFY(t);

        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *fsm = static_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        TableParamsView *view = fsm->stateCfg()->transitions()->channelsView();
        QAbstractItemModel *model = view->model();
        testModel(model);
        const QModelIndex cell = model->index(0, 1);
        QAbstractItemDelegate *delegate = view->itemDelegateForColumn(1);
        QVERIFY(delegate);
        // Opens the cell's drop-down, picks entry i (or only reads the current one for -1), and closes it.
        const auto pick = [&](int i) {
            // Plays the part of the view by hand: create the editor, load the cell into it, and
            // write it back. The result is the entry shown on opening, before any pick, with -2
            // for an editor that is no combo box, as -1 already means a box without a current
            // item.
            QWidget *w = delegate->createEditor(view->viewport(), QStyleOptionViewItem(), cell);
            auto *combo = qobject_cast<QComboBox *>(w);
            delegate->setEditorData(w, cell);
            const int shown = combo ? combo->currentIndex() : -2;
            if (combo && i >= 0) {
                combo->setCurrentIndex(i);
                // Qt emits activated only for a choice made by the user, so after setCurrentIndex
                // the signal has to be sent by hand.
                emit combo->activated(i);
                delegate->setModelData(w, model, cell);
            }
            delete w;
            return shown;
        };
        const auto texts = [&] {
            QWidget *w = delegate->createEditor(view->viewport(), QStyleOptionViewItem(), cell);
            const QStringList list = boxTexts(qobject_cast<QComboBox *>(w));
            delete w;
            return list;
        };
        // Entry 0 is the empty choice. State 0 is the one being edited and is left out, so entries
        // 1 to 3 stand for states 1 to 3 and the index picked equals the index of the state.
        QCOMPARE(texts(), (QStringList{"<Not set>", "Run", "Run", "<Not set>"}));

        // Picks the second "Run". Binding by name would end up at state 1, and reopening the box
        // would then show entry 1 instead of 2.
        pick(2);
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(2));
        QCOMPARE(pick(-1), 2);
        pick(1);
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(1));
        QCOMPARE(pick(-1), 1);
        // This state is named like the empty choice but is a real target, so it must be bound and
        // not cleared.
        pick(3);
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(3));
        QCOMPARE(pick(-1), 3);
        pick(0);
        QVERIFY(!t->transition()->targetState()->state());
        QCOMPARE(pick(-1), 0);
        // The picks were 2, 1, 3 and 0. Undoing the last three one by one leads back through the
        // states 3, 1 and 2.
        QVERIFY(tracker()->undo());
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(3));
        QVERIFY(tracker()->undo());
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(1));
        QVERIFY(tracker()->undo());
        QCOMPARE(t->transition()->targetState()->state(), m->states().at(2));

        // A value naming no state clears the target.
        const QVariantList none{QVariant(), QStringLiteral("x"), -1, 999};
        for (const QVariant &value : none) {
            // Sets a target directly before each value, so that there is something to clear every
            // time.
            t->transition()->targetState()->setState(m->states().at(2));
            // The item has the name of an existing state, so a cleared target shows that the name
            // is not used when the value fits no state.
            QVERIFY(model->setData(cell, QVariant::fromValue(ComboBoxValsEditorDelegate::Item{"Run", value})));
            QVERIFY2(!t->transition()->targetState()->state(), qPrintable(value.toString()));
        }
    }

    // A timeout state and a transition target whose state was removed keep its number: a new timeout and a cleared
    // target are edits, undoing them gives the number back, and undoing the removal binds both to the state again.
    void fsmRefsKeepRemovedStateNumber()
    {
        Fixture f;
        f.dev->add(QStringLiteral("E"), HLConfigChannelDirections::input(), HLChannelDataTypes::events());
        HLProcChModuleFSMConfig *m = addFsm(f);
        AcqError err;
        m->addCalcParam(new HLProcChModuleFSMStateConfig(m), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(m->states().size(), 3);
        HLProcChModuleFSMStateConfig *first = m->states().at(0);
        // The number of the state about to be removed; both references must go on holding it while
        // the state is away.
        const int gone = m->states().at(2)->number();
        first->maxTime()->setEnabled(true);
        first->timeoutState()->setState(m->states().at(2));
        tstSelectAll(first->transitions()->selectorInput());
        TstChGraph::flush();
        // The new channel comes after X and Y on the device, so its index is 2. Its key finds the
        // transition without relying on the order of the rows.
        const QString eventKey = f.dev->ch(2)->configKey();
        auto *t =
            qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(first->transitions()->findByChannelKey(eventKey));
        QVERIFY(t);
        t->transition()->targetState()->setState(m->states().at(2));
        // Reads the number from the saved form of the reference. state() is null both for a
        // reference whose state is gone and for a cleared one, so only the stored number tells
        // them apart.
        const auto savedNum = [](HLProcChModuleFSMStateRefConfig *ref) {
            return AxwTest::saved(*ref).value(QStringLiteral("InstanceNum")).toInt();
        };

        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *fsm = static_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        // removeState acts on the selected state, so the third one is selected first.
        fsm->stateSel()->stateSelection()->selectState(m->states().at(2));
        fsm->stateSel()->removeState();
        QCOMPARE(m->states().size(), 2);
        QVERIFY(!first->timeoutState()->state());
        QVERIFY(!t->transition()->targetState()->state());
        // The reference shows no state any more but still stores the number.
        QCOMPARE(savedNum(first->timeoutState()), gone);

        fsm->stateSel()->stateSelection()->selectState(first);
        QCOMPARE(fsm->stateCfg()->state(), first);
        // Binds the timeout to a new state. The undo must give back the stored number and not just
        // an empty timeout.
        fsm->stateCfg()->timeoutState()->setCurrentIndex(1);
        QCOMPARE(first->timeoutState()->state(), m->states().at(1));
        QAbstractItemModel *model = fsm->stateCfg()->transitions()->model();
        // Looks for the row by name, so the test does not depend on which other events the table
        // lists.
        int row = 0;
        while (row < model->rowCount() && model->index(row, 0).data().toString() != t->displayName())
            ++row;
        QVERIFY(row < model->rowCount());
        QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("<Not set>"));
        // The cell already reads "<Not set>", but the reference still stores the number of the
        // removed state. Choosing the empty entry is therefore a real change, from that number to
        // -1, and makes the third entry after the state's removal and the new timeout.
        QVERIFY(model->setData(model->index(row, 1), targetChoice(nullptr)));
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(savedNum(t->transition()->targetState()), -1);

        // The entries go back in reverse order. The first two undos return the number while the
        // state is still missing, so state() stays null; the third brings the state back.
        QVERIFY(tracker()->undo());
        QCOMPARE(savedNum(t->transition()->targetState()), gone);
        QVERIFY(tracker()->undo());
        QVERIFY(!first->timeoutState()->state());
        QCOMPARE(savedNum(first->timeoutState()), gone);
        QVERIFY(tracker()->undo());
        QCOMPARE(m->states().size(), 3);
        // The restored state has its old number again, which is enough for both references to find
        // it without being set anew.
        QCOMPARE(first->timeoutState()->state(), m->stateByNum(gone));
        QCOMPARE(t->transition()->targetState()->state(), m->stateByNum(gone));
        QCOMPARE(savedNum(first->timeoutState()), gone);
    }

    // Built read-only: no tool bar, both list actions and every field off, and nothing records an entry.
    void fsmReadOnly()
    {
        Fixture f;
        HLProcChModuleFSMConfig *m = addFsm(f);
        // With the maximum time on, an editable editor would enable the timeout box, so finding it
        // disabled below is due to the read-only mode alone.
        m->states().first()->maxTime()->setEnabled(true);
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, false));
        auto *fsm = static_cast<HLProcChModuleFSMConfigWidget *>(editor.get());
        QVERIFY(fsm->stateSel()->findChildren<QToolBar *>().isEmpty());
        QVERIFY(!fsm->stateSel()->addAction()->isEnabled());
        QVERIFY(!fsm->stateSel()->removeAction()->isEnabled());
        QVERIFY(!fsm->stateCfg()->timeoutState()->isEnabled());
        // Methods and setters also work on disabled controls, so these calls test that the widgets
        // themselves refuse to record an edit and do not merely rely on being disabled.
        fsm->stateSel()->addNewState();
        fsm->stateSel()->removeState();
        fsm->stateCfg()->timeoutState()->setCurrentIndex(1);
        fsm->stateCfg()->nameWidget()->textEdit()->setText(QStringLiteral("X"));
        QCOMPARE(tracker()->historySize(), 0);
        // Still the two states a new module starts with.
        QCOMPARE(m->states().size(), 2);
        QVERIFY(!m->states().first()->timeoutState()->state());
    }
};

AXW_TEST_CLASS(TestSetpointFsmEditors)
#include "tst_setpointfsmeditors.moc"
