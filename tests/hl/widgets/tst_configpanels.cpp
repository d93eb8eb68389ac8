/*
 * Drives the execution-control panel and the dictionaries panel against real HLConfig objects and
 * checks the configuration, the undo history and the page shown after each step. A test changes a
 * widget or executes an operation, the shared modification tracker records it, and undo or redo
 * then goes back through the panel and the page control, which logs the pages brought forward. The
 * tracker, the page factories and the stored tab number outlive a single test, so they are set up
 * before and put back after each one that uses them. The tracker has to be cleared before the
 * configuration it was given is destroyed. Channel graph changes are flushed before an input's
 * channels are compared.
 */
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/panels/hldictionariesconfigop.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/panels/hlexecctlconfigpanel.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestdicts.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestpagescontrol.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace {

// What a choice in the picker's dialog hands to its executor: the input pointed at channel (none for null).
bool choose(HLInputSingleChRefConfigWidget *picker, HLConfigChannel *channel)
{
    // The reference starts from the input's own candidates and is then narrowed to the one
    // channel. It lives on the stack for this call only, and the operation receives its address.
    // The tests expect true even when the channel is already set, so the result does not tell
    // whether a history entry was made.
    HLChannelsRefManualSingleConfig ref(picker->input()->candidatesRef());
    ref.setChannel(channel);
    return picker->execSubOp(HLInputSingleChRefConfigSubOpSetRef(picker->input(), &ref));
}

// Gives the first channel of the running event's source, or null if the event is not listed or its
// source has no channel. Tests use the null result to see that undo has really removed the event.
HLConfigChannel *sessionRunChannel(HLConfig &cfg)
{
    for (HLConfigEvent *e : HLConfigEventsCtl::fromRoot(&cfg)->events()) {
        // An event type is recognised by the address of its type object, not by a name or number.
        if (&e->type() == &HLConfigSysEvents::evtTypeRunning())
            return e->channelSource()->channels().value(0);
    }
    return nullptr;
}

// Both test classes share this one tracker, so history left behind by one test would be seen by
// the next.
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

} // namespace

// Each test starts with a fresh configuration, tracker binding and page control from init(). The
// panel is not made there: a test calls bind() when its configuration is in the wanted state.
class TestExecCtlConfigPanel : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<HLConfig> m_cfg;
    // Looked up from m_cfg in init(), so it may be used only while that configuration lives.
    HLConfigExecCtl *m_execCtl = nullptr;
    std::unique_ptr<AxwTest::PagesControl> m_pages;
    std::unique_ptr<HLExecCtlConfigPanel> m_panel;
    // Stands for some other page being in front. Only its address matters, as an entry in the list
    // of shown pages.
    QWidget m_otherPage;

    // A panel on a new script, bound with editEnabled and shown.
    HLExecCtlConfigPanel *bind(bool editEnabled)
    {
        // A second call destroys the earlier panel, so pointers to it or its child widgets must
        // not be used afterwards.
        m_panel = std::make_unique<HLExecCtlConfigPanel>();
        m_panel->setConfig(m_execCtl, editEnabled);
        // The page control needs the new panel's address, since undo is expected to bring exactly
        // this widget forward.
        m_pages->execCtl = m_panel.get();
        m_panel->show();
        return m_panel.get();
    }

