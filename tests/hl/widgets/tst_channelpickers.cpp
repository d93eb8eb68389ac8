#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"
#include "hl/widgets/channels/hlchannelsrefparamswidget.h"
#include "hl/widgets/channels/hlconfigchannelselectiondelegate.h"
#include "hl/widgets/channels/hlconfigchannelselectiondialog.h"
#include "hl/widgets/channels/hlconfigchannelselectionwidget.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigdelegate.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/hl/widgets/widgetstesthelpers.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <memory>

namespace {

HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// One cell whose edit value a test sets; setData records what the delegate writes.
class CellModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int role) const override { return role == Qt::EditRole ? edit : QVariant(); }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex &, const QVariant &value, int role) override
    {
        written << value;
        roles << role;
        return true;
    }
    QVariant edit;
    QVariantList written;
    QList<int> roles;
};

// A double click into the cell, as the view hands it to its delegate.
void doubleClick(DialogDelegate &delegate, CellModel &model)
{
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    delegate.editorEvent(&click, &model, QStyleOptionViewItem(), model.index(0, 0));
}

// The message of the index-th error shown in a message box.
QString shownMessage(const QSignalSpy &shown, int index = 0)
{
    return shown.at(index).at(0).value<QSharedPointer<const HLErrorDescription>>()->message();
}

// Lets the deferred deletions of closed dialogs and replaced references run.
void settle()
{
    TstChGraph::flush();
    TstChGraph::flush();
}

// Channels A, B, C of one device.
struct SelectionFixture
{
    SelectionFixture() { dev = g.source(g.dev, "d1", {"A", "B", "C"}); }
    TstChGraph g;
    TstChSource *dev;
};

} // namespace

class TestChannelSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init()
    {
        HLUiStateWidgetSettings(QStringLiteral("HLConfigChannelSelectionDialog")).settings()->remove(QString());
    }

    // The preselected channel is selected without a report; one the reference does not hold leaves nothing chosen.
    void preselection_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selectedRow");
        QTest::newRow("in the reference") << 1 << 1;
        QTest::newRow("none") << -1 << -1;
        QTest::newRow("of another device") << 99 << -1;
    }
    void preselection()
    {
        QFETCH(int, current);
        QFETCH(int, selectedRow);
        SelectionFixture f;
        TstChSource *other = f.g.source(f.g.dev, "d2", {"X"});
        HLConfigChannel *ch = current < 0 ? nullptr : current == 99 ? other->ch(0) : f.dev->ch(current);
        HLConfigChannelSelectionWidget w;
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&w, &HLConfigChannelSelectionWidget::channelChanged);
        w.setChannelsRef(f.dev->allChannelsRef(), ch);
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.channelsView()->selectedRow(), selectedRow);
        QCOMPARE(w.currentChannel(), selectedRow < 0 ? nullptr : ch);
        QCOMPARE(changed.count(), 0);
    }

    // Rows follow the reference's own order; choosing another row reports once, Reset reports no channel.
    void choosingAndReset()
    {
        SelectionFixture f;
        HLChannelsRefManualMultipleConfig manual(f.dev->allChannelsRef());
        manual.addChannels(0, {f.dev->ch(2), f.dev->ch(0)});
        HLConfigChannelSelectionDialog dialog(nullptr, &manual, f.dev->ch(2));
        HLConfigChannelSelectionWidget *w = dialog.channelWidget();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel Selection"));
        QCOMPARE(w->model()->data(w->model()->index(0, 0)).toString(), f.dev->ch(2)->displayFullName());
        QCOMPARE(w->model()->data(w->model()->index(1, 0)).toString(), f.dev->ch(0)->displayFullName());
        QCOMPARE(dialog.selectedChannel(), f.dev->ch(2));

        QSignalSpy changed(w, &HLConfigChannelSelectionWidget::channelChanged);
        w->channelsView()->selectRow(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<HLConfigChannel *>(), f.dev->ch(0));
        QCOMPARE(dialog.selectedChannel(), f.dev->ch(0));

        dialog.buttonBox()->button(QDialogButtonBox::Reset)->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).value<HLConfigChannel *>(), nullptr);
        QCOMPARE(dialog.selectedChannel(), nullptr);
        QCOMPARE(w->channelsView()->selectedRow(), -1);
    }

    void doubleClickAccepts()
    {
        SelectionFixture f;
        HLConfigChannelSelectionDialog dialog(nullptr, f.dev->allChannelsRef(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TableParamsView *view = dialog.channelWidget()->channelsView();
        const QRect cell = view->visualRect(view->model()->index(2, 0));
        // The view takes a double click on the row its press started on.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.selectedChannel(), f.dev->ch(2));
    }

    void dialogSizeIsKept()
    {
        SelectionFixture f;
        {
            HLConfigChannelSelectionDialog dialog(nullptr, f.dev->allChannelsRef(), nullptr);
            QCOMPARE(dialog.size(), QSize(1000, 500));
            dialog.resize(640, 360);
        }
        HLConfigChannelSelectionDialog again(nullptr, f.dev->allChannelsRef(), nullptr);
        QCOMPARE(again.size(), QSize(640, 360));
        QCOMPARE(HLUiStateWidgetSettings(QStringLiteral("HLConfigChannelSelectionDialog"))
                     .value(HLUiStateKeys::dialogSize())
                     .toSize(),
                 QSize(640, 360));
    }

    // The cell delegate: a cell without parameters opens nothing; Cancel writes nothing; OK writes the choice,
    // also "no channel" after Reset.
    void delegateWritesTheChoice()
    {
        SelectionFixture f;
        CellModel model;
        HLConfigChannelSelectionDelegate delegate(nullptr);

        model.edit = QVariant(QStringLiteral("B"));
        doubleClick(delegate, model);
        QVERIFY(!delegate.openDialog());
        model.edit = QVariant();
        doubleClick(delegate, model);
        QVERIFY(!delegate.openDialog());

        model.edit =
            QVariant::fromValue(HLConfigChannelSelectionDelegate::Params{f.dev->allChannelsRef(), f.dev->ch(0)});
        doubleClick(delegate, model);
        auto *dialog = qobject_cast<HLConfigChannelSelectionDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->selectedChannel(), f.dev->ch(0));
        dialog->channelWidget()->channelsView()->selectRow(1);
        dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(model.written.isEmpty());
        settle();

        doubleClick(delegate, model);
        dialog = qobject_cast<HLConfigChannelSelectionDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        dialog->channelWidget()->channelsView()->selectRow(1);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(model.written.size(), 1);
        QCOMPARE(model.roles.value(0), int(Qt::EditRole));
        QCOMPARE(model.written.at(0).value<HLConfigChannelSelectionDelegate::Result>().channel, f.dev->ch(1));
        settle();

        doubleClick(delegate, model);
        dialog = qobject_cast<HLConfigChannelSelectionDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        dialog->buttonBox()->button(QDialogButtonBox::Reset)->click();
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(model.written.size(), 2);
        QCOMPARE(model.written.at(1).value<HLConfigChannelSelectionDelegate::Result>().channel, nullptr);
        settle();
    }
};

AXW_TEST_CLASS(TestChannelSelection)

namespace {

// The editor a test attaches to the one-channel kind: made, it points its reference at the test's pick (none
// for null), as a user choosing a row would.
struct TstSingleEditorKind
{
    using RefFamily = HLPluginFamily<HLConfigChannelsRefPlugin>;

    TstSingleEditorKind()
    {
        previous = RefFamily::instance().attach<HLConfigChannelsRefConfigWidgetHook>(
            HLConfigChannelsRefPlugins::manualSingleId(),
            [this](HLConfigChannelsRef *ref, bool editEnabled) -> HLChannelsRefParamsWidget * {
                if (auto *single = qobject_cast<HLChannelsRefManualSingleConfig *>(ref))
                    single->setChannel(pick);
                return new HLChannelsRefParamsWidget(nullptr, editEnabled);
            });
    }
    ~TstSingleEditorKind()
    {
        RefFamily::instance().attach<HLConfigChannelsRefConfigWidgetHook>(HLConfigChannelsRefPlugins::manualSingleId(),
                                                                          previous);
    }
    HLConfigChannel *pick = nullptr;
    HLConfigChannelsRefConfigWidgetHook::Factory previous;
};

using PickerEditor = AxwTestEmbeddedEditor<HLConfigInput, HLInputSingleChRefConfigWidget, HLConfigInputSingleChannel>;

// Event channels E1, E2 of one source, an input of one of them (none chosen) and its picker with a page as
// executor; the picker is shown, not yet bound.
struct PickerFixture
{
    PickerFixture()
        : ev(g.source(g.event, "ev", {"E1", "E2"}))
        , ed("Frame generation start event",
             [this](HLConfig *) { return new HLConfigInputSingleChannel(ev->allChannelsRef()); })
    {
        HLInputSingleChRefConfigWidget *bound = picker();
        page()->setValueFinder([bound] { return bound->input(); });
    }
    ~PickerFixture() { settle(); }

