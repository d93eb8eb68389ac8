/*
 * Exercises the editor that picks an input's channel reference, its configuration dialog and the
 * connection table, all on a small channel graph. A choice in the editor becomes a before/after
 * JSON record that TstRefOwner wraps in a TstRefChangeOp and runs through the modification
 * tracker, so undo and redo rebuild the reference from the record. TstRefEditorKind swaps the
 * parameter editor registered for one kind, and DialogDriver answers modal dialogs from a timer
 * while the test's own call is blocked. The tracker and the plugin family are singletons, so the
 * helpers put them back in their destructors, and a helper must outlive the dialogs it serves.
 */
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"
#include "hl/widgets/channels/hlchannelsrefparamswidget.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/channels/hlinputconnectionconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestmessagebox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
using RefFamily = HLPluginFamily<HLConfigChannelsRefPlugin>;

// QJsonObject keeps its keys sorted, so two objects with equal content give equal bytes whatever
// order the keys were inserted in.
QByteArray jsonBytes(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// Saved content serves as the identity of a reference, because undo builds the reference from JSON
// and a pointer comparison would say nothing. Null gives an empty array, which differs from the
// "{}" of an object without entries.
QByteArray refBytes(HLConfigChannelsRef *ref)
{
    if (!ref)
        return QByteArray();
    QJsonObject obj;
    ref->save(obj);
    return jsonBytes(obj);
}

// The editor a test attaches to the several-channels kind: made, it adds the test's picks to its reference, as a
// user choosing channels would.
class TstRefParamsWidget : public HLChannelsRefParamsWidget
{
public:
    // Inside the parentheses ref means the parameter, not the member. The cast gives null for a
    // reference of another kind, so code using the member has to check it.
    TstRefParamsWidget(HLConfigChannelsRef *ref, bool editEnabled, bool resettable)
        : HLChannelsRefParamsWidget(nullptr, editEnabled)
        , ref(qobject_cast<HLChannelsRefManualMultipleConfig *>(ref))
        , resettable(resettable)
    {}
    bool canReset() const override { return resettable; }
    // Removes from index 0 as many channels as the reference holds now, so a reference with two
    // channels gets removeChannels(0, 2) and ends up empty.
    void resetConfig() override
    {
        if (ref)
            ref->removeChannels(0, ref->channels().size());
    }
    // Borrowed from whoever opened the editor; null if that reference is not of the
    // several-channels kind.
    HLChannelsRefManualMultipleConfig *ref;
    bool resettable;
};

// Attaches TstRefParamsWidget to "ManualMultiple" while it lives; without picks no editor is attached at all.
struct TstRefEditorKind
{
    // The attach flag alone decides whether an editor exists. With attach true and an empty list,
    // the editor is still made and simply adds nothing, which tests use to get an enabled
    // configure button without changing channels.
    explicit TstRefEditorKind(const QList<HLConfigChannel *> &chosen, bool attach = true, bool canReset = true)
        : picks(chosen)
        , resettable(canReset)
    {
        // Stays default-constructed when attach is false; registering it then takes the place of
        // whatever editor the kind had.
        HLConfigChannelsRefConfigWidgetHook::Factory make;
        if (attach) {
            // Captures this, so the picks are read when an editor is made and not when the hook is
            // attached. The object must therefore stay alive as long as a dialog can open.
            make = [this](HLConfigChannelsRef *ref, bool editEnabled) -> HLChannelsRefParamsWidget * {
                ++made;
                auto *w = new TstRefParamsWidget(ref, editEnabled, resettable);
                // Index -1 appends: a reference holding A with the pick C becomes A, C.
                if (w->ref)
                    w->ref->addChannels(-1, picks);
                return w;
            };
        }
        // attach hands back the factory it replaces. It is kept for the destructor, so nested
        // instances have to go in reverse order of creation.
        previous = RefFamily::instance().attach<HLConfigChannelsRefConfigWidgetHook>(
            HLConfigChannelsRefPlugins::manualMultipleId(), make);
    }
    ~TstRefEditorKind()
    {
        RefFamily::instance().attach<HLConfigChannelsRefConfigWidgetHook>(
            HLConfigChannelsRefPlugins::manualMultipleId(), previous);
    }
    QList<HLConfigChannel *> picks;
    bool resettable;
    int made = 0;
    HLConfigChannelsRefConfigWidgetHook::Factory previous;
};

// Answers the reference dialogs that open while it lives: act runs on each (it must close it).
class DialogDriver
{
public:
    // The calls that open a dialog return only once it is closed, so the test cannot act on it
    // afterwards. The timer set up here also fires in the dialog's own event loop and runs act
    // from there.
    explicit DialogDriver(std::function<void(HLChannelsRefConfigDialog *)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Looks at whichever modal widget is active on each tick. Anything but a visible
            // reference dialog is left alone and not counted.
            auto *dialog = qobject_cast<HLChannelsRefConfigDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Counts runs of act, not distinct dialogs: a dialog that act leaves open is met again
            // on the next tick. A final value of 1 thus also shows that the first run closed it.
            ++seen;
            m_act(dialog);
        });
        m_timer.start();
    }
    int seen = 0;

