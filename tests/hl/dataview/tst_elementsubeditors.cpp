/*
 * Checks editors embedded in a visual element's editor: two text fields and an axis scale. A
 * change in an embedded widget goes to its host, which wraps it in an operation on the whole
 * element and hands it to the tracker. On undo or redo the element is selected again and the
 * host's callback opens the tab of the control that made the edit. The test kind must be
 * registered before a fixture is built and stay so until the fixture is gone.
 */
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace DataviewEditTest;

namespace {

// An element of two texts and an axis scale, each edited by its own embedded editor on a tab of its own.
class Config final : public HLConfigDataviewVisualElement
{
public:
    // The parts are built on root(), which works in the initializer list because the base class is
    // constructed before the members.
    Config(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
        : HLConfigDataviewVisualElement(plugin, element)
        , title(new HLConfigTextValue(root(), QString(), this))
        , note(new HLConfigTextValue(root(), QString(), this))
        , scale(std::make_unique<HLConfigGraphAxisScale>(root()))
    {}
    // A missing key gives an empty object in Qt, so each part is still loaded, from an object
    // without values.
    void loadElementConfig(const QJsonObject &json, AcqError &err) override
    {
        title->load(json.value("Title").toObject(), err);
        note->load(json.value("Note").toObject(), err);
        scale->load(json.value("Scale").toObject(), err);
    }
    // Each part writes into an object of its own, so the two texts can use the same inner keys
    // without overwriting each other. The outer keys must match those in loadElementConfig().
    void saveElementConfig(QJsonObject &json) override
    {
        QJsonObject t, n, s;
        title->save(t);
        note->save(n);
        scale->save(s);
        json.insert("Title", t);
        json.insert("Note", n);
        json.insert("Scale", s);
    }

    HLConfigTextValue *title;
    HLConfigTextValue *note;
    std::unique_ptr<HLConfigGraphAxisScale> scale;
};

// Declared ahead because the host aliases name Editor as a template argument, while Editor in turn
// holds hosts as members.
class Editor;
using TextHost = HLDataviewElementConfigOpSubExec<Config, HLConfigTextValue, Editor>;
using ScaleHost = HLDataviewElementConfigOpSubExec<Config, HLConfigGraphAxisScale, Editor>;

// Joins three embedded widgets with one host each. A host knows the key prefix for its operations,
// how to reach its part of the Config, and how to bring its widget into view.
class Editor final : public HLDataviewVisualElementConfigWidget
{
public:
    // Members are initialized in the order of declaration, so the widgets exist before the hosts.
    // The number given to tabTo() must match the position at which the widget is added to the tabs
    // below.
    Editor(HLConfigDataviewVisualElement *config, bool editEnabled)
        : HLDataviewVisualElementConfigWidget(nullptr, config, editEnabled)
        , tabs(new QTabWidget(this))
        , title(new HLTextLineValueConfigWidget)
        , note(new HLTextLineValueConfigWidget)
        , scale(new HLGraphAxisScaleConfigWidget)
        , titleHost(this, "ve_tst_title_", [](Config &c, AcqError &) { return c.title; }, tabTo(0, &Editor::title))
        , noteHost(this, "ve_tst_note_", [](Config &c, AcqError &) { return c.note; }, tabTo(1, &Editor::note))
        , scaleHost(this, "ve_tst_scale_", [](Config &c, AcqError &) { return c.scale.get(); }, tabTo(2, &Editor::scale))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(tabs);
        // The order gives the title tab 0, the note tab 1 and the scale tab 2. addTab() also takes
        // over the widgets, which were created without a parent.
        tabs->addTab(title, "Title");
        tabs->addTab(note, "Note");
        tabs->addTab(scale, "Scale");
        // The text widgets get their configuration and their host in two calls, while the scale
        // gets both through its host's init().
        title->setConfig(titleHost.subConfig(), editEnabled);
        title->setEditHost(&titleHost);
        note->setConfig(noteHost.subConfig(), editEnabled);
        note->setEditHost(&noteHost);
        scaleHost.init(scale, editEnabled);
    }

