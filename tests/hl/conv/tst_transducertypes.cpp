/*
 * Drives the transducer type pages, the parameter editors and the type selection dialog the way a
 * user does, then checks the result in the configuration, in the widgets and in the undo history.
 * The tests build a TypesFixture, which hands a fresh configuration to the shared modification
 * tracker and shows a dictionaries panel on it. An action, a cell edit or a spin box change then
 * travels from the widget through the tracker to the configuration, and undo and redo send it
 * back. Since the tracker is one shared instance, fixtures must not overlap, and each one clears
 * the tracker before its objects go.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "hl/conv/dicts/hltransducertypeparamconfigop.h"
#include "hl/conv/dicts/hltransducertypeparamswidget.h"
#include "hl/conv/dicts/hltransducertyperefconfigwidget.h"
#include "hl/conv/dicts/hltransducertypesconfigpage.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"
#include "hl/conv/dicts/hltransducertypeslistwidget.h"
#include "hl/conv/dicts/hltransducertypespecialmodeconfigwidget.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
#include "hl/conv/hldatameasmodeicpconfigwidget.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestdicts.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/hl/conv/convtest.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// A script's transducer types on the dictionaries panel of a configurator, as the user meets them.
struct TypesFixture
{
    // The prepare callback runs after the named types exist and before the panel is built, so it
    // can set units, modes or converters that the widgets then find in place. With editEnabled
    // false the same panel opens as read-only.
    explicit TypesFixture(const QStringList &names = {}, bool editEnabled = true,
                          const std::function<void(HLConfig &)> &prepare = {})
        : root(new HLConfig)
    {
        // State kept under these groups outlives the widgets, so what an earlier test left must go
        // before new widgets are made. The check of the selection dialog's default size, 700 by
        // 500, depends on this.
        for (const char *group : {"HLDictionariesConfigPanel", "HLTransducerTypesConfigPage",
                                  "HLTransducerTypesListWidget", "HLTransducerTypeSelectionDialog"})
            clearUiState(group);
        tracker()->setConfig(root.get());
        // These types and the changes of prepare add no steps to the history, so tests can count
        // their own steps from 0.
        for (const QString &name : names)
            AxwTest::addTransducerType(*root, name);
        if (prepare)
            prepare(*root);
        panel.reset(new HLDictionariesConfigPanel);
        panel->setConfig(AxwTest::dicts(*root), editEnabled);
        // Stands in for the configurator's page switching: an undo that has to bring this panel up
        // leaves it in pages.shown, where undoFocusesTheEditedField looks for it.
        pages.dictionaries = panel.get();
        page = dynamic_cast<HLTransducerTypesConfigPage *>(panel->transducerTypesPage());
        panel->resize(1100, 700);
        panel->show();
    }
    // The order is fixed. The tracker is cleared first, while the objects its steps work on still
    // exist, then the panel goes, because its widgets show objects of the configuration, and the
    // configuration goes last.
    ~TypesFixture()
    {
        tracker()->clear();
        panel.reset();
        root.reset();
    }

    HLConfigTransducerTypes *types() const { return AxwTest::dicts(*root)->transducerTypes(); }
    HLConfigTransducers *transducers() const { return AxwTest::dicts(*root)->transducers(); }
    // Looks the type up on each call and gives null for an index out of range. Fetch the type
    // again after an undo or redo rather than keep the pointer, since a type can be made anew by
    // them; its instance id is what stays the same.
    HLConfigTransducerType *type(int i) const { return types()->types().value(i); }
    QStringList names() const { return types()->customNames(); }
    QAbstractItemModel *model() const { return page->list()->view()->model(); }
    TableParamsView *view() const { return page->list()->view(); }
    // A negative row clears the selection, so a data row can use -1 for "nothing selected".
    void select(int row) const
    {
        if (row < 0)
            view()->clearSelection();
        else
            view()->selectRow(row);
    }
    // Null when no type is shown, for example after the only type was removed.
    HLTransducerTypeParamsWidget *params() const { return page->shownParamsWidget(); }
    // Keyboard focus and shortcuts need an active window, so call this before sending keys. A
    // failing QVERIFY here returns only from this helper: the test is marked as failed but
    // continues after the call.
    void activate() const
    {
        QApplication::setActiveWindow(panel.get());
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    }

    // Owns all types and transducers that the accessors above hand out as plain pointers.
    std::unique_ptr<HLConfig> root;
    AxwTest::PagesControl pages;
    std::unique_ptr<HLDictionariesConfigPanel> panel;
    // Belongs to the panel and is valid only as long as the panel is.
    HLTransducerTypesConfigPage *page = nullptr;
};

// Every transducer as "key:type name", in list order.
QStringList transducerKeys(const HLConfigTransducers *list)
{
    QStringList keys;
    // The list order is part of the result, so two equal lists also prove that each transducer is
    // back at its place, not merely present.
    for (const HLConfigTransducer *t : list->transducers())
        keys << t->instanceKey() + QLatin1Char(':') + t->typeRef()->displayText();
    return keys;
}

// Reads the names from the view's model and not from the configuration, so it sees just the rows
// that the list's filter lets through.
QStringList listedNames(HLTransducerTypesListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->view()->model()->rowCount(); ++row)
        names << list->view()->model()->index(row, 0).data().toString();
    return names;
}
} // namespace

// Covers the list side of the page: adding, removing and renaming types, and which parameters,
// shortcuts and controls go with the selected type.
class TestTransducerTypesPage : public QObject
{
    Q_OBJECT
private slots:
    // A new type goes right after the selected one, so row 2 gives position 3 and the last row, 4,
    // gives 5. Without a selection it goes to the end, which for five types is 5 again.
    void addPlacesTheNewType_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");
        QTest::newRow("third of five selected") << 2 << 3;
        QTest::newRow("last selected") << 4 << 5;
        QTest::newRow("none selected") << -1 << 5;
    }

    void addPlacesTheNewType()
    {
        QFETCH(int, selected);
        QFETCH(int, position);
        TypesFixture f({"A", "B", "C", "D", "E"});
        // Watches the model during the whole test and reports broken row signals or indexes as
        // test failures, which the comparisons of names alone would miss.
        QAbstractItemModelTester tester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.select(selected);
        // There is something to remove only when a row is selected.
        QCOMPARE(f.page->removeAction()->isEnabled(), selected >= 0);

        f.page->addAction()->trigger();
        QCOMPARE(f.names().size(), 6);
        // Five types exist, so the new one gets the number 6 wherever it is inserted. With row 2
        // selected the order becomes A, B, C, Transducer type 6, D, E.
        QCOMPARE(f.names().at(position), QStringLiteral("Transducer type 6"));
        QCOMPARE(f.model()->index(position, 0).data().toString(), QStringLiteral("Transducer type 6"));
        // Selecting the new type is not a step of its own, so one undo is enough to take the
        // addition back.
        QCOMPARE(tracker()->historySize(), 1);
        // The new type is selected and its parameters shown.
        QCOMPARE(f.page->list()->currentType(), f.type(position));
        QCOMPARE(f.params()->type(), f.type(position));
        QCOMPARE(f.page->paramsBox()->title(), QStringLiteral("Transducer type 'Transducer type 6' parameters"));
    }

    // A redo makes the type again with its first id, so a rename recorded after the addition replays too.
    void addUndoRedoReplaysLaterEdits()
    {
        TypesFixture f({"A", "B"});
        // Counts the errors reported during replay: a rename that did not find its type could
        // otherwise fail with only a message.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        f.select(0);
        f.page->addAction()->trigger();
        const HLObjectInstanceId id = f.type(1)->instanceId();
        QVERIFY(id.isValid());
        // The return value is false although the rename goes through, as the next line shows. The
        // refused renames below return false as well, so success has to be read from the names.
        QVERIFY(!f.model()->setData(f.model()->index(1, 0), "Probe"));
        QCOMPARE(f.names(), (QStringList{"A", "Probe", "B"}));

        // The first undo takes back the rename, the second the addition.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        // The redo runs in the opposite order: the addition makes the type, then the rename has to
        // find it. That works only if the new object carries the id of the first one.
        QVERIFY(tracker()->redo());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.names(), (QStringList{"A", "Probe", "B"}));
        QCOMPARE(f.type(1)->instanceId(), id);
        QCOMPARE(shown.count(), 0);

        // A second round shows that the steps can also be undone after a redo, on the type that
        // the redo made, down to the start of the history.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        QCOMPARE(tracker()->position(), 0);
    }

    // The transducer belongs to A and the removed type is B. The prepared answer is No, so a
    // question would both be recorded and stop the removal.
    void removeUnusedTypeAsksNothing()
    {
        TypesFixture f({"A", "B"});
        AxwTest::addTransducer(f.type(0));
        MessageBoxAnswerer answerer(QMessageBox::No);
        f.select(1);
        f.page->removeAction()->trigger();
        QCOMPARE(f.names(), QStringList{"A"});
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(tracker()->historySize(), 1);
    }

    // Twelve transducers of the type, among two of another: the question lists ten, the removal takes the twelve and
    // the undo puts every one back with its id at its place.
    void removeUsedTypeAsksAndTakesItsTransducers()
    {
        TypesFixture f({"A", "B"});
        // Transducers 0 and 7 go to B and the other twelve to A. B's two stand before and between
        // those of A, so an undo that just appended the twelve would give a different order.
        for (int i = 0; i < 14; ++i)
            AxwTest::addTransducer(f.type(i == 0 || i == 7 ? 1 : 0));
        const QStringList before = transducerKeys(f.transducers());
        const HLObjectInstanceId typeId = f.type(0)->instanceId();
        QString names;
        const QList<HLConfigTransducer *> used = f.type(0)->transducers();
        QCOMPARE(used.size(), 12);
        // The expected text is built before the removal, while the transducers still exist. It
        // names the first ten of the twelve, and the "..." line stands for the other two, which
        // count only in the total.
        for (int i = 0; i < 10; ++i)
            names += "    " + used.at(i)->displayName() + "\n";
        const QString text =
            "Removal of transducer type 'A' lead to removal of all transducers of this type (total 12):"
            "\n\n" +
            names + "    ...\n\nRemove all this object from script?";
        f.select(0);
        {
            // The block ends this answerer before the one that says Yes is made, so that each
            // question has one answer waiting.
            MessageBoxAnswerer no(QMessageBox::No);
            f.page->removeAction()->trigger();
            QCOMPARE(no.boxes.size(), 1);
            QCOMPARE(no.boxes.at(0).title, QStringLiteral("Transducer type removal"));
            QCOMPARE(no.boxes.at(0).text, text);
            QCOMPARE(no.boxes.at(0).icon, QMessageBox::Warning);
            QCOMPARE(no.boxes.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
            // With No as the default, pressing Enter without reading keeps the objects.
            QCOMPARE(no.boxes.at(0).defaultButton, QMessageBox::No);
            QCOMPARE(no.boxes.at(0).format, Qt::PlainText);
        }
        // A refusal must leave no trace: same types, same transducers in the same order and no
        // step in the history.
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        QCOMPARE(transducerKeys(f.transducers()), before);
        QCOMPARE(tracker()->historySize(), 0);

        {
            MessageBoxAnswerer yes(QMessageBox::Yes);
            f.page->removeAction()->trigger();
            QCOMPARE(yes.boxes.size(), 1);
        }
        QCOMPARE(f.names(), QStringList{"B"});
        // What remains are the two transducers of B.
        QCOMPARE(f.transducers()->count(), 2);

        // One undo restores the type together with its twelve transducers, so the whole removal is
        // a single step.
        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        QCOMPARE(f.type(0)->instanceId(), typeId);
        // The keys hold the instance ids, so this compares identity and order and not just the
        // number of transducers.
        QCOMPARE(transducerKeys(f.transducers()), before);
        QCOMPARE(f.type(0)->transducers().size(), 12);
        QVERIFY(tracker()->redo());
        QCOMPARE(f.names(), QStringList{"B"});
        QCOMPARE(f.transducers()->count(), 2);
    }

    // An empty name and a taken name have different codes, so the test tells which rule refused
    // the rename.
    void renameRefusedKeepsTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("empty") << QString() << -25;
        QTest::newRow("taken") << QStringLiteral("B") << -26;
    }

    // A refused rename is reported once through the error indication. After it the configuration
    // and the cell still hold the old name, and the history stays empty.
    void renameRefusedKeepsTheName()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        TypesFixture f({"A", "B"});
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!f.model()->setData(f.model()->index(0, 0), name));
        QCOMPARE(shown.count(), 1);
        // The argument is the refused name. For B the text ends in to 'B'' where the last quote
        // closes the name of the operation.
        QCOMPARE(shownError(shown, 0)->message(),
                 QStringLiteral("Cannot execute operation 'Rename transducer type from 'A' to '%1''").arg(name));
        QCOMPARE(shownError(shown, 0)->error().code(), code);
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        QCOMPARE(f.model()->index(0, 0).data().toString(), QStringLiteral("A"));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The title follows the shown type; when it goes and nothing else is selected the right side is blank.
    void paramsFollowTheShownType()
    {
        TypesFixture f({"A"});
        f.select(0);
        QCOMPARE(f.page->paramsBox()->title(), QStringLiteral("Transducer type 'A' parameters"));
        // The parameters are already shown for this type, so the title has to follow the rename
        // without a new selection.
        f.model()->setData(f.model()->index(0, 0), "Probe");
        QCOMPARE(f.page->paramsBox()->title(), QStringLiteral("Transducer type 'Probe' parameters"));

        // No transducer uses the type, so no question comes up and no answerer is needed.
        f.page->removeAction()->trigger();
        QCOMPARE(f.types()->count(), 0);
        QVERIFY(!f.params());
        // Page 0 of the stack is the blank one, shown when there is no type to edit.
        QCOMPARE(f.page->paramsStack()->currentIndex(), 0);
        QCOMPARE(f.page->paramsBox()->title(), QString());
        QVERIFY(!f.page->removeAction()->isEnabled());

        QVERIFY(tracker()->undo());
        QCOMPARE(f.names(), QStringList{"Probe"});
        // The test selects the row itself and so makes no claim about what the undo leaves
        // selected.
        f.select(0);
        QVERIFY(f.params());
        QCOMPARE(f.params()->type(), f.type(0));
    }

    // The page's shortcuts and those of the type's chain editor act only in the list that holds the focus.
    void shortcutsActInTheFocusedList()
    {
        // One units converter is put in the type's chain, so that the Delete key has something to
        // act on in both lists.
        TypesFixture f({"A"}, true, [](HLConfig &root) {
            AcqError err;
            AxwTest::dicts(root)->transducerTypes()->types().first()->converterChain()->insertConverter(
                HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::unitsId()), 0, err);
        });
        // Closes a dialog that a key might open, so the test cannot hang on it, and counts it. The
        // count must be 0 at the end of the Ctrl+A check.
        DialogAnswerer<QDialog> dialogs([](QDialog *dialog) { dialog->reject(); });
        f.select(0);
        f.activate();
        HLDataConvertersChainConfigWidget *chain = f.params()->dataConversion();
        // The chain list has to have a selected row already, because the Delete key below acts on
        // the selection.
        QCOMPARE(chain->convertersList()->selectedRow(), 0);

        // Delete in the chain list takes the converter and leaves the type. The same key pressed
        // in the types list further down removes a type.
        chain->convertersList()->view()->setFocus();
        QTest::keyClick(chain->convertersList()->view(), Qt::Key_Delete);
        QCOMPARE(f.type(0)->converterChain()->converters().size(), 0);
        QCOMPARE(f.types()->count(), 1);

        f.view()->setFocus();
        // Here Ctrl+A adds a type and does not select all rows, which is its usual meaning in a Qt
        // item view.
        QTest::keyClick(f.view(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.names(), (QStringList{"A", "Transducer type 2"}));
        QCOMPARE(dialogs.shown, 0);
        // The addition selected the new type, so A has to be selected again before it can be
        // deleted.
        f.select(0);
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.names(), QStringList{"Transducer type 2"});
    }

    // In a configuration that cannot be edited nothing looks editable and no control makes an operation.
    void readOnlyConfigurationEditsNothing()
    {
        TypesFixture f({"A"}, false);
        f.select(0);
        QVERIFY(!f.page->addAction()->isEnabled());
        QVERIFY(!f.page->removeAction()->isEnabled());
        // The toolbar may be absent or hidden; both leave nothing to click.
        QVERIFY(!f.page->findChild<QToolBar *>() || !f.page->findChild<QToolBar *>()->isVisible());
        QVERIFY(!(f.model()->flags(f.model()->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(f.view()->editTriggers(), QAbstractItemView::NoEditTriggers);

        HLTransducerTypeParamsWidget *params = f.params();
        QVERIFY(params);
        QVERIFY(params->manualRange()->isReadOnly());
        QVERIFY(params->manualRange()->unitBox()->isReadOnly());
        QVERIFY(params->maxSignalFreq()->valueBox()->isReadOnly());
        QVERIFY(!params->maxSignalFreq()->unitBox()->isEnabled());
        QVERIFY(!params->specModes()->modeBox()->isEnabled());
        QVERIFY(!params->dataConversion()->isEditEnabled());

        // From here the disabled controls are bypassed and the methods behind them called
        // directly. The check for editing therefore has to be in the methods too, not only in the
        // look of the page.
        f.page->addNew();
        f.page->removeCurrent();
        // In Qt a read-only spin box refuses typing but still takes setValue, and a disabled combo
        // box still takes setCurrentIndex, so these calls do reach the change handlers.
        params->maxSignalFreq()->valueBox()->setValue(5);
        params->setManualRangeMaxValue();
        params->setManualRangeUnit();
        params->specModes()->modeBox()->setCurrentIndex(1);
        params->specModes()->setSpecModeType();
        QVERIFY(!f.model()->setData(f.model()->index(0, 0), "Probe"));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(f.names(), QStringList{"A"});
        QVERIFY(f.type(0)->electricalIface()->specModes().isEmpty());
        // The frequency keeps its default of 1000 Hz even though 5 was set in the box.
        QCOMPARE(f.type(0)->electricalIface()->maxSigFreq()->baseValue(), 1000.0);
    }
};

// Covers the parameter side: each editor of a type must store its value, record a step with the
// right text and, on undo, lead back to the field that was changed.
class TestTransducerTypeParams : public QObject
{
    Q_OBJECT
private slots:
    // An empty description marks a row that must record nothing. A type starts with a range of 0
    // to 10 V. 10 and 10 + 1e-12 count as equal, and so do 0 and 1e-13, for which a purely
    // relative comparison would not do, because no tolerance scaled by 0 covers a difference.
    void rangeEditEffect_data()
    {
        QTest::addColumn<bool>("isMax");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("description");
        QTest::newRow("same maximum") << true << 10.0 << QString();
        QTest::newRow("maximum within 1e-12") << true << 10.0 + 1e-12 << QString();
        QTest::newRow("both minimums near zero") << false << 1e-13 << QString();
        QTest::newRow("new maximum")
            << true << 12.5 << "Change transducer type 'A' output interface range maximum value from 10 to 12.5 V";
        QTest::newRow("new minimum")
            << false << -5.0 << "Change transducer type 'A' output interface range minimum value from 0 to -5 V";
    }

    // An edit records an operation only when the value really changes.
    void rangeEditEffect()
    {
        QFETCH(bool, isMax);
        QFETCH(double, value);
        QFETCH(QString, description);
        TypesFixture f({"A"});
        HLConfigTransducerType &type = *f.type(0);
        // The two operations are different classes, so one branch is cast to the common base to
        // give the conditional expression a type.
        HLConfigModificationOp *op =
            isMax ? static_cast<HLConfigModificationOp *>(new HLTransducerTypeParamConfigOpRangeMax(type, value))
                  : new HLTransducerTypeParamConfigOpRangeMin(type, value);
        if (!description.isEmpty())
            QCOMPARE(op->description(), description);
        // Execution succeeds also when the value does not change; it then leaves no step. The
        // description is read before this call and op is not used after it.
        QVERIFY(tracker()->execute(op));
        QCOMPARE(tracker()->historySize(), description.isEmpty() ? 0 : 1);
        const HLConfigDataManualValueRange *range = type.electricalIface()->manualRange();
        if (!description.isEmpty())
            QCOMPARE(isMax ? range->maxValue() : range->minValue(), value);
    }

    void unitChangeAndSubjectTexts()
    {
        TypesFixture f({"A", "B"});
        // The text names the interface from the transducer's side: a type with the output
        // direction has an input interface. Type A keeps its initial direction, and its interface
        // is called output.
        f.type(1)->setDirection(HLConfigChannelDirections::output());
        f.select(0);
        f.params()->manualRange()->unitBox()->setUnit(Acq::Units::Voltage::mV());
        QCOMPARE(f.type(0)->electricalIface()->manualRange()->unit(), &Acq::Units::Voltage::mV());
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change transducer type 'A' output interface range units from 'volts' to "
                                "'millivolts'"));
        // Built only to read its text. It is never executed, so it can live on the stack.
        HLTransducerTypeParamConfigOpRangeUnit onOutput(*f.type(1), &Acq::Units::Voltage::mV());
        QCOMPARE(onOutput.subjectText(), QStringLiteral("transducer type 'B' input interface"));
    }

    void undoFocusesTheEditedField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("maximum") << "max";
        QTest::newRow("minimum") << "min";
        QTest::newRow("unit") << "unit";
    }

    // The undo brings up the types page, selects the type and puts the focus on the field it changed.
    void undoFocusesTheEditedField()
    {
        // Changes one field of type A, moves away from it and undoes the change. The undo has to
        // bring back the old value and also the place where it was edited.
        QFETCH(QString, field);
        TypesFixture f({"A", "B"});
        f.select(0);
        HLDataRangeConfigWidget *range = f.params()->manualRange();
        QWidget *control = nullptr;
        if (field == "max") {
            range->maxBox()->setValue(20);
            control = range->maxBox();
        } else if (field == "min") {
            range->minBox()->setValue(-20);
            control = range->minBox();
        } else {
            range->unitBox()->setUnit(Acq::Units::Current::mA());
            // The unit selector is a compound widget, and the focus goes to the box inside it.
            control = range->unitBox()->unitBox();
        }
        QCOMPARE(tracker()->historySize(), 1);
        // Leaves the field in every way that the undo must reverse: another type is selected, the
        // transducers page is open and the record of shown pages is emptied.
        f.select(1);
        f.panel->showTransducersPage();
        f.pages.shown.clear();

        QVERIFY(tracker()->undo());
        // The panel must be asked for exactly once, and page 0 of its tabs is the one with the
        // types.
        QCOMPARE(f.pages.shown, QList<QWidget *>{f.panel.get()});
        QCOMPARE(f.panel->pages()->currentIndex(), 0);
        QCOMPARE(f.page->shownType(), f.type(0));
        QCOMPARE(f.params()->focusWidget(), control);
        const HLConfigDataManualValueRange *stored = f.type(0)->electricalIface()->manualRange();
        // The values a type starts with, so a change to any of the three fields that was not
        // undone would show up here.
        QCOMPARE(stored->maxValue(), 10.0);
        QCOMPARE(stored->minValue(), 0.0);
        QCOMPARE(stored->unit(), &Acq::Units::Voltage::V());
        // This editor was fetched before B was selected and must show the restored value as well.
        QCOMPARE(range->maxBox()->value(), 10.0);
    }

    // ICP adds the mode with its defaults and fixes the range to its amplitude in volts; "Not specified" takes it
    // away; undo brings it back with the parameters it had.
    void specialModeChoice()
    {
        // The range starts as 0 to 500 mV, which differs from the ICP range in both limits and in
        // the unit. A mix-up between the stored range and the one of the mode would therefore be
        // seen.
        TypesFixture f({"A"}, true, [](HLConfig &root) {
            HLConfigDataManualValueRange *range =
                AxwTest::dicts(root)->transducerTypes()->types().first()->electricalIface()->manualRange();
            range->setUnit(&Acq::Units::Voltage::mV());
            range->setMaxValue(500);
        });
        f.select(0);
        HLTransducerTypeSpecialModeConfigWidget *modes = f.params()->specModes();
        HLDataRangeConfigWidget *range = f.params()->manualRange();
        HLConfigTransducerElectricalIface *iface = f.type(0)->electricalIface();
        QCOMPARE(modes->modeBox()->currentText(), QStringLiteral("Not specified"));
        QVERIFY(!modes->modeParamsWidget());

        // Entry 0 is "Not specified" and entry 1 is ICP.
        modes->modeBox()->setCurrentIndex(1);
        QCOMPARE(iface->specModes().size(), 1);
        auto *icp = qobject_cast<HLDataMeasModeICPConfig *>(iface->findSpecMode(HLDataSpecMeasModePlugin::icpId()));
        QVERIFY(icp);
        QCOMPARE(icp->maxAmplitude(), 10.0);
        QVERIFY(!icp->tedsSupported());
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Set transducer type 'A' output interface special mode to 'ICP'"));
        // The range comes from the amplitude: 10 gives -10 to 10 V. It is shown but cannot be
        // edited, because the mode sets it.
        QCOMPARE(range->minBox()->value(), -10.0);
        QCOMPARE(range->maxBox()->value(), 10.0);
        QCOMPARE(range->unitBox()->unit(), &Acq::Units::Voltage::V());
        QVERIFY(!range->maxBox()->isEnabled());
        QVERIFY(range->unitBox()->isReadOnly());

        auto *icpEditor = qobject_cast<HLDataMeasModeICPConfigWidget *>(modes->modeParamsWidget());
        QVERIFY(icpEditor);
        // The amplitude is changed in the mode's own editor and is a second step, not merged into
        // the choice of the mode. The shown range follows, and its maximum goes from 10 to 5.
        icpEditor->maxAmpBox()->setValue(5);
        QCOMPARE(icp->maxAmplitude(), 5.0);
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change transducer type 'A' output interface ICP mode maximum amplitude from 10 "
                                "to 5 V"));
        QCOMPARE(range->maxBox()->value(), 5.0);

        modes->modeBox()->setCurrentIndex(0);
        QVERIFY(iface->specModes().isEmpty());
        QVERIFY(!modes->modeParamsWidget());
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Clear transducer type 'A' output interface special mode"));
        // The stored range was not overwritten while ICP was on, so 500 mV returns as soon as the
        // mode is cleared, and the fields can be edited again.
        QCOMPARE(range->maxBox()->value(), 500.0);
        QCOMPARE(range->unitBox()->unit(), &Acq::Units::Voltage::mV());
        QVERIFY(range->maxBox()->isEnabled());
        QVERIFY(!range->unitBox()->isReadOnly());

        QVERIFY(tracker()->undo());
        // Looked up again, as the pointer from before belongs to the mode that was taken away.
        icp = qobject_cast<HLDataMeasModeICPConfig *>(iface->findSpecMode(HLDataSpecMeasModePlugin::icpId()));
        QVERIFY(icp);
        // The amplitude is 5, as it was when the mode was cleared, and not the default of 10.
        QCOMPARE(icp->maxAmplitude(), 5.0);
        QCOMPARE(modes->modeBox()->currentIndex(), 1);
        QVERIFY(modes->modeParamsWidget());
        // The editor must work on the restored mode object and not on the one it showed before.
        QCOMPARE(modes->modeParamsWidget()->modeConfig(), icp);
        QCOMPARE(f.params()->focusWidget(), modes->modeBox());
        QCOMPARE(range->maxBox()->value(), 5.0);

        // Two steps are left: first the amplitude goes back to 10, then the mode itself goes.
        // After the second undo icp must not be used.
        QVERIFY(tracker()->undo());
        QCOMPARE(icp->maxAmplitude(), 10.0);
        QVERIFY(tracker()->undo());
        QVERIFY(iface->specModes().isEmpty());
        QCOMPARE(modes->modeBox()->currentIndex(), 0);
        QVERIFY(!modes->modeParamsWidget());
    }

    // Typed in kHz, stored in Hz; the interface's step follows. Quick edits of the frequency stay apart.
    void maximumSignalFrequency()
    {
        TypesFixture f({"A"});
        f.select(0);
        HLUnitDisplayValueConfigWidget *freq = f.params()->maxSignalFreq();
        HLConfigTransducerElectricalIface *iface = f.type(0)->electricalIface();
        // The unit is set before the value, so that 2.5 is read as kHz and stored as 2500 Hz.
        freq->unitBox()->setUnit(Acq::Units::Frequency::kHz());
        freq->valueBox()->setValue(2.5);
        QCOMPARE(iface->maxSigFreq()->baseValue(), 2500.0);
        // 0.0002 equals 1 / (2 × 2500), so the step is half the period of the highest frequency.
        QVERIFY(qFuzzyCompare(iface->dataDescr()->dx(), 0.0002));
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change transducer type 'A' maximum signal frequency value from 1 to 2.5 kHz"));
        // Only the difference is compared later, so the test does not depend on how many steps the
        // unit change made.
        const int steps = tracker()->historySize();
        freq->valueBox()->setValue(3);
        QCOMPARE(tracker()->historySize(), steps + 1);

        // Moves the focus to another field, so that the undo has to bring it back to the
        // frequency.
        f.params()->manualRange()->maxBox()->setFocus();
        QVERIFY(tracker()->undo());
        // Only the change from 2.5 to 3 kHz is undone. Had the two edits been merged, the value
        // would be back at 1000 Hz.
        QCOMPARE(iface->maxSigFreq()->baseValue(), 2500.0);
        QCOMPARE(f.params()->focusWidget(), freq->valueBox());
    }

    // Quick mergeable edits of a converter in one type's chain are one step; those of another type's chain are not
    // merged into it.
    void chainEditsMergeWithinOneType()
    {
        TypesFixture f({"A", "B"}, true, [](HLConfig &root) {
            for (HLConfigTransducerType *type : AxwTest::dicts(root)->transducerTypes()->types()) {
                AcqError err;
                type->converterChain()->insertConverter(
                    HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::unitsId()), 0, err);
            }
        });
        HLConfigChannelDataConverter *convA = f.type(0)->converterChain()->converters().first();
        HLConfigChannelDataConverter *convB = f.type(1)->converterChain()->converters().first();
        f.select(0);
        HLDataConverterParamsWidget *pageA = f.params()->dataConversion()->shownParamsWidget();
        QVERIFY(pageA);
        // Two renames of the same converter in quick succession become one step, which leads from
        // the empty name straight to "Gain".
        QVERIFY(pageA->execSubOp(TstRenameOp(*convA, "G")));
        QVERIFY(pageA->execSubOp(TstRenameOp(*convA, "Gain")));
        QCOMPARE(tracker()->historySize(), 1);
        f.select(1);
        HLDataConverterParamsWidget *pageB = f.params()->dataConversion()->shownParamsWidget();
        QVERIFY(pageB);
        // The same kind of edit, just as quick, but in the chain of B, so it must start a second
        // step.
        QVERIFY(pageB->execSubOp(TstRenameOp(*convB, "Other")));
        QCOMPARE(tracker()->historySize(), 2);

        // The first undo touches only B and shows it again. The second takes back "G" and "Gain"
        // together and returns to A.
        QVERIFY(tracker()->undo());
        QCOMPARE(convB->customName(), QString());
        QCOMPARE(convA->customName(), QStringLiteral("Gain"));
        QCOMPARE(f.page->shownType(), f.type(1));
        QVERIFY(tracker()->undo());
        QCOMPARE(convA->customName(), QString());
        QCOMPARE(f.page->shownType(), f.type(0));
    }

    // Quick edits of two converters of one type's chain stay two steps, each undone on its own converter, also after
    // the first converter was removed and brought back.
    void chainEditsOfTwoConvertersStayApart()
    {
        TypesFixture f({"A"}, true, [](HLConfig &root) {
            HLConfigTransducerType *type = AxwTest::dicts(root)->transducerTypes()->types().first();
            for (int i = 0; i < 2; ++i) {
                AcqError err;
                type->converterChain()->insertConverter(
                    HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::unitsId()), 0, err);
            }
        });
        f.select(0);
        HLDataConvertersChainConfigWidget *chainEditor = f.params()->dataConversion();
        HLConfigChannelDataConvertersChain *chain = f.type(0)->converterChain();
        // The parameters shown are those of the selected converter, so each row is selected before
        // its rename. The converters are read from the chain each time and not kept, because one
        // of them is removed and restored below.
        for (int i = 0; i < 2; ++i) {
            chainEditor->convertersList()->selectRow(i);
            QVERIFY(chainEditor->shownParamsWidget()->execSubOp(
                TstRenameOp(*chain->converters().at(i), QString("N%1").arg(i))));
        }
        QCOMPARE(tracker()->historySize(), 2);
        // The removal and its undo put the first converter back with the name N0. The older rename
        // step must still find it afterwards.
        chainEditor->convertersList()->selectRow(0);
        chainEditor->removeAction()->trigger();
        QCOMPARE(chain->converters().size(), 1);
        QVERIFY(tracker()->undo());
        QCOMPARE(chain->converters().at(0)->customName(), QString("N0"));

        // Steps are undone from the newest: first N1 on the second converter, then N0 on the
        // first. Each undo clears one name only and selects the row it changed.
        QVERIFY(tracker()->undo());
        QCOMPARE(chain->converters().at(1)->customName(), QString());
        QCOMPARE(chain->converters().at(0)->customName(), QString("N0"));
        QCOMPARE(chainEditor->convertersList()->selectedRow(), 1);
        QVERIFY(tracker()->undo());
        QCOMPARE(chain->converters().at(0)->customName(), QString());
        QCOMPARE(chainEditor->convertersList()->selectedRow(), 0);
    }
};

// Covers the choice of a type: what the dialog offers in a given context, and how the reference
// editor turns its result into a recorded change.
class TestTransducerTypeSelection : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. The dialog's size is
    // remembered after it is gone, as dialogReopensAtItsLastSize shows, so it must not pass from
    // one test to the next.
    void init()
    {
        clearUiState("HLTransducerTypeSelectionDialog");
        clearUiState("HLTransducerTypesListWidget");
    }

    // With no context there is nothing to match against and all three types are offered. The
    // channel leaves only Volts, and the type's own chain leaves none.
    void dialogOffersApplicableTypes_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("none") << QString() << QStringList{"Volts", "Millivolts", "Icp"};
        QTest::newRow("channel chain") << "channel" << QStringList{"Volts"};
        QTest::newRow("a type's own chain") << "type" << QStringList();
    }

    // A channel of volts without special modes: neither a type of millivolts nor one that needs ICP suits it, and no
    // type is offered inside a type's own chain.
    void dialogOffersApplicableTypes()
    {
        QFETCH(QString, context);
        QFETCH(QStringList, offered);
        TypesFixture f({"Volts", "Millivolts", "Icp"});
        // Each unsuitable type differs from Volts in one respect, the unit here and the special
        // mode in the next one, so each rule is tested on its own.
        f.type(1)->electricalIface()->manualRange()->setUnit(&Acq::Units::Voltage::mV());
        f.type(2)->electricalIface()->addSpecMode(
            HLDataSpecMeasModePlugin::plugins().first()->createModeConfig(f.root.get()));
        TstDescr input(f.root.get(), HLChannelDataTypes::analog(), 0.001);
        TstConvContext channelContext;
        const HLConfigDataConverterContext *ctx = context == "channel" ? &channelContext
                                                  : context == "type"  ? f.type(0)->converterContext()
                                                                       : nullptr;
        // The input is passed only together with a context; without one the dialog gets null for
        // both and does not filter.
        HLTransducerTypeSelectionDialog dialog(nullptr, f.types(), nullptr, ctx, ctx ? &input : nullptr);
        QAbstractItemModelTester tester(dialog.list()->view()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(listedNames(dialog.list()), offered);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Transducer type selection"));
    }

    void dialogSelectsTheCurrentTypeAndAcceptsOnDoubleClick()
    {
        TypesFixture f({"A", "B", "C"});
        f.type(1)->electricalIface()->manualRange()->setUnit(&Acq::Units::Voltage::mV());
        TstDescr input(f.root.get(), HLChannelDataTypes::analog(), 0.001);
        TstConvContext context;
        {
            // Type B is in millivolts and is filtered out, although it is passed as the current
            // type. The dialog must then select nothing rather than some other row.
            HLTransducerTypeSelectionDialog hidden(nullptr, f.types(), f.type(1), &context, &input);
            QCOMPARE(listedNames(hidden.list()), (QStringList{"A", "C"}));
            QCOMPARE(hidden.list()->currentRow(), -1);
            QVERIFY(!hidden.selectedType());
        }
        // The same current type without a context: B is in the list and selected from the start.
        HLTransducerTypeSelectionDialog dialog(nullptr, f.types(), f.type(1), nullptr, nullptr);
        // The dialog has to be shown before visualRect can give a usable place for the click.
        dialog.show();
        QCOMPARE(dialog.selectedType(), f.type(1));
        TableParamsView *view = dialog.list()->view();
        const QRect cell = view->visualRect(view->model()->index(2, 0));
        // The click selects C in row 2, and the double click on the same cell accepts the dialog
        // with it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedType(), f.type(2));
    }

    void dialogReopensAtItsLastSize()
    {
        // The first dialog is neither shown nor closed, so its size has to be stored by the time
        // it is destroyed at the end of the block. The second one opens with 640 by 420 instead of
        // the default.
        TypesFixture f({"A"});
        {
            HLTransducerTypeSelectionDialog dialog(nullptr, f.types(), nullptr, nullptr, nullptr);
            QCOMPARE(dialog.size(), QSize(700, 500));
            dialog.resize(640, 420);
        }
        HLTransducerTypeSelectionDialog again(nullptr, f.types(), nullptr, nullptr, nullptr);
        QCOMPARE(again.size(), QSize(640, 420));
    }

    // The reference editor: the dialog offers what the reference's context allows; a choice is one undoable step,
    // an acceptance without a row clears the reference, a cancel records nothing.
    void referenceEditor()
    {
        // The objects are declared in the order in which they depend on each other. On return they
        // go in reverse: the owner first, then the editor, then the reference, and the
        // configuration last.
        TypesFixture f({"A", "B"});
        f.type(1)->electricalIface()->manualRange()->setUnit(&Acq::Units::Voltage::mV());
        TstDescr input(f.root.get(), HLChannelDataTypes::analog(), 0.001);
        TstConvContext context;
        HLConfigTransducerTypeRef ref(f.root.get());
        ref.setContext(&input, &context);
        HLTransducerTypeRefConfigWidget editor;
        // Plays the page that holds the editor: it receives the operations and supplies the words
        // "converter 'T'" for their descriptions.
        AxwTestEmbeddedPage<HLConfigTransducerTypeRef, HLTransducerTypeRefConfigWidget> owner(&editor, &ref,
                                                                                              "converter 'T'");
        editor.setEditHost(&owner);
        editor.setRef(&ref);
        editor.show();
        QCOMPARE(editor.text(), QStringLiteral("<Not specified!>"));

        QStringList offered;
        QString choice = "A";
        bool accept = true;
        // The variables are captured by reference, so changing choice or accept later in the test
        // steers the next dialog.
        DialogAnswerer<HLTransducerTypeSelectionDialog> answerer([&](HLTransducerTypeSelectionDialog *dialog) {
            offered = listedNames(dialog->list());
            // A name that is not offered gives -1, and so does the empty choice used at the end;
            // the dialog is then accepted or cancelled without a selected row.
            const int row = offered.indexOf(choice);
            if (row < 0)
                dialog->list()->view()->clearSelection();
            else
                dialog->list()->view()->selectRow(row);
            dialog->buttonBox()->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        editor.configure();
        QCOMPARE(answerer.shown, 1);
        QCOMPARE(offered, QStringList{"A"});
        QCOMPARE(ref.type(), f.type(0));
        QCOMPARE(editor.text(), QStringLiteral("A"));
        QCOMPARE(owner.descriptions, QStringList{"Set converter 'T' transducer type to 'A'"});

        // A rename made directly on the type. The editor follows it without a new choice, and no
        // step is recorded, so the undo below takes back the choice and not the rename.
        f.type(0)->setCustomName("Probe");
        QCOMPARE(editor.text(), QStringLiteral("Probe"));

        accept = false;
        editor.configure();
        // Still the one operation from the first choice: the cancelled dialog sent none.
        QCOMPARE(owner.received(), 1);

        QVERIFY(tracker()->undo());
        QVERIFY(!ref.type());
        QCOMPARE(editor.text(), QStringLiteral("<Not specified!>"));
        // The redo sets the reference to the type again and not to its name at that time, so the
        // text is "Probe" and not "A".
        QVERIFY(tracker()->redo());
        QCOMPARE(editor.text(), QStringLiteral("Probe"));

        accept = true;
        // No row matches an empty name, so the dialog is accepted with nothing selected, which
        // clears the reference as a step of its own.
        choice.clear();
        editor.configure();
        QVERIFY(!ref.type());
        QCOMPARE(owner.descriptions.last(), QStringLiteral("Clear converter 'T' transducer type"));
        QCOMPARE(editor.text(), QStringLiteral("<Not specified!>"));
    }
};

AXW_TEST_CLASS(TestTransducerTypesPage)
AXW_TEST_CLASS(TestTransducerTypeParams)
AXW_TEST_CLASS(TestTransducerTypeSelection)
#include "tst_transducertypes.moc"