private:
    std::function<void(HLChannelsRefConfigDialog *)> m_act;
    // Declared after m_act and so destroyed before it, which ends the connection whose lambda
    // calls m_act.
    QTimer m_timer;
};

// The owner's operation around a reference change, as the pages build it (here it holds the input itself).
class TstRefChangeOp : public HLConfigModificationOp
{
public:
    // Takes ownership of change but only borrows input. The input must outlive the operation,
    // which may stay in the tracker's history.
    TstRefChangeOp(HLConfigInput *input, HLChannelsRefChangeJson *change)
        : m_input(input)
        , m_change(change)
    {}
    QString description() const override { return "Change input channels"; }
    void exec(HLConfig *, AcqError &err) override
    {
        // The result is set even when afterRef reports an error, so a failed exec replaces the old
        // reference with null instead of keeping it.
        m_input->setChannelsRef(m_change->afterRef(m_input->candidatesRef(), err));
    }
    void undo(HLConfig *, AcqError &err) override
    {
        // Mirrors exec with the other side of the record; an empty before side puts the input back
        // to having no reference.
        m_input->setChannelsRef(m_change->beforeRef(m_input->candidatesRef(), err));
    }
    HLChannelsRefChangeJson *change() const { return m_change.get(); }

private:
    HLConfigInput *m_input;
    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

// Stands in for a page. It sees only changes the editor asks for, since undo and redo go straight
// to the tracker and add nothing to the lists.
class TstRefOwner : public HLInputConfigRefChangeOpExecutor
{
public:
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override
    {
        // Both sides are copied before the operation takes over change, because afterwards its
        // lifetime is up to the tracker.
        befores << change->before;
        afters << change->after;
        return HLConfigModificationTracker::instance()->execute(new TstRefChangeOp(input, change));
    }
    QList<QJsonObject> befores;
    QList<QJsonObject> afters;
};

// Channels A, B, C of one device; an input over them holding "All channels"; the tracker works on the graph's
// configuration. The editor is shown, not yet bound.
struct RefEditorFixture
{
    RefEditorFixture()
    {
        dev = g.source(g.dev, "d1", {"A", "B", "C"});
        input.reset(new HLConfigInput(dev->allChannelsRef()));
        // Index 1 of the kind box corresponds to this starting reference, so tests that need
        // another start replace it before binding the editor.
        input->setChannelsRef(
            RefFamily::instance().find(HLConfigChannelsRefPlugins::allId())->createConfig(dev->allChannelsRef()));
        HLConfigModificationTracker::instance()->setConfig(&g.cfg);
        editor.show();
    }
    // The order matters. The history goes first because its operations hold raw pointers to the
    // input, then the tracker lets go of the graph's configuration. The editor is unbound before
    // the input is deleted, and the flush runs deferred deletions while the graph still exists.
    ~RefEditorFixture()
    {
        HLConfigModificationTracker::instance()->clear();
        HLConfigModificationTracker::instance()->setConfig(nullptr);
        editor.clearInputConfig();
        input.reset();
        TstChGraph::flush();
    }
    QString kind() const { return input->channelsRef() ? input->channelsRef()->plugin()->typeId() : QString("none"); }
    QStringList chosen() const { return chNames(input->channels()); }
    // Items are 0 "Not connected", 1 "All channels", 2 "Selected channel" and 3 "Selected
    // channels". Setting the index stands for a user's choice.
    void choose(int item) { editor.refTypeBox()->setCurrentIndex(item); }

    TstChGraph g;
    TstChSource *dev;
    std::unique_ptr<HLConfigInput> input;
    TstRefOwner owner;
    // Declared last, so it is destroyed before the owner it may be bound to and before the graph.
    HLInputChannelRefConfigWidget editor;
};
} // namespace

