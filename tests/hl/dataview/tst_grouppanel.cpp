#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/appear/hlalignmentconfigwidget.h"
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"
#include "hl/dataview/appear/hltitleconfigwidget.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisgrouppanelconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisledindicatorconfigwidget.h"
#include "hl/dataview/elements/hlvisgrouppanel.h"
#include "hl/dataview/elements/hlvisgrouppanelconfig.h"
#include "hl/dataview/elements/hlvisledindicator.h"
#include "hl/dataview/elements/hlvisledindicatorconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/runtime/hldataviewgroupbox.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/qledindicator.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/numindicatorsfixture.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QTabWidget>

using namespace DataviewEditTest;

namespace {
const QString groupId = QStringLiteral("vis_GroupPanel");

// A nested layout element of the given widget object in row row.
QJsonObject cell(const QString &name, int row, const QJsonObject &widget)
{
    return QJsonObject{{"Name", name}, {"Row", row}, {"Col", 0}, {"RowSpan", 1}, {"ColSpan", 1}, {"Widget", widget}};
}

QJsonObject ledOf(const HLConfigChannel *ch)
{
    return QJsonObject{{"TypeKey", "vis_led_indicator"},
                       {"Input", QJsonObject{{"Ref", QJsonObject{{"TypeKey", "ManualSingle"},
                                                                 {"ChannelPtr", QJsonObject{{"ChKey", ch->configKey()}}}}}}}};
}

// A group titled title (top level, or only inside "Appearance") over the nested cells, aligned as given.
QJsonObject groupJson(const QString &title, const QJsonArray &cells, bool titleOnTop = true,
                      const QString &halign = "halign_left", const QString &valign = "valign_top")
{
    QJsonObject appear{{"alignment", QJsonObject{{"Horizontal", halign}, {"Vertical", valign}}}};
    QJsonObject json{{"TypeKey", groupId}, {"Layout", QJsonObject{{"Elements", cells}}}};
    if (titleOnTop)
        json.insert("Title", QJsonObject{{"Text", title}});
    else
        appear.insert("Title", QJsonObject{{"Text", title}});
    json.insert("Appearance", appear);
    return json;
}

// Where the box layout has stretches: "start" and / or "end".
QStringList stretches(QBoxLayout *box)
{
    QStringList where;
    if (box->count() > 0 && box->itemAt(0)->spacerItem())
        where << "start";
    if (box->count() > 1 && box->itemAt(box->count() - 1)->spacerItem())
        where << "end";
    return where;
}
} // namespace

class TestGroupPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // An older group keeps its title inside "Appearance" only: it loads, and after a save sits at the top level,
    // read from there from then on. The nested elements load and save with it.
    void storedForm()
    {
        NumIndicatorsDoc doc;
        doc.load({groupJson("Lamps", {cell("L1", 0, ledOf(doc.dev->ch(0)))}, false)});
        QVERIFY(doc.loadError.isSuccess());
        HLVisGroupPanelConfig *group = doc.configs<HLVisGroupPanelConfig>().value(0);
        QVERIFY(group);
        QCOMPARE(group->title()->text()->text(), QString("Lamps"));
        QCOMPARE(group->childLayout()->elements().size(), 1);
        auto *led = qobject_cast<HLVisLedIndicatorConfig *>(group->childLayout()->elements().first()->elementConfig());
        QVERIFY(led);
        QCOMPARE(led->input()->channels(), QList<HLConfigChannel *>{doc.dev->ch(0)});
        QCOMPARE(group->appearance()->alignment()->qtAlignment(), Qt::AlignLeft | Qt::AlignTop);

        group->title()->text()->setText("Top");
        QJsonObject saved = doc.savedWidget(groupId);
        QCOMPARE(saved.value("Title").toObject().value("Text").toString(), QString("Top"));
        // The inner one is no longer read once the top-level title is there.
        QJsonObject appear = saved.value("Appearance").toObject();
        QJsonObject innerTitle = appear.value("Title").toObject();
        innerTitle.insert("Text", "Inner");
        appear.insert("Title", innerTitle);
        saved.insert("Appearance", appear);
        NumIndicatorsDoc again;
        again.load({saved});
        HLVisGroupPanelConfig *reloaded = again.configs<HLVisGroupPanelConfig>().value(0);
        QVERIFY(reloaded);
        QCOMPARE(reloaded->title()->text()->text(), QString("Top"));
        QCOMPARE(reloaded->childLayout()->elements().size(), 1);
    }

    // The box sits in its cell by the alignment: stretches where the alignment leaves room.
    void alignment_data()
    {
        QTest::addColumn<QString>("halign");
        QTest::addColumn<QString>("valign");
        QTest::addColumn<QStringList>("vertical");
        QTest::addColumn<QStringList>("horizontal");
        QTest::newRow("left/top") << "halign_left" << "valign_top" << QStringList{"end"} << QStringList{"end"};
        QTest::newRow("centre/centre") << "halign_center" << "valign_center" << QStringList{"start", "end"}
                                       << QStringList{"start", "end"};
        QTest::newRow("right/bottom") << "halign_right" << "valign_bottom" << QStringList{"start"}
                                      << QStringList{"start"};
    }
    void alignment()
    {
        QFETCH(QString, halign);
        QFETCH(QString, valign);
        QFETCH(QStringList, vertical);
        QFETCH(QStringList, horizontal);
        NumIndicatorsDoc doc;
        doc.load({groupJson("G", {}, true, halign, valign)});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::devAcq());
        auto *group = dynamic_cast<HLVisGroupPanel *>(ui.allElements().value(1));
        QVERIFY(group);
        QCOMPARE(stretches(group->panel()->verticalLayout()), vertical);
        QCOMPARE(stretches(group->panel()->horizontalLayout()), horizontal);
        // An empty nested layout: an empty titled box without children.
        QCOMPARE(group->panel()->group()->title(), QString("G"));
        QCOMPARE(group->panel()->grid()->count(), 0);
        QVERIFY(group->childElements().isEmpty());
        ui.clearUi();
    }

    // The children are built in the box's grid and driven as elements of their own: an LED in a live run lights;
    // a nested element of an unknown kind leaves its cell empty.
    void children()
    {
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        doc.load({groupJson("Lamps", {cell("L1", 0, ledOf(a0)), cell("X", 1, QJsonObject{{"TypeKey", "no_such_kind"}}),
                                      cell("L2", 2, ledOf(doc.dev->ch(1)))})});
        NumIndicatorsRun run(doc, HLExecModes::devAcq(), {a0});
        auto *group = run.elements<HLVisGroupPanel>().value(0);
        QVERIFY(group);
        const QList<HLVisLedIndicator *> leds = run.elements<HLVisLedIndicator>();
        QCOMPARE(leds.size(), 2);
        QCOMPARE(group->childElements().size(), 2);
        QGridLayout *grid = group->panel()->grid();
        QCOMPARE(grid->count(), 2);
        QVERIFY(grid->itemAtPosition(0, 0) && grid->itemAtPosition(0, 0)->widget() == leds.at(0)->lamp());
        QVERIFY(!grid->itemAtPosition(1, 0));
        QVERIFY(grid->itemAtPosition(2, 0) && grid->itemAtPosition(2, 0)->widget() == leds.at(1)->lamp());
        QVERIFY(run.start());
        run.send({qMakePair<HLConfigChannel *>(a0, tstAnalog(0, HLRelTime::fractInMs, {2.5}))});
        QTRY_VERIFY_WITH_TIMEOUT(leds.at(0)->lamp()->isChecked(), 60000);
        QVERIFY(!leds.at(1)->lamp()->isChecked());
    }
};
AXW_TEST_CLASS(TestGroupPanel)

namespace {
// Two groups "G" and "H" on the main page under the tracker, G with an LED "L" of A0 in its nested layout; the
// configurator's "Visualization" page showing G's editor.
struct GroupEditorFixture
{
    GroupEditorFixture()
    {
        doc.load({groupJson("", {cell("L", 0, ledOf(doc.dev->ch(0)))}), groupJson("", {})});
        const QList<HLVisGroupPanelConfig *> groups = doc.configs<HLVisGroupPanelConfig>();
        g = groups.value(0);
        h = groups.value(1);
        g->layoutElement()->setName("G");
        h->layoutElement()->setName("H");
        led = qobject_cast<HLVisLedIndicatorConfig *>(g->childLayout()->elements().first()->elementConfig());
        tracker()->setConfig(&doc.g.cfg);
        bindPanel(pages, panel, &doc.g.cfg, true);
        select(g);
        panel.show();
    }
    ~GroupEditorFixture() { tracker()->clear(); }

    void select(HLVisGroupPanelConfig *group) { panel.pageConfig()->selectElement(group->layoutElement()); }
    HLVisGroupPanelConfigWidget *editor() const
    {
        return dynamic_cast<HLVisGroupPanelConfigWidget *>(panel.elementConfig()->currentConfigWidget());
    }
    HLLineEdit *titleEdit() const { return editor()->generalPage()->titleEditor()->textEditor()->textEdit(); }
    QString undoText() const { return tracker()->undoAction()->text(); }

    NumIndicatorsDoc doc;
    HLVisGroupPanelConfig *g = nullptr;
    HLVisGroupPanelConfig *h = nullptr;
    HLVisLedIndicatorConfig *led = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};
} // namespace

class TestGroupPanelEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Quick title typing is one step of the group; the other group's typing, and an alignment change, are steps of
    // their own. Undo brings "General" up with the focus in the title; renamed since, the group keeps its old name
    // in the text and is still found.
    void titleEdits()
    {
        GroupEditorFixture t;
        QVERIFY(t.editor());
        QTest::keyClicks(t.titleEdit(), "La");
        QTest::keyClicks(t.titleEdit(), "mps");
        QCOMPARE(t.g->title()->text()->text(), QString("Lamps"));
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(t.undoText(), QString("Undo: visual element 'G' title text change from '' to 'Lamps'"));

        t.select(t.h);
        QTest::keyClicks(t.titleEdit(), "x");
        QCOMPARE(t.h->title()->text()->text(), QString("x"));
        QCOMPARE(tracker()->historySize(), 2);

        t.select(t.g);
        HLAlignmentConfigWidget *align = t.editor()->appearancePage()->alignmentEditor();
        align->horizontalBox()->setValue(&HLConfigHorizontalAlignments::center());
        QCOMPARE(tracker()->historySize(), 3);
        QVERIFY2(t.undoText().contains("visual element 'G' panel"), qPrintable(t.undoText()));
        QVERIFY(tracker()->undo());
        QCOMPARE(t.g->appearance()->alignment()->qtAlignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisGroupPanelConfigWidget::AppearancePage));
        QVERIFY(tracker()->undo());

        t.g->layoutElement()->setName("Renamed");
        t.editor()->tabs()->setCurrentIndex(HLVisGroupPanelConfigWidget::ElementsPage);
        QCOMPARE(t.undoText(), QString("Undo: visual element 'G' title text change from '' to 'Lamps'"));
        QVERIFY(tracker()->undo());
        QCOMPARE(t.g->title()->text()->text(), QString());
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisGroupPanelConfigWidget::GeneralPage));
        QCOMPARE(t.editor()->window()->focusWidget(), t.titleEdit());

        // The whole key: the group's prefix, the title's, then the title editor's own.
        struct Recorder final : HLEmbeddedEditHost<HLVisGroupPanelConfig>
        {
            bool submit(HLEmbeddedEdit<HLVisGroupPanelConfig> edit) override
            {
                edits.push_back(std::move(edit));
                return true;
            }
            std::vector<HLEmbeddedEdit<HLVisGroupPanelConfig>> edits;
        } recorder;
        HLVisGroupPanelGenConfigWidget *gen = t.editor()->generalPage();
        auto *exec = dynamic_cast<HLVisGroupPanelConfigOpExecGen *>(gen->editHost());
        QVERIFY(exec);
        gen->setEditHost(&recorder);
        QTest::keyClicks(t.titleEdit(), "y");
        gen->setEditHost(exec);
        QCOMPARE(recorder.edits.size(), size_t(1));
        QVERIFY(recorder.edits.front().key.startsWith("title_"));
        const QString key = recorder.edits.front().key;
        std::unique_ptr<HLEmbeddedSnapshotOp> op(exec->makeOp(std::move(recorder.edits.front())));
        QCOMPARE(op->mergeKey(), "ve_group_gen_" + key);
    }

    // An edit of a nested element is the element's own; after undo the group's editor brings the element's editor
    // up on "Visual Elements".
    void nestedElementEdit()
    {
        GroupEditorFixture t;
        HLBaseConfigWidget *shown = t.editor()->showChildElement(t.led->layoutElement());
        auto *ledEditor = dynamic_cast<HLVisLedIndicatorConfigWidget *>(shown);
        QVERIFY(ledEditor);
        HLColorConfigWidget *swatch = ledEditor->colorEditor(true)->startEdit();
        swatch->setColorConfig(HLConfigColor(QColor(Qt::red)));
        emit swatch->colorConfigChanged();
        QCOMPARE(t.led->appearance()->onGradient()->startColor().color(), QColor(Qt::red));
        QCOMPARE(tracker()->historySize(), 1);

        t.select(t.h);
        QVERIFY(tracker()->undo());
        QCOMPARE(t.led->appearance()->onGradient()->startColor().color(), QColor(0, 255, 0));
        QVERIFY(t.editor());
        QCOMPARE(t.panel.elementConfig()->currentElementConfigWidget()->elementConfig(),
                 static_cast<HLConfigDataviewVisualElement *>(t.g));
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisGroupPanelConfigWidget::ElementsPage));
        QCOMPARE(t.editor()->layoutPage()->layoutEditor()->currentElement(), t.led->layoutElement());
        QVERIFY(dynamic_cast<HLVisLedIndicatorConfigWidget *>(t.editor()->layoutPage()->elementEditor()->currentConfigWidget()));
        QCOMPARE(t.editor()->showChildElement(nullptr), nullptr);
    }

    // First "Visual Elements", then the tab shown last.
    void tabComesBack()
    {
        HLUiStateWidgetSettings("HLVisGroupPanelConfigWidget").setValue("PageNum", QVariant());
        {
            GroupEditorFixture t;
            t.editor()->restoreUiState();
            QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisGroupPanelConfigWidget::ElementsPage));
            t.editor()->tabs()->setCurrentIndex(HLVisGroupPanelConfigWidget::AppearancePage);
            t.editor()->saveUiState();
        }
        GroupEditorFixture t;
        t.editor()->restoreUiState();
        QCOMPARE(t.editor()->tabs()->currentIndex(), int(HLVisGroupPanelConfigWidget::AppearancePage));
    }
};
AXW_TEST_CLASS(TestGroupPanelEditor)

#include "tst_grouppanel.moc"
