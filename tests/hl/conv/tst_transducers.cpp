/*
 * Tests transducers from both sides: the dictionary page where they are added, removed, renamed
 * and given parameters, and the converter pages of a channel that refer to a transducer or a
 * transducer type. A fixture builds a configuration with two types and shows the dictionaries
 * panel; a second fixture adds a channel's converter and its page on top. The tests act through
 * actions, cells, keys and dialogs, with answerers set up beforehand to close the modal dialogs.
 * They then compare the configuration, the shared history and the focus, and undo and redo must
 * bring back the objects as well as the place where the edit was made.
 */
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/conv/dicts/hltransducerparamconfigop.h"
#include "hl/conv/dicts/hltransducerparamswidget.h"
#include "hl/conv/dicts/hltransducerrefconfigwidget.h"
#include "hl/conv/dicts/hltransducersconfigpage.h"
#include "hl/conv/dicts/hltransducerselectiondialog.h"
#include "hl/conv/dicts/hltransducerslistwidget.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"
#include "hl/conv/dicts/hltransducertypeslistwidget.h"
#include "hl/conv/hladdnewdataconverterdialog.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
#include "hl/conv/hldataconvtransducerparamswidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestconvsubop.h"
#include "tests/common/axwtestdicts.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/hl/conv/convtest.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// Types "A" and "B" and transducers of them (by type index) on the dictionaries panel of a configurator.
struct TransducersFixture
{
    // Each number in the list makes one transducer of the type with that index, so {0, 1, 0} gives
    // an A, a B and another A. The function passed as `prepare` can change the configuration
    // before the panel exists, so the panel meets the result as stored data.
    explicit TransducersFixture(const QList<int> &typeOfTransducer = {}, bool editEnabled = true,
                                const std::function<void(HLConfig &)> &prepare = {})
        : root(new HLConfig)
    {
        // Stored interface state outlives the widget that saved it, so it is cleared here;
        // otherwise a size or layout left by one test would reach the next.
        for (const char *group : {"HLDictionariesConfigPanel", "HLTransducersConfigPage", "HLTransducersListWidget",
                                  "HLTransducerSelectionDialog", "HLTransducerTypeSelectionDialog"})
            clearUiState(group);
        tracker()->setConfig(root.get());
        AxwTest::addTransducerType(*root, "A");
        AxwTest::addTransducerType(*root, "B");
        for (int type : typeOfTransducer)
            AxwTest::addTransducer(this->type(type));
        if (prepare)
            prepare(*root);
        panel.reset(new HLDictionariesConfigPanel);
        panel->setConfig(AxwTest::dicts(*root), editEnabled);
        panel->showTransducersPage();
        pages.dictionaries = panel.get();
        page = dynamic_cast<HLTransducersConfigPage *>(panel->transducersPage());
        panel->resize(1100, 700);
        panel->show();
    }
    // The tracker is cleared before the objects in its history go, and the panel is deleted before
    // the configuration it shows.
    ~TransducersFixture()
    {
        tracker()->clear();
        panel.reset();
        root.reset();
    }

    // An index out of range gives null instead of an assertion, here and in transducer().
    HLConfigTransducerType *type(int i) const { return AxwTest::dicts(*root)->transducerTypes()->types().value(i); }
    HLConfigTransducers *transducers() const { return AxwTest::dicts(*root)->transducers(); }
    HLConfigTransducer *transducer(int i) const { return transducers()->transducers().value(i); }
    QAbstractItemModel *model() const { return page->list()->view()->model(); }
    TableParamsView *view() const { return page->list()->view(); }
    // A negative row clears the selection, which lets a data row ask for "none selected" with -1.
    void select(int row) const
    {
        if (row < 0)
            view()->clearSelection();
        else
            view()->selectRow(row);
    }
    // Asks the page anew on each call, because the widget shown depends on the selected
    // transducer.
    HLTransducerParamsWidget *params() const { return page->shownParamsWidget(); }
    // Key events reach shortcuts and focus only in an active window, so tests that send keys call
    // this first, and again after a dialog has taken the activation.
    void activate() const
    {
        QApplication::setActiveWindow(panel.get());
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    }
    // Every transducer as "id:type", in list order.
    QStringList keys() const
    {
        // For one transducer of type "A" the list holds its instance key, a colon and "A".
        // Comparing two such lists checks identity, type and order at once.
        QStringList list;
        for (const HLConfigTransducer *t : transducers()->transducers())
            list << t->instanceKey() + QLatin1Char(':') + t->typeRef()->displayText();
        return list;
    }