// The owner's lists are the evidence in most of these tests: one entry in afters means the editor
// asked for one change, an empty list means it asked for none.
class TestInputChannelRefEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void showsTheInputsKind()
    {
        RefEditorFixture f;
        QStringList items;
        for (int i = 0; i < f.editor.refTypeBox()->count(); ++i)
            items << f.editor.refTypeBox()->itemText(i);
        QCOMPARE(items, (QStringList{"Not connected", "All channels", "Selected channel", "Selected channels"}));
        QCOMPARE(f.editor.configButton()->text(), QString("Configure..."));
        QVERIFY(!f.editor.refTypeBox()->isEnabled());

        // Connected before binding, because binding itself reports once; the later change to null
        // then makes the count 2.
        QSignalSpy changed(&f.editor, &HLInputChannelRefConfigWidget::inputRefChanged);
        f.editor.setInputConfig(f.input.get(), &f.owner, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.editor.refTypeBox()->currentIndex(), 1);
        QVERIFY(f.editor.refTypeBox()->isEnabled());
        // "All channels" has nothing to configure, so the button stays off although the editor is
        // bound for editing.
        QVERIFY(!f.editor.configButton()->isEnabled());
        QCOMPARE(f.editor.currentRef(), f.input->channelsRef());

        // A change made elsewhere is followed and hands nothing to the owner.
        f.input->setChannelsRef(nullptr);
        QCOMPARE(f.editor.refTypeBox()->currentIndex(), 0);
        QCOMPARE(changed.count(), 2);
        // A refresh moves the box without a user's choice and must not be taken for one, or the
        // editor would hand over a change nobody made.
        f.editor.updateRef();
        QVERIFY(f.owner.afters.isEmpty());
        QCOMPARE(f.kind(), QString("none"));
    }

    // "Not connected" hands the owner a record without an after side; undo puts back the old reference exactly.
    void notConnectedIsUndoable()
    {
        RefEditorFixture f;
        f.input->setChannelsRef(nullptr);
        auto *chosen = new HLChannelsRefManualMultipleConfig(f.dev->allChannelsRef());
        // C before A, the reverse of the device's order, so a restore that lost the order would
        // show up as A, C.
        chosen->addChannels(0, {f.dev->ch(2), f.dev->ch(0)});
        f.input->setChannelsRef(chosen);
        const QByteArray old = refBytes(f.input->channelsRef());
        // No picks: the editor is attached only so that the configure button can be enabled for
        // this kind.
        TstRefEditorKind editorKind({});
        f.editor.setInputConfig(f.input.get(), &f.owner, true);
        QCOMPARE(f.editor.refTypeBox()->currentIndex(), 3);
        QVERIFY(f.editor.configButton()->isEnabled());

        f.choose(0);
        QCOMPARE(f.owner.afters.size(), 1);
        // An empty object is how the record says "no reference".
        QVERIFY(f.owner.afters.first().isEmpty());
        QCOMPARE(jsonBytes(f.owner.befores.first()), old);
        QCOMPARE(f.kind(), QString("none"));
        QVERIFY(!f.editor.configButton()->isEnabled());

        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QCOMPARE(refBytes(f.input->channelsRef()), old);
        QCOMPARE(f.chosen(), (QStringList{"C", "A"}));
        QCOMPARE(f.editor.refTypeBox()->currentIndex(), 3);
        QVERIFY(HLConfigModificationTracker::instance()->redo());
        QCOMPARE(f.kind(), QString("none"));
        // Still 1 after undo and redo, because neither of them asks the owner again.
        QCOMPARE(f.owner.afters.size(), 1);
    }

    void allChannelsAppliesAtOnce()
    {
        RefEditorFixture f;
        TstRefEditorKind editorKind({});
        f.input->setChannelsRef(nullptr);
        f.editor.setInputConfig(f.input.get(), &f.owner, true);
        // No dialog is expected. If one opened, rejecting it would let the test fail on the count
        // instead of hanging.
        DialogDriver driver([](HLChannelsRefConfigDialog *d) { d->reject(); });
        f.choose(1);
        QCOMPARE(driver.seen, 0);
        QCOMPARE(f.owner.afters.size(), 1);
        QCOMPARE(f.owner.afters.first().value("TypeKey").toString(), QString("All"));
        // The input had no reference before the choice, so the before side is empty.
        QVERIFY(f.owner.befores.first().isEmpty());
        QCOMPARE(f.chosen(), (QStringList{"A", "B", "C"}));
    }

    // A kind with parameters opens its dialog, without Cancel; whatever way it is closed, the choice applies.
    void manualKindOpensItsDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("closed") << false;
    }
    void manualKindOpensItsDialog()
    {
        QFETCH(bool, accept);
        RefEditorFixture f;
        TstRefEditorKind editorKind({f.dev->ch(1)});
        f.editor.setInputConfig(f.input.get(), &f.owner, true);
        QStringList buttons;
        // Buttons are collected by role and not by text, which keeps the check independent of
        // labels and translation.
        DialogDriver driver([&](HLChannelsRefConfigDialog *d) {
            for (QAbstractButton *b : d->buttonBox()->buttons())
                buttons << (d->buttonBox()->buttonRole(b) == QDialogButtonBox::RejectRole ? "cancel" : "other");
            if (accept)
                d->buttonBox()->button(QDialogButtonBox::Ok)->click();
            else
                d->close();
        });
        // Blocks until the driver has closed the dialog, so the checks below see the finished
        // change.
        f.choose(3);
        QCOMPARE(driver.seen, 1);
        QVERIFY(!buttons.contains("cancel"));
        // One record covers both picking the kind and setting its channels, so a single undo takes
        // back the whole choice.
        QCOMPARE(f.owner.afters.size(), 1);
        QCOMPARE(f.kind(), QString("ManualMultiple"));
        QCOMPARE(f.chosen(), QStringList{"B"});
        QVERIFY(f.editor.configButton()->isEnabled());
    }

    // "Configure..." edits a copy: Cancel hands nothing, OK hands the edited copy.
    void configureEditsACopy()
    {
        RefEditorFixture f;
        auto *chosen = new HLChannelsRefManualMultipleConfig(f.dev->allChannelsRef());
        chosen->addChannels(0, {f.dev->ch(0)});
        f.input->setChannelsRef(chosen);
        // The editor adds C to whatever reference it is given, which makes it visible whether the
        // input's own reference or a copy was edited.
        TstRefEditorKind editorKind({f.dev->ch(2)});
        f.editor.setInputConfig(f.input.get(), &f.owner, true);

        {
            // The block ends this driver before the next one starts; otherwise its timer could
            // cancel the second dialog.
            DialogDriver cancel(
                [](HLChannelsRefConfigDialog *d) { d->buttonBox()->button(QDialogButtonBox::Cancel)->click(); });
            f.editor.configButton()->click();
            QCOMPARE(cancel.seen, 1);
        }
        QVERIFY(f.owner.afters.isEmpty());
        QCOMPARE(f.chosen(), QStringList{"A"});
        // The same object, still holding only A: the C added while the dialog was open went to the
        // copy and was dropped with it.
        QCOMPARE(f.input->channelsRef(), chosen);

        DialogDriver ok([](HLChannelsRefConfigDialog *d) { d->accept(); });
        f.editor.configButton()->click();
        QCOMPARE(f.owner.afters.size(), 1);
        // The copy began with A and got C appended, and the owner received the result as one
        // change.
        QCOMPARE(f.chosen(), (QStringList{"A", "C"}));
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QCOMPARE(f.chosen(), QStringList{"A"});
    }

    void readOnlyFollowsNothing()
    {
        RefEditorFixture f;
        TstRefEditorKind editorKind({});
        auto *chosen = new HLChannelsRefManualMultipleConfig(f.dev->allChannelsRef());
        f.input->setChannelsRef(chosen);
        f.editor.setInputConfig(f.input.get(), &f.owner, false);
        QCOMPARE(f.editor.refTypeBox()->currentIndex(), 3);
        QVERIFY(!f.editor.refTypeBox()->isEnabled());
        QVERIFY(!f.editor.configButton()->isEnabled());
        QSignalSpy changed(&f.editor, &HLInputChannelRefConfigWidget::inputRefChanged);
        f.input->setChannelsRef(nullptr);
        // The input has no reference by now, yet the box still shows item 3: a read-only binding
        // does not track the input.
        QCOMPARE(f.editor.refTypeBox()->currentIndex(), 3);
        QCOMPARE(changed.count(), 0);
        // A disabled box can still be changed from code, so this checks that the editor itself
        // refuses to hand over the change.
        f.editor.refTypeBox()->setCurrentIndex(1);
        QVERIFY(f.owner.afters.isEmpty());
        QCOMPARE(f.kind(), QString("none"));
    }

    // Without an owner the input changes at once, not undoably, and reports itself modified.
    void withoutExecutorChangesTheInput()
    {
        RefEditorFixture f;
        TstRefEditorKind editorKind({f.dev->ch(0), f.dev->ch(2)});
        f.editor.setInputConfig(f.input.get(), nullptr, true);
        QSignalSpy modified(f.input.get(), &HLStoredObject::modified);
        DialogDriver driver([](HLChannelsRefConfigDialog *d) { d->accept(); });
        f.choose(3);
        QCOMPARE(f.kind(), QString("ManualMultiple"));
        QCOMPARE(f.chosen(), (QStringList{"A", "C"}));
        QVERIFY(f.input->isModified());
        // One signal for the whole choice, although the dialog's editor added two channels.
        QCOMPARE(modified.count(), 1);
        // Nothing reached the tracker, so there is no step to undo.
        QCOMPARE(HLConfigModificationTracker::instance()->historySize(), 0);
        f.choose(0);
        QCOMPARE(f.kind(), QString("none"));
        QCOMPARE(modified.count(), 2);
    }

    // A kind whose parameter editor is not attached: no dialog, no "Configure...".
    void kindWithoutEditor()
    {
        RefEditorFixture f;
        TstRefEditorKind noEditor({}, false);
        f.editor.setInputConfig(f.input.get(), &f.owner, true);
        DialogDriver driver([](HLChannelsRefConfigDialog *d) { d->reject(); });
        f.choose(3);
        QCOMPARE(driver.seen, 0);
        // The kind is applied straight away, as with "All channels", because there is no editor to
        // open.
        QCOMPARE(f.kind(), QString("ManualMultiple"));
        QVERIFY(!f.editor.configButton()->isEnabled());
        // Called directly to get past the disabled button; the owner's count must stay at the 1
        // from choosing the kind.
        f.editor.changeRefConfig();
        QCOMPARE(driver.seen, 0);
        QCOMPARE(f.owner.afters.size(), 1);
    }

    // A side naming no known kind leaves the input without a reference, and the operation fails with the error.
    void unknownKindFailsTheOperation()
    {
        RefEditorFixture f;
        auto *change = new HLChannelsRefChangeJson(f.input->channelsRef(), nullptr);
        // Overwrites the empty after side. The before side still describes the "All channels"
        // reference the fixture set.
        change->after = QJsonObject{{"TypeKey", "NoSuchKind"}};
        AcqError err;
        QVERIFY(!change->afterRef(f.dev->allChannelsRef(), err));
        QCOMPARE(err.code(), HLErrors::invalidConfigFormat().code());
        // An empty side is a valid "no reference": null without an error, unlike the unknown kind
        // above, which gives null with one.
        AcqError empty;
        QVERIFY(!HLChannelsRefChangeJson(nullptr, nullptr).beforeRef(f.dev->allChannelsRef(), empty));
        QVERIFY(empty.isSuccess());

        MessageBoxAnswerer answerer;
        AcqError opErr;
        // Hands change over to the operation, so it must not be used or deleted here afterwards.
        HLConfigModificationTracker::instance()->exec(new TstRefChangeOp(f.input.get(), change), opErr);
        QCOMPARE(opErr.code(), HLErrors::invalidConfigFormat().code());
        QVERIFY(!f.input->channelsRef());
    }
};