    QTabWidget *tabs;
    HLTextLineValueConfigWidget *title;
    HLTextLineValueConfigWidget *note;
    HLGraphAxisScaleConfigWidget *scale;

private:
    // Builds the callback that opens a tab and returns the widget on it. It holds a pointer to
    // member instead of a widget, so it works on whichever Editor is passed in when it is called.
    template <class W> static std::function<QWidget *(Editor &)> tabTo(int tab, W *Editor::*member)
    {
        return [tab, member](Editor &e) -> QWidget * {
            e.tabs->setCurrentIndex(tab);
            return e.*member;
        };
    }

public:
    // Public so that tests can call makeOp() and init() without going through the widgets.
    TextHost titleHost;
    TextHost noteHost;
    ScaleHost scaleHost;
};

// Ties the test Config to the test Editor, so that the panel can create both through the plugin
// interface.
class Kind final : public HLVisualElementPlugin
{
public:
    QString typeId() const override { return QStringLiteral("tst_subexec"); }
    QString displayName() const override { return typeId(); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new Config(this, element);
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        return new Editor(config, editEnabled);
    }
};

// One shared instance, because the object used to add elements has to be the same one that is
// registered and later removed.
Kind &kind()
{
    static Kind k;
    return k;
}

using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// The panel with elements "A" and "B" of the kind on the main page; "A" is shown.
struct SubFixture
{
    // The setup lambda runs while panel is still being constructed and writes to a and b through
    // this. Both are declared before panel and have no initializer, so nothing overwrites them
    // afterwards.
    explicit SubFixture(bool editEnabled = true)
        : panel(editEnabled, [this](PanelFixture &f) {
            a = add(f, "A");
            b = add(f, "B");
        })
    {
        show(a);
    }
    // The destructor body runs before the members are destroyed, so the recorded steps go while
    // the panel and its dataview still exist. The next test then starts with a history of 0.
    ~SubFixture() { tracker()->clear(); }

    HLConfigDataviewLayoutElement *add(Fixture &f, const QString &name)
    {
        AcqError err;
        HLConfigDataviewLayoutElement *e =
            f.dataview()->windows().first()->pages().first()->layout()->addNewElement(&kind(), err);
        e->setName(name);
        return e;
    }
    // Selecting an element already visited brings back its cached editor, so pointers such as ea
    // stay usable across calls.
    Editor *show(HLConfigDataviewLayoutElement *e)
    {
        panel.panel.pageConfig()->selectElement(e);
        return editor();
    }
    Editor *editor() const { return dynamic_cast<Editor *>(panel.panel.elementConfig()->currentConfigWidget()); }
    // The static cast holds because the fixture's elements are all added with kind(), whose
    // configuration is a Config.
    static Config *config(HLConfigDataviewLayoutElement *e) { return static_cast<Config *>(e->elementConfig()); }

    // Set by the panel's setup, before the panel is bound.
    HLConfigDataviewLayoutElement *a;
    HLConfigDataviewLayoutElement *b;
    PanelFixture panel;
};

// Registers the kind for as long as the object lives, so the registration ends even when a test
// stops early.
struct KindAdded
{
    KindAdded() { HLPluginFamily<HLVisualElementPlugin>::instance().add(kind()); }
    ~KindAdded() { HLPluginFamily<HLVisualElementPlugin>::instance().remove(kind()); }
};

} // namespace

class TestHLElementSubEditors : public QObject
{
    Q_OBJECT
private:
    // Outlives the fixture of each test: that one is a local of the test method, and cleanup()
    // runs after it.
    std::unique_ptr<KindAdded> m_kind;

private slots:
    void init() { m_kind = std::make_unique<KindAdded>(); }
    void cleanup() { m_kind.reset(); }

