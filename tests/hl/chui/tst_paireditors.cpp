/*
 * Checks the editors of pair modules: the second channel column of the input table and the range
 * editors of the calculated parameters. A test builds a module with addPair(), gets its editor
 * from the create() factory and writes to the table model with values wrapped by chosen(). The
 * results are read from the pair's configuration, from the table cells and from the shared
 * tracker's history and undo text. Where undo has to work without the edited widget, a
 * PanelFixture is used and the editor is destroyed first.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulepairconfigwidget.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlprocchmodulepairconfig.h"
#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/widgets/channels/hlconfigchannelselectiondelegate.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QToolBar>

#include <memory>

using namespace ChuiTest;

namespace {
// A pair module of kind typeId named M over the fixture's channels, with discrete D, E and F for a logical one.
HLProcChModulePairConfig *addPair(Fixture &f, const QString &typeId)
{
    if (typeId == HLProcChModulePlugin::pairLogicalOpId()) {
        f.dev->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        f.dev->add(QStringLiteral("E"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        f.dev->add(QStringLiteral("F"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
    } else {
        // Z comes after the fixture's own two channels, so tests that need it fetch it as ch(2).
        // Adding another channel ahead of it would shift that index.
        f.dev->add(QStringLiteral("Z"));
    }
    auto *m = qobject_cast<HLProcChModulePairConfig *>(tstFrameModule(f.g.cfg, typeId));
    m->setCustomName(QStringLiteral("M"));
    return m;
}

// Wraps a channel in the result type of the selection delegate, which is what the second channel
// column takes as an assignment. A variant of another type, such as the string "none" used below,
// clears the assignment.
QVariant chosen(HLConfigChannel *ch)
{
    HLConfigChannelSelectionDelegate::Result result;
    result.channel = ch;
    return QVariant::fromValue(result);
}
} // namespace

// Each test builds its own fixture, module and editor, and its history counts start from zero.
class TestPairEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Both kinds run through the same body, as they share the column, its texts and its undo
    // behaviour.
    void secondChannelEdits_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::newRow("logical") << HLProcChModulePlugin::pairLogicalOpId();
        QTest::newRow("arithmetic") << HLProcChModulePlugin::pairMathOpId();
    }
    // "Second channel" (240 wide): set, the same again (no entry), change, clear, each with its text; undo puts
    // the former channel back and selects the row.
    void secondChannelEdits()
    {
        QFETCH(QString, typeId);
        // The callback puts the pair module into the fixture's configuration, and the next line
        // reads it back as the first module.
        PanelFixture p(true, [typeId](PanelFixture &fx) { addPair(fx, typeId); });
        auto *m = qobject_cast<HLProcChModulePairConfig *>(p.modules()->modules().first());
        // This editor is made apart from the one in the panel, so the test can destroy it and
        // leave undo to the panel.
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        auto *pair = dynamic_cast<HLProcChModulePairConfigWidget *>(editor.get());
        QVERIFY(pair);
        QAbstractItemModel *model = pair->input()->model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Second channel"));
        QCOMPARE(pair->input()->channelsView()->columnWidth(1), 240);
        HLProcChModulePairChannelConfig *cfg =
            m->channelsConfig()->pairConfig(m->input()->channelsRef()->channels().first());
        // A new pair starts without a second channel: the cell shows a placeholder and has no
        // tooltip. Once a channel is assigned, the tooltip is no longer empty.
        QVERIFY(!cfg->secondChannel()->channel());
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("<Not Assigned>"));
        QCOMPARE(model->index(0, 1).data(Qt::ToolTipRole).toString(), QString());
        // The edit role carries the parameters for the selection delegate. Their reference has to
        // be the one the pair configuration holds, so that the list offers that pair's own
        // candidates.
        const auto params = model->index(0, 1).data(Qt::EditRole).value<HLConfigChannelSelectionDelegate::Params>();
        QCOMPARE(params.ref, cfg->secondChannelsRef());
        // Two different candidates are needed, a to set and b to change to.
        QVERIFY(params.ref->channels().size() >= 2);
        HLConfigChannel *a = params.ref->channels().at(0);
        HLConfigChannel *b = params.ref->channels().at(1);
        const QString prefix =
            QStringLiteral("process module 'M' input channel '%1' second channel assignment").arg(cfg->displayName());

        QVERIFY(model->setData(model->index(0, 1), chosen(a)));
        QCOMPARE(undoText(), QStringLiteral("Set %1 to '%2'").arg(prefix, a->displayFullName()));
        // Choosing the channel already assigned counts as a successful edit, but the history stays
        // at one entry.
        QVERIFY(model->setData(model->index(0, 1), chosen(a)));
        QCOMPARE(tracker()->historySize(), 1);
        QVERIFY(model->setData(model->index(0, 1), chosen(b)));
        QCOMPARE(undoText(),
                 QStringLiteral("Change %1 from '%2' to '%3'").arg(prefix, a->displayFullName(), b->displayFullName()));
        QCOMPARE(model->index(0, 1).data().toString(), b->displayFullName());
        QVERIFY(!model->index(0, 1).data(Qt::ToolTipRole).toString().isEmpty());
        // The string is not a delegate result, so the model takes it as "no channel" and records a
        // "Clear" entry, the third in the history.
        QVERIFY(model->setData(model->index(0, 1), QVariant(QStringLiteral("none"))));
        QVERIFY(!cfg->secondChannel()->channel());
        QCOMPARE(undoText(), QStringLiteral("Clear %1").arg(prefix));

        // With the editor gone, undo has to work from the operation and the configuration alone,
        // and a widget found afterwards must be the panel's.
        editor.reset();
        // The first undo takes back the clearing and restores b, the second takes back the change
        // and restores a. The "Set" entry stays done.
        QVERIFY(tracker()->undo());
        QCOMPARE(cfg->secondChannel()->channel(), b);
        QVERIFY(tracker()->undo());
        QCOMPARE(cfg->secondChannel()->channel(), a);
        auto *shown = dynamic_cast<HLProcChModulePairConfigWidget *>(p.panel.currentParamWidget());
        QVERIFY(shown);
        // If no row is selected, value(0) gives an invalid index whose row is -1, so the
        // comparison fails cleanly instead of reading past an empty list.
        QCOMPARE(shown->input()->channelsView()->selectionModel()->selectedRows().value(0).row(), 0);
    }

    // A second channel that leaves the configuration shows as not assigned and comes back with its key.
    void removedSecondChannelReturns()
    {
        Fixture f;
        HLProcChModulePairConfig *m = addPair(f, HLProcChModulePlugin::pairMathOpId());
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAbstractItemModel *model = static_cast<HLProcChModulePairConfigWidget *>(editor.get())->input()->model();
        HLProcChModulePairChannelConfig *cfg =
            m->channelsConfig()->pairConfig(m->input()->channelsRef()->channels().first());
        TstChannel *z = f.dev->ch(2);
        QVERIFY(model->setData(model->index(0, 1), chosen(z)));
        QCOMPARE(cfg->secondChannel()->channel(), z);
        // Disabling Z takes it out of the configuration. The cell is read only after flush(), and
        // the same holds when Z is enabled again below.
        z->setEnabled(false);
        TstChGraph::flush();
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("<Not Assigned>"));
        z->setEnabled(true);
        TstChGraph::flush();
        // Nothing has assigned Z a second time: the pair kept the key while the channel was away
        // and found the channel by it.
        QCOMPARE(cfg->secondChannel()->channel(), z);
        QCOMPARE(model->index(0, 1).data().toString(), z->displayFullName());
    }

    // Clearing a second channel that has left the configuration is an edit: the kept key goes, so the channel does
    // not come back with its device; undo gives the key back and the channel with it.
    void clearedAwaySecondChannelStaysCleared()
    {
        PanelFixture p(true, [](PanelFixture &fx) { addPair(fx, HLProcChModulePlugin::pairMathOpId()); });
        auto *m = qobject_cast<HLProcChModulePairConfig *>(p.modules()->modules().first());
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, true));
        QAbstractItemModel *model = static_cast<HLProcChModulePairConfigWidget *>(editor.get())->input()->model();
        HLProcChModulePairChannelConfig *cfg =
            m->channelsConfig()->pairConfig(m->input()->channelsRef()->channels().first());
        TstChannel *z = p.dev->ch(2);
        QVERIFY(model->setData(model->index(0, 1), chosen(z)));
        z->setEnabled(false);
        TstChGraph::flush();
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("<Not Assigned>"));

        // channel() is already null here, so a check on the channel alone would see nothing to
        // clear. The kept key makes this a real edit.
        QVERIFY(model->setData(model->index(0, 1), QVariant(QStringLiteral("none"))));
        // One entry is the assignment of Z, the other the clearing.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(undoText(), QStringLiteral("Clear process module 'M' input channel '%1' second channel assignment")
                                 .arg(cfg->displayName()));
        // With the key empty, enabling Z again gives the pair nothing to match, so the cell keeps
        // its placeholder.
        QCOMPARE(cfg->secondChannel()->channelKey(), QString());
        z->setEnabled(true);
        TstChGraph::flush();
        QVERIFY(!cfg->secondChannel()->channel());
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("<Not Assigned>"));

        editor.reset();
        QVERIFY(tracker()->undo());
        // Z is enabled again by now, so the restored key leads to the channel at once, with no
        // flush() in between.
        QCOMPARE(cfg->secondChannel()->channel(), z);
    }

    // The sum's editor: "Enable" switches the manual range and the range editor; the list then shows "autorange".
    // A product gets the range editor alone.
    void mathParamEditors()
    {
        Fixture f;
        HLProcChModulePairConfig *m = addPair(f, HLProcChModulePlugin::pairMathOpId());
        const QList<const HLConfigProcChModuleCalcParamPlugin *> kinds = m->calcParamPlugins();
        QVERIFY(kinds.size() >= 3);
        // The parameter is owned by the test and is not added to the module; the editor works on
        // it directly.
        std::unique_ptr<HLConfigProcChModuleCalcParam> sum(kinds.first()->createParam(m));
        auto *opt = qobject_cast<HLProcChModulePairMathOpParamOptRange *>(sum.get());
        QVERIFY(opt);
        // Declared after the parameter, the editor is destroyed before it and does not outlive the
        // object it edits.
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> editor(
            HLProcChModuleCalcParamConfigWidget::create(sum.get(), true));
        auto *sumEditor = qobject_cast<HLProcChModulePairMathOpParamOptRangeConfigWidget *>(editor.get());
        QVERIFY(sumEditor);
        QCOMPARE(sumEditor->enableBox()->isChecked(), opt->isManualRangeEnabled());
        // The box is switched on and then off, so both states are checked whichever one it started
        // in.
        sumEditor->enableBox()->setChecked(true);
        QVERIFY(opt->isManualRangeEnabled());
        QVERIFY(sumEditor->manualRange()->isEnabled());
        sumEditor->enableBox()->setChecked(false);
        QVERIFY(!opt->isManualRangeEnabled());
        QVERIFY(!sumEditor->manualRange()->isEnabled());
        QCOMPARE(opt->displayText(), QStringLiteral("autorange"));

        // The product is found by exclusion: it is a kind whose parameter has no optional range.
        // Each trial parameter dies with its loop step, so a new one is created for the editor
        // below.
        const HLConfigProcChModuleCalcParamPlugin *product = nullptr;
        for (const HLConfigProcChModuleCalcParamPlugin *kind : kinds) {
            std::unique_ptr<HLConfigProcChModuleCalcParam> p(kind->createParam(m));
            if (!qobject_cast<HLProcChModulePairMathOpParamOptRange *>(p.get()))
                product = kind;
        }
        QVERIFY(product);
        std::unique_ptr<HLConfigProcChModuleCalcParam> mul(product->createParam(m));
        // The editor is created read-only here, and the factory still picks the range widget.
        std::unique_ptr<HLProcChModuleCalcParamConfigWidget> mulEditor(
            HLProcChModuleCalcParamConfigWidget::create(mul.get(), false));
        auto *range = qobject_cast<HLProcChModulePairMathOpParamRangeConfigWidget *>(mulEditor.get());
        QVERIFY(range);
        QCOMPARE(range->manualRange()->objectName(), QStringLiteral("manualRange"));
    }

    // Read-only: no editable second channel and no entry.
    void readOnly()
    {
        Fixture f;
        HLProcChModulePairConfig *m = addPair(f, HLProcChModulePlugin::pairLogicalOpId());
        std::unique_ptr<HLProcessChannelModuleParamWidget> editor(HLProcessChannelModuleParamWidget::create(m, false));
        auto *pair = static_cast<HLProcChModulePairConfigWidget *>(editor.get());
        QAbstractItemModel *model = pair->input()->model();
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        // D, E and F follow the fixture's two channels, so ch(3) is the discrete E. It fits a
        // logical module, which leaves read-only mode as the reason for the refusal.
        QVERIFY(!model->setData(model->index(0, 1), chosen(f.dev->ch(3))));
        // A read-only parameter list comes without a toolbar.
        QVERIFY(pair->calcParams()->findChildren<QToolBar *>().isEmpty());
        QCOMPARE(tracker()->historySize(), 0);
    }
};

AXW_TEST_CLASS(TestPairEditors)
#include "tst_paireditors.moc"