private slots:
    // Qt Test runs this before each test function. The tracker gets the configuration before a
    // panel can make an operation.
    void init()
    {
        m_cfg = std::make_unique<HLConfig>();
        m_execCtl = HLConfigExecCtl::fromRoot(m_cfg.get());
        tracker()->setConfig(m_cfg.get());
        m_pages = std::make_unique<AxwTest::PagesControl>();
    }
    // Runs after each test, also after a failed one. The page control goes first because it points
    // at the panel, and the tracker and the panel let go of the configuration before it is
    // destroyed.
    void cleanup()
    {
        m_pages.reset();
        tracker()->clear();
        m_panel.reset();
        m_cfg.reset();
        TstChGraph::flush();
    }

    // Quick ticking and unticking makes two operations that never merge; undoing both restores the flag, each
    // undo bringing the page forward with the focus on the box.
    void sessionRunTicks()
    {
        HLExecCtlConfigPanel *panel = bind(true);
        QCheckBox *box = panel->sessionRunCheckBox();
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        // setChecked() emits toggled() just as a user's click does, so the panel makes an
        // operation without a mouse event. The configuration is checked straight afterwards, with
        // no flush.
        box->setChecked(true);
        QVERIFY(m_execCtl->sysEvents()->sessionRunEventEnabled());
        QVERIFY(sessionRunChannel(*m_cfg));
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Enable experiment session is running system event"));
        box->setChecked(false);
        QVERIFY(!m_execCtl->sysEvents()->sessionRunEventEnabled());
        // Two opposite changes in a row could be folded into one or cancel out; here both must
        // stay as separate entries.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Disable experiment session is running system event"));

        // The list is reduced to the other page, so finding the panel last in it proves that undo
        // added it.
        m_pages->shown = {&m_otherPage};
        // Takes the focus off the box, so that its return can only come from undo.
        panel->setFocus();
        QVERIFY(tracker()->undo());
        QVERIFY(m_execCtl->sysEvents()->sessionRunEventEnabled());
        QVERIFY(box->isChecked());
        QCOMPARE(m_pages->shown.last(), panel);
        // QWidget::focusWidget() tells which child last took the focus inside the panel, so the
        // check does not depend on the window being active.
        QCOMPARE(panel->focusWidget(), box);
        QVERIFY(tracker()->undo());
        QVERIFY(!m_execCtl->sysEvents()->sessionRunEventEnabled());
        QVERIFY(!box->isChecked());
        QVERIFY(!sessionRunChannel(*m_cfg));
        // Undo moves the position and keeps the entries: after two undos there are still 2
        // entries, with position 0, and both could be redone.
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(tracker()->position(), 0);
    }

    // A stop request change is one operation on the module's input; undoing it while another page is shown
    // brings the general page forward and focuses the picker.
    void stopRequestUndo()
    {
        // Set directly on the configuration and not through the panel, so it leaves no history
        // entry and the picker's change below is entry number 1.
        m_execCtl->sysEvents()->setSessionRunEnabled(true);
        TstChGraph::flush();
        HLConfigChannel *run = sessionRunChannel(*m_cfg);
        QVERIFY(run);
        HLExecCtlConfigPanel *panel = bind(true);
        HLInputSingleChRefConfigWidget *picker = panel->stopRequestPicker();
        QCOMPARE(picker->objectName(), QStringLiteral("stopReqEvent"));
        // The picker must work on the module's own input object, because an edit made to a copy
        // would never reach the configuration.
        QCOMPARE(picker->input(), m_execCtl->stopRequestInput());
        QVERIFY(!picker->isReadOnly());

        QVERIFY(choose(picker, run));
        TstChGraph::flush();
        QCOMPARE(m_execCtl->stopRequestInput()->channels(), QList<HLConfigChannel *>{run});
        QCOMPARE(picker->text(), run->displayFullName());
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: experiment execution stop request event channel change"));
        QVERIFY(choose(picker, run)); // the same channel again: no effect, no entry
        QCOMPARE(tracker()->historySize(), 1);

        m_pages->shown = {&m_otherPage};
        // Puts the focus on a different control first; otherwise the picker could pass the focus
        // check without undo doing anything.
        panel->sessionRunCheckBox()->setFocus();
        QVERIFY(tracker()->undo());
        TstChGraph::flush();
        QVERIFY(m_execCtl->stopRequestInput()->channels().isEmpty());
        QCOMPARE(picker->text(), QString());
        QCOMPARE(m_pages->shown.last(), panel);
        // isAncestorOf() is false for the widget itself, so the focus has to be on a child inside
        // the picker.
        QVERIFY(picker->isAncestorOf(panel->focusWidget()));

        // Without a configurator nothing is brought forward.
        HLConfiguratorPagesControl::setInstance(nullptr);
        QVERIFY(tracker()->redo());
        TstChGraph::flush();
        QCOMPARE(m_execCtl->stopRequestInput()->channels(), QList<HLConfigChannel *>{run});
        // The two entries are the other page set above and the panel added by undo. The redo
        // changed the input but added no third one.
        QCOMPARE(m_pages->shown.size(), 2);
    }

    // Read-only: the flag and the channel are shown, nothing makes an operation.
    void readOnly()
    {
        AcqError err;
        // The flag comes from a loaded document, before a panel exists, so the panel must pick it
        // up when it is bound.
        m_cfg->load(AxwTest::parseJson(R"({"Version": 2, "ConfigExecCtl": {"Events": {"SessionRunEn": true}}})"), err);
        QVERIFY(err.isSuccess());
        TstChGraph::flush();
        HLExecCtlConfigPanel *panel = bind(false);
        QCheckBox *box = panel->sessionRunCheckBox();
        QVERIFY(box->isChecked());
        QVERIFY(!box->isEnabled());
        QVERIFY(panel->stopRequestPicker()->isReadOnly());
        QVERIFY(!panel->stopRequestPicker()->clearButton());
        // Disabling a check box blocks the user but not setChecked(), which still changes the box
        // and emits its signals. The panel itself therefore has to ignore the change when editing
        // is off.
        box->setChecked(false);
        QVERIFY(m_execCtl->sysEvents()->sessionRunEventEnabled());
        QCOMPARE(tracker()->historySize(), 0);

        // A refresh from the configuration does not count as a change either.
        bind(true);
        // The configuration changes behind an editable panel, which updates its box. That update
        // also toggles the box, and it must not come back as a new operation.
        m_execCtl->sysEvents()->setSessionRunEnabled(false);
        QVERIFY(!m_panel->sessionRunCheckBox()->isChecked());
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The configurator binds the page again when it gets another document (an import): the picker then edits
    // and shows the new document's input only.
    void rebindFollowsTheNewScript()
    {
        HLExecCtlConfigPanel *panel = bind(true);
        HLInputSingleChRefConfigWidget *picker = panel->stopRequestPicker();
        // Kept so that the end of the test can show that the first configuration's input was left
        // alone. It stays valid because m_cfg lives until cleanup().
        HLConfigInputSingleChannel *oldInput = m_execCtl->stopRequestInput();

        auto other = std::make_unique<HLConfig>();
        HLConfigExecCtl *otherCtl = HLConfigExecCtl::fromRoot(other.get());
        // The event is enabled in both configurations, so each has a channel to choose and a
        // mix-up between them would show.
        otherCtl->sysEvents()->setSessionRunEnabled(true);
        m_execCtl->sysEvents()->setSessionRunEnabled(true);
        TstChGraph::flush();
        // The tracker is switched first, so that the choice made through the rebound panel is
        // executed on the new configuration.
        tracker()->setConfig(other.get());
        panel->setConfig(otherCtl, true);
        QCOMPARE(picker->input(), otherCtl->stopRequestInput());

        QVERIFY(choose(picker, sessionRunChannel(*other)));
        TstChGraph::flush();
        QCOMPARE(otherCtl->stopRequestInput()->channels(), QList<HLConfigChannel *>{sessionRunChannel(*other)});
        QVERIFY(oldInput->channels().isEmpty());
        QCOMPARE(picker->text(), sessionRunChannel(*other)->displayFullName());
        QVERIFY(picker->clearButton()->isEnabled());

        // A page without a document shows no channel.
        panel->setConfig(nullptr, true);
        QCOMPARE(picker->text(), QString());
        QVERIFY(!picker->input());
        // The second configuration is local to this test, so the tracker and the panel must
        // release it before it is destroyed. cleanup() repeats the first two steps harmlessly.
        tracker()->clear();
        m_panel.reset();
        other.reset();
    }
};