// The dialog gets a bare reference here, with no input, owner or history, and edits that very
// object in place.
class TestChannelsRefConfigDialog : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("resettable");
        QTest::addColumn<bool>("cancelAllowed");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("editor that resets") << true << true << true << QStringList{"ok", "cancel", "reset"};
        QTest::newRow("no cancel") << true << true << false << QStringList{"ok", "reset"};
        QTest::newRow("editor that cannot reset") << true << false << true << QStringList{"ok", "cancel"};
        // Resettable is true here but has no effect: without a parameter editor there is nothing
        // to ask, so no Reset button appears.
        QTest::newRow("no editor") << false << true << true << QStringList{"ok", "cancel"};
    }
    void buttons()
    {
        QFETCH(bool, editor);
        QFETCH(bool, resettable);
        QFETCH(bool, cancelAllowed);
        QFETCH(QStringList, buttons);
        TstChGraph g;
        TstChSource *dev = g.source(g.dev, "d1", {"A", "B"});
        // Must exist before the dialog, which makes its parameter editor on construction; the pick
        // B is in ref from then on.
        TstRefEditorKind kind({dev->ch(1)}, editor, resettable);
        HLChannelsRefManualMultipleConfig ref(dev->allChannelsRef());
        HLChannelsRefConfigDialog dialog(nullptr, &ref, cancelAllowed);
        QStringList shown;
        // Asks for the buttons in a fixed order, since the order a button box lays them out in
        // depends on the platform style.
        for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Reset}) {
            if (dialog.buttonBox()->button(which))
                shown << (which == QDialogButtonBox::Ok       ? "ok"
                          : which == QDialogButtonBox::Cancel ? "cancel"
                                                              : "reset");
        }
        QCOMPARE(shown, buttons);
        QCOMPARE(dialog.windowTitle(), QString("Channels connection configuration"));
        QCOMPARE(bool(dialog.paramsWidget()), editor);
        QCOMPARE(dialog.ref(), &ref);
        if (editor && resettable) {
            QCOMPARE(chNames(ref.channels()), QStringList{"B"});
            dialog.buttonBox()->button(QDialogButtonBox::Reset)->click();
            QVERIFY(ref.channels().isEmpty());
        }
    }

    void finishingAcceptsAndSizeIsKept()
    {
        TstChGraph g;
        TstChSource *dev = g.source(g.dev, "d1", {"A"});
        TstRefEditorKind kind({dev->ch(0)});
        HLChannelsRefManualMultipleConfig ref(dev->allChannelsRef());
        {
            // The block destroys the first dialog before the second is built, so the second can
            // only get its size from what was stored.
            HLChannelsRefConfigDialog dialog(nullptr, &ref, true);
            QCOMPARE(dialog.size(), QSize(800, 400));
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            // The editor's own signal ends the dialog as OK would, without a button being clicked.
            emit dialog.paramsWidget()->configFinish();
            QCOMPARE(accepted.count(), 1);
            // Resized after accepting, so a size stored at the moment of acceptance alone would
            // not be enough.
            dialog.resize(640, 320);
        }
        HLChannelsRefConfigDialog again(nullptr, &ref, true);
        QCOMPARE(again.size(), QSize(640, 320));
    }
};