    std::unique_ptr<HLConfig> root;
    AxwTest::PagesControl pages;
    std::unique_ptr<HLDictionariesConfigPanel> panel;
    HLTransducersConfigPage *page = nullptr;
};

// Chooses the type named `name` in the type selection dialogs that open while it lives.
struct TypeChooser : DialogAnswerer<HLTransducerTypeSelectionDialog>
{
    // The type is given as an index into the fixture's types, so 1 chooses "B". The fixture is
    // captured by reference and must outlive the chooser.
    explicit TypeChooser(const TransducersFixture &f, int type)
        : DialogAnswerer([&f, type](HLTransducerTypeSelectionDialog *dialog) {
            dialog->list()->selectType(f.type(type));
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        })
    {}
};

// Takes the first column in the order of the view's own model, so it returns what a user sees
// after filtering and not the whole dictionary.
QStringList listedNames(HLTransducersListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->view()->model()->rowCount(); ++row)
        names << list->view()->model()->index(row, 0).data().toString();
    return names;
}
} // namespace

// Covers the list side of the dictionary page: adding, removing, renaming, shortcuts and the
// read-only state. Each test has its own fixture and so starts with an empty history.
class TestTransducersPage : public QObject
{
    Q_OBJECT
private slots:
    void addPlacesTheNewTransducer_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");
        // With nothing selected the new one goes to the end, index 4 after the four existing ones.
        // With row 2 selected it goes right behind it, to index 3.
        QTest::newRow("none selected") << -1 << 4;
        QTest::newRow("row 2 selected") << 2 << 3;
    }

    // The addition is described by its type; undo takes exactly that transducer away and redo makes it again with
    // its type, place and id, so a rename recorded after it replays too.
    void addPlacesTheNewTransducer()
    {
        QFETCH(int, selected);
        QFETCH(int, position);
        // All four are of type A, so the added B cannot be mistaken for one of them.
        TransducersFixture f({0, 0, 0, 0});
        // The tester watches the model for the whole test and reports inconsistent row signals or
        // indexes as failures, also those sent during undo and redo.
        QAbstractItemModelTester tester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        const QStringList before = f.keys();
        f.select(selected);
        {
            // The chooser has to exist before the trigger, because the type dialog opens and is
            // answered inside it.
            TypeChooser chooser(f, 1);
            f.page->addAction()->trigger();
            QCOMPARE(chooser.shown, 1);
        }
        QCOMPARE(f.transducers()->count(), 5);
        HLConfigTransducer *added = f.transducer(position);
        QCOMPARE(added->type(), f.type(1));
        // The id is copied because undoing the addition takes the object away; `added` must not be
        // used after that.
        const HLObjectInstanceId id = added->instanceId();
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: New transducer of type 'B' addition"));
        QCOMPARE(f.model()->index(position, 1).data().toString(), QStringLiteral("B"));
        // The rename goes through an operation and setData still returns false, so the result has
        // to be read from the transducer and not from the return value.
        QVERIFY(!f.model()->setData(f.model()->index(position, 0), "Probe"));
        QCOMPARE(added->customName(), QStringLiteral("Probe"));

        // The first undo takes back the rename and the second the addition. The redos run the
        // other way, and the rename can only find its target if the addition made it again under
        // the same id.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.keys(), before);
        QVERIFY(tracker()->redo());
        QVERIFY(tracker()->redo());
        // The transducer is fetched again by position, as the redo has made a new object.
        QCOMPARE(f.transducer(position)->instanceId(), id);
        QCOMPARE(f.transducer(position)->type(), f.type(1));
        QCOMPARE(f.transducer(position)->customName(), QStringLiteral("Probe"));
        QCOMPARE(shown.count(), 0);
    }

    void addCanceledRecordsNothing()
    {
        TransducersFixture f({0});
        // Rejecting the dialog must leave both the list and the history as they were.
        DialogAnswerer<HLTransducerTypeSelectionDialog> cancel(
            [](HLTransducerTypeSelectionDialog *dialog) { dialog->reject(); });
        f.page->addNew();
        QCOMPARE(cancel.shown, 1);
        QCOMPARE(f.transducers()->count(), 1);
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Undo of a removal brings back name, serial, type and custom conversion at the old place; the parameters shown
    // move to the transducer selected after the removal.
    void removeUndoRestoresTheTransducer()
    {
        TransducersFixture f({0, 1, 0});
        HLConfigTransducer *t = f.transducer(1);
        // These setters write to the configuration directly and leave no steps, so the removal is
        // the only thing the undo below can take back.
        t->setCustomName("Probe");
        t->setSerial("SN-7");
        t->setCustomDataConvertersEn(true);
        const HLObjectInstanceId id = t->instanceId();
        f.select(1);
        QCOMPARE(f.page->paramsBox()->title(), QStringLiteral("Transducer 'Probe' parameters"));
        f.page->removeAction()->trigger();
        QCOMPARE(f.transducers()->count(), 2);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: Transducer 'Probe' removal"));
        // Which neighbour gets selected is left open; what matters is that the page and the list
        // agree on it.
        QCOMPARE(f.page->shownTransducer(), f.page->list()->currentTransducer());
        // The parameters may be absent after the removal, but if they are shown they must not
        // belong to the removed transducer.
        QVERIFY(!f.params() || f.params()->transducer() == f.page->shownTransducer());

        QVERIFY(tracker()->undo());
        // Fetched again from its old place, index 1, because `t` is not valid after the removal.
        HLConfigTransducer *back = f.transducer(1);
        QCOMPARE(back->instanceId(), id);
        QCOMPARE(back->customName(), QStringLiteral("Probe"));
        QCOMPARE(back->serial(), QStringLiteral("SN-7"));
        QCOMPARE(back->type(), f.type(1));
        QVERIFY(back->customDataConvertersEn());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.transducers()->count(), 2);
    }

    // The name cell renames through an operation; an empty name brings the default name back, the same name records
    // nothing. Once the transducer is gone, the undo of its rename fails and changes nothing.
    void nameCellRenames()
    {
        TransducersFixture f({0});
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        HLConfigTransducer *t = f.transducer(0);
        // The default name is made from the type's name, so type "A" gives "Transducer 'A'".
        const QString defaultName = t->customName();
        QCOMPARE(defaultName, QStringLiteral("Transducer 'A'"));
        f.model()->setData(f.model()->index(0, 0), "Probe");
        QCOMPARE(t->customName(), QStringLiteral("Probe"));
        QCOMPARE(f.model()->index(0, 0).data().toString(), QStringLiteral("Probe"));
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Rename transducer from 'Transducer 'A'' to 'Probe'"));
        // Writing the name it already has must not add a step, so the history stays at 1.
        f.model()->setData(f.model()->index(0, 0), "Probe");
        QCOMPARE(tracker()->historySize(), 1);
        f.model()->setData(f.model()->index(0, 0), QString());
        QCOMPARE(t->displayName(), defaultName);
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(shown.count(), 0);

        // The removal goes past the tracker, so the history still holds two renames of a
        // transducer that is no longer there.
        f.transducers()->removeObject(t);
        // A failed undo returns false, raises exactly one error and does not bring the transducer
        // back.
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownError(shown, 0)->error().code(), -16);
        QCOMPARE(f.transducers()->count(), 0);
    }

    // The custom-conversion switch finds its transducer again by reference: once that transducer is gone, its undo
    // fails and changes neither the other transducer nor the list.
    void customConversionSwitchOfAGoneTransducer()
    {
        // Two transducers are needed here: after the first is removed, the second moves to index
        // 0, where a lookup by position would wrongly find it.
        TransducersFixture f({0, 0});
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        f.select(0);
        HLConfigTransducer *t = f.transducer(0);
        f.params()->customDataConvEn()->click();
        QVERIFY(t->customDataConvertersEn());
        QCOMPARE(tracker()->historySize(), 1);

        f.transducers()->removeObject(t);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownError(shown, 0)->error().code(), -16);
        QCOMPARE(f.transducers()->count(), 1);
        // Index 0 now holds the transducer that was second, and its switch must still be off.
        QVERIFY(!f.transducer(0)->customDataConvertersEn());
    }

    // The page's shortcuts and those of the custom chain editor act only in the list that holds the focus.
    void shortcutsActInTheFocusedList()
    {
        // The custom chain gets one converter before the panel is built, so there is something to
        // delete and the history stays empty.
        TransducersFixture f({0}, true, [](HLConfig &root) {
            HLConfigTransducer *t = AxwTest::dicts(root)->transducers()->transducers().first();
            t->setCustomDataConvertersEn(true);
            AcqError err;
            t->customChain()->insertConverter(HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::unitsId()), 0,
                                              err);
        });
        f.select(0);
        f.activate();
        HLDataConvertersChainConfigWidget *chain = f.params()->dataConversion();
        QCOMPARE(chain->chain(), f.transducer(0)->customChain());
        // A row is now selected in both lists, the transducers and the converters, so only the
        // focus can decide which of them Delete acts on.
        chain->convertersList()->selectRow(0);
        chain->convertersList()->view()->setFocus();
        QTest::keyClick(chain->convertersList()->view(), Qt::Key_Delete);
        // The converter is gone while the transducer, selected as well, is still there.
        QCOMPARE(f.transducer(0)->customChain()->converters().size(), 0);
        QCOMPARE(f.transducers()->count(), 1);

        TypeChooser chooser(f, 0);
        f.view()->setFocus();
        // Table views normally take Ctrl+A as "select all"; here it must reach the page's add
        // action and open the type dialog.
        QTest::keyClick(f.view(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(chooser.shown, 1);
        QCOMPARE(f.transducers()->count(), 2);
        // The closed dialog took the active window along.
        f.activate();
        f.select(0);
        f.view()->setFocus();
        // The same key as before now removes a transducer, because the focus is in the other list.
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.transducers()->count(), 1);
    }

    // In a configuration that cannot be edited nothing looks editable and no control makes an operation.
    void readOnlyConfigurationEditsNothing()
    {
        TransducersFixture f({0}, false);
        f.select(0);
        QVERIFY(!f.page->addAction()->isEnabled());
        QVERIFY(!f.page->removeAction()->isEnabled());
        // The page may either have no tool bar at all or keep it hidden.
        QVERIFY(!f.page->findChild<QToolBar *>() || !f.page->findChild<QToolBar *>()->isVisible());
        QVERIFY(!(f.model()->flags(f.model()->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(f.view()->editTriggers(), QAbstractItemView::NoEditTriggers);

        HLTransducerParamsWidget *params = f.params();
        QVERIFY(params);
        QVERIFY(params->serialNumber()->isReadOnly());
        QVERIFY(!params->customDataConvEn()->isEnabled());
        QVERIFY(!params->dataConversion()->isEditEnabled());
        QVERIFY(params->transducerType()->isReadOnly());

        // These calls bypass the disabled actions, so the methods have to refuse by themselves. No
        // answerer is alive here, so addNew must return without opening its dialog.
        f.page->addNew();
        f.page->removeCurrent();
        params->setSerialNumber(HLTextChangeInfo("X", 0, 1));
        // setChecked works on a disabled box too, unlike click(), so this reaches the handler
        // behind the switch.
        params->customDataConvEn()->setChecked(true);
        QVERIFY(!f.model()->setData(f.model()->index(0, 0), "Probe"));
        // One check covers all five attempts above: none of them may leave a step.
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(f.transducers()->count(), 1);
        QCOMPARE(f.transducer(0)->serial(), QString());
        QVERIFY(!f.transducer(0)->customDataConvertersEn());
    }
};

// Covers the parameters of a single transducer: its serial and its choice between the type's
// conversion and a custom one.
class TestTransducerParams : public QObject
{
    Q_OBJECT
private slots:
    void serialDescription_data()
    {
        QTest::addColumn<QString>("oldSerial");
        QTest::addColumn<QString>("newSerial");
        QTest::addColumn<QString>("description");
        // Which end is empty decides the wording: an empty old serial gives "Set", an empty new
        // one "Clear", and two filled ones "Change" with both values.
        QTest::newRow("set") << QString() << "SN" << "Set transducer 'Transducer 'A'' serial to 'SN'";
        QTest::newRow("clear") << "SN" << QString() << "Clear transducer 'Transducer 'A'' serial";
        QTest::newRow("change") << "SN" << "SN2" << "Change transducer 'Transducer 'A'' serial from 'SN' to 'SN2'";
    }

    void serialDescription()
    {
        QFETCH(QString, oldSerial);
        QFETCH(QString, newSerial);
        QFETCH(QString, description);
        TransducersFixture f({0});
        // The old serial has to be in the transducer before the operation is made, as the
        // operation is given only the new text.
        f.transducer(0)->setSerial(oldSerial);
        // The operation is built but not run, so the text is tested without the tracker or the
        // page.
        HLTransducerParamConfigOpSetSerial op(*f.transducer(0), HLTextChangeInfo(newSerial, 0, newSerial.size()));
        QCOMPARE(op.description(), description);
    }

    // Quick typing is one step; its undo puts the old serial back with the cursor where typing began.
    void serialTypingIsOneStep()
    {
        // The second transducer is there so that the selection can be moved away before the undo.
        TransducersFixture f({0, 0});
        f.transducer(0)->setSerial("AB");
        f.select(0);
        f.activate();
        HLLineEdit *edit = f.params()->serialNumber();
        QCOMPARE(edit->text(), QStringLiteral("AB"));
        edit->setFocus();
        // The cursor stands between "A" and "B", so typing "xy" gives "AxyB" and leaves the cursor
        // at 1 + 2 = 3.
        edit->setCursorPosition(1);
        QTest::keyClicks(edit, "xy");
        QCOMPARE(f.transducer(0)->serial(), QStringLiteral("AxyB"));
        // Two key presses give one step, and its description runs from the serial before the first
        // key to the one after the last.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change transducer 'Transducer 'A'' serial from 'AB' to 'AxyB'"));
        QCOMPARE(f.page->paramsBox()->title(), QStringLiteral("Transducer 'Transducer 'A'' parameters"));

        // With the other transducer selected, the undo has to select the first again before it can
        // show the change and focus the serial.
        f.select(1);
        QVERIFY(tracker()->undo());
        QCOMPARE(f.transducer(0)->serial(), QStringLiteral("AB"));
        QCOMPARE(f.page->shownTransducer(), f.transducer(0));
        // The same line edit serves both transducers, so the pointer taken earlier is still the
        // one shown.
        QCOMPARE(edit->text(), QStringLiteral("AB"));
        QCOMPARE(f.params()->focusWidget(), edit);
        QCOMPARE(edit->cursorPosition(), 1);
        QVERIFY(tracker()->redo());
        QCOMPARE(edit->text(), QStringLiteral("AxyB"));
        // Redo puts the cursor behind the typed text, at 3, where undo had put it back to 1.
        QCOMPARE(edit->cursorPosition(), 3);
    }

    // Off: the type's chain, read-only, with the type's range. On: the custom chain, editable; a converter added
    // there is one step whose undo selects the transducer and focuses the converter list.
    void customConversion()
    {
        // The type's maximum becomes 5, a value to recognise in the range box while the type's
        // conversion is in use.
        TransducersFixture f({0, 0}, true, [](HLConfig &root) {
            AxwTest::dicts(root)->transducerTypes()->types().first()->electricalIface()->manualRange()->setMaxValue(5);
        });
        f.select(0);
        f.activate();
        HLTransducerParamsWidget *params = f.params();
        HLConfigTransducer *t = f.transducer(0);
        HLDataConvertersChainConfigWidget *chain = params->dataConversion();
        QCOMPARE(chain->chain(), t->typeChain());
        QVERIFY(!chain->isEditEnabled());
        QCOMPARE(params->outRange()->maxBox()->value(), 5.0);
        QVERIFY(params->outRange()->isReadOnly());

        params->customDataConvEn()->click();
        QVERIFY(t->customDataConvertersEn());
        QCOMPARE(chain->chain(), t->customChain());
        QVERIFY(chain->isEditEnabled());
        // The custom chain starts empty and is not a copy of the type's chain.
        QVERIFY(t->customChain()->converters().isEmpty());
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Enable transducer 'Transducer 'A'' custom data conversion functions usage"));

        const HLDataConverterPlugin *units = HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::unitsId());
        DialogAnswerer<HLAddNewDataConverterDialog> add([units](HLAddNewDataConverterDialog *dialog) {
            // The rows of the dialog's list follow offeredPlugins(), so an index there selects the
            // matching row.
            dialog->findChild<QListWidget *>("list")->setCurrentRow(dialog->offeredPlugins().indexOf(units));
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        chain->addAction()->trigger();
        QCOMPARE(add.shown, 1);
        QCOMPARE(t->customChain()->converters().size(), 1);
        // The switch is the first step and the added converter the second, so the undos below meet
        // the converter first.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Data conversion function '%1' to transducer 'Transducer 'A'' custom data "
                                "conversion formula addition")
                     .arg(units->displayName()));

        // Selecting the other transducer first means the undo has to return to `t` by itself.
        f.select(1);
        QVERIFY(tracker()->undo());
        QVERIFY(t->customChain()->converters().isEmpty());
        QCOMPARE(f.page->shownTransducer(), t);
        // The focus sits on a child inside the converter list, such as its view, so the list is
        // tested as an ancestor.
        QVERIFY(chain->convertersList()->isAncestorOf(params->focusWidget()));

        // Focus moves to the serial, so the second undo has to bring it to the switch it takes
        // back.
        params->serialNumber()->setFocus();
        QVERIFY(tracker()->undo());
        QVERIFY(!t->customDataConvertersEn());
        QVERIFY(!params->customDataConvEn()->isChecked());
        QCOMPARE(params->focusWidget(), params->customDataConvEn());
        // With the switch off again, the chain, its read-only state and the range of 5 must all be
        // as they were at the start.
        QCOMPARE(chain->chain(), t->typeChain());
        QVERIFY(!chain->isEditEnabled());
        QCOMPARE(params->outRange()->maxBox()->value(), 5.0);
    }
};

namespace {
using ConvPageOwner = AxwTestConvPage;

// A dictionary converter of a channel over a volt input, its page and the page's owner.
struct DictConvFixture
{
    // `kind` is the plugin id of the converter to build, for a transducer or for a transducer
    // type. The dictionary holds two transducers of type A and one of type B, and the source has
    // two channels, of which only the first owns the converter.
    DictConvFixture(const QString &kind, bool editEnabled)
        : f({0, 0, 1})
        , input(f.root.get(), HLChannelDataTypes::analog(), 0.001)
        , source(f.root.get(), "dev", "d")
    {
        clearUiState("HLTransducerSelectionDialog");
        channel = source.add("a");
        other = source.add("b");
        conv.reset(HLDataConverterPlugin::findPlugin(kind)->createConverterConfig(&input, &ctx));
        // The owner channel is set before the page is created, because the transducers offered
        // depend on the channel.
        conv->setOwnerChannel(channel);
        page.reset(HLDataConverterParamsWidget::create(conv.get(), editEnabled));
        owner.reset(new ConvPageOwner(page.get(), conv.get(), "converter 'T'"));
        page->setExecutor(owner.get());
        page->show();
    }
    // The history goes first, then the page, its owner and the converter, since they use the
    // input, context and channels. Those are destroyed after this body, as members.
    ~DictConvFixture()
    {
        tracker()->clear();
        page.reset();
        owner.reset();
        conv.reset();
    }
    // Null when the fixture was built for the type converter.
    HLDataConvTransducerConfig *transducerConv() const { return qobject_cast<HLDataConvTransducerConfig *>(conv.get()); }

    // Declared first, so it is built before the input and the source that take its root, and
    // destroyed after them.
    TransducersFixture f;
    TstDescr input;
    TstConvContext ctx;
    TstChSource source;
    TstChannel *channel = nullptr;
    TstChannel *other = nullptr;
    std::unique_ptr<HLConfigChannelDataConverter> conv;
    std::unique_ptr<HLDataConverterParamsWidget> page;
    std::unique_ptr<ConvPageOwner> owner;
};
} // namespace

// Covers the pickers a converter page uses to refer to the dictionary, and the selection dialog on
// its own.
class TestTransducerSelection : public QObject
{
    Q_OBJECT
private slots:
    // The picker of a channel's converter offers free transducers and the one on this channel, never one attached
    // elsewhere, and follows its filter. Choosing is one step; choosing the current one records nothing.
    void channelPickerOffersFreeTransducers()
    {
        DictConvFixture d(HLDataConverterPlugin::transducerId(), true);
        auto *page = qobject_cast<HLDataConvTransducerParamsWidget *>(d.page.get());
        QVERIFY(page);
        HLDataConvTransducerConfig *conv = d.transducerConv();
        d.f.transducer(0)->setCustomName("T0");
        d.f.transducer(1)->setCustomName("T1");
        d.f.transducer(2)->setCustomName("T2");
        // This makes T1 busy on the other channel, so the first dialog must leave it out.
        d.f.transducer(1)->setAssignedChannel(d.other);
        QCOMPARE(page->transducer()->text(), QStringLiteral("<Not specified!>"));
        QVERIFY(page->outRange()->isReadOnly());

        // The answerer captures these by reference, so the test can change the choice and the
        // extra step between dialogs without a new answerer.
        QStringList offered;
        QString choice = "T0";
        std::function<void(HLTransducerSelectionDialog *)> before;
        DialogAnswerer<HLTransducerSelectionDialog> answerer([&](HLTransducerSelectionDialog *dialog) {
            // The extra step runs before the names are collected, so `offered` shows the list
            // after any change made while the dialog was open.
            if (before)
                before(dialog);
            offered = listedNames(dialog->list());
            const int row = offered.indexOf(choice);
            // If the choice is not listed, the row is -1 and the dialog is accepted with the
            // selection it already had.
            if (row >= 0)
                dialog->list()->view()->selectRow(row);
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        page->transducer()->configure();
        QCOMPARE(answerer.shown, 1);
        QCOMPARE(offered, (QStringList{"T0", "T2"}));
        QCOMPARE(conv->ref()->transducer(), d.f.transducer(0));
        // Choosing sets both ends of the link: the converter refers to T0, and T0 is assigned to
        // the channel.
        QCOMPARE(d.f.transducer(0)->assignedChannel(), d.channel);
        QCOMPARE(page->transducer()->text(), QStringLiteral("T0"));
        QCOMPARE(d.owner->keys, QStringList{"trans_ref_transref_trans"});
        QCOMPARE(d.owner->descriptions, QStringList{"Set converter 'T' transducer to 'T0'"});

        // The one on this channel stays offered; the other channel lets its transducer go while the dialog is open.
        before = [&](HLTransducerSelectionDialog *dialog) {
            QCOMPARE(listedNames(dialog->list()), (QStringList{"T0", "T2"}));
            QCOMPARE(dialog->selectedTransducer(), d.f.transducer(0));
            // Freeing T1 while the dialog is open must refresh the list, so it goes from T0, T2 to
            // T0, T1, T2.
            d.f.transducer(1)->clearAssignedChannel();
        };
        page->transducer()->configure();
        QCOMPARE(answerer.shown, 2);
        QCOMPARE(offered, (QStringList{"T0", "T1", "T2"}));
        // The second choice still reaches the owner, which makes 2, but as it picks T0 again it
        // leaves no step and the history stays at 1.
        QCOMPARE(d.owner->received(), 2);
        QCOMPARE(tracker()->historySize(), 1);

        // A new name or serial shows at once.
        d.f.transducer(0)->setCustomName("Probe");
        QCOMPARE(page->transducer()->text(), QStringLiteral("Probe"));

        // An empty function makes the answerer skip the extra step for the next dialog.
        before = {};
        choice = "T2";
        page->transducer()->configure();
        QCOMPARE(conv->ref()->transducer(), d.f.transducer(2));
        // Moving on to T2 must also release T0, or it would stay attached to a channel that does
        // not use it.
        QVERIFY(!d.f.transducer(0)->assignedChannel());
        QCOMPARE(tracker()->historySize(), 2);
        d.page->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(conv->ref()->transducer(), d.f.transducer(0));
        // The picker is made of several widgets, so the focus may be on it or on one of its
        // children.
        QVERIFY(page->transducer()->isAncestorOf(page->focusWidget()) || page->focusWidget() == page->transducer());
    }

    void dialogReopensAtItsLastSizeAndAcceptsOnDoubleClick()
    {
        TransducersFixture f({0, 1});
        {
            // The block ends the first dialog, so its size of 640 by 420 is stored before the
            // second is created. It opens at 700 by 500 because the fixture has cleared the stored
            // state.
            HLTransducerSelectionDialog dialog(nullptr, f.transducers(), nullptr, nullptr, nullptr, nullptr);
            QCOMPARE(dialog.size(), QSize(700, 500));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Transducer selection"));
            dialog.resize(640, 420);
        }
        HLTransducerSelectionDialog dialog(nullptr, f.transducers(), f.transducer(0), nullptr, nullptr, nullptr);
        QCOMPARE(dialog.size(), QSize(640, 420));
        dialog.show();
        QCOMPARE(dialog.selectedTransducer(), f.transducer(0));
        TableParamsView *view = dialog.list()->view();
        // The dialog is shown before this, as the cell's position is only meaningful once the view
        // is laid out. visualRect gives viewport coordinates, so the clicks go to the viewport.
        const QRect cell = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dialog opened on transducer 0, so a result of 1 shows that the accepted one is the
        // row clicked.
        QCOMPARE(dialog.selectedTransducer(), f.transducer(1));
    }

    // The type converter's page: choosing a type is one step whose undo brings the previous one back; the result
    // range follows the type; a read-only page offers no choice.
    void typeConverterPage_data()
    {
        QTest::addColumn<bool>("editEnabled");
        QTest::newRow("editable") << true;
        QTest::newRow("read-only") << false;
    }

    void typeConverterPage()
    {
        QFETCH(bool, editEnabled);
        DictConvFixture d(HLDataConverterPlugin::transducerTypeId(), editEnabled);
        auto *page = qobject_cast<HLDataConvTransducerTypeParamsWidget *>(d.page.get());
        QVERIFY(page);
        auto *conv = qobject_cast<HLDataConvTransducerTypeConfig *>(d.conv.get());
        // Type B gets the maximum 7, so the range box shows whether it follows the chosen type.
        d.f.type(1)->electricalIface()->manualRange()->setMaxValue(7);
        QVERIFY(page->outRange()->isReadOnly());
        QCOMPARE(page->transducerType()->isReadOnly(), !editEnabled);
        QCOMPARE(page->transducerType()->configButton()->isVisible(), editEnabled);

        DialogAnswerer<HLTransducerTypeSelectionDialog> answerer([&](HLTransducerTypeSelectionDialog *dialog) {
            dialog->list()->selectType(d.f.type(1));
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        // Called directly, without the button that the read-only page hides, so the field itself
        // has to refuse. The answerer's count of 0 shows that no dialog opened.
        page->transducerType()->configure();
        if (!editEnabled) {
            QCOMPARE(answerer.shown, 0);
            QCOMPARE(tracker()->historySize(), 0);
            return;
        }
        QCOMPARE(conv->ref()->type(), d.f.type(1));
        QCOMPARE(page->transducerType()->text(), QStringLiteral("B"));
        QCOMPARE(page->outRange()->maxBox()->value(), 7.0);
        QCOMPARE(d.owner->keys, QStringList{"transtype_ref_transtyperef_type"});
        // Moves the focus off the picker, so that the undo has to bring it back.
        d.page->setFocus();
        QVERIFY(tracker()->undo());
        // The converter referred to no type at the start, so undoing the first choice leaves the
        // reference empty again.
        QVERIFY(!conv->ref()->type());
        QVERIFY(page->transducerType()->isAncestorOf(page->focusWidget()) ||
                page->focusWidget() == page->transducerType());
    }
};

AXW_TEST_CLASS(TestTransducersPage)
AXW_TEST_CLASS(TestTransducerParams)
AXW_TEST_CLASS(TestTransducerSelection)
#include "tst_transducers.moc"
