/*
 * Drives the calculated-parameter list of a process module, its table model and its two modal
 * dialogs against modules from the shared fixture. Tests typically bind the widget with
 * setModuleConfig, trigger an action or set model data, then compare the module's parameter keys,
 * the selected parameter and the length of the undo history. A trigger that opens a dialog does
 * not return until the dialog is closed, so the answer has to be queued with whenModal or
 * chooseKind beforehand. The registration of the test kinds is held from init to cleanup, around
 * the fixture local to the test.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigchangedialog.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamencfgctl.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsaddnewdialog.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

using namespace ChuiTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// Settings group in which the add dialog remembers its last choice. init() wipes it and
// addDialog() reads it back, so the text has to stay equal to the group the dialog uses.
QString dialogGroup()
{
    return QStringLiteral("HLProcChModuleCalcParamsAddNewDialog");
}

// Turns the parameters into strings that compare in one step, in module order, with "-" behind the
// key of a disabled one. P switched off and Q on gives {"P-", "Q"}, so a single comparison covers
// presence, position and state.
QStringList keys(const HLConfigProcChModule *m)
{
    QStringList list;
    for (const HLConfigProcChModuleCalcParam *p : m->calcParams())
        list << p->key() + (p->isEnabled() ? QString() : QStringLiteral("-"));
    return list;
}

// The cast is unchecked, so this may be used only for parameters of the test kinds.
TstParam *param(HLConfigProcChModule *m, const QString &key)
{
    return static_cast<TstParam *>(m->findCalcParam(key));
}

// Adds straight to the module and not through an operation, so the undo history stays at 0 and
// tests can count their own entries from there.
void addParam(HLConfigProcChModule *m, const TstParamKind &kind, int level = 0)
{
    auto *p = static_cast<TstParam *>(kind.createParam(m));
    // Set before the parameter joins the module, so the module receives it with its final level.
    p->level = level;
    AcqError err;
    m->addCalcParam(p, err);
}

// Gives -1 for a text that is not listed, which QListWidget::setCurrentRow takes as no current
// row.
int rowOf(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return i;
    }
    return -1;
}

// Answers the add dialog with the kind of that display name; then, when given, the change dialog.
void chooseKind(const QString &kind, std::function<void(HLProcChModuleCalcParamConfigChangeDialog *)> configure = {})
{
    // The captures are copies because the callback runs after chooseKind has returned, when the
    // action under test opens the dialog.
    whenModal([kind, configure](QDialog *dialog) {
        auto *add = qobject_cast<HLProcChModuleCalcParamsAddNewDialog *>(dialog);
        QVERIFY(add);
        add->list()->setCurrentRow(rowOf(add->list(), kind));
        if (configure) {
            // Queued before Ok is clicked: the change dialog opens within the same trigger() call
            // as soon as the add dialog is done, so there is no later point at which the test
            // could queue the answer.
            whenModal([configure](QDialog *next) {
                configure(qobject_cast<HLProcChModuleCalcParamConfigChangeDialog *>(next));
            });
        }
        add->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
}

// Writes to the editor inside the dialog and not to the parameter, which keeps its level until Ok
// is accepted.
void setLevel(HLProcChModuleCalcParamConfigChangeDialog *dialog, int level)
{
    static_cast<TstLevelEditor *>(dialog->editor())->level->setValue(level);
}

// Goes through the button and not through accept(), so the dialog's own handling of Ok runs and a
// disabled button would do nothing.
void clickOk(QDialog *dialog)
{
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}
} // namespace

// One object of this class serves all the slots, so state that must not leak from one test to the
// next is rebuilt in init().
class TestCalcParamsList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init()
    {
        m_kind = std::make_unique<KindRegistration>();
        // The last chosen kind outlives a dialog in these settings. Without the wipe, addDialog()
        // could open on a kind left by an earlier test or run instead of on kindR.
        HLUiStateWidgetSettings settings(dialogGroup());
        settings.settings()->remove(QString());
    }
    // The test's local fixture and widgets are already destroyed here, so the registration
    // outlives the modules that were built while it was held.
    void cleanup() { m_kind.reset(); }

    // The list shows the module's parameters; the actions follow the selected kind: remove only optional ones,
    // configure only a kind with settings whose module kind has the editor.
    void actionsFollowTheSelectedKind()
    {
        Fixture f;
        TstModule *m = f.addModule();
        // The module starts with P and Q, so E and F land in rows 2 and 3, which the indexes below
        // rely on.
        addParam(m, kindEdit);
        addParam(m, kindFixed);
        HLProcChModuleCalcParamsConfigWidget widget;
        // Attached before the module is set, so the model's change from empty to filled is checked
        // as well.
        QAbstractItemModelTester tester(widget.model());
        widget.setModuleConfig(m, true);
        QAbstractItemModel *model = widget.model();
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("En"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Param E, level 0"));
        QCOMPARE(model->index(2, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Computes E"));
        QCOMPARE(model->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(widget.toolBar()->toolBar()->actions(),
                 (QList<QAction *>{widget.addAction(), widget.removeAction(), widget.configureAction()}));
        QCOMPARE(widget.configureAction()->text(), QStringLiteral("Configure Paremeter..."));
        QVERIFY(widget.addAction()->isEnabled());

        struct Case
        {
            int row;
            bool remove;
            bool configure;
        };
        // Row 0 is P, optional and without settings; row 2 is E, optional and with settings; row 3
        // is F, which can be neither removed nor configured.
        for (const Case &c : {Case{0, true, false}, Case{2, true, true}, Case{3, false, false}}) {
            widget.selectParam(m->calcParams().at(c.row));
            QCOMPARE(widget.currentParam(), m->calcParams().at(c.row));
            QCOMPARE(widget.removeAction()->isEnabled(), c.remove);
            QCOMPARE(widget.configureAction()->isEnabled(), c.configure);
        }
        // A double click on a kind without settings opens nothing.
        emit widget.view()->doubleClicked(model->index(0, 1));
        // "F" cannot be ticked off.
        QVERIFY(!(model->flags(model->index(3, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!model->setData(model->index(3, 0), Qt::Unchecked, Qt::CheckStateRole));
        // F is still selected. The method is called directly, past the disabled action, so the
        // refusal to remove F has to come from the method itself.
        widget.removeCurParameter();
        QCOMPARE(keys(m), (QStringList{"P", "Q", "E", "F"}));

        // Without the module kind's editor hook a kind with settings cannot be configured either.
        const auto hook =
            KindRegistration::family().attach<HLProcChModuleCalcParamConfigWidgetHook>(tstModuleKind().typeId(), {});
        // attach() hands back the hook it replaces, which is kept for restoring it below. Moving
        // the selection from F to E makes the widget work out its actions again with the hook
        // gone.
        widget.selectParam(m->calcParams().at(2));
        QVERIFY(!widget.configureAction()->isEnabled());
        KindRegistration::family().attach<HLProcChModuleCalcParamConfigWidgetHook>(tstModuleKind().typeId(), hook);
        QCOMPARE(tracker()->historySize(), 0);
    }

    // With every kind at its count the add action is disabled; a dialog opened anyway offers nothing and cannot
    // be accepted with a kind.
    void nothingLeftToAdd()
    {
        Fixture f;
        TstModule *m = f.addModule();
        // Multi can be added three times and the other kinds once, so these seven parameters use
        // up everything on offer.
        for (const TstParamKind *kind : {&kindR, &kindS, &kindMulti, &kindMulti, &kindMulti, &kindEdit, &kindFixed})
            addParam(m, *kind);
        HLProcChModuleCalcParamsConfigWidget widget;
        widget.setModuleConfig(m, true);
        QVERIFY(!widget.addAction()->isEnabled());
        // Built but not run: the offer, the Ok button and the selection must already be right
        // after construction.
        HLProcChModuleCalcParamsAddNewDialog dialog(&widget, m);
        QCOMPARE(dialog.list()->count(), 0);
        QVERIFY(!dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(!dialog.selectedPlugin());

        // Removing one makes room again.
        widget.selectParam(param(m, "M2"));
        // One of the three Multi parameters goes, which puts that kind one below its count, so
        // there is something to add again.
        widget.removeAction()->trigger();
        QVERIFY(widget.addAction()->isEnabled());
    }

    // The dialog offers the kinds the module can still take, in its order, and opens on the last one chosen.
    void addDialog()
    {
        Fixture f;
        TstModule *m = f.addModule();
        {
            // The block ends the first dialog without accepting it. The row that was current is
            // remembered all the same, as the settings read after the block show.
            HLProcChModuleCalcParamsAddNewDialog dialog(nullptr, m);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Calculated Parameter Addition"));
            QCOMPARE(dialog.size(), QSize(600, 600));
            QStringList texts;
            for (int i = 0; i < dialog.list()->count(); ++i)
                texts << dialog.list()->item(i)->text();
            // P and Q, which the module already holds, are missing from the offer.
            QCOMPARE(texts, (QStringList{"Param R", "Param S", "Param M", "Param E", "Param F"}));
            QCOMPARE(dialog.selectedPlugin(), &kindR);
            QCOMPARE(dialog.descriptionView()->toPlainText(), QStringLiteral("Computes R"));
            dialog.list()->setCurrentRow(3);
            QCOMPARE(dialog.descriptionView()->toPlainText(), QStringLiteral("Computes E"));
        }
        HLUiStateWidgetSettings settings(dialogGroup());
        QCOMPARE(settings.value(HLUiStateKeys::lastSelected()).toString(), QStringLiteral("E"));
        HLProcChModuleCalcParamsAddNewDialog dialog(nullptr, m);
        QCOMPARE(dialog.selectedPlugin(), &kindEdit);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // The signal is emitted by hand, so the dialog need not be shown. A count of exactly one
        // also rules out a second accept for the same double click.
        emit dialog.list()->itemDoubleClicked(dialog.list()->item(0));
        QCOMPARE(accepted.count(), 1);
    }

    // Adding: a kind without settings at once, a kind with settings through the change dialog; the new row is
    // selected. Cancelling either dialog adds nothing.
    void addThroughTheDialogs()
    {
        Fixture f;
        TstModule *m = f.addModule();
        HLProcChModuleCalcParamsConfigWidget widget;
        QAbstractItemModelTester tester(widget.model());
        widget.setModuleConfig(m, true);

        chooseKind(QStringLiteral("Param R"));
        widget.addAction()->trigger();
        // R lands between P and Q, not at the end: the module decides the position. That is why
        // new parameters are looked up by key and not as the last row.
        QCOMPARE(keys(m), (QStringList{"P", "R", "Q"}));
        QCOMPARE(widget.currentParam(), param(m, "R"));

        chooseKind(QStringLiteral("Param E"), [](HLProcChModuleCalcParamConfigChangeDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Parameter 'Param E' configuration"));
            setLevel(dialog, 9);
            clickOk(dialog);
        });
        widget.addAction()->trigger();
        QCOMPARE(keys(m), (QStringList{"P", "R", "Q", "E"}));
        QCOMPARE(param(m, "E")->level, 9);
        QCOMPARE(widget.currentParam(), param(m, "E"));
        // Two additions make two entries, so E arriving with level 9 is one operation and not an
        // addition followed by a change.
        QCOMPARE(tracker()->historySize(), 2);

        // Takes E out again so that the dialog can offer it once more.
        QVERIFY(tracker()->undo());
        chooseKind(QStringLiteral("Param E"), [](HLProcChModuleCalcParamConfigChangeDialog *dialog) {
            setLevel(dialog, 9);
            dialog->reject();
        });
        widget.addAction()->trigger();
        // The previous round cancelled the change dialog; this one cancels the add dialog itself.
        whenModal([](QDialog *dialog) { dialog->reject(); });
        widget.addAction()->trigger();
        QCOMPARE(keys(m), (QStringList{"P", "R", "Q"}));
        // The undone addition of E still counts in the history, so the size stays 2. It is the
        // missing E in the keys above that shows both cancels added nothing.
        QCOMPARE(tracker()->historySize(), 2);
    }

    // Changing the settings: nothing unchanged is submitted; settings the module refuses show its reason and keep
    // the dialog open; accepted ones are one operation.
    void changeDialog()
    {
        Fixture f;
        TstModule *m = f.addModule();
        addParam(m, kindEdit, 3);
        HLProcChModuleCalcParamsConfigWidget widget;
        widget.setModuleConfig(m, true);
        widget.selectParam(param(m, "E"));

        // Ok with the settings untouched closes the dialog and leaves the history empty.
        whenModal([](QDialog *dialog) { clickOk(dialog); });
        widget.configureAction()->trigger();
        QCOMPARE(tracker()->historySize(), 0);

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        bool stayedOpen = false;
        whenModal([&stayedOpen](QDialog *dialog) {
            // The module refuses level 200 and accepts 50, so one dialog run covers both outcomes.
            setLevel(qobject_cast<HLProcChModuleCalcParamConfigChangeDialog *>(dialog), 200);
            clickOk(dialog);
            // Read right after the refused Ok, because an accepted dialog is already hidden at
            // this point. The value is checked outside the callback, once the dialog has closed.
            stayedOpen = dialog->isVisible();
            setLevel(qobject_cast<HLProcChModuleCalcParamConfigChangeDialog *>(dialog), 50);
            clickOk(dialog);
        });
        // Emitting the signal runs the dialog inside this call, so all the results are in place on
        // the next line.
        emit widget.view()->doubleClicked(widget.model()->index(2, 1));
        QVERIFY(stayedOpen);
        QCOMPARE(shown.count(), 1);
        const ErrorPtr error = shown.at(0).at(0).value<ErrorPtr>();
        QCOMPARE(error->message(), QStringLiteral("Invalid calculation parameter configuration"));
        QCOMPARE(error->error().code(), HLErrors::invalidConfigFormat().code());
        QCOMPARE(param(m, "E")->level, 50);
        // Ok was clicked twice but the refused attempt left no entry.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(widget.model()->index(2, 1).data().toString(), QStringLiteral("Param E, level 50"));

        // A cancelled dialog changes nothing.
        whenModal([](QDialog *dialog) {
            setLevel(qobject_cast<HLProcChModuleCalcParamConfigChangeDialog *>(dialog), 60);
            dialog->reject();
        });
        widget.configureAction()->trigger();
        QCOMPARE(param(m, "E")->level, 50);
        QCOMPARE(tracker()->historySize(), 1);
    }

    // Ticking "En" switches the parameter through an operation; its own state submits nothing.
    void enabledCheckBox()
    {
        Fixture f;
        TstModule *m = f.addModule();
        HLProcChModuleCalcParamsConfigWidget widget;
        widget.setModuleConfig(m, true);
        QAbstractItemModel *model = widget.model();
        QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(keys(m), (QStringList{"P-", "Q"}));
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(tracker()->undo());
        // Read from the model, not from the module: the table has to follow an undo that it did
        // not start itself.
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // A check button of an editor does the same.
        QCheckBox box;
        // The control ties the box to Q in both directions. It takes over the enabled state when
        // built, a click submits an operation, and an undo comes back to the box.
        new HLProcChModuleCalcParamEnCfgCtl(param(m, "Q"), &box, true);
        QVERIFY(box.isChecked());
        box.click();
        QCOMPARE(keys(m), (QStringList{"P", "Q-"}));
        QVERIFY(tracker()->undo());
        QVERIFY(box.isChecked());
        QCheckBox locked;
        new HLProcChModuleCalcParamEnCfgCtl(param(m, "Q"), &locked, false);
        QVERIFY(!locked.isEnabled());
        // Unlike click(), setChecked() works on a disabled box too, so here the control itself has
        // to turn the box back and leave Q enabled.
        locked.setChecked(false);
        QCOMPARE(keys(m), (QStringList{"P", "Q"}));
        QVERIFY(locked.isChecked());
    }

    // After removing the last row the new last row is selected; removing the only row leaves none.
    void selectionAfterRemoval()
    {
        Fixture f;
        TstModule *m = f.addModule();
        addParam(m, kindR);
        HLProcChModuleCalcParamsConfigWidget widget;
        widget.setModuleConfig(m, true);
        widget.selectParam(param(m, "Q"));
        widget.removeAction()->trigger();
        // The rows were P, R, Q. With the last one gone the selection moves up to R.
        QCOMPARE(widget.currentParam(), param(m, "R"));
        widget.selectParam(param(m, "P"));
        widget.removeAction()->trigger();
        // P was row 0, so R moves up into that row and gets the selection.
        QCOMPARE(widget.currentParam(), param(m, "R"));
        widget.removeAction()->trigger();
        QVERIFY(!widget.currentParam());
        QVERIFY(!widget.removeAction()->isEnabled());
    }

    // Without edit rights: no tool bar, the actions disabled, "En" fixed and a double click opens nothing.
    void readOnly()
    {
        Fixture f;
        TstModule *m = f.addModule();
        addParam(m, kindEdit);
        HLProcChModuleCalcParamsConfigWidget widget;
        widget.setModuleConfig(m, false);
        QVERIFY(!widget.toolBar());
        for (QAction *action : {widget.addAction(), widget.removeAction(), widget.configureAction()}) {
            // No answer is queued anywhere in this test, so a dialog that opened by mistake would
            // stay open and block the call.
            action->trigger();
            QVERIFY(!action->isEnabled());
        }
        QAbstractItemModel *model = widget.model();
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        widget.selectParam(param(m, "E"));
        emit widget.view()->doubleClicked(model->index(2, 1));
        // The three methods are called past their disabled actions with E selected, so each must
        // check the edit right on its own.
        widget.configCurParameter();
        widget.addNewParameter();
        widget.removeCurParameter();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(keys(m), (QStringList{"P", "Q", "E"}));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Undo of a change from elsewhere brings "Process Modules" to the front with the module and its parameter
    // selected.
    void undoBringsModuleAndParameterBack()
    {
        // A is module 0 and B is module 1, whose parameter E starts at level 1.
        PanelFixture f(true, [](PanelFixture &p) {
            p.addModule(QStringLiteral("A"));
            addParam(p.addModule(QStringLiteral("B")), kindEdit, 1);
        });
        TstModule *b = f.module(1);
        f.panel.modulesList()->selectRow(1);
        // The test stays the owner of this parameter, which is there to carry level 2 into the
        // operation.
        std::unique_ptr<TstParam> edited(static_cast<TstParam *>(kindEdit.createParam(b)));
        edited->level = 2;
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamChangeCfgOp(param(b, "E"), edited.get())));
        // Moves the selection to A and its P, so that the undo has both a module and a parameter
        // to bring back.
        f.panel.modulesList()->selectRow(0);
        f.editor()->params->selectParam(param(f.module(0), "P"));
        // Forgets the pages shown during the setup, so the list below holds just what the undo
        // brought to the front.
        f.pages.shown.clear();

        QVERIFY(tracker()->undo());
        QCOMPARE(param(b, "E")->level, 1);
        QCOMPARE(f.pages.shown, QList<QWidget *>{&f.panel});
        QCOMPARE(f.current(), b);
        QCOMPARE(f.editor()->params->currentParam(), param(b, "E"));
        QVERIFY(tracker()->redo());
        QCOMPARE(f.editor()->params->currentParam(), param(b, "E"));
    }

private:
    // A pointer, because the registration has to end and start again between tests while the test
    // object lives on.
    std::unique_ptr<KindRegistration> m_kind;
};

AXW_TEST_CLASS(TestCalcParamsList)

#include "tst_calcparamslist.moc"