// No owner is passed in these tests; they replace the reference on the input directly and check
// that the table's model keeps up.
class TestInputConnectionConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void tableListsTheCurrentReference()
    {
        RefEditorFixture f;
        HLInputConnectionConfigWidget box;
        box.show();
        box.setInputConfig(f.input.get(), nullptr, true);
        QCOMPARE(box.model()->rowCount(), 3);
        QCOMPARE(box.channelsView()->model(), box.model());
        auto *chosen = new HLChannelsRefManualMultipleConfig(f.dev->allChannelsRef());
        chosen->addChannels(0, {f.dev->ch(1)});
        f.input->setChannelsRef(chosen);
        QCOMPARE(chNames(chosen->channels()), QStringList{"B"});
        // The row count drops from 3 to 1 without binding again: an editable box follows the input
        // to its new reference.
        QCOMPARE(box.model()->rowCount(), 1);
        chosen->addChannels(0, {f.dev->ch(2)});
        // C was inserted at index 0 of a reference already shown, so the model follows changes
        // inside the reference as well as its replacement.
        QCOMPARE(box.model()->rowChannel(0)->idText(), QString("C"));
    }

    // A read-only box keeps the reference of binding time; once its holder deleted it, the box never touches it.
    void readOnlyBoxOutlivesTheReference()
    {
        RefEditorFixture f;
        // Held by pointer so that the test can destroy the box itself, while the fixture is still
        // intact.
        auto box = std::make_unique<HLInputConnectionConfigWidget>();
        box->setInputConfig(f.input.get(), nullptr, false);
        QCOMPARE(box->model()->rowCount(), 3);
        f.input->setChannelsRef(nullptr);
        // Runs the deferred deletion of the replaced reference; after it the model must report no
        // rows instead of reading the deleted object.
        TstChGraph::flush();
        QCOMPARE(box->model()->rowCount(), 0);
        // Binding again to an input that now has no reference is allowed and gives an empty table.
        box->setInputConfig(f.input.get(), nullptr, false);
        QCOMPARE(box->model()->rowCount(), 0);
        box.reset();
    }
};

// The classes use Q_OBJECT inside a .cpp file, so the generated moc code has to be included here,
// after their definitions.
AXW_TEST_CLASS(TestInputChannelRefEditor)
AXW_TEST_CLASS(TestChannelsRefConfigDialog)
AXW_TEST_CLASS(TestInputConnectionConfigWidget)
#include "tst_channelrefeditors.moc"