    HLInputSingleChRefConfigWidget *picker() const { return ed.editor.get(); }
    HLConfigInputSingleChannel *input() const { return ed.value; }
    PickerEditor::Page *page() const { return ed.page.get(); }
    QList<HLConfigChannel *> chosen() const { return input()->channels(); }
    void choose(HLConfigChannel *ch)
    {
        static_cast<HLChannelsRefManualSingleConfig *>(input()->channelsRef())->setChannel(ch);
    }
    // Opens the dialog from the configure button and closes it with the given button.
    void configure(HLConfigChannel *pickInDialog, QDialogButtonBox::StandardButton closeWith)
    {
        kind.pick = pickInDialog;
        bool seen = false;
        whenModal([&](QDialog *d) {
            auto *dialog = qobject_cast<HLChannelsRefConfigDialog *>(d);
            seen = dialog;
            if (dialog)
                dialog->buttonBox()->button(closeWith)->click();
            else
                d->reject();
        });
        picker()->configButton()->click();
        QVERIFY(seen);
    }

    TstChGraph g;
    TstChSource *ev;
    TstSingleEditorKind kind;
    PickerEditor ed;
};

} // namespace

class TestSingleChannelPicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Choosing in the dialog and clearing each hand one sub-operation to the executor; the same choice again has
    // no effect, Cancel hands nothing, clearing nothing does nothing.
    void setAndClear()
    {
        PickerFixture f;
        f.picker()->setInputConfig(f.input(), true);
        QVERIFY(f.picker()->configButton()->isVisibleTo(f.picker()));
        QVERIFY(f.picker()->clearButton());
        QVERIFY(!f.picker()->clearButton()->isEnabled());
        QCOMPARE(f.picker()->text(), QString());

        f.configure(f.ev->ch(1), QDialogButtonBox::Ok);
        QCOMPARE(f.page()->received(), 1);
        QCOMPARE(f.page()->keys.value(0), QStringLiteral("input_single_ch_change"));
        QCOMPARE(f.page()->descriptions.value(0), QStringLiteral("Frame generation start event channel change"));
        QCOMPARE(f.chosen(), QList<HLConfigChannel *>{f.ev->ch(1)});
        QCOMPARE(f.picker()->text(), f.ev->ch(1)->displayFullName());
        QVERIFY(f.picker()->clearButton()->isEnabled());
        QCOMPARE(tracker()->historySize(), 1);

        f.configure(f.ev->ch(1), QDialogButtonBox::Ok);
        QCOMPARE(f.page()->effects, (QList<bool>{true, false}));
        QCOMPARE(tracker()->historySize(), 1);
        f.configure(f.ev->ch(0), QDialogButtonBox::Cancel);
        QCOMPARE(f.page()->received(), 2);
        QCOMPARE(f.chosen(), QList<HLConfigChannel *>{f.ev->ch(1)});

        f.picker()->clearButton()->click();
        QCOMPARE(f.page()->received(), 3);
        QVERIFY(f.chosen().isEmpty());
        QCOMPARE(f.picker()->text(), QString());
        QCOMPARE(f.picker()->toolTip(), QString());
        QVERIFY(!f.picker()->clearButton()->isEnabled());
        f.picker()->clearChannel();
        QCOMPARE(f.page()->received(), 3);
        QCOMPARE(tracker()->historySize(), 2);
        settle();
    }

    // The reference object stays through exec and undo; undoing a clear brings channel, text and focus back.
    void undoClearRestores()
    {
        PickerFixture f;
        f.choose(f.ev->ch(0));
        f.picker()->setInputConfig(f.input(), true);
        HLConfigChannelsRef *ref = f.input()->channelsRef();
        QCOMPARE(f.picker()->text(), f.ev->ch(0)->displayFullName());
        f.picker()->clearChannel();
        QVERIFY(f.chosen().isEmpty());
        f.picker()->textEdit()->clearFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(f.input()->channelsRef(), ref);
        QCOMPARE(f.chosen(), QList<HLConfigChannel *>{f.ev->ch(0)});
        QCOMPARE(f.picker()->text(), f.ev->ch(0)->displayFullName());
        QVERIFY(f.picker()->clearButton()->isEnabled());
        QCOMPARE(f.picker()->window()->focusWidget(), f.picker()->textEdit());
        QCOMPARE(f.page()->updates, QStringList{HLConfigModificationOpActions::undo().id()});
        QVERIFY(tracker()->redo());
        QVERIFY(f.chosen().isEmpty());
        QCOMPARE(f.picker()->text(), QString());

        // Renaming the channel chosen again shows at once.
        f.choose(f.ev->ch(1));
        f.ev->ch(1)->setCustomName(QStringLiteral("Start"));
        QCOMPARE(f.picker()->text(), QStringLiteral("Start"));
        settle();
    }

    // The line keeps a derived name on one line; the tool tip puts every input on its own line.
    void derivedNames_data()
    {
        QTest::addColumn<QString>("customName");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("plain") << QString() << "ev. E1";
        QTest::newRow("derived") << "Avg << E1 << E2"
                                 << "Avg\n   << E1\n   << E2 || ev. E1";
    }
    void derivedNames()
    {
        QFETCH(QString, customName);
        QFETCH(QString, toolTip);
        PickerFixture f;
        f.ev->ch(0)->setCustomName(customName);
        f.choose(f.ev->ch(0));
        f.picker()->setInputConfig(f.input(), true);
        QCOMPARE(f.picker()->text(), f.ev->ch(0)->displayFullName());
        QVERIFY(!f.picker()->text().contains(QLatin1Char('\n')));
        QCOMPARE(f.picker()->toolTip(), toolTip);
    }

    // Read-only: no buttons, nothing handed over, yet the name is shown and follows a rename.
    void readOnlyShowsOnly()
    {
        PickerFixture f;
        f.choose(f.ev->ch(0));
        f.picker()->setInputConfig(f.input(), false);
        QVERIFY(f.picker()->isReadOnly());
        QVERIFY(!f.picker()->configButton()->isVisibleTo(f.picker()));
        QVERIFY(!f.picker()->clearButton());
        QCOMPARE(f.picker()->text(), f.ev->ch(0)->displayFullName());
        f.ev->ch(0)->setCustomName(QStringLiteral("Trigger"));
        QCOMPARE(f.picker()->text(), QStringLiteral("Trigger"));

        f.picker()->clearChannel();
        f.kind.pick = f.ev->ch(1);
        f.picker()->configure();
        QCOMPARE(f.page()->received(), 0);
        QCOMPARE(f.chosen(), QList<HLConfigChannel *>{f.ev->ch(0)});
    }

    // Without an executor a change applies at once, outside the history, and the script counts as changed; a
    // refused one shows "Cannot execute operation" and changes nothing.
    void withoutExecutor()
    {
        PickerFixture f;
        f.picker()->setEditHost(nullptr);
        f.picker()->setInputConfig(f.input(), true);
        tracker()->saveDone();
        QVERIFY(!tracker()->isModified());
        f.configure(f.ev->ch(1), QDialogButtonBox::Ok);
        QCOMPARE(f.chosen(), QList<HLConfigChannel *>{f.ev->ch(1)});
        QCOMPARE(tracker()->historySize(), 0);
        QVERIFY(tracker()->isModified());

        // The same channel again is no change.
        tracker()->saveDone();
        f.configure(f.ev->ch(1), QDialogButtonBox::Ok);
        QVERIFY(!tracker()->isModified());

        // A plain input whose reference is of another kind cannot load the picker's selection.
        HLConfigInput plain(f.ev->allChannelsRef());
        plain.setChannelsRef(HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::allId())
                                 ->createConfig(f.ev->allChannelsRef()));
        f.picker()->setInputConfig(&plain, true);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        f.picker()->clearChannel();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownMessage(shown), QStringLiteral("Cannot execute operation"));
        QCOMPARE(plain.channels().size(), 2);
        QCOMPARE(plain.channelsRef()->typeKey(), HLConfigChannelsRefPlugins::allId());
        QVERIFY(!tracker()->isModified());
        f.picker()->setInputConfig(nullptr, true);
    }

    // An input that lost its reference or holds another kind when the step is undone: the failure comes back
    // through the operation and the input stays as it is.
    void failingUndoIsReported()
    {
        PickerFixture f;
        HLConfigInput plain(f.ev->allChannelsRef());
        plain.setChannelsRef(new HLChannelsRefManualSingleConfig(f.ev->allChannelsRef()));
        f.picker()->setInputConfig(&plain, true);
        f.configure(f.ev->ch(0), QDialogButtonBox::Ok);
        QCOMPARE(plain.channels(), QList<HLConfigChannel *>{f.ev->ch(0)});
        plain.setChannelsRef(nullptr);

        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownMessage(shown),
                 QStringLiteral("Cannot undo operation 'Frame generation start event channel change'"));
        QCOMPARE(tracker()->position(), 1);
        QVERIFY(!plain.channelsRef());
        f.picker()->setInputConfig(nullptr, true);
    }

    // The cell delegate: a cell naming an executor opens the reference dialog on a copy and hands the change to
    // that executor; Cancel and cells without an input or its reference change nothing; without an executor a
    // refused change shows "Cannot execute operation".
    void delegateHandsToTheCellsExecutor()
    {
        PickerFixture f;
        f.picker()->setInputConfig(f.input(), true);
        CellModel model;
        HLInputSingleChRefConfigDelegate delegate(nullptr);

        model.edit = QVariant::fromValue(HLInputSingleChRefConfigDelegate::Params{f.input(), f.page()});
        f.kind.pick = f.ev->ch(1);
        doubleClick(delegate, model);
        auto *dialog = qobject_cast<HLChannelsRefConfigDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QVERIFY(dialog->ref() != f.input()->channelsRef());
        dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(f.page()->received(), 0);
        settle();

        doubleClick(delegate, model);
        dialog = qobject_cast<HLChannelsRefConfigDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        QPointer<HLConfigChannelsRef> copy = dialog->ref();
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(f.page()->received(), 1);
        QCOMPARE(f.page()->keys.value(0), QStringLiteral("input_single_ch_change"));
        QCOMPARE(f.chosen(), QList<HLConfigChannel *>{f.ev->ch(1)});
        QCOMPARE(f.picker()->text(), f.ev->ch(1)->displayFullName());
        QVERIFY(model.written.isEmpty());
        settle();
        QVERIFY(!copy);

        HLConfigInput plain(f.ev->allChannelsRef());
        for (const QVariant &cell :
             {QVariant(), QVariant(3), QVariant::fromValue(HLInputSingleChRefConfigDelegate::Params{nullptr, f.page()}),
              QVariant::fromValue(HLInputSingleChRefConfigDelegate::Params{&plain, f.page()})}) {
            model.edit = cell;
            doubleClick(delegate, model);
            QVERIFY(!delegate.openDialog());
        }

        // Without an executor: the input's reference turns into another kind while the dialog is open.
        plain.setChannelsRef(new HLChannelsRefManualSingleConfig(f.ev->allChannelsRef()));
        model.edit = QVariant::fromValue(HLInputSingleChRefConfigDelegate::Params{&plain, nullptr});
        doubleClick(delegate, model);
        dialog = qobject_cast<HLChannelsRefConfigDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        plain.setChannelsRef(HLConfigChannelsRefPlugins::plugin(HLConfigChannelsRefPlugins::allId())
                                 ->createConfig(f.ev->allChannelsRef()));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownMessage(shown), QStringLiteral("Cannot execute operation"));
        QCOMPARE(plain.channelsRef()->typeKey(), HLConfigChannelsRefPlugins::allId());
        QCOMPARE(f.page()->received(), 1);
        settle();
    }
};

AXW_TEST_CLASS(TestSingleChannelPicker)

#include "tst_channelpickers.moc"
