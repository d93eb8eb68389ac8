/*
 * Exercises a chain of channel data converters through the list that shows it, the dialog that
 * picks a new kind and the editor that joins both with parameter pages. An edit made in the editor
 * or on one of its pages goes to the test's owner object, which wraps it in an operation and runs
 * it on the process-wide modification tracker; undo and redo then call back into the editor to
 * show the result. The fixtures build the configuration, input, chain, editor and owner in that
 * order and take them down in reverse, clearing the tracker first, because recorded operations
 * keep plain pointers to the chain and the page. Tests compare the chain's saved JSON, the
 * tracker's history, the signals and the visible widgets before and after each step.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/hladdnewdataconverterdialog.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlerrortracker.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/conv/convtest.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {
// The tracker is one shared object, so its history would carry over between tests; EditorFixture
// points it at its own configuration and clears it again, which is why tests can expect history
// sizes counted from 0.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

// A kind that must stand first in a chain, as the SP40 converter does; a stored form with "Fail" fails to load.
class TstFirstConverter final : public HLConfigChannelDataConverter
{
public:
    TstFirstConverter(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context)
        : HLConfigChannelDataConverter(input, context)
    {}
    // Only declared here: the body needs TstFirstKind complete, and TstFirstKind in turn creates
    // objects of this class.
    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override
    {
        return new TstFirstConverter(input, context);
    }
    // Hands on its input description unchanged, so the next converter or the chain's output sees
    // the same type, range and unit as without this one.
    HLConfigChannelDataDescr *outDataDescr() const override { return input(); }
    void loadConvConfig(const QJsonObject &json, AcqError &err) override
    {
        // Without the key, toBool() gives false and loading succeeds. Since saving writes nothing
        // of its own, a form saved from a live converter loads again; only a hand-written form
        // with "Fail" set is refused.
        if (json.value("Fail").toBool())
            err.keepFirst(HLErrors::invalidConfigFormat());
    }
    void saveConvConfig(QJsonObject &) override {}
    // There are no parameters to compare, so two converters of this kind count as equal.
    bool isEqual(const HLConfigChannelDataConverter &) const override { return true; }
    QString defaultName() const override { return "first"; }
};

class TstFirstKind final : public HLDataConverterPlugin
{
public:
    static const TstFirstKind &instance()
    {
        // One object for the whole process: the editor tests register and remove the kind by this
        // same reference, and plugin() returns its address.
        static const TstFirstKind kind;
        return kind;
    }
    QString typeId() const override { return "tst_first"; }
    QString displayName() const override { return "First"; }
    // With this requirement the insertion point taken from the selection is overridden: added to
    // units, dc_exponential with the last row selected, the converter still lands at 0. A second
    // one in the same chain is refused.
    int positionRequirement() const override { return 1; }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                        HLConfigDataConverterContext *context) const override
    {
        return new TstFirstConverter(input, context);
    }
};

const HLDataConverterPlugin *TstFirstConverter::plugin() const
{
    return &TstFirstKind::instance();
}

// The page of a chain editor: it records every chain edit it receives and runs it in a tracker operation as the
// owners do (merge key "page_" + the edit's, its description under the page's name, the default merge window);
// after an undo or a redo the edit shows itself in the editor.
class TstChainPage
{
public:
    // Both the editor and, in each operation, the page are kept as plain pointers, so they must
    // outlive the tracker's history.
    TstChainPage(HLDataConvertersChainConfigWidget *editor, const QString &name)
        : m_editor(editor)
        , m_name(name)
    {}

    // Returns what the tracker returns, so the caller learns of a refused edit. A false result
    // means the chain was not edited and the history has not grown.
    bool exec(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp edit)
    {
        auto *op = new Op(this, &chain, std::move(edit));
        // The key, description and effect are noted before execute() gets the operation, because
        // the pointer is not used here afterwards. It also means that edits which fail or merge
        // are recorded as well.
        keys << op->run().edit().key;
        descriptions << op->run().description(m_name);
        effects << op->run().edit().changes;
        return tracker()->execute(op);
    }
    // Counts edits received, not history steps: two quick renames of one converter give 2 here but
    // a history of 1.
    int received() const { return keys.size(); }

    QStringList keys;
    QStringList descriptions;
    QList<bool> effects;

private:
    using Run = HLEmbeddedEditRun<HLConfigChannelDataConvertersChain>;

    class FinishTracker final : public HLModificationOpBgFinishTracker
    {
    public:
        explicit FinishTracker(TstChainPage *page)
            : m_page(page)
        {}
        // The operation registers a temporary of this class, so a copy has to be complete by
        // itself; the page pointer is all the state it needs.
        HLModificationOpBgFinishTracker *clone() const override { return new FinishTracker(m_page); }
        void opFinished(HLConfig *, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
        {
            // The cast holds because only Op's constructor and clone() create this tracker, so the
            // finished operation is an Op. The embedded run decides from the action what the
            // editor has to show.
            static_cast<Op *>(op)->run().show(*m_page->m_editor, action);
        }

    private:
        TstChainPage *m_page;
    };

    class Op final : public HLConfigModificationOp
    {
    public:
        // The edit is moved into the run, which from then on carries both the edit and what is
        // needed to undo it.
        Op(TstChainPage *page, HLConfigChannelDataConvertersChain *chain, HLDataConvertersChainConfigSubOp edit)
            : m_page(page)
            , m_chain(chain)
            , m_run(std::move(edit))
        {
            addFinishTracker(FinishTracker(page));
        }
        const Run &run() const { return m_run; }
        QString mergeKey() const override { return QStringLiteral("page_") + m_run.edit().key; }
        QString description() const override { return m_run.description(m_page->m_name); }
        bool hasEffect() const override { return m_run.edit().changes; }
        bool isMergeable() const override { return m_run.edit().mergeable; }
        // Three conditions must hold: the earlier operation is an Op too, the base class accepts
        // it, and the two runs agree that they belong together. The last one keeps quick renames
        // of converters 0 and 1 as two steps although both are the same sort of edit.
        bool canMergeWith(const HLConfigModificationOp *previous) const override
        {
            auto *prev = dynamic_cast<const Op *>(previous);
            return prev && HLConfigModificationOp::canMergeWith(previous) && m_run.canMergeWith(prev->m_run);
        }
        // The newer operation absorbs the earlier one, not the other way round. After renames to
        // "G" and then "Gain" one operation remains, which leads from the empty name to "Gain", so
        // a single undo clears the name. An operation of another class yields a null cast and thus
        // false.
        bool mergeWith(HLConfigModificationOp *previous) override
        {
            auto *prev = dynamic_cast<Op *>(previous);
            if (prev)
                m_run.mergeFrom(prev->m_run);
            return prev;
        }
        // The configuration passed in is ignored; the edit works on the chain given at
        // construction. This lets two fixtures with separate configurations share the one tracker.
        void exec(HLConfig *, AcqError &err) override { m_run.exec(*m_chain, err); }
        void undo(HLConfig *, AcqError &err) override { m_run.undo(*m_chain, err); }

    private:
        TstChainPage *m_page;
        // Not owned. The chain has to exist as long as the operation can be undone or redone, so
        // the tracker is cleared before a fixture frees its chain.
        HLConfigChannelDataConvertersChain *m_chain;
        Run m_run;
    };

    HLDataConvertersChainConfigWidget *m_editor;
    QString m_name;
};

// The owner of a chain editor: each chain edit becomes one tracker operation, as the owners' executors do.
class TstChainOwner final : public HLDataConvertersChainConfigExecutor
{
public:
    // The name given here is what the expected texts contain, as in "... removal from channel
    // 'ai'".
    explicit TstChainOwner(HLDataConvertersChainConfigWidget *editor)
        : page(editor, "channel 'ai'")
    {}
    TstChainPage page;

protected:
    // Edits of the chain itself and edits from a parameter page both arrive here, since the editor
    // gives its pages this same object as their executor.
    bool execChainSubOp(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp edit) override
    {
        return page.exec(chain, std::move(edit));
    }
};

// A converter context of a given key.
class TstKeyContext final : public HLConfigDataConverterContext
{
public:
    // Only the key varies between these contexts while the direction is fixed to input, so a
    // difference in the offered kinds comes from the key or the data type.
    explicit TstKeyContext(const QString &key)
        : m_key(key)
    {}
    QString contextKey() const override { return m_key; }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }

private:
    QString m_key;
};

// Keeps the order of the list, so comparing the result also checks the order in which kinds are
// offered.
QStringList pluginIds(const HLDataConverterPlugin::Family::List &plugins)
{
    QStringList ids;
    for (const HLDataConverterPlugin *plugin : plugins)
        ids << plugin->typeId();
    return ids;
}

// Answers the add dialogs that open while it lives: takes the kind `choose`, or cancels when it is empty.
class AddDialogAnswerer
{
public:
    // Must be created before the action that opens the dialog is triggered: that call does not
    // return until the dialog closes, and the timer then fires inside the dialog's own event loop.
    // The connection ends with the timer member, so the captured pointer cannot outlast this
    // object.
    explicit AddDialogAnswerer(const QString &choose)
        : m_choose(choose)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    int shown = 0;
    // Holds the kinds of the latest dialog only; each new dialog overwrites it, while `shown`
    // keeps counting.
    QStringList offered;

private:
    void poll()
    {
        auto *dialog = qobject_cast<HLAddNewDataConverterDialog *>(QApplication::activeModalWidget());
        // The timer may fire again before an answered dialog has closed, and `m_last` stops a
        // second answer. As a QPointer it turns null when the dialog is destroyed, so a later
        // dialog at the same address is still seen as new.
        if (!dialog || !dialog->isVisible() || dialog == m_last)
            return;
        m_last = dialog;
        ++shown;
        // Read before the dialog is answered, so the list is available to the test after a cancel
        // too.
        offered = pluginIds(dialog->offeredPlugins());
        if (m_choose.isEmpty()) {
            dialog->reject();
            return;
        }
        // Relies on the list rows following the order of the offered plugins. The chosen kind must
        // be among them, since indexOf() gives -1 otherwise and no row becomes current.
        dialog->findChild<QListWidget *>("list")->setCurrentRow(offered.indexOf(m_choose));
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }

    QString m_choose;
    QTimer m_timer;
    QPointer<HLAddNewDataConverterDialog> m_last;
};

// A chain of a channel over an analog volt input.
struct ChainFixture
{
    // Kinds are inserted one by one at position -1, which appends: {"units", "linear"} gives units
    // at 0 and linear at 1. These inserts go straight to the chain, so they leave no step in the
    // tracker's history.
    explicit ChainFixture(const QStringList &kinds = QStringList(),
                          const HLChannelDataType &type = HLChannelDataTypes::analog())
        : root(new HLConfig)
    {
        input.reset(new TstDescr(root.get(), type, 0.001));
        chain.reset(new HLConfigChannelDataConvertersChain(input.get(), &ctx));
        for (const QString &kind : kinds) {
            AcqError err;
            QVERIFY(chain->insertConverter(HLDataConverterPlugin::findPlugin(kind), -1, err));
        }
    }
    // Takes the objects down in reverse of their construction, because the chain was built on the
    // input and the input on the configuration. Virtual because EditorFixture adds its own
    // cleanup, which runs before this one.
    virtual ~ChainFixture()
    {
        chain.reset();
        input.reset();
        root.reset();
    }

    // Reads the type from the converter itself rather than its plugin, so it also works for a kind
    // that is not registered.
    QStringList ids() const
    {
        QStringList list;
        for (const HLConfigChannelDataConverter *conv : chain->converters())
            list << conv->typeKey();
        return list;
    }
    // The pointer is good only until that converter is removed or the chain is loaded: undoing a
    // removal creates a new object. Fetch it again after such a step. The index must be in range.
    HLConfigChannelDataConverter *conv(int i) const { return chain->converters().at(i); }
    // A snapshot of the whole chain. Comparing two of them shows that an undo restored kinds,
    // order, parameters and names at once.
    QJsonObject saved() const
    {
        QJsonObject json;
        chain->save(json);
        return json;
    }

    std::unique_ptr<HLConfig> root;
    TstConvContext ctx;
    std::unique_ptr<TstDescr> input;
    std::unique_ptr<HLConfigChannelDataConvertersChain> chain;
};

// The editor on that chain, shown, with editing enabled and an owner that records its sub-ops; the tracker works
// on its configuration.
struct EditorFixture : ChainFixture
{
    // The owner takes the editor's address, so `editor` has to be declared before `owner`; members
    // are initialised in the order of their declaration, not of this list.
    explicit EditorFixture(const QStringList &kinds = QStringList())
        : ChainFixture(kinds)
        , editor(new HLDataConvertersChainConfigWidget)
        , owner(new TstChainOwner(editor.get()))
    {
        // The tracker is set up before the editor can send any edit. With converters in the chain,
        // setChain() selects the last one, so tests start with the last row selected and its page
        // shown.
        tracker()->setConfig(root.get());
        editor->setExecutor(owner.get());
        editor->setChain(chain.get());
        editor->setEditEnabled(true);
        editor->show();
    }
    // The order matters: the tracker's operations point to the chain and the page, and the editor
    // points to its executor. So the history goes first, then the editor, then the owner; the base
    // destructor frees the chain last.
    ~EditorFixture() override
    {
        tracker()->clear();
        editor.reset();
        owner.reset();
    }

    TableParamsView *view() const { return editor->convertersList()->view(); }
    int selectedRow() const { return editor->convertersList()->selectedRow(); }
    // A negative row means no selection, which the adding tests use to insert at the front of the
    // chain.
    void select(int row) const
    {
        if (row < 0)
            view()->clearSelection();
        else
            editor->convertersList()->selectRow(row);
    }
    // The page shown belongs to the selected converter (the blank page without one).
    bool showsSelected() const
    {
        // A kind may have no parameter page registered. The expected page is therefore worked out
        // from the plugin's hook: without a selection or a hook the stack must stand at index 0
        // with no page, otherwise the page must be both the one shown and bound to exactly the
        // selected converter.
        HLConfigChannelDataConverter *selected = editor->convertersList()->currentConverter();
        HLDataConverterParamsWidget *page = editor->shownParamsWidget();
        const bool hasPage =
            selected &&
            bool(HLDataConverterPlugin::Family::instance().hook<HLDataConverterParamsWidgetHook>(selected->plugin()));
        if (!hasPage)
            return !page && editor->paramsStack()->currentIndex() == 0;
        return page && page->converterConfig() == selected && editor->paramsStack()->currentWidget() == page;
    }

    std::unique_ptr<HLDataConvertersChainConfigWidget> editor;
    std::unique_ptr<TstChainOwner> owner;
};

} // namespace

// Covers the list and the add dialog by themselves, with no editor, owner or tracker. The
// test-only kind is not registered by this class, so it is absent from the offers expected here.
class TestConvChainList : public QObject
{
    Q_OBJECT
private slots:
    // The dialog remembers its last kind across instances. Without this reset a test expecting
    // "units" at first would depend on which test ran before it.
    void init() { clearUiState("HLAddNewDataConverterDialog"); }

    void listFollowsTheChain()
    {
        ChainFixture f({"units", "linear", "dc_exponential"});
        HLDataConvertersChainListWidget list;
        // Watches the model's signals during each change that follows and reports a broken row
        // insertion or removal as a test failure.
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&list, &HLDataConvertersChainListWidget::currentItemChanged);
        list.setChain(f.chain.get());
        HLDataConvertersChainModel *model = list.model();
        QCOMPARE(model->rowCount(), 3);
        // Setting a chain selects its last converter: row 2 of three.
        QCOMPARE(list.selectedRow(), 2);
        QCOMPARE(list.currentConverter(), f.conv(2));
        QVERIFY(changed.count() > 0);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Description"));
        QCOMPARE(model->index(1, 0).data().toString(), f.conv(1)->defaultName());
        QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsEditable));
        // Names cannot be edited in the list; below they are changed on the converter and the
        // model has to follow.
        QVERIFY(!model->setData(model->index(1, 0), "x"));

        AcqError err;
        HLConfigChannelDataConverter *added =
            f.chain->insertConverter(HLDataConverterPlugin::findPlugin("linear"), 1, err);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->converterAt(1), added);

        added->setCustomName("Gain");
        QCOMPARE(model->index(1, 0).data().toString(), QString("Gain"));
        // An empty custom name means there is none, so the default name is shown again.
        added->setCustomName(QString());
        QCOMPARE(model->index(1, 0).data().toString(), added->defaultName());
        // A default name that follows a parameter is shown at once too.
        qobject_cast<HLDataConverterLinearConfig *>(added)->setCoefK(2);
        QCOMPARE(model->index(1, 0).data().toString(), added->defaultName());

        HLConfigChannelDataConverter *first = f.conv(0);
        f.chain->removeConverter(0, err);
        QCOMPARE(model->rowCount(), 3);
        // The pointer is only compared, not dereferenced, after the removal. The inserted
        // converter moves from row 1 to row 0.
        QVERIFY(model->itemRow(first) < 0);
        QCOMPARE(model->converterAt(0), added);

        // Row 7 is past the three rows left, so this also covers a request for a row that does not
        // exist.
        list.selectRow(7);
        list.setChain(nullptr);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(list.selectedRow(), -1);
        QVERIFY(!list.currentConverter());
        // The chain is still alive but no longer attached; inserting into it must not bring rows
        // back into the detached model.
        f.chain->insertConverter(HLDataConverterPlugin::findPlugin("units"), 0, err);
        QCOMPARE(model->rowCount(), 0);
    }

    // A chain that loads anew replaces all its converters: no row may keep an old one.
    void listFollowsAReload()
    {
        // The chains differ in length, so the reload has to add a row, from two to three, as well
        // as replace the converters behind the existing ones.
        ChainFixture f({"units", "linear"});
        ChainFixture other({"dc_exponential", "units", "linear"});
        HLDataConvertersChainListWidget list;
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setChain(f.chain.get());
        AcqError err;
        f.chain->load(other.saved(), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(list.model()->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(list.model()->converterAt(row), f.conv(row));
        // Runs the deletions that were postponed to the event loop, so a row still holding an old
        // converter would be caught when its text is read next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(list.model()->index(0, 0).data().toString(), f.conv(0)->displayName());
    }

    void dialogOffersApplicableKinds_data()
    {
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("offered");
        // The two keys separate the effect of the context from that of the data type. For analog
        // input the transducer type context drops dc_transducer and dc_transducer_type from seven
        // kinds, leaving five; for discrete input those two are all there is, so nothing remains.
        const QString channel = "ctx_test";
        const QString type = HLConfigTransducerTypeDataConverterContext::key();
        QTest::newRow("analog channel") << "ana" << channel
                                        << QStringList{"units", "linear", "dc_exponential", "dc_transducer",
                                                       "dc_transducer_type", "current_shunt", "TC"};
        QTest::newRow("discrete channel")
            << "discrete" << channel << QStringList{"dc_transducer", "dc_transducer_type"};
        QTest::newRow("analog type") << "ana" << type
                                     << QStringList{"units", "linear", "dc_exponential", "current_shunt", "TC"};
        QTest::newRow("nothing applies") << "discrete" << type << QStringList();
    }

    // In the registry's order, never sorted by name; nothing to offer leaves only Cancel.
    void dialogOffersApplicableKinds()
    {
        QFETCH(QString, dataType);
        QFETCH(QString, context);
        QFETCH(QStringList, offered);
        ChainFixture f(QStringList(), *HLChannelDataTypes::fromKey(dataType));
        // This context is given to the dialog only; the fixture's chain keeps its own.
        TstKeyContext ctx(context);
        HLAddNewDataConverterDialog dialog(nullptr, f.input.get(), &ctx);
        QCOMPARE(pluginIds(dialog.offeredPlugins()), offered);
        auto *list = dialog.findChild<QListWidget *>("list");
        QCOMPARE(list->count(), offered.size());
        if (!offered.isEmpty())
            QCOMPARE(list->item(0)->text(), HLDataConverterPlugin::findPlugin(offered.first())->displayName());
        QCOMPARE(dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->isEnabled(),
                 !offered.isEmpty());
        // QStringList::value(0) gives an empty string for an empty list, which matches the empty
        // text used when no plugin is selected, so one comparison covers both cases.
        QCOMPARE(dialog.selectedPlugin() ? dialog.selectedPlugin()->typeId() : QString(), offered.value(0));
    }

    void dialogRemembersTheLastKind()
    {
        ChainFixture f;
        {
            HLAddNewDataConverterDialog dialog(nullptr, f.input.get(), &f.ctx);
            QCOMPARE(dialog.selectedPlugin()->typeId(), QString("units"));
            // Row 2 is dc_exponential in the order for analog input; the description box must
            // follow the current row.
            dialog.findChild<QListWidget *>("list")->setCurrentRow(2);
            QCOMPARE(dialog.findChild<QTextEdit *>("description")->toPlainText(),
                     HLDataConverterPlugin::findPlugin("dc_exponential")->description());
            dialog.show();
            // The dialog is cancelled, yet the next one must start with the kind that was current
            // here: remembering does not depend on accepting.
            dialog.reject();
        }
        {
            HLAddNewDataConverterDialog dialog(nullptr, f.input.get(), &f.ctx);
            QCOMPARE(dialog.selectedPlugin()->typeId(), QString("dc_exponential"));
        }
        // Not offered for discrete input: the first row.
        ChainFixture discrete(QStringList(), HLChannelDataTypes::discrete());
        HLAddNewDataConverterDialog dialog(nullptr, discrete.input.get(), &discrete.ctx);
        QCOMPARE(dialog.selectedPlugin()->typeId(), QString("dc_transducer"));
    }

    void dialogDoubleClickAccepts()
    {
        ChainFixture f;
        HLAddNewDataConverterDialog dialog(nullptr, f.input.get(), &f.ctx);
        dialog.show();
        // The item's rectangle and the mouse events below need a window that is really laid out
        // and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>("list");
        // Row 1 is used because row 0 is preselected; accepting with "linear" proves that the
        // click chose the kind. The rectangle is in viewport coordinates, so the events go to the
        // viewport and not to the list.
        const QRect rect = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.selectedPlugin()->typeId(), QString("linear"));
    }
};

class TestConvChainEditor : public QObject
{
    Q_OBJECT
private slots:
    // Registers the test-only kind anew for each test, so a test may remove it without affecting
    // the next one.
    void init()
    {
        clearUiState("HLAddNewDataConverterDialog");
        HLDataConverterPlugin::Family::instance().add(TstFirstKind::instance());
    }
    // Runs also after the test that has already removed the kind itself.
    void cleanup() { HLDataConverterPlugin::Family::instance().remove(TstFirstKind::instance()); }

    // The new converter goes to the selected row plus one: no selection (-1) gives 0, the front,
    // and row 1 of two gives 2, the end. In the last row of this table the kind's own position
    // requirement wins over that rule.
    void addingAfterTheSelection_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("empty chain") << QStringList() << -1 << "linear" << QStringList{"linear"};
        QTest::newRow("nothing selected") << QStringList{"units", "dc_exponential"} << -1 << "linear"
                                          << QStringList{"linear", "units", "dc_exponential"};
        QTest::newRow("first selected") << QStringList{"units", "dc_exponential"} << 0 << "linear"
                                        << QStringList{"units", "linear", "dc_exponential"};
        QTest::newRow("last selected") << QStringList{"units", "dc_exponential"} << 1 << "linear"
                                       << QStringList{"units", "dc_exponential", "linear"};
        QTest::newRow("must be first, last selected") << QStringList{"units", "dc_exponential"} << 1 << "tst_first"
                                                      << QStringList{"tst_first", "units", "dc_exponential"};
    }

    // Undo removes the converter where it went, redo adds it again; the page shown follows the selection.
    void addingAfterTheSelection()
    {
        QFETCH(QStringList, kinds);
        QFETCH(int, selected);
        QFETCH(QString, added);
        QFETCH(QStringList, result);
        EditorFixture f(kinds);
        f.select(selected);
        AddDialogAnswerer answerer(added);
        f.editor->addAction()->trigger();
        QCOMPARE(answerer.shown, 1);
        QCOMPARE(f.ids(), result);
        QCOMPARE(tracker()->historySize(), 1);
        // Each expected list contains the added kind once, so its index is the position where the
        // converter must be.
        const int pos = result.indexOf(added);
        QCOMPARE(f.selectedRow(), pos);
        QVERIFY(f.showsSelected());
        QCOMPARE(f.owner->page.descriptions.first(), QString("Data conversion function '%1' to channel 'ai' addition")
                                                         .arg(HLDataConverterPlugin::findPlugin(added)->displayName()));

        QVERIFY(tracker()->undo());
        QCOMPARE(f.ids(), kinds);
        QVERIFY(f.showsSelected());
        // After the undo some converter must be selected again, so a page is missing only when the
        // chain has become empty.
        QCOMPARE(f.editor->shownParamsWidget() == nullptr, kinds.isEmpty());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.ids(), result);
        QCOMPARE(f.selectedRow(), pos);
        QVERIFY(f.showsSelected());
    }

    // The kinds offered are those applicable after the selected converter, or at the chain's input.
    void addingOffersKindsForTheInsertionPoint()
    {
        EditorFixture f({"units"});
        // The input turns discrete after the chain was built, while units still gives an analog
        // output. The same editor must therefore offer analog kinds behind row 0 and discrete ones
        // in front of it.
        f.input->type = &HLChannelDataTypes::discrete();
        // The empty choice cancels each dialog. The braces are needed: with round brackets this
        // would declare a function.
        AddDialogAnswerer answerer{QString()};
        f.select(0);
        f.editor->addAction()->trigger();
        QCOMPARE(answerer.offered.mid(0, 3), (QStringList{"units", "linear", "dc_exponential"}));
        f.select(-1);
        f.editor->addAction()->trigger();
        QCOMPARE(answerer.shown, 2);
        // The test kind comes last because init() registered it after the others, and the offer
        // keeps the registry's order.
        QCOMPARE(answerer.offered, (QStringList{"dc_transducer", "dc_transducer_type", "tst_first"}));
        QCOMPARE(f.ids(), QStringList{"units"});
        QCOMPARE(tracker()->historySize(), 0);
    }

    void secondMustBeFirstKindFails()
    {
        EditorFixture f({"tst_first", "units"});
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        const QJsonObject before = f.saved();
        // The dialog is accepted as usual and the refusal comes when the operation executes. The
        // user therefore sees the operation's name in the message and the cause, code -23, in the
        // error.
        AddDialogAnswerer answerer("tst_first");
        f.editor->addAction()->trigger();
        QCOMPARE(answerer.shown, 1);
        QCOMPARE(f.saved(), before);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownError(shown, 0)->message(),
                 QString("Cannot execute operation 'Data conversion function 'First' to channel 'ai' addition'"));
        QCOMPARE(shownError(shown, 0)->error().code(), -23);
        QCOMPARE(shownError(shown, 0)->error().text(),
                 QString("Channel configuration already has data conversion function that must be first in the list"));
    }

    void removeUndoRestoresTheConverter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("parameters and name") << "linear"
                                             << "Linear Conversion";
        QTest::newRow("kind not registered") << "sp40"
                                             << "PT100";
    }

    // The same kind comes back at the same place with its parameters and name; so does one of a kind not registered.
    void removeUndoRestoresTheConverter()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        // Declared before the editor fixture so that it is destroyed after it and stays in place
        // while the chain exists.
        std::unique_ptr<TstUnregisteredConverterKind> unregistered;
        if (kind == "sp40")
            unregistered.reset(new TstUnregisteredConverterKind(kind));
        EditorFixture f;
        {
            // The stored form is made in a separate chain and then loaded, so the tested chain
            // gets parameters and a name without any step in the history.
            ChainFixture plain({"units", "linear"});
            auto *linear = qobject_cast<HLDataConverterLinearConfig *>(plain.conv(1));
            linear->setCoefK(3);
            linear->setCustomName("Gain");
            QJsonObject units;
            QJsonObject stored;
            plain.conv(0)->save(units);
            if (kind == "linear")
                plain.conv(1)->save(stored);
            else
                stored = AxwTest::parseJson(R"({"Type": "sp40", "CustomName": "PT100", "R0": 100})");
            QJsonObject json = plain.saved();
            // The converter stands between two others, so a restore at the front or at the end
            // would show up in the comparison.
            json.insert("Converters", QJsonArray{units, stored, units});
            AcqError err;
            f.chain->load(json, err);
            QVERIFY(err.isSuccess());
        }
        QCOMPARE(f.ids(), (QStringList{"units", kind, "units"}));
        const QJsonObject before = f.saved();
        HLConfigChannelDataConverter *removed = f.conv(1);
        f.select(1);
        f.editor->removeAction()->trigger();
        QCOMPARE(f.chain->converters().size(), 2);
        // The removal text uses the kind's display name, "Linear Conversion", although the
        // converter is named "Gain". Without a registered kind the stored custom name, "PT100",
        // stands in for it.
        QCOMPARE(f.owner->page.descriptions.first(),
                 QString("Data conversion function '%1' removal from channel 'ai'").arg(name));
        QVERIFY(f.showsSelected());

        // Moves the focus off the list first, so the check below proves that the undo puts it
        // there.
        f.editor->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(f.saved(), before);
        QVERIFY(f.conv(1) != removed);
        QCOMPARE(f.editor->convertersList()->model()->index(1, 0).data().toString(), f.conv(1)->displayName());
        QCOMPARE(f.editor->focusWidget(), f.view());
        QVERIFY(tracker()->redo());
        QCOMPARE(f.chain->converters().size(), 2);
        // A second round shows that the redo stored the converter again in full, since the one it
        // removed was created by the first undo.
        QVERIFY(tracker()->undo());
        QCOMPARE(f.saved(), before);
    }

    void removeUndoRestoresTheRangeAfterIt_data()
    {
        QTest::addColumn<bool>("followed");
        QTest::newRow("last") << false;
        QTest::newRow("followed by an automatic range") << true;
    }

    // A converter with a manual range and unit comes back with them announced: the converter after it and the
    // chain's output follow as before the removal.
    void removeUndoRestoresTheRangeAfterIt()
    {
        QFETCH(bool, followed);
        const Acq::Unit *pa = &Acq::Units::Pressure::Pa();
        EditorFixture f;
        // Both fixtures get the input range 0..10, so the loaded chain is computed from the same
        // input as the one it was saved from.
        f.input->setRange(0, 10);
        {
            ChainFixture plain({"linear", "linear"});
            plain.input->setRange(0, 10);
            auto *manual = qobject_cast<HLDataConverterLinearConfig *>(plain.conv(0));
            manual->setAutoOutRangeEnabled(false);
            manual->setManualOutMinValue(0);
            manual->setManualOutMaxValue(100);
            manual->setManualOutUnit(pa);
            qobject_cast<HLDataConverterLinearConfig *>(plain.conv(1))->setManualOutUnit(pa);
            QJsonObject json = plain.saved();
            QJsonArray list = json.value("Converters").toArray();
            // Leaves only the manual converter, whose range and unit then are the chain's output
            // directly.
            if (!followed)
                list.removeLast();
            json.insert("Converters", list);
            AcqError err;
            f.chain->load(json, err);
            QVERIFY(err.isSuccess());
        }
        // Fetched once and used through removal and undo, which relies on the chain keeping one
        // output description while its converters come and go.
        HLConfigChannelDataDescr *out = f.chain->outDataDescr();
        QCOMPARE(out->maxValue(), 100.0);
        QCOMPARE(&out->valueUnit(), pa);
        const QJsonObject before = f.saved();
        f.select(0);
        f.editor->removeAction()->trigger();
        QCOMPARE(f.chain->converters().size(), followed ? 1 : 0);
        // Without the manual converter the input's 0..10 comes through: directly from the empty
        // chain, or by way of the second converter's automatic range.
        QCOMPARE(out->maxValue(), 10.0);

        // Created after the removal, so it holds only what the undo announces.
        QSignalSpy range(out, &HLConfigChannelDataDescr::valueRangeChanged);
        const Acq::Unit *announced = nullptr;
        // The connection belongs to this object, which is declared after `announced` and so is
        // destroyed first; a late signal cannot write to a variable that is gone.
        QObject announcing;
        connect(out, &HLConfigChannelDataDescr::valueUnitChanged, &announcing,
                [&announced](const Acq::Unit *unit) { announced = unit; });
        QVERIFY(tracker()->undo());
        QCOMPARE(f.saved(), before);
        QCOMPARE(out->minValue(), 0.0);
        QCOMPARE(out->maxValue(), 100.0);
        QCOMPARE(&out->valueUnit(), pa);
        QVERIFY(!range.isEmpty());
        // Only the last announcement is checked, which allows intermediate ranges while the chain
        // is being rebuilt.
        QCOMPARE(range.last().at(0).toDouble(), 0.0);
        // The second converter has its own manual unit, pascal, so with it the output's unit is
        // the same before and after the undo and no change is announced. Alone, the restored
        // converter takes the output from volt to pascal.
        QCOMPARE(range.last().at(1).toDouble(), 100.0);
        // Volt while removed; only the restored converter brings the pascal back.
        QCOMPARE(announced, followed ? nullptr : pa);
    }

    // A stored form that fails to load is refused: the chain, its output and its list stay as they were.
    void storedInsertThatFailsToLoadIsRefused()
    {
        EditorFixture f({"linear"});
        QSignalSpy range(f.chain->outDataDescr(), &HLConfigChannelDataDescr::valueRangeChanged);
        const QJsonObject before = f.saved();
        AcqError err;
        // Calls the chain directly, without the tracker. The kind is registered and position 0
        // exists, so it is the loading itself that fails, and the spy must see no range signal
        // from a half-done insert.
        QVERIFY(!f.chain->insertStoredConverter(AxwTest::parseJson(R"({"Type": "tst_first", "Fail": true})"), 0, err));
        QVERIFY(!err.isSuccess());
        QCOMPARE(f.ids(), QStringList{"linear"});
        QCOMPARE(f.saved(), before);
        QCOMPARE(range.count(), 0);
        QCOMPARE(f.editor->convertersList()->model()->rowCount(), 1);
    }

    // A removed converter whose kind is gone since cannot come back: the undo fails naming it, the chain stays.
    void removeUndoOfAGoneKindNamesTheConverter()
    {
        EditorFixture f({"tst_first", "units"});
        f.conv(0)->setCustomName("Probe A");
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        f.select(0);
        f.editor->removeAction()->trigger();
        QCOMPARE(f.ids(), QStringList{"units"});
        const QJsonObject removed = f.saved();
        // The kind disappears between the removal and its undo, so the stored converter can no
        // longer be created.
        HLDataConverterPlugin::Family::instance().remove(TstFirstKind::instance());
        QVERIFY(!tracker()->undo());
        QCOMPARE(f.saved(), removed);
        QCOMPARE(shown.count(), 1);
        // Two names are expected: the operation keeps the kind's name, "First", while the error
        // gives the converter's custom name, "Probe A".
        QCOMPARE(shownError(shown, 0)->message(),
                 QString("Cannot undo operation 'Data conversion function 'First' removal from channel 'ai''"));
        QCOMPARE(shownError(shown, 0)->error().code(), -16);
        QCOMPARE(shownError(shown, 0)->error().text(),
                 QString("Specified object not found in configuration: Data conversion function 'Probe A'"));
    }

    // After an undo the edited converter is selected and its page shows the old value with the focus on its box.
    void pageEditUndoSelectsTheConverter()
    {
        EditorFixture f({"units", "linear", "dc_exponential"});
        auto *page = qobject_cast<HLDataConverterParamsWidget *>(f.editor->shownParamsWidget());
        QVERIFY(page);
        QCOMPARE(page->converterConfig(), f.conv(2));
        auto *base = page->findChild<HLDoubleSpinBox *>("baseValue");
        // The change goes from the box through the page and the editor to the owner, which makes
        // one operation of it. The default name follows the parameter, from "10 ^ x" to "2 ^ x".
        base->setValue(2);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(f.owner->page.keys.first(), QString("conv_params_exp_base_val"));
        QCOMPARE(f.owner->page.descriptions.first(),
                 QString("Change channel 'ai' data conversion function '10 ^ x' base value from 10 to 2"));
        QCOMPARE(f.editor->convertersList()->model()->index(2, 0).data().toString(), QString("2 ^ x"));

        // Selection and focus are moved away first, so the undo has to bring back both. The page
        // must be the same cached object, or `base` would no longer be the box on display.
        f.select(0);
        QVERIFY(f.showsSelected());
        f.view()->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(f.selectedRow(), 2);
        QCOMPARE(f.editor->shownParamsWidget(), page);
        QCOMPARE(base->value(), 10.0);
        QCOMPARE(page->focusWidget(), base);
        QVERIFY(tracker()->redo());
        QCOMPARE(base->value(), 2.0);
    }

    void quickPageEditsMerge()
    {
        EditorFixture f({"units", "linear"});
        HLDataConverterParamsWidget *page = f.editor->shownParamsWidget();
        // The renames follow each other at once and so fall within the merge window: the owner
        // receives two edits, the history keeps one step, and its undo returns to the empty name
        // rather than to "G".
        QVERIFY(page->execSubOp(TstRenameOp(*f.conv(1), "G")));
        QVERIFY(page->execSubOp(TstRenameOp(*f.conv(1), "Gain")));
        QCOMPARE(f.owner->page.received(), 2);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(f.editor->convertersList()->model()->index(1, 0).data().toString(), QString("Gain"));
        QVERIFY(tracker()->undo());
        QCOMPARE(f.conv(1)->customName(), QString());
        QCOMPARE(tracker()->position(), 0);
    }

    // Quick edits of one kind on two converters stay two steps: each undo gives its own converter back.
    void pageEditsOfTwoConvertersDoNotMerge()
    {
        EditorFixture f({"units", "linear"});
        f.select(0);
        QVERIFY(f.editor->shownParamsWidget()->execSubOp(TstRenameOp(*f.conv(0), "A")));
        f.select(1);
        QVERIFY(f.editor->shownParamsWidget()->execSubOp(TstRenameOp(*f.conv(1), "B")));
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(tracker()->undo());
        QCOMPARE(f.conv(1)->customName(), QString());
        QCOMPARE(f.conv(0)->customName(), QString("A"));
        QVERIFY(tracker()->undo());
        QCOMPARE(f.conv(0)->customName(), QString());
    }

    void pageEditIdentity_data()
    {
        QTest::addColumn<QList<int>>("edited");
        QTest::addColumn<bool>("removeAndRestore");
        QTest::addColumn<int>("entries");
        // The converters' names after each undo, in turn.
        QTest::addColumn<QList<QStringList>>("afterUndo");
        const QStringList none{"", "", ""};
        // Edits are named N0, N1, N2 in turn. For {1, 2, 1} the third cannot join the first
        // because another converter's edit lies between them; the undos therefore give "N0, N1",
        // then "N0" alone, then no names.
        QTest::newRow("same converter merges") << QList<int>{1, 1} << false << 1 << QList<QStringList>{none};
        QTest::newRow("two converters stay apart")
            << QList<int>{0, 1} << false << 2 << QList<QStringList>{{"N0", "", ""}, none};
        QTest::newRow("back to the first converter")
            << QList<int>{1, 2, 1} << false << 3 << QList<QStringList>{{"", "N0", "N1"}, {"", "N0", ""}, none};
        QTest::newRow("converter removed and restored") << QList<int>{2, 2} << true << 1 << QList<QStringList>{none};
    }

    // A page edit is the converter's by its place in the chain: quick edits of one converter merge, those of two
    // never do, each undo gives its own converter back, also one that was removed and brought back since.
    void pageEditIdentity()
    {
        QFETCH(QList<int>, edited);
        QFETCH(bool, removeAndRestore);
        QFETCH(int, entries);
        QFETCH(QList<QStringList>, afterUndo);
        EditorFixture f({"units", "linear", "dc_exponential"});
        const auto names = [&f] {
            QStringList list;
            for (const HLConfigChannelDataConverter *conv : f.chain->converters())
                list << conv->customName();
            return list;
        };
        for (int i = 0; i < edited.size(); ++i) {
            f.select(edited.at(i));
            HLConfigChannelDataConverter *conv = f.conv(edited.at(i));
            // Goes through the page currently shown, so the converter has to be selected first.
            QVERIFY(f.editor->shownParamsWidget()->execSubOp(TstRenameOp(*conv, QString("N%1").arg(i))));
        }
        // Counted before the removal below, which adds a step of its own.
        QCOMPARE(tracker()->historySize(), entries);
        if (removeAndRestore) {
            // The removal is undone at once, leaving a new object at the same place. The undos
            // that follow must reach that object, although the rename was made on the old one.
            const int at = edited.last();
            HLConfigChannelDataConverter *removed = f.conv(at);
            f.select(at);
            f.editor->removeAction()->trigger();
            QCOMPARE(f.chain->converters().size(), 2);
            QVERIFY(tracker()->undo());
            QVERIFY(f.conv(at) != removed);
            QCOMPARE(f.conv(at)->customName(), QString("N%1").arg(edited.size() - 1));
        }
        for (const QStringList &expected : afterUndo) {
            QVERIFY(tracker()->undo());
            QCOMPARE(names(), expected);
        }
        QCOMPARE(tracker()->position(), 0);
        // Redo gives the converter its last name again.
        for (int i = 0; i < entries; ++i)
            QVERIFY(tracker()->redo());
        // After a removal and its undo, the removal is still waiting as a further redo step.
        // Redoing only `entries` steps stops before it, so the converter is there to be checked.
        QCOMPARE(f.conv(edited.last())->customName(), QString("N%1").arg(edited.size() - 1));
    }

    // A converter no longer at its place: the edit fails, nothing is recorded.
    void pageEditOfAMissingConverterFails()
    {
        EditorFixture f({"units", "linear"});
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        ChainFixture other({"units"});
        // The operation is given one chain and a converter of another, so the search for its place
        // finds nothing and the position is -1.
        const HLDataConvertersChainConfigSubOpConverterParamsOp op(*f.chain, *other.conv(0),
                                                                   TstRenameOp(*other.conv(0), "X"));
        QCOMPARE(op.position(), -1);
        // Sent to the page directly, since the editor's own pages belong to converters that are in
        // its chain.
        QVERIFY(!f.owner->page.exec(*f.chain, op));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownError(shown, 0)->error().code(), -16);
        QCOMPARE(other.conv(0)->customName(), QString());
    }

    void pagesAreCachedUntilDropped_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("edit mode") << "edit";
        QTest::newRow("executor") << "executor";
        QTest::newRow("chain") << "chain";
        QTest::newRow("reload") << "reload";
    }

    void pagesAreCachedUntilDropped()
    {
        QFETCH(QString, change);
        EditorFixture f({"units", "linear", "dc_exponential"});
        // QPointers turn null when a page is deleted, so they tell a page that was dropped from
        // one that is merely hidden.
        QPointer<HLDataConverterParamsWidget> last = f.editor->shownParamsWidget();
        f.select(0);
        QPointer<HLDataConverterParamsWidget> first = f.editor->shownParamsWidget();
        QVERIFY(first && first != last);
        f.select(2);
        QCOMPARE(f.editor->shownParamsWidget(), last.data());
        f.select(0);
        QCOMPARE(f.editor->shownParamsWidget(), first.data());

        if (change == "edit") {
            f.editor->setEditEnabled(false);
        } else if (change == "executor") {
            // The executor set is the same as before, and below so is the chain: it is the call
            // that drops the pages, not a difference in value.
            f.editor->setExecutor(f.owner.get());
        } else if (change == "chain") {
            f.editor->setChain(f.chain.get());
        } else {
            AcqError err;
            f.chain->load(f.saved(), err);
            // Only the reload needs postponed deletions to be carried out; after the other changes
            // the old pages must be gone as soon as the call returns.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!first);
        QVERIFY(!last);
        QVERIFY(f.showsSelected());
        QVERIFY(f.editor->shownParamsWidget());
        QCOMPARE(f.editor->shownParamsWidget()->isEditEnabled(), change != "edit");
        // The page's executor is the owner under one of its base types; the cast makes the two
        // pointers comparable.
        QCOMPARE(f.editor->shownParamsWidget()->executor(),
                 static_cast<HLDataConverterConfigSubOpExecutor *>(f.owner.get()));
    }

    // With editing disabled neither the actions, their shortcuts, the slots nor the pages make an operation.
    void disabledEditingChangesNothing()
    {
        EditorFixture f({"units", "linear"});
        f.editor->setEditEnabled(false);
        auto *bar = f.editor->findChild<QToolBar *>();
        QVERIFY(bar && !bar->isVisible());
        // Changing the selection updates the actions, and with editing disabled it must not turn
        // them on again.
        f.select(0);
        f.select(1);
        QVERIFY(!f.editor->removeAction()->isEnabled());
        QVERIFY(!f.editor->addAction()->isEnabled());

        // Would add a converter if a dialog opened, so an unwanted dialog shows up as a failed
        // check instead of blocking the test.
        AddDialogAnswerer answerer("units");
        QApplication::setActiveWindow(f.editor.get());
        // Shortcuts reach only an active window; without the wait the key presses would prove
        // nothing.
        QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QTest::keyClick(f.view(), Qt::Key_A, Qt::ControlModifier);
        f.editor->removeConverter();
        f.editor->addNewConverter();
        QVERIFY(!f.editor->shownParamsWidget()->execSubOp(TstRenameOp(*f.conv(1), "X")));
        QCOMPARE(answerer.shown, 0);
        QCOMPARE(f.ids(), (QStringList{"units", "linear"}));
        QCOMPARE(f.conv(1)->customName(), QString());
        QCOMPARE(f.owner->page.received(), 0);

        f.editor->setEditEnabled(true);
        QVERIFY(bar->isVisible());
        QVERIFY(f.editor->removeAction()->isEnabled());
        // Removing needs both editing enabled and a selected converter.
        f.select(-1);
        QVERIFY(!f.editor->removeAction()->isEnabled());
    }

    // Two editors in one window: the shortcuts act in the one whose list has the focus.
    void shortcutsActInTheFocusedEditor()
    {
        EditorFixture a({"units", "linear"});
        // This fixture is the last to set the tracker's configuration. Edits in the first editor
        // still work, because each operation acts on the chain it holds.
        EditorFixture b({"units"});
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        // Adding an editor to the layout makes it a child of the window, although the fixture
        // keeps owning it.
        layout->addWidget(a.editor.get());
        layout->addWidget(b.editor.get());
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        a.view()->setFocus();
        QTest::keyClick(a.view(), Qt::Key_Delete);
        QCOMPARE(a.ids(), QStringList{"units"});
        QCOMPARE(b.ids(), QStringList{"units"});

        AddDialogAnswerer answerer("dc_exponential");
        b.view()->setFocus();
        QTest::keyClick(b.view(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(answerer.shown, 1);
        QCOMPARE(a.ids(), QStringList{"units"});
        QCOMPARE(b.ids(), (QStringList{"units", "dc_exponential"}));

        // The window is declared last and so is destroyed first, and it would delete its children.
        // Detaching both editors leaves them to the fixtures' unique_ptrs and avoids a double
        // deletion.
        layout->removeWidget(a.editor.get());
        layout->removeWidget(b.editor.get());
        a.editor->setParent(nullptr);
        b.editor->setParent(nullptr);
    }
};

AXW_TEST_CLASS(TestConvChainList)
AXW_TEST_CLASS(TestConvChainEditor)
#include "tst_convchain.moc"