    // Quick typing in one sub-editor of one element is one step named after the element, keyed by the element's
    // prefix and the sub-editor's key; another element or another sub-editor starts a step of its own.
    void mergesPerElementAndSubEditor()
    {
        SubFixture f;
        Editor *ea = f.editor();
        QVERIFY(ea);
        // Two key presses, two changes: '' to 'a', then 'a' to 'ab'. They merge into one step that
        // keeps the first old text and the last new one.
        QTest::keyClicks(ea->title->textEdit(), "ab");
        QCOMPARE(SubFixture::config(f.a)->title->text(), QStringLiteral("ab"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: visual element 'A' text change from '' to 'ab'"));

        // Same element but another host prefix, so the key differs and a second step begins.
        QTest::keyClicks(ea->note->textEdit(), "n");
        QCOMPARE(tracker()->historySize(), 2);
        Editor *eb = f.show(f.b);
        QVERIFY(eb && eb != ea);
        // The key is the same as for A's title, yet the element is another one, so this is step 3.
        QTest::keyClicks(eb->title->textEdit(), "c");
        QCOMPARE(tracker()->historySize(), 3);
        QCOMPARE(SubFixture::config(f.b)->title->text(), QStringLiteral("c"));
        QCOMPARE(SubFixture::config(f.a)->title->text(), QStringLiteral("ab"));

        f.show(f.a);
        // A's first title step is no longer the last in the history, so "d" can't join it and
        // becomes step 4. The undo then takes back only the "d".
        QTest::keyClicks(ea->title->textEdit(), "d");
        QCOMPARE(tracker()->historySize(), 4);
        QVERIFY(tracker()->undo());
        QCOMPARE(SubFixture::config(f.a)->title->text(), QStringLiteral("ab"));

        // Serves only to build a sub-operation whose key can be read. The operation is never
        // executed, so the test owns it and frees it.
        HLConfigTextValue probe(&f.panel.root);
        std::unique_ptr<HLEmbeddedSnapshotOp> op(
            ea->titleHost.makeOp(HLTextLineValueConfigSubOpSetText(probe, HLTextChangeInfo("x", 0, 1))));
        // The host's prefix "ve_tst_title_" followed by the sub-operation's own "text_value".
        QCOMPARE(op->mergeKey(), QStringLiteral("ve_tst_title_text_value"));
    }

    // A rename of the element afterwards: undo still finds it by its ids, the text keeps the name it had.
    void renamedElementStillUndone()
    {
        SubFixture f;
        QTest::keyClicks(f.editor()->title->textEdit(), "t");
        // A direct call that records no step, so the following undo hits the typed text and not
        // the rename.
        f.a->setName("Renamed");
        QVERIFY(tracker()->undo());
        QCOMPARE(SubFixture::config(f.a)->title->text(), QString());
        QCOMPARE(tracker()->redoAction()->text(), QStringLiteral("Redo: visual element 'A' text change from '' to 't'"));
        QVERIFY(tracker()->redo());
        QCOMPARE(SubFixture::config(f.a)->title->text(), QStringLiteral("t"));
    }

    // After undo and redo the element is selected again and its editor shows the tab of the sub-editor that made
    // the edit, whose control has the focus.
    void undoShowsSubEditor()
    {
        SubFixture f;
        f.panel.panel.show();
        Editor *ea = f.editor();
        ea->tabs->setCurrentIndex(1);
        QTest::keyClicks(ea->note->textEdit(), "n");
        // Leaves the note's tab, and below another element is selected with a different tab open,
        // so the undo has to restore both the element and the tab.
        ea->tabs->setCurrentIndex(0);
        Editor *eb = f.show(f.b);
        eb->tabs->setCurrentIndex(2);
        QVERIFY(tracker()->undo());
        QCOMPARE(f.panel.panel.pageConfig()->currentElement(), f.a);
        QCOMPARE(f.editor(), ea);
        QCOMPARE(ea->tabs->currentIndex(), 1);
        // Asks the window for its focus widget and not the application, as the latter depends on
        // the window being active.
        QCOMPARE(ea->window()->focusWidget(), ea->note->textEdit());

        f.show(f.b);
        QVERIFY(tracker()->redo());
        QCOMPARE(f.editor(), ea);
        QCOMPARE(ea->tabs->currentIndex(), 1);
        QCOMPARE(SubFixture::config(f.a)->note->text(), QStringLiteral("n"));
    }

    // An edit whose element is gone, or whose layout element lost its configuration, fails and is not recorded.
    void lostElementFails_data()
    {
        // The code -1 means that only the error text is checked; other codes are compared exactly.
        QTest::addColumn<bool>("removeElement");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        QTest::newRow("element removed") << true << -1 << "Layout element";
        QTest::newRow("no configuration") << false << -18 << "Specified visual element not found in configuration";
    }
    void lostElementFails()
    {
        QFETCH(bool, removeElement);
        QFETCH(int, code);
        QFETCH(QString, detail);
        SubFixture f;
        Editor *ea = f.editor();
        // Built while the element is still complete and executed after the loss, so the operation
        // has to find its target at execution time.
        HLEmbeddedSnapshotOp *op =
            ea->titleHost.makeOp(HLTextLineValueConfigSubOpSetText(*SubFixture::config(f.a)->title,
                                                                   HLTextChangeInfo("x", 0, 1)));
        const QJsonObject before = f.panel.stored();
        if (removeElement) {
            // Here the layout element itself goes; in the other case it stays in the layout and
            // only its configuration is taken away.
            f.a->layout()->elementList().remove(f.a);
        } else {
            f.a->setElementConfig(nullptr);
        }
        // Taken after the loss and before the attempt, so the comparison below shows that the
        // failed operation changed nothing.
        const QJsonObject stored = f.panel.stored();
        // The spy must be connected before execute(), since the error is reported during that
        // call.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->execute(op));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(f.panel.stored(), stored);
        QCOMPARE(shown.count(), 1);
        const ErrorPtr error = shown.at(0).at(0).value<ErrorPtr>();
        // The name 'A' still appears although the element may be gone, so the text can't be looked
        // up at the time of failure.
        QCOMPARE(error->message(), QStringLiteral("Cannot execute operation 'visual element 'A' text change from '' to 'x''"));
        if (code != -1)
            QCOMPARE(error->error().code(), code);
        QVERIFY2(error->error().text().contains(detail), qPrintable(error->error().text()));
        Q_UNUSED(before)
    }

    // Read-only: the sub-editors have their hosts but make no edits.
    void readOnlyMakesNoEdit()
    {
        SubFixture f(false);
        Editor *ea = f.editor();
        QVERIFY(ea);
        // The keys reach the field, but the editor was made with editing off, so the text must
        // stay empty.
        QTest::keyClicks(ea->title->textEdit(), "x");
        QVERIFY(!ea->scale->autoscaleBox()->isEnabled());
        QVERIFY(!ea->scale->maxEdit()->isEnabled());
        QVERIFY(!ea->scale->minEdit()->isEnabled());
        // Being disabled stops user input but not calls from code. Check box and number are
        // therefore changed directly, and still neither the history nor the configuration may
        // move.
        ea->scale->autoscaleBox()->setChecked(true);
        ea->scale->maxEdit()->setValue(99);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(SubFixture::config(f.a)->title->text(), QString());
        QVERIFY(!SubFixture::config(f.a)->scale->isAutoscale());
        QCOMPARE(SubFixture::config(f.a)->scale->scaleMax(), 10.0);
    }

    // The scale's numbers: a value equal within the tolerance records nothing; the others record their text, and
    // quick changes never merge. A minimum above the maximum is taken as it is.
    void scaleValues_data()
    {
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("text");
        // The values differ by 1e-13, which counts as equal. An empty text stands for "no step
        // expected".
        QTest::newRow("max equal within tolerance") << true << 5.0000000000001 << 5.0 << QString();
        QTest::newRow("max") << true << 10.0 << 2.5
                             << "Change visual element 'A' scale maximum value from 10 to 2.5";
        // The maximum keeps its default of 10, so a minimum of 20 lies above it and must be stored
        // without correction.
        QTest::newRow("min above max") << false << -10.0 << 20.0
                                       << "Change visual element 'A' scale minimum value from -10 to 20";
        // The same small difference next to zero, where a tolerance purely relative to the values
        // would not accept it.
        QTest::newRow("min near zero") << false << 1e-13 << 0.0 << QString();
    }
    void scaleValues()
    {
        QFETCH(bool, maximum);
        QFETCH(double, stored);
        QFETCH(double, typed);
        QFETCH(QString, text);
        SubFixture f;
        HLConfigGraphAxisScale *scale = SubFixture::config(f.a)->scale.get();
        // Goes straight to the configuration and records no step, so the history counts below
        // start at 0.
        maximum ? scale->setScaleMax(stored) : scale->setScaleMin(stored);
        Editor *ea = f.editor();
        HLUnitValueEdit *edit = maximum ? ea->scale->maxEdit() : ea->scale->minEdit();
        edit->setValue(typed);
        QCOMPARE(tracker()->historySize(), text.isEmpty() ? 0 : 1);
        if (text.isEmpty())
            return;
        QCOMPARE(maximum ? scale->scaleMax() : scale->scaleMin(), typed);
        QCOMPARE(tracker()->undoAction()->text(), "Undo: " + text);
        // A second change right after the first, such as 2.5 to 3.5, must give a second step;
        // texts would have merged here.
        edit->setValue(typed + 1);
        QCOMPARE(tracker()->historySize(), 2);
        // Opens the title tab so that the final check on tab 2 proves that undo switched back to
        // the scale.
        ea->tabs->setCurrentIndex(0);
        // Two steps back, for example 3.5 to 2.5 and then to the stored 10, which both the
        // configuration and the field must show.
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(maximum ? scale->scaleMax() : scale->scaleMin(), stored);
        QCOMPARE(edit->value(), stored);
        QCOMPARE(ea->tabs->currentIndex(), 2);
    }

    // Autoscale on leaves both numbers editable and unchanged; the editor bound again (another axis shown) still
    // makes one step per change.
    void autoscale()
    {
        SubFixture f;
        Editor *ea = f.editor();
        HLConfigGraphAxisScale *scale = SubFixture::config(f.a)->scale.get();
        // With the call in the constructor the editor is now bound three times. If each binding
        // added its own connection, the one click below would record more than one step.
        ea->scaleHost.init(ea->scale, true);
        ea->scaleHost.init(ea->scale, true);
        ea->scale->autoscaleBox()->setChecked(true);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: Enable visual element 'A' autoscale"));
        QVERIFY(scale->isAutoscale());
        QVERIFY(ea->scale->maxEdit()->isEnabled());
        QVERIFY(ea->scale->minEdit()->isEnabled());
        QCOMPARE(scale->scaleMax(), 10.0);
        QCOMPARE(scale->scaleMin(), -10.0);
        // Switching off right after switching on is a step of its own; the pair doesn't merge or
        // cancel out.
        ea->scale->autoscaleBox()->setChecked(false);
        QCOMPARE(tracker()->historySize(), 2);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: Disable visual element 'A' autoscale"));
        // Takes back the "Disable" step only, so the box must be checked again.
        QVERIFY(tracker()->undo());
        QVERIFY(ea->scale->autoscaleBox()->isChecked());
    }
};

AXW_TEST_CLASS(TestHLElementSubEditors)

#include "tst_elementsubeditors.moc"