AXW_TEST_CLASS(TestExecCtlConfigPanel)

namespace {

// A dictionary page a higher folder provides: records what it was bound to.
template <class List> class TestDictPage : public QWidget, public HLDictionaryConfigPage<List>
{
public:
    explicit TestDictPage(QWidget *parent)
        : QWidget(parent)
    {}
    // The class is both a widget and a page interface; this hands out the widget side, which the
    // panel can put into a tab.
    QWidget *pageWidget() override { return this; }
    void setConfig(List *l, bool editEnabled) override
    {
        // Only the pointer is kept. A later call overwrites both values, so they describe the
        // latest binding.
        list = l;
        edit = editEnabled;
    }
    List *list = nullptr;
    bool edit = false;
};

// Renames a transducer type; its focus function records its calls and shows the types tab.
class TestRenameTypeOp : public HLDictionariesConfigOp
{
public:
    // One call of the focus function. The pointers are kept for comparison only and are not owned.
    struct Call
    {
        HLConfigDictionariesCtl *dicts;
        QWidget *page;
        QString action;
    };
    // Static because the focus function is static and outlives no particular operation. The list
    // keeps growing over all operations until init() clears it.
    static QList<Call> calls;

    // Remembers the type's position instead of its address, and the old name as it is at
    // construction. The type must be in its list already, since a missing one gives index -1,
    // which type() cannot look up. With T1 renamed to T2 and then a second operation built for T3,
    // the second holds T2 as its old name.
    TestRenameTypeOp(HLConfigTransducerType *type, const QString &name)
        : HLDictionariesConfigOp(focus)
        , m_index(type->types()->objects().indexOf(type))
        , m_old(type->customName())
        , m_new(name)
    {}
    QString description() const override { return QStringLiteral("Rename transducer type"); }

protected:
    void execDicts(HLConfigDictionariesCtl *dicts, AcqError &) override { type(dicts)->setCustomName(m_new); }
    void undoDicts(HLConfigDictionariesCtl *dicts, AcqError &) override { type(dicts)->setCustomName(m_old); }

private:
    // Looks the type up again on each run, in the dictionaries handed in, so the operation holds
    // no pointer to the type. The position must not have changed in between.
    HLConfigInstanceIDNamedObject *type(HLConfigDictionariesCtl *dicts) const
    {
        return dicts->transducerTypes()->objects().at(m_index);
    }
    // Records the call first, so it is counted even when the page is not a dictionaries panel and
    // no tab can be switched.
    static void focus(HLConfigDictionariesCtl *dicts, QWidget *page, HLConfigModificationOp *,
                      const HLConfigModificationOpAction &action)
    {
        calls.append({dicts, page, action.id()});
        if (auto *panel = qobject_cast<HLDictionariesConfigPanel *>(page))
            panel->showTransducerTypesPage();
    }

