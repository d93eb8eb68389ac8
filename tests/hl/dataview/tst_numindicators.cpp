/*
 * Tests two numeric displays of a data view: a grid panel with one text field per channel
 * indicator, and a single field whose look follows events. The helpers build the stored JSON, a
 * NumIndicatorsDoc loads it, and the tests then inspect the configuration objects, the saved JSON
 * as Python reads it, or the widgets built from the document. Live data goes in through
 * NumIndicatorsRun and recorded data through NumIndicatorsRecording. Values reach the widgets from
 * other threads, so texts are awaited with the QTRY macros. Where a test narrows the channels, it
 * does so before loading, because a panel with the All input gets an indicator for each enabled
 * channel.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/elements/hlvisnumindicator.h"
#include "hl/dataview/elements/hlvisnumindicatorconfig.h"
#include "hl/dataview/elements/hlvisnumindicators.h"
#include "hl/dataview/elements/hlvisnumindicatorsconfig.h"
#include "hl/dataview/runtime/hldataviewgroupbox.h"
#include "hl/dataview/runtime/hldataviewtextvalueindicator.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/exec/views/hldatadisplayformat.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/dataview/numindicatorsfixture.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>

using AxwTest::parseJson;

namespace {
// These ids serve twice: the builders below write them as TypeKey, and savedWidget takes the same
// string to pick the widget out of the saved document.
const QString panelId = QStringLiteral("NumericalIndicatorsGrid");
const QString indicatorId = QStringLiteral("vis_num_indicator");

// A panel over every enabled channel with the given per-indicator objects.
QJsonObject panelJson(const QJsonArray &channels, const QJsonObject &extra = {})
{
    // With the All input, channels need only name the indicators that have stored settings. An
    // enabled channel without an entry gets a default indicator on load.
    QJsonObject json{{"TypeKey", panelId},
                     {"Title", QJsonObject{{"Text", "Levels"}}},
                     {"Input", QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}},
                     {"Chs", QJsonObject{{"VisualChannels", channels}}}};
    // Inserting replaces a member of the same name, so extra can add GenAppereance but also swap
    // out the All input, as emptyInput does.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// instance tells several indicators of one channel apart. It counts from 0, so instance 1 is the
// channel's second indicator.
QJsonObject indicatorsCfg(const HLConfigChannel *ch, const QJsonObject &config, int instance = 0)
{
    return QJsonObject{{"ChRef", NumIndicatorsDoc::mappedRef(ch, instance)}, {"Config", config}};
}

// typeKey is written unchecked, which lets tests store an unknown mode such as dp_nothing.
QJsonObject mode(const QString &typeKey, bool interpolation)
{
    return QJsonObject{{"TypeKey", typeKey}, {"Interpolation", QJsonObject{{"En", interpolation}}}};
}

QJsonObject refresh(bool enabled)
{
    // len is built on cfg, so cfg is declared first and destroyed last.
    HLConfig cfg;
    // The length stays 1000 ms in both cases; enabled only switches the limit on or off. Saving a
    // real configuration object gives the stored form without spelling it out here.
    HLConfigTimeOptionalLen len(&cfg, HLRelTime::fromMs(1000), Acq::Units::Time::ms(), enabled);
    return AxwTest::saved(len);
}

// An indicator look with a background colour and, when precision is not below 0, values with that many decimals,
// with or without the unit.
QJsonObject look(const QString &color, int precision = -1, bool unit = false)
{
    HLConfig cfg;
    HLConfigTextValueIndicatorAppear appear(&cfg);
    appear.background()->setBgColor(HLConfigBrush(HLConfigColor(QColor(color))));
    // A negative precision leaves the value format at its defaults, and unit is then ignored. With
    // precision 1 and the unit on, 2.5 V reads "2.5 V"; with the defaults it reads "2.500".
    if (precision >= 0) {
        appear.valueDisplayFormat()->analogFormat()->setPrecision(precision);
        appear.valueDisplayFormat()->analogFormat()->setUnitDispEn(unit);
    }
    return AxwTest::saved(appear);
}

// A single indicator with input channel ch (none: an empty input) and the looks of the events (none: no event
// selected).
QJsonObject indicatorJson(const HLConfigChannel *ch, const QList<QPair<HLConfigChannel *, QJsonObject>> &looks = {},
                          bool refreshEnabled = true)
{
    QJsonObject ref{{"TypeKey", "ManualSingle"}};
    // Without a channel the reference keeps its type but has no ChannelPtr, which is the stored
    // form of an empty input.
    if (ch)
        ref.insert("ChannelPtr", QJsonObject{{"ChKey", ch->configKey()}});
    QJsonArray entries;
    for (const auto &l : looks)
        entries.append(QJsonObject{{"ChRef", NumIndicatorsDoc::mappedRef(l.first)},
                                   {"Config", QJsonObject{{"CustomName", ""}, {"Appearance", l.second}}}});
    // As soon as one look is given, the event input is All, so events of the document without an
    // entry get an appearance too. With no looks it is ManualMultiple without channels, which
    // selects no event.
    return QJsonObject{
        {"TypeKey", indicatorId},
        {"DataDisplay", QJsonObject{{"DataViewMode", mode("dp_interval_endval", false)},
                                    {"RtRefreshInterval", refresh(refreshEnabled)}}},
        {"Input", QJsonObject{{"Ref", ref}}},
        {"EventAppearance",
         QJsonObject{
             {"Input", QJsonObject{{"Ref", QJsonObject{{"TypeKey", looks.isEmpty() ? "ManualMultiple" : "All"}}}}},
             {"Channels", entries}}}};
}

// The grid cell (row, column) of widget.
QPoint cellOf(QGridLayout *grid, QWidget *widget)
{
    // indexOf returns -1 for a widget that is not in the grid; row and col then keep their -1 and
    // the result is (-1, -1).
    const int i = grid->indexOf(widget);
    int row = -1, col = -1, rowSpan, colSpan;
    if (i >= 0)
        grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
    // The row goes into x and the column into y, the reverse of the usual reading of a point.
    // Callers that expect (column, row) have to swap them.
    return {row, col};
}

// Where the box layout has stretches: "start" and / or "end".
QStringList stretches(QBoxLayout *box)
{
    QStringList where;
    if (box->count() > 0 && box->itemAt(0)->spacerItem())
        where << "start";
    // The count has to exceed 1 so that a lone stretch is reported as "start" and not as both
    // ends. A layout of stretch, group, stretch gives "start" and "end"; group, stretch gives
    // "end".
    if (box->count() > 1 && box->itemAt(box->count() - 1)->spacerItem())
        where << "end";
    return where;
}

QString textOf(const HLConfigTextValueIndicatorAppear &appear, const HLConfigChannel &ch, double v)
{
    // Expected texts come from the display format class itself, so they follow its rounding and
    // units. Tests that use this also compare a few literal texts, such as "3.14 V", to pin the
    // format down.
    return HLDataDisplayFormat::create(*appear.valueDisplayFormat(), ch)->text(HLChannelDataValue(v));
}

// A block of one sample v at ms.
HLChannelDataConstPtr sampleAt(qint64 ms, double v)
{
    // Block times count in fractions of HLRelTime, fractInMs of them to a millisecond. Sending
    // sampleAt(100 * i, v) for i from 0 to 9 covers 0 to 900 ms of data time.
    return tstAnalog(ms * HLRelTime::fractInMs, HLRelTime::fractInMs, {v});
}

// Runs script (the document as g) in Python over json as Python's json module reads it; "ok" when it holds.
QString pythonCheck(const QJsonObject &json, const QString &checks)
{
    QString error;
    const QByteArray normal = AxwTest::pythonJson(QJsonDocument(json).toJson(QJsonDocument::Compact), &error);
    // The error text is returned in place of "ok", so the caller's comparison fails and prints the
    // reason.
    if (normal.isEmpty())
        return error;
    QProcess py;
    // The checks follow two unindented lines of Python, so their text in the raw strings has to
    // start in the first column too; an indented line would be a syntax error.
    py.start(AxwTest::python3(), {"-c", "import json, sys\ng = json.load(sys.stdin)\n" + checks + "\nprint('ok')"});
    py.write(normal);
    // json.load reads until the end of its input, so without closing the channel the script would
    // wait and the call below would run into its timeout.
    py.closeWriteChannel();
    if (!py.waitForFinished(60000))
        return "python did not finish";
    // print ends its output with a newline, which trimmed removes so that the comparison with "ok"
    // holds.
    const QString out = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    // A failed assert ends the script before it prints "ok" and leaves a traceback with the
    // assert's message on standard error. Adding that output shows the offending JSON in the test
    // log.
    return out == "ok" ? out : out + QString::fromUtf8(py.readAllStandardError());
}
} // namespace

// Covers the stored side: what a load makes of JSON, what a save writes back, and how the panel's
// list of indicators follows the enabled channels. Widgets appear just once, to show that an
// absent channel gets no cell.
class TestNumIndicatorsConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function, so the channel types are registered
    // before a test creates its document.
    void initTestCase() { tstRegisterChTypes(); }

    // The panel's stored form as an independent reader sees it after a load and a save of the whole module.
    void panelStoredForm()
    {
        // The document starts with four enabled channels, three analog ones and the discrete
        // doc.bits. The indicator counts below build on that.
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        TstChannel *a1 = doc.dev->ch(1);
        const QJsonObject appear{
            {"PanelAlign", QJsonObject{{"Horizontal", "halign_center"}, {"Vertical", "valign_bottom"}}},
            {"Labels", QJsonObject{{"AdjPos", "adjpos_top"}, {"hAlignment", "halign_right"}}},
            {"Indicators", look("#ff0000")}};
        // The entries are stored as a1, a0, a0 again, which is not the order of the input, and one
        // has row -3. The load has to group them by channel and raise the negative row to 0.
        doc.load({panelJson({indicatorsCfg(a1, {{"CustomName", "Pump"},
                                                {"CellPos", QJsonObject{{"Row", 2}, {"Col", 1}}},
                                                {"DataViewMode", mode("dp_interval_startval", true)},
                                                {"RtRefreshInterval", refresh(false)}}),
                             indicatorsCfg(a0, {{"CellPos", QJsonObject{{"Row", -3}, {"Col", 4}}}}),
                             indicatorsCfg(a0, {{"DataViewMode", mode("dp_session_endval", false)}}, 1)},
                            {{"GenAppereance", appear}})});
        QVERIFY(doc.loadError.isSuccess());
        // value(0) yields a null pointer for an empty list, so a panel that was not loaded fails
        // the check below and does not crash the test.
        HLVisNumIndicatorsConfig *panel = doc.configs<HLVisNumIndicatorsConfig>().value(0);
        QVERIFY(panel);
        QCOMPARE(panel->title()->text()->text(), QString("Levels"));
        QCOMPARE(panel->appearance()->labels()->adjacentPosition(), HLConfigAdjacentPositions::top());
        // Grouped by channel in the input's order; the fourth channel and the discrete one get new ones.
        const QList<HLConfigChannelMapped *> &cfgs = panel->channels()->configs();
        // Two indicators of a0, one of a1, and one new one each for the third analog channel and
        // the discrete channel make five.
        QCOMPARE(cfgs.size(), 5);
        QCOMPARE(panel->channels()->channelConfigs(a0).size(), 2);
        auto *pump = panel->channels()->channelConfig(HLConfigChannelMappedKey(a1->configKey(), 0));
        // The two indicators of a0 take positions 0 and 1, which puts a1's at 2 although it was
        // stored first.
        QCOMPARE(cfgs.indexOf(pump), 2);
        QCOMPARE(pump->displayName(), QString("Pump"));
        QCOMPARE(pump->pointView()->providerPlugin()->typeId(), QString("dp_interval_startval"));
        QVERIFY(pump->pointView()->interpolationEnabled());
        QVERIFY(!pump->pointView()->rtRefreshInterval()->isEnabled());
        auto *second = panel->channels()->channelConfig(HLConfigChannelMappedKey(a0->configKey(), 1));
        // Instances count from 0 but names from 1: instance 1 without a custom name is the
        // channel's name with "(2)".
        QCOMPARE(second->displayName(), a0->displayFullName() + " (2)");

        // Comparing list(g) with a sorted list demands exactly these members, so an added or lost
        // one fails. %1 takes the Background that look writes for the same colour as in the input.
        // The expected rows 3 and 4 of the new indicators continue after Pump's stored row 2.
        const QString ok = pythonCheck(
            doc.savedWidget(panelId),
            QString(R"(
assert list(g) == sorted(["InstanceRef", "TypeKey", "Title", "GenAppereance", "Input", "Chs"]), list(g)
assert g["Title"] == {"Text": "Levels"}, g["Title"]
a = g["GenAppereance"]
assert a["PanelAlign"] == {"Horizontal": "halign_center", "Vertical": "valign_bottom"}, a["PanelAlign"]
assert "Border" in a and "Background" in a and "Title" in a and "PanelBorder" not in a, list(a)
assert a["Labels"]["AdjPos"] == "adjpos_top" and a["Labels"]["hAlignment"] == "halign_right", a["Labels"]
assert a["Indicators"]["Background"] == %1, a["Indicators"]
assert set(a["Indicators"]) >= {"Text", "Background", "Border", "ValueDispFormat"}, list(a["Indicators"])
assert g["Input"]["Ref"]["TypeKey"] == "All"
chs = g["Chs"]["VisualChannels"]
assert [c["ChRef"]["InstanceNum"] for c in chs] == [0, 1, 0, 0, 0], chs
c = chs[2]["Config"]
assert c["CustomName"] == "Pump"
assert c["CellPos"] == {"Row": 2, "Col": 1, "RowSpan": 1, "ColSpan": 1}, c["CellPos"]
assert c["DataViewMode"] == {"TypeKey": "dp_interval_startval", "Interpolation": {"En": True}}, c["DataViewMode"]
assert c["RtRefreshInterval"]["Enabled"] is False
assert chs[0]["Config"]["CellPos"]["Row"] == 0 and chs[0]["Config"]["CellPos"]["Col"] == 4, chs[0]
assert chs[1]["Config"]["DataViewMode"]["TypeKey"] == "dp_session_endval"
# New indicators take the next rows, column 0, interval end and 1000 ms.
assert [x["Config"]["CellPos"]["Row"] for x in chs[3:]] == [3, 4], chs[3:]
assert chs[4]["Config"]["DataViewMode"]["TypeKey"] == "dp_interval_endval"
assert chs[4]["Config"]["RtRefreshInterval"]["Enabled"] is True)")
                .arg(QString::fromUtf8(
                    QJsonDocument(look("#ff0000").value("Background").toObject()).toJson(QJsonDocument::Compact))));
        // Comparing with "ok", and not just testing a flag, puts Python's message into the failure
        // report.
        QCOMPARE(ok, QString("ok"));
    }

    // Each row is a stored form that differs from what a save writes, with the values expected
    // after loading it. Whatever a row leaves out falls back to an empty title, a border width of
    // 1, the value at the interval's end and a refresh of 1000 ms.
    void panelOlderForms_data()
    {
        QTest::addColumn<QString>("json");   // members beside "TypeKey", "Input" and "Chs"
        QTest::addColumn<QString>("config"); // of the first channel's indicator
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<qint64>("refreshMs");
        QTest::newRow("title inside the appearance") << R"({"GenAppereance": {"Title": {"Text": "Old"}}})"
                                                     << "{}"
                                                     << "Old" << 1 << "dp_interval_endval" << qint64(1000);
        QTest::newRow("the top-level title wins")
            << R"({"Title": {"Text": "New"}, "GenAppereance": {"Title": {"Text": "Old"}}})"
            << "{}"
            << "New" << 1 << "dp_interval_endval" << qint64(1000);
        // The width stored under PanelBorder has to arrive at the border of the group box, which
        // is where the test reads it.
        QTest::newRow("panel border") << R"({"GenAppereance": {"PanelBorder": {"Visible": true, "Width": 4}}})"
                                      << "{}"
                                      << "" << 4 << "dp_interval_endval" << qint64(1000);
        // The fallback for an unknown mode drops its settings as well: interpolation is stored as
        // on here, yet the test expects it off.
        QTest::newRow("unknown data view mode")
            << "{}"
            << R"({"DataViewMode": {"TypeKey": "dp_nothing", "Interpolation": {"En": true}}})"
            << "" << 1 << "dp_interval_endval" << qint64(1000);
        // Neither the interval nor Interpolation is stored. The known mode is kept, the interval
        // is on with 1000 ms and interpolation is off.
        QTest::newRow("no refresh interval") << "{}"
                                             << R"({"DataViewMode": {"TypeKey": "dp_session_endval"}})"
                                             << "" << 1 << "dp_session_endval" << qint64(1000);
    }
    void panelOlderForms()
    {
        QFETCH(QString, json);
        QFETCH(QString, config);
        QFETCH(QString, title);
        QFETCH(int, borderWidth);
        QFETCH(QString, modeId);
        QFETCH(qint64, refreshMs);
        NumIndicatorsDoc doc;
        QJsonObject panelObj = panelJson({indicatorsCfg(doc.dev->ch(0), parseJson(config.toUtf8()))});
        // panelJson writes the title "Levels", and a top-level title wins over one in the
        // appearance. It has to go before the row's own members are put in.
        panelObj.remove("Title");
        const QJsonObject members = parseJson(json.toUtf8());
        for (auto it = members.begin(); it != members.end(); ++it)
            panelObj.insert(it.key(), it.value());
        doc.load({panelObj});
        HLVisNumIndicatorsConfig *panel = doc.configs<HLVisNumIndicatorsConfig>().value(0);
        QVERIFY(panel);
        QCOMPARE(panel->title()->text()->text(), title);
        QCOMPARE(panel->appearance()->panel()->groupAppear()->border()->width(), borderWidth);
        auto *cfg = panel->channels()->channelConfigs(doc.dev->ch(0)).value(0);
        QCOMPARE(cfg->pointView()->providerPlugin()->typeId(), modeId);
        // Not a column of the table, because interpolation has to be off after loading for each of
        // the rows.
        QVERIFY(!cfg->pointView()->interpolationEnabled());
        const HLConfigTimeOptionalLen *interval = cfg->pointView()->rtRefreshInterval();
        QVERIFY(interval->isEnabled());
        QCOMPARE(interval->timeLen(), HLRelTime::fromMs(refreshMs));
        // The addresses are compared, so the interval has to refer to the shared millisecond unit
        // itself; an equal copy would fail.
        QCOMPARE(&interval->lenTimeUnit(), &Acq::Units::Time::ms());

        // Written the current way.
        const QJsonObject saved = doc.savedWidget(panelId);
        // The title is saved at the top level wherever it was read from. In the first row "Old"
        // thus moves there from GenAppereance.
        QCOMPARE(saved.value("Title").toObject().value("Text").toString(), title);
        QVERIFY(!saved.value("GenAppereance").toObject().contains("PanelBorder"));
    }

    // A stored indicator whose channel left the input is kept aside, comes back with its channel and is not
    // written meanwhile.
    void channelLeavesAndReturns()
    {
        NumIndicatorsDoc doc;
        TstChannel *a2 = doc.dev->ch(2);
        // The channel is disabled and the graph flushed before the load, so the All input lacks a2
        // when its stored entry is read.
        a2->setEnabled(false);
        TstChGraph::flush();
        doc.load({panelJson({indicatorsCfg(a2, {{"CustomName", "Tank"}, {"CellPos", QJsonObject{{"Row", 7}}}})})});
        HLVisNumIndicatorsConfig *panel = doc.configs<HLVisNumIndicatorsConfig>().value(0);
        QVERIFY(panel->channels()->channelConfigs(a2).isEmpty());
        QVERIFY(panel->channels()->removedCache().contains(a2->configKey()));
        const QJsonArray saved = doc.savedWidget(panelId).value("Chs").toObject().value("VisualChannels").toArray();
        // The first two analog channels and the discrete one remain; a2's entry must not be among
        // them.
        QCOMPARE(saved.size(), 3);
        {
            HLDataviewExecStdUI ui(nullptr, nullptr);
            ui.buildUi(doc.dataview(), HLExecModes::dataView());
            // The widgets loaded from the document start at index 1 of allElements. The cast gives
            // null for a missing element or one of another type, which the next check catches.
            auto *element = dynamic_cast<HLVisNumIndicators *>(ui.allElements().value(1));
            QVERIFY(element);
            QCOMPARE(int(element->panel()->cells().size()), 3);
            // The widgets are gone before the channel is enabled again, so its return is checked
            // on the configuration alone.
            ui.clearUi();
        }

        a2->setEnabled(true);
        TstChGraph::flush();
        const QList<HLVisNumIndicatorsChannelConfig *> back = panel->channels()->channelConfigs(a2);
        // Exactly one indicator: the kept one comes back, and no default one is added beside it.
        // Its name and row 7 below show that it is the stored one.
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first()->displayName(), QString("Tank"));
        QCOMPARE(back.first()->cellPosition().row(), 7);
    }

    // New indicators are stacked one per row; a second one of a channel is named after it with "(2)".
    void newIndicatorsStack()
    {
        NumIndicatorsDoc doc;
        // Without the discrete channel three analog ones are left, which take rows 0, 1 and 2.
        doc.bits->setEnabled(false);
        doc.load({panelJson({})});
        HLVisNumIndicatorsConfig *panel = doc.configs<HLVisNumIndicatorsConfig>().value(0);
        QList<int> rows;
        for (HLConfigChannelMapped *cfg : panel->channels()->configs())
            rows << static_cast<HLVisNumIndicatorsChannelConfig *>(cfg)->cellPosition().row();
        QCOMPARE(rows, (QList<int>{0, 1, 2}));
        QSignalSpy appended(panel->channels(), &HLVisNumIndicatorsChannelsConfig::visualChannelAppend);
        QSignalSpy modified(panel, &HLStoredObject::modified);
        // A second indicator for a channel that has one already, added to the running
        // configuration and not through a load.
        auto *extra =
            static_cast<HLVisNumIndicatorsChannelConfig *>(panel->channels()->addMappedConfig(doc.dev->ch(0)));
        QCOMPARE(appended.count(), 1);
        // The grid row and the place in the list follow different rules. The new indicator goes
        // below the lowest row, 2, but in the list it is placed at 1, right behind the first one
        // of its channel.
        QCOMPARE(extra->cellPosition().row(), 3);
        QCOMPARE(extra->cellPosition().column(), 0);
        QCOMPARE(extra->displayName(), doc.dev->ch(0)->displayFullName() + " (2)");
        QCOMPARE(panel->channels()->configs().indexOf(extra), 1);
        // A change inside an indicator marks the element.
        modified.clear();
        // The position and the point view are nested objects whose changes have to reach the
        // panel's own modified signal. Two changes give exactly two signals, so neither is lost or
        // reported twice.
        extra->cellPosition().setColumn(2);
        extra->pointView()->setInterpolationEnabled(true);
        QCOMPARE(modified.count(), 2);
        // Left is already the default position. Setting an equal value must not signal, or the
        // document would count as changed without a change.
        panel->appearance()->labels()->setAdjacentPosition(HLConfigAdjacentPositions::left()); // unchanged
        QCOMPARE(modified.count(), 2);
    }

    // The single indicator's stored form, read back by an independent reader.
    void indicatorStoredForm()
    {
        NumIndicatorsDoc doc;
        const QList<TstChannel *> events = doc.addEvents({1, 5});
        // Just the second event has a stored look, yet both are expected in the saved list,
        // because the event input is All.
        doc.load({indicatorJson(doc.dev->ch(1), {{events.at(1), look("#00ff00")}}, false)});
        QVERIFY(doc.loadError.isSuccess());
        HLVisNumIndicatorConfig *cfg = doc.configs<HLVisNumIndicatorConfig>().value(0);
        QVERIFY(cfg);
        QCOMPARE(cfg->input()->channels(), QList<HLConfigChannel *>{doc.dev->ch(1)});
        QVERIFY(!cfg->dataDisplay()->pointView()->rtRefreshInterval()->isEnabled());
        // The first arg call fills %1 to %3 with the channel keys together. The second fills the
        // lowest marker left, %4, with the background object.
        const QString ok = pythonCheck(
            doc.savedWidget(indicatorId),
            QString(R"(
assert list(g) == sorted(["InstanceRef", "TypeKey", "DataDisplay", "Input", "Appearance", "EventAppearance"]), list(g)
d = g["DataDisplay"]
assert sorted(d) == ["DataViewMode", "RtRefreshInterval"], d
assert d["DataViewMode"]["TypeKey"] == "dp_interval_endval" and d["RtRefreshInterval"]["Enabled"] is False, d
assert g["Input"]["Ref"]["TypeKey"] == "ManualSingle" and g["Input"]["Ref"]["ChannelPtr"]["ChKey"] == "%1", g["Input"]
assert set(g["Appearance"]) >= {"Text", "Background", "Border", "ValueDispFormat"}, list(g["Appearance"])
e = g["EventAppearance"]["Channels"]
assert [x["ChRef"]["Channel"]["ChKey"] for x in e] == ["%2", "%3"], e
assert e[1]["Config"]["Appearance"]["Background"] == %4, e[1])")
                .arg(doc.dev->ch(1)->configKey(), events.at(0)->configKey(), events.at(1)->configKey())
                .arg(QString::fromUtf8(
                    QJsonDocument(look("#00ff00").value("Background").toObject()).toJson(QJsonDocument::Compact))));
        QCOMPARE(ok, QString("ok"));
    }
};
AXW_TEST_CLASS(TestNumIndicatorsConfig)

class TestNumIndicatorsPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // The stored cell is row 2, column 1. A caption and its field double the axis they lie along:
    // side by side, column 1 becomes grid columns 2 and 3 and row 2 stays; stacked, row 2 becomes
    // grid rows 4 and 5 and column 1 stays.
    void cells_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QPoint>("caption"); // (column, row)
        QTest::addColumn<QPoint>("indicator");
        QTest::newRow("labels left") << "adjpos_left" << QPoint(2, 2) << QPoint(3, 2);
        QTest::newRow("labels right") << "adjpos_right" << QPoint(3, 2) << QPoint(2, 2);
        QTest::newRow("labels on top") << "adjpos_top" << QPoint(1, 4) << QPoint(1, 5);
        QTest::newRow("labels below") << "adjpos_bottom" << QPoint(1, 5) << QPoint(1, 4);
        // An unknown position falls back to labels on the left, hence the same cells as in the
        // first row.
        QTest::newRow("unknown position") << "adjpos_nowhere" << QPoint(2, 2) << QPoint(3, 2);
    }
    void cells()
    {
        QFETCH(QString, position);
        QFETCH(QPoint, caption);
        QFETCH(QPoint, indicator);
        NumIndicatorsDoc doc;
        // Leaves channel 0 as the sole enabled channel, so the grid holds one caption and one
        // field and no other indicator can affect the cells.
        for (int i = 1; i < 3; ++i)
            doc.dev->ch(i)->setEnabled(false);
        doc.bits->setEnabled(false);
        TstChGraph::flush();
        doc.load({panelJson(
            {indicatorsCfg(doc.dev->ch(0), {{"CellPos", QJsonObject{{"Row", 2}, {"Col", 1}}}})},
            {{"GenAppereance",
              QJsonObject{{"Labels", QJsonObject{{"AdjPos", position}, {"hAlignment", "halign_center"}}}}}})});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::devAcq());
        auto *element = dynamic_cast<HLVisNumIndicators *>(ui.allElements().value(1));
        QVERIFY(element);
        HLVisNumIndicatorsWidget *w = element->panel();
        QCOMPARE(w->cells().size(), size_t(1));
        const HLVisNumIndicatorsWidget::Cell &cell = w->cells().front();
        QCOMPARE(cell.caption->text(), doc.dev->ch(0)->displayFullName());
        const QPoint c = cellOf(w->grid(), cell.caption);
        const QPoint in = cellOf(w->grid(), cell.indicator);
        // cellOf gives the row as x and the column as y, while the table holds (column, row); the
        // swap brings them into the same order.
        QCOMPARE(QPoint(c.y(), c.x()), caption);
        QCOMPARE(QPoint(in.y(), in.x()), indicator);
        // The stored label alignment supplies just the horizontal part. The vertical centring is
        // expected although nothing in the JSON asks for it.
        QCOMPARE(w->grid()->itemAt(w->grid()->indexOf(cell.caption))->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        // A fixed vertical policy keeps the field at the height of its size hint when the grid has
        // room to spare; its width may still change.
        QCOMPARE(cell.indicator->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(cell.indicator->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    }

    // A stretch takes up the free space, so it lies on the side away from the alignment: left or
    // top needs one at the end, right or bottom one at the start, and centring one at both.
    void alignment_data()
    {
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QStringList>("inRow");    // stretches beside the group box
        QTest::addColumn<QStringList>("inColumn"); // above and below it
        QTest::newRow("left, top") << "halign_left"
                                   << "valign_top" << QStringList{"end"} << QStringList{"end"};
        QTest::newRow("centre") << "halign_center"
                                << "valign_center" << QStringList{"start", "end"} << QStringList{"start", "end"};
        QTest::newRow("right, bottom") << "halign_right"
                                       << "valign_bottom" << QStringList{"start"} << QStringList{"start"};
    }
    void alignment()
    {
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        QFETCH(QStringList, inRow);
        QFETCH(QStringList, inColumn);
        NumIndicatorsDoc doc;
        doc.load({panelJson(
            {}, {{"GenAppereance",
                  QJsonObject{{"PanelAlign", QJsonObject{{"Horizontal", horizontal}, {"Vertical", vertical}}}}}})});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::dataView());
        auto *element = dynamic_cast<HLVisNumIndicators *>(ui.allElements().value(1));
        QVERIFY(element);
        HLVisNumIndicatorsWidget *w = element->panel();
        QCOMPARE(w->objectName(), QString("HLVisNumIndicatorsWidget"));
        QCOMPARE(w->sizePolicy().horizontalStretch(), 1);
        // The layouts are found by object name, so renaming vlout or hlout in the widget makes
        // this test fail.
        auto *vlout = w->findChild<QVBoxLayout *>("vlout");
        auto *hlout = w->findChild<QHBoxLayout *>("hlout");
        QVERIFY(vlout && hlout);
        QCOMPARE(stretches(hlout), inRow);
        QCOMPARE(stretches(vlout), inColumn);
        // A stretch in front of the group box takes index 0 and moves the box to 1.
        QCOMPARE(hlout->indexOf(w->group()), inRow.contains("start") ? 1 : 0);
        QCOMPARE(w->group()->title(), QString("Levels"));
        QCOMPARE(w->grid()->objectName(), QString("indicatorsGrid"));
    }

    void providersPerMode()
    {
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        TstChannel *a1 = doc.dev->ch(1);
        TstChannel *a2 = doc.dev->ch(2);
        // a2 gets two entries, the first with an unknown mode that falls back to the interval's
        // end without interpolation. With the default indicator of the discrete channel that makes
        // five.
        doc.load({panelJson(
            {indicatorsCfg(a0, {{"DataViewMode", mode("dp_interval_endval", false)}}),
             indicatorsCfg(a1, {{"DataViewMode", mode("dp_interval_endval", true)}}),
             indicatorsCfg(a2, {{"DataViewMode", mode("dp_nothing", true)}}),
             indicatorsCfg(
                 a2, {{"CellPos", QJsonObject{{"Row", 0}}}, {"DataViewMode", mode("dp_interval_startval", false)}},
                 1)})});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::dataView());
        auto *element = dynamic_cast<HLVisNumIndicators *>(ui.allElements().value(1));
        HLVisNumIndicatorsWidget *w = element->panel();
        // a0, a2 and the discrete channel read the interval's end without interpolation: one provider.
        QCOMPARE(w->providers().size(), 3);
        // A provider is shared by the indicators with the same mode and the same interpolation
        // setting. a0, the first of a2 and the discrete channel make 3; a1 differs by
        // interpolation and the second of a2 by mode, so each has its own.
        QList<int> counts;
        for (HLTimeValueIndicatorsDataProvider *p : w->providers())
            counts << p->indicatorCount();
        QCOMPARE(counts, (QList<int>{3, 1, 1}));
        // The second indicator of a2 shares row 0 with the first channel's: both sit in one cell.
        QCOMPARE(w->cells().size(), size_t(5));
        // The cells follow the channel order a0, a1, a2, a2 again, discrete, so index 3 is the
        // second indicator of a2.
        QCOMPARE(cellOf(w->grid(), w->cells().at(0).indicator), cellOf(w->grid(), w->cells().at(3).indicator));
    }

    void emptyInput()
    {
        NumIndicatorsDoc doc;
        // Replaces the All input by a manual selection without channels. The panel is still built
        // with its title, around an empty grid.
        doc.load({panelJson({}, {{"Input", QJsonObject{{"Ref", QJsonObject{{"TypeKey", "ManualMultiple"}}}}}})});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::devAcq());
        auto *element = dynamic_cast<HLVisNumIndicators *>(ui.allElements().value(1));
        QVERIFY(element);
        QCOMPARE(element->panel()->grid()->count(), 0);
        QCOMPARE(element->panel()->group()->title(), QString("Levels"));
    }

    // Values from the scheme's thread: the last sample of each block in the channel's format, the last bit of a
    // discrete block; the default interval lets one value a second through, a disabled one every value; a new
    // session clears the texts.
    void liveValues()
    {
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        TstChannel *a1 = doc.dev->ch(1);
        doc.dev->ch(2)->setEnabled(false);
        TstChGraph::flush();
        // Only a0 has a stored entry, which switches its interval off. a1 and the discrete channel
        // get default indicators, so a1 is the one limited to a value per second.
        doc.load({panelJson({indicatorsCfg(a0, {{"RtRefreshInterval", refresh(false)}})},
                            {{"GenAppereance", QJsonObject{{"Indicators", look("#ffffff", 2, true)}}}})});
        NumIndicatorsRun run(doc, HLExecModes::devAcq(), {a0, a1, doc.bits});
        auto *element = run.elements<HLVisNumIndicators>().value(0);
        QVERIFY(element);
        const std::vector<HLVisNumIndicatorsWidget::Cell> &cells = element->panel()->cells();
        QCOMPARE(cells.size(), size_t(3));
        // The cells are in channel order: a0, a1, then the discrete channel.
        HLDataviewTextValueIndicator *free = cells.at(0).indicator;
        HLDataviewTextValueIndicator *limited = cells.at(1).indicator;
        HLDataviewTextValueIndicator *bit = cells.at(2).indicator;
        QVERIFY(run.start());
        const HLConfigTextValueIndicatorAppear &appear =
            *doc.configs<HLVisNumIndicatorsConfig>().first()->appearance()->indicators();
        // A literal check of the format itself. The later comparisons use textOf on both the look
        // and the value, so a wrong number of decimals or a missing unit would show here.
        QCOMPARE(textOf(appear, *a0, 3.14159), QString("3.14 V"));

        QStringList freeTexts, limitedTexts;
        // Recording each change, not just the final text, shows which values were let through.
        // QLineEdit signals only when the text differs, so the samples have to give distinct
        // texts: 0.14, 1.14 and so on up to 9.14.
        connect(free, &QLineEdit::textChanged, this, [&](const QString &t) { freeTexts << t; });
        connect(limited, &QLineEdit::textChanged, this, [&](const QString &t) { limitedTexts << t; });
        QList<QPair<HLConfigChannel *, HLChannelDataConstPtr>> blocks;
        for (int i = 0; i < 10; ++i) {
            blocks << qMakePair<HLConfigChannel *>(a0, sampleAt(100 * i, i + 0.14159))
                   << qMakePair<HLConfigChannel *>(a1, sampleAt(100 * i, 10 * i));
        }
        // The five samples end in 1, so the field has to show "1"; the zeros before it are not the
        // last sample.
        blocks << qMakePair<HLConfigChannel *>(doc.bits, tstDiscrete(0, HLRelTime::fractInMs, "0 1 1 0 1"));
        run.send(blocks);
        QStringList expected;
        // The ten texts in sending order: with the interval off, no value may be skipped or
        // overtaken by another.
        for (int i = 0; i < 10; ++i)
            expected << textOf(appear, *a0, i + 0.14159);
        QTRY_COMPARE_WITH_TIMEOUT(freeTexts, expected, 60000);
        // The first value at once, the newest held back once the interval has passed.
        QTRY_COMPARE_WITH_TIMEOUT(limitedTexts, (QStringList{textOf(appear, *a1, 0), textOf(appear, *a1, 90)}), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(bit->text(), QString("1"), 60000);

        QVERIFY(run.restart());
        // Checked without waiting, so the texts have to be empty by the time restart returns.
        QVERIFY(free->text().isEmpty() && limited->text().isEmpty() && bit->text().isEmpty());
        // After the restart the next value shows at once.
        run.send({qMakePair<HLConfigChannel *>(a1, sampleAt(50, 7))});
        QTRY_COMPARE_WITH_TIMEOUT(limited->text(), textOf(appear, *a1, 7), 60000);
    }

    // A recorded experiment in the data viewer: the panel shows the values at the view's end or at the experiment's
    // end, the single indicator the value at the view's end; once the data is moved ("save results" elsewhere) and
    // the session starts again on the same view, the values are cleared and show again.
    void recordedValuesAfterMove_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("at");
        // The second value is what a0 is expected to read: 10 at the end of the view, and 59.9 at
        // the end of the 60 second experiment.
        QTest::newRow("interval end") << HLTimeDataProviderPlugin::intervalEndValueId() << 10.0;
        QTest::newRow("experiment end") << HLTimeDataProviderPlugin::sessionEndValueId() << 59.9;
    }
    void recordedValuesAfterMove()
    {
        QFETCH(QString, kind);
        QFETCH(double, at);
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        // a0 and the discrete channel remain, which gives the panel two cells.
        doc.dev->ch(1)->setEnabled(false);
        doc.dev->ch(2)->setEnabled(false);
        TstChGraph::flush();
        doc.load({panelJson({indicatorsCfg(a0, {{"DataViewMode", mode(kind, false)}}),
                             indicatorsCfg(doc.bits, {{"DataViewMode", mode(kind, false)}})},
                            {{"GenAppereance", QJsonObject{{"Indicators", look("#ffffff", 2, true)}}}}),
                  indicatorJson(a0)});
        NumIndicatorsRecording recording(doc, HLRelTime::fromSecs(60));
        // An empty string means that the recording succeeded. Comparing it, and not just testing
        // it, prints the message of a failure.
        QCOMPARE(recording.recordTimes(a0), QString());
        QCOMPARE(recording.recordBits(doc.bits, HLRelTime::fromSecs(5)), QString());
        recording.open();
        // The elements come in the order in which they were loaded: the panel at 1, the single
        // indicator at 2.
        auto *panel = dynamic_cast<HLVisNumIndicators *>(recording.ui().allElements().value(1));
        auto *single = dynamic_cast<HLVisNumIndicator *>(recording.ui().allElements().value(2));
        QVERIFY(panel && single);
        const std::vector<HLVisNumIndicatorsWidget::Cell> &cells = panel->panel()->cells();
        QCOMPARE(cells.size(), size_t(2));
        const HLConfigTextValueIndicatorAppear &appear =
            *doc.configs<HLVisNumIndicatorsConfig>().first()->appearance()->indicators();
        // A function, so that the waiting comparisons read the fields anew at each attempt. It
        // uses the same cells before and after the move.
        const auto shown = [&] {
            return QStringList{cells.at(0).indicator->text(), cells.at(1).indicator->text(), single->field()->text()};
        };
        // The single indicator has its own format and reads the interval's end whatever the row's
        // kind is, so its value is 10.0 in both rows.
        const QStringList values{
            textOf(appear, *a0, at), "1",
            textOf(*doc.configs<HLVisNumIndicatorConfig>().first()->appearance()->defaultAppear(), *a0, 10.0)};
        QTRY_COMPARE_WITH_TIMEOUT(shown(), values, 60000);

        QVERIFY(recording.move());
        // Compared at once and not awaited: the fields have to be empty when move returns. The
        // values that reappear are awaited in the next step.
        QCOMPARE(shown(), (QStringList{"", "", ""}));
        QTRY_COMPARE_WITH_TIMEOUT(shown(), values, 60000);
    }
};
AXW_TEST_CLASS(TestNumIndicatorsPanel)

class TestNumIndicator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Event looks: A (severity 1), B (5), C (1). The highest severity wins, among equals the first on keeps it;
    // the look changes at once, the text with the next value in the look's format.
    void eventLooks_data()
    {
        QTest::addColumn<bool>("withChannel");
        QTest::newRow("with a channel") << true;
        QTest::newRow("without a channel") << false;
    }
    void eventLooks()
    {
        QFETCH(bool, withChannel);
        NumIndicatorsDoc doc;
        const QList<TstChannel *> ev = doc.addEvents({1, 5, 1});
        TstChannel *a0 = doc.dev->ch(0);
        // The refresh interval is off, so a value can show as soon as it arrives and the order of
        // texts and looks does not depend on a timer.
        const QJsonObject json = indicatorJson(
            withChannel ? a0 : nullptr,
            {{ev.at(0), look("#0000aa")}, {ev.at(1), look("#00bb00", 1, true)}, {ev.at(2), look("#cc0000")}}, false);
        doc.load({json});
        HLVisNumIndicatorConfig *cfg = doc.configs<HLVisNumIndicatorConfig>().value(0);
        QVERIFY(cfg);
        // Gives the style sheet configured for event i. Comparing with the field's style sheet
        // tells which look is in force.
        const auto lookOf = [&](int i) {
            auto *e = qobject_cast<HLVisNumIndicatorEventAppearConfig *>(
                cfg->appearance()->events()->findByChannel(ev.at(i)));
            return e->appearance()->styleSheet();
        };
        const QString normal = cfg->appearance()->defaultAppear()->styleSheet();

        // a0 is fed in both rows. Without an input channel its values must leave the text empty
        // while the events still change the look.
        NumIndicatorsRun run(doc, HLExecModes::devAcq(), {a0, ev.at(0), ev.at(1), ev.at(2)});
        auto *element = run.elements<HLVisNumIndicator>().value(0);
        QVERIFY(element && element->selector());
        HLDataviewTextValueIndicator *field = element->field();
        // One variant per event look; the default look is not counted.
        QCOMPARE(field->variantCount(), 3);
        QCOMPARE(field->styleSheet(), normal);
        QVERIFY(run.start());
        const auto event = [&](int i, qint64 ms, bool on) {
            run.send({qMakePair<HLConfigChannel *>(ev.at(i), tstEvent(ms * HLRelTime::fractInMs, on))});
        };
        const auto value = [&](qint64 ms, double v) { run.send({qMakePair<HLConfigChannel *>(a0, sampleAt(ms, v))}); };
        const QString defaultText = textOf(*cfg->appearance()->defaultAppear(), *a0, 2.5);
        QCOMPARE(defaultText, QString("2.500"));

        // The text appears in the default look's format, because no event is on yet.
        value(0, 2.5);
        if (withChannel)
            QTRY_COMPARE_WITH_TIMEOUT(field->text(), defaultText, 60000);
        event(0, 10, true);
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), lookOf(0), 60000);
        // B's severity 5 beats A's 1, so B takes the look although A is still on.
        event(1, 20, true);
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), lookOf(1), 60000);
        // The look changed, the text is the old one until the next value.
        QCOMPARE(field->text(), withChannel ? defaultText : QString());
        // The same number as before, now in B's format with one decimal and the unit: "2.500"
        // becomes "2.5 V". An equal text would not show that the format had changed.
        value(30, 2.5);
        if (withChannel)
            QTRY_COMPARE_WITH_TIMEOUT(field->text(), QString("2.5 V"), 60000);
        // A has stayed on beneath B, so the look goes back to A and not to the default.
        event(1, 40, false);
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), lookOf(0), 60000);
        event(2, 50, true); // C has A's severity: A keeps the look
        // That the look did not change cannot be awaited directly. The later value serves as a
        // marker, and "3.500" also shows that A's look still supplies the format.
        if (withChannel) {
            // The value sent after the event shows once the event has been handled.
            value(55, 3.5);
            QTRY_COMPARE_WITH_TIMEOUT(field->text(), QString("3.500"), 60000);
            QCOMPARE(field->styleSheet(), lookOf(0));
        }
        event(0, 60, false); // C takes over
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), lookOf(2), 60000);
        // No look beyond the variants: the look stays.
        field->selectAppearVariant(field->variantCount());
        QCOMPARE(field->styleSheet(), lookOf(2));

        // A new session clears the text and keeps the look.
        QVERIFY(run.restart());
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->styleSheet(), lookOf(2));
        // C is the last event on; A and B went off before the restart. Switching C off brings back
        // the default look.
        event(2, 10, false);
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), normal, 60000);
        if (!withChannel) {
            value(20, 1.0);
            // An absent change cannot be awaited, so the event loop runs for 50 ms, time in which
            // a wrongly delivered value could show.
            QTest::qWait(50);
            QVERIFY(field->text().isEmpty());
        }
    }

    // The mode is left while the scheme's thread still delivers values and events to both kinds.
    void teardownWhileFed()
    {
        NumIndicatorsDoc doc;
        const QList<TstChannel *> ev = doc.addEvents({1, 5});
        TstChannel *a0 = doc.dev->ch(0);
        doc.load({panelJson({}), indicatorJson(a0, {{ev.at(0), look("#0000aa")}, {ev.at(1), look("#00bb00")}}, false)});
        NumIndicatorsRun run(doc, HLExecModes::devAcq(), {a0, doc.dev->ch(1), ev.at(0), ev.at(1)});
        HLVisNumIndicator *indicator = run.elements<HLVisNumIndicator>().value(0);
        QVERIFY(indicator && indicator->selector());
        // The QPointer turns null when the field is destroyed, so it can be tested after the
        // interface has been cleared.
        QPointer<HLDataviewTextValueIndicator> field = indicator->field();
        QVERIFY(run.start());
        QList<QPair<HLConfigChannel *, HLChannelDataConstPtr>> blocks;
        // Queues 9000 blocks, far more than the first few that the test waits for. Each event
        // changes state every other time it comes: i = 0 switches the first on, 1 the second on, 2
        // the first off and 3 the second off.
        for (int i = 0; i < 3000; ++i) {
            blocks << qMakePair<HLConfigChannel *>(a0, sampleAt(i, i))
                   << qMakePair<HLConfigChannel *>(doc.dev->ch(1), sampleAt(i, -i))
                   << qMakePair<HLConfigChannel *>(ev.at(i % 2), tstEvent(i * HLRelTime::fractInMs, i % 4 < 2));
        }
        run.send(blocks);
        // The first shown value proves that delivery is under way before the interface is torn
        // down.
        QTRY_VERIFY_WITH_TIMEOUT(!field->text().isEmpty(), 60000);
        run.ui().clearUi();
        QVERIFY(field.isNull());
        QVERIFY(run.elements<HLVisNumIndicator>().isEmpty());
        // What was queued for the deleted run time goes nowhere.
        QTest::qWait(20);
        TstChGraph::flush();
    }

    void noEventLooks()
    {
        NumIndicatorsDoc doc;
        // The document does have an event, but none is selected for the indicator. No selector may
        // be built and no variant added then.
        doc.addEvents({1});
        doc.load({indicatorJson(doc.dev->ch(0))});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::devAcq());
        auto *element = dynamic_cast<HLVisNumIndicator *>(ui.allElements().value(1));
        QVERIFY(element);
        QVERIFY(!element->selector());
        QCOMPARE(element->field()->variantCount(), 0);
    }

    // Values every 100 ms of data time: live with the default interval at most one a second (the newest), with
    // the interval off or in the data viewer every one. The data viewer's values come from its loader's thread.
    void refreshInterval_data()
    {
        QTest::addColumn<bool>("acquisition");
        QTest::addColumn<bool>("refreshEnabled");
        QTest::addColumn<QList<int>>("shown");
        // The numbers are the sample indices expected to show. With the limit on, 0 shows at once,
        // 1 to 8 are replaced while they wait, and 9 shows when the interval has passed.
        QTest::newRow("live, 1000 ms") << true << true << QList<int>{0, 9};
        QTest::newRow("live, no interval") << true << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // The interval is on in this row too, but it must have no effect in the data viewer.
        QTest::newRow("data viewer") << false << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void refreshInterval()
    {
        QFETCH(bool, acquisition);
        QFETCH(bool, refreshEnabled);
        QFETCH(QList<int>, shown);
        NumIndicatorsDoc doc;
        TstChannel *a0 = doc.dev->ch(0);
        doc.load({indicatorJson(a0, {}, refreshEnabled)});
        const HLConfigTextValueIndicatorAppear &appear =
            *doc.configs<HLVisNumIndicatorConfig>().first()->appearance()->defaultAppear();
        QStringList expected;
        for (int v : shown)
            expected << textOf(appear, *a0, v);
        // Declared ahead of both branches, so the list outlives the fields whose signals write to
        // it.
        QStringList texts;
        const auto record = [&](HLDataviewTextValueIndicator *field) {
            connect(field, &QLineEdit::textChanged, this, [&texts](const QString &t) { texts << t; });
        };
        if (acquisition) {
            NumIndicatorsRun run(doc, HLExecModes::devAcq(), {a0});
            auto *element = run.elements<HLVisNumIndicator>().value(0);
            QVERIFY(element);
            record(element->field());
            QVERIFY(run.start());
            QList<QPair<HLConfigChannel *, HLChannelDataConstPtr>> blocks;
            for (int i = 0; i < 10; ++i)
                blocks << qMakePair<HLConfigChannel *>(a0, sampleAt(100 * i, i));
            // The ten blocks are handed over together, so the limit has to sort out values that
            // arrive in quick succession.
            run.send(blocks);
            QTRY_COMPARE_WITH_TIMEOUT(texts, expected, 60000);
        } else {
            HLDataviewExecStdUI ui(nullptr, nullptr);
            ui.buildUi(doc.dataview(), HLExecModes::dataView());
            auto *element = dynamic_cast<HLVisNumIndicator *>(ui.allElements().value(1));
            QVERIFY(element);
            record(element->field());
            HLTimeValueIndicatorsDataProvider *provider = element->provider();
            // Calls the provider directly from a second thread, as a loader would. Index 0 stands
            // for the only indicator. The texts must still change in order, and the wait below
            // runs the event loop of the thread that owns the field.
            std::unique_ptr<QThread> loader(QThread::create([provider] {
                for (int i = 0; i < 10; ++i)
                    provider->processData(HLMapIndex(0), sampleAt(100 * i, i));
            }));
            loader->setObjectName("tst-loader");
            loader->start();
            QTRY_COMPARE_WITH_TIMEOUT(texts, expected, 60000);
            // The loader works on a bare pointer to the element's provider, so it has to finish
            // before the interface is cleared.
            loader->wait();
            ui.clearUi();
        }
    }
};
AXW_TEST_CLASS(TestNumIndicator)

#include "tst_numindicators.moc"