    int m_index;
    QString m_old;
    QString m_new;
};

QList<TestRenameTypeOp::Call> TestRenameTypeOp::calls;

using TestTypesPage = TestDictPage<HLConfigTransducerTypes>;
using TestTransducersPage = TestDictPage<HLConfigTransducers>;

// Removes the remembered tab, so that a panel built next starts without a stored choice. The group
// name must match the one the panel uses, as tabIsRemembered() confirms.
void removePageNum()
{
    HLUiStateWidgetSettings(QStringLiteral("HLDictionariesConfigPanel")).settings()->remove(HLUiStateKeys::pageNum());
}

} // namespace

class TestDictionariesConfigPanel : public QObject
{
    Q_OBJECT
private:
    // The setters return the factory they replace; it is held here until cleanup() puts it back.
    HLTransducerTypesConfigPageIface::Factory m_previousTypes;
    HLTransducersConfigPageIface::Factory m_previousTransducers;

private slots:
    // The factories are installed before a panel is built, because a panel creates its pages at
    // construction.
    void init()
    {
        m_previousTypes = HLDictionariesConfigPanel::setTransducerTypesPageFactory(
            [](QWidget *parent) { return new TestTypesPage(parent); });
        m_previousTransducers = HLDictionariesConfigPanel::setTransducersPageFactory(
            [](QWidget *parent) { return new TestTransducersPage(parent); });
        removePageNum();
        TestRenameTypeOp::calls.clear();
    }
    // The factories are shared by all panels in the process, so leaving the test ones in place
    // would affect later test classes.
    void cleanup()
    {
        HLDictionariesConfigPanel::setTransducerTypesPageFactory(m_previousTypes);
        HLDictionariesConfigPanel::setTransducersPageFactory(m_previousTransducers);
        removePageNum();
    }

    void bindsBothPages()
    {
        HLConfig cfg;
        HLDictionariesConfigPanel panel;
        QCOMPARE(panel.pages()->count(), 2);
        QCOMPARE(panel.pages()->tabText(0), QStringLiteral("Transducer types"));
        QCOMPARE(panel.pages()->tabText(1), QStringLiteral("Transducers"));
        QCOMPARE(panel.pages()->widget(0)->objectName(), QStringLiteral("pageTransducerTypes"));
        QCOMPARE(panel.pages()->widget(1)->objectName(), QStringLiteral("pageTransducers"));
        // The same panel is bound twice, so the second round shows that a changed edit flag
        // reaches pages that already exist.
        for (const bool edit : {true, false}) {
            panel.setConfig(AxwTest::dicts(cfg), edit);
            // The cast is valid only because init() installed factories that create exactly these
            // page classes.
            auto *types = static_cast<TestTypesPage *>(panel.transducerTypesPage());
            auto *transducers = static_cast<TestTransducersPage *>(panel.transducersPage());
            QCOMPARE(types->list, AxwTest::dicts(cfg)->transducerTypes());
            QCOMPARE(transducers->list, AxwTest::dicts(cfg)->transducers());
            QCOMPARE(types->edit, edit);
            QCOMPARE(transducers->edit, edit);
        }

        // Without factories the tabs are there, empty.
        HLDictionariesConfigPanel::setTransducerTypesPageFactory({});
        HLDictionariesConfigPanel::setTransducersPageFactory({});
        HLDictionariesConfigPanel bare;
        QCOMPARE(bare.pages()->count(), 2);
        QVERIFY(!bare.transducerTypesPage() && !bare.transducersPage());
        // Binding has to cope with both pages being null; the call only needs to return.
        bare.setConfig(AxwTest::dicts(cfg), true);
    }

    // With two tabs, only 0 and 1 are usable indexes. A stored 2, -1 or text falls back to tab 0.
    void tabIsRemembered_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("none") << QVariant() << 0;
        QTest::newRow("second") << QVariant(1) << 1;
        QTest::newRow("past the tabs") << QVariant(2) << 0;
        QTest::newRow("negative") << QVariant(-1) << 0;
        QTest::newRow("no number") << QVariant(QStringLiteral("x")) << 0;
    }
    void tabIsRemembered()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        // An invalid variant stands for nothing stored, so the settings stay as init() left them.
        if (stored.isValid())
            HLUiStateWidgetSettings(QStringLiteral("HLDictionariesConfigPanel"))
                .setValue(HLUiStateKeys::pageNum(), stored);
        auto panel = std::make_unique<HLDictionariesConfigPanel>();
        QCOMPARE(panel->pages()->currentIndex(), shown);
        panel->showTransducersPage();
        // The panel is destroyed before the settings are read, so the test accepts a panel that
        // saves its tab at any time up to its destruction.
        panel.reset();
        QCOMPARE(HLUiStateWidgetSettings(QStringLiteral("HLDictionariesConfigPanel"))
                     .value(HLUiStateKeys::pageNum())
                     .toInt(),
                 1);
        QCOMPARE(HLDictionariesConfigPanel().pages()->currentIndex(), 1);
    }

    // Undoing a dictionary change from another page brings the dictionaries page forward and lets the
    // operation's focus function show its entry; without a configurator nothing is shown.
    void undoShowsPage()
    {
        HLConfig cfg;
        tracker()->setConfig(&cfg);
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg, QStringLiteral("T1"));
        QVERIFY(type);
        HLDictionariesConfigPanel panel;
        panel.setConfig(AxwTest::dicts(cfg), true);
        // Declared after the panel and the configuration, so it is destroyed before the objects it
        // points at.
        AxwTest::PagesControl pages;
        pages.dictionaries = &panel;

        QVERIFY(tracker()->execute(new TestRenameTypeOp(type, QStringLiteral("T2"))));
        QCOMPARE(type->customName(), QStringLiteral("T2"));
        // Executing an operation does not call its focus function; only undo and redo are expected
        // to.
        QVERIFY(TestRenameTypeOp::calls.isEmpty());
        QVERIFY(tracker()->execute(new TestRenameTypeOp(type, QStringLiteral("T3"))));
        QCOMPARE(tracker()->historySize(), 2); // never merged

        QWidget other;
        pages.shown = {&other};
        // Leaves tab 1 in front, so that index 0 after the undo proves that the focus function
        // switched the tab.
        panel.showTransducersPage();
        QVERIFY(tracker()->undo());
        QCOMPARE(type->customName(), QStringLiteral("T2"));
        QCOMPARE(pages.shown.last(), &panel);
        QCOMPARE(TestRenameTypeOp::calls.size(), 1);
        QCOMPARE(TestRenameTypeOp::calls[0].dicts, AxwTest::dicts(cfg));
        QCOMPARE(TestRenameTypeOp::calls[0].page, &panel);
        QCOMPARE(TestRenameTypeOp::calls[0].action, HLConfigModificationOpActions::undo().id());
        QCOMPARE(panel.pages()->currentIndex(), 0);
        QVERIFY(tracker()->redo());
        QCOMPARE(type->customName(), QStringLiteral("T3"));
        QCOMPARE(TestRenameTypeOp::calls.last().action, HLConfigModificationOpActions::redo().id());

        HLConfiguratorPagesControl::setInstance(nullptr);
        QVERIFY(tracker()->undo());
        QCOMPARE(type->customName(), QStringLiteral("T2"));
        // One undo and one redo made the two calls. The last undo restored the name T2 but, with
        // no page control, added no call.
        QCOMPARE(TestRenameTypeOp::calls.size(), 2);
        tracker()->clear();
    }
};

AXW_TEST_CLASS(TestDictionariesConfigPanel)

#include "tst_configpanels.moc"
