/*
 * Drives the widgets that edit data export settings and compares what they show with what the
 * settings object stores. ExportBody joins a fixture's settings and recording data to the whole
 * export widget, while Editor pairs one freshly created format configuration with its own editor.
 * Tests change a control from code, then read the configuration back, either through getters or as
 * saved JSON. Controls are found by object name inside the current format editor, so a pointer to
 * one is good just until the format changes. After each test the undo history must still be empty.
 */
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storageui/export/hldataexportchannelsconfigwidget.h"
#include "hl/storageui/export/hldataexportconfigwidget.h"
#include "hl/storage/export/hldataexportcsv.h"
#include "hl/storageui/export/hldataexportformatconfigwidget.h"
#include "hl/storageui/export/hldataexportformatparamswidget.h"
#include "hl/storageui/export/hldataexportintervalconfigwidget.h"
#include "hl/storage/export/hldataexportlvm.h"
#include "hl/storage/export/hldataexportmera.h"
#include "hl/storage/export/hldataexportxlsx.h"
#include "hl/storageui/export/hltextencodingparamsconfigwidget.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/exportfixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using namespace StorageTest;

namespace {
// The export body over a fixture's settings, as the export dialog shows it.
struct ExportBody
{
    // The recorded data goes in after the settings, because the interval limits are applied to
    // boxes that already hold the stored times. Later changes to fx.data don't reach the widget by
    // themselves: a test has to call setStoredData() again, as interval() does.
    explicit ExportBody(bool editEnabled = true)
    {
        widget.setConfig(&fx.settings, editEnabled);
        widget.setStoredData(fx.data);
        widget.show();
    }
    HLComboBox *formatBox() const { return widget.formatWidget()->formatBox(); }
    // The items carry plugin pointers as their data, so the type id is first turned into the
    // registered plugin and then into an index. An unregistered id ends in index -1, which leaves
    // the box without a current item. Setting the index from code goes through the same change
    // signal as a user's choice.
    void choose(const QString &typeId)
    {
        const auto *plugin = HLPluginFamily<HLDataExportFormatPlugin>::instance().find(typeId);
        formatBox()->setCurrentIndex(formatBox()->findData(QVariant::fromValue(plugin)));
    }
    // The lookup starts from the editor that is current at the moment of the call. It gives null
    // when there is no editor or when the current one has no child of that type and name, so a
    // successful lookup also tells that the expected editor is in place.
    template <class T> T *control(const char *name) const
    {
        HLDataExportFormatParamsWidget *params = widget.formatWidget()->paramsWidget();
        return params ? params->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    // Saves the settings as compact text, so that two states can be compared byte for byte,
    // including fields that the test doesn't name.
    QByteArray json()
    {
        QJsonObject obj;
        fx.settings.saveConfig(obj);
        return QJsonDocument(obj).toJson(QJsonDocument::Compact);
    }

    // Declared before the widget on purpose: members are destroyed in reverse order, so the widget
    // goes first, while the settings it points to still exist.
    ExportFixture fx;
    HLDataExportConfigWidget widget;
};

// Maps a type id to the class name expected from the editor's meta-object. Whatever isn't CSV,
// XLSX or Mera falls through to the LVM name, so a new format needs a branch of its own here.
const char *editorClass(const QString &typeId)
{
    if (typeId == HLDataExportFormatPlugin::csvId())
        return "HLDataExportFormatCSVConfigWidget";
    if (typeId == HLDataExportFormatPlugin::xlsxId())
        return "HLDataExportFormatXlsxConfigWidget";
    if (typeId == HLDataExportFormatPlugin::meraId())
        return "HLDataExportFormatMeraConfigWidget";
    return "HLDataExportFormatLvmConfigWidget";
}
} // namespace

class TestExportConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row. The edits made here go straight to
    // the export settings, and a history size other than 0 would mean that one of them was
    // recorded as an undoable operation.
    void cleanup() { QCOMPARE(HLConfigModificationTracker::instance()->historySize(), 0); }

    // The format box lists the kinds in registry order; choosing one replaces the editor below it and shows the
    // header rows only for formats that can carry a header.
    void formatChoice_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("headers");
        // Mera is the one row with headers off: choosing it hides the header rows that were
        // visible for CSV, and the way back to CSV has to show them again.
        QTest::newRow("mera") << HLDataExportFormatPlugin::meraId() << false;
        QTest::newRow("xlsx") << HLDataExportFormatPlugin::xlsxId() << true;
        QTest::newRow("lvm") << HLDataExportFormatPlugin::lvmId() << true;
    }
    void formatChoice()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, headers);
        ExportBody body;
        QStringList items;
        for (int i = 0; i < body.formatBox()->count(); ++i)
            items << body.formatBox()->itemText(i);
        QCOMPARE(items, QStringList({"CSV", "Excel", "Mera (WinPOS)", "LabVIEW Measurement (.lvm)"}));
        QVERIFY(!body.widget.headersWidget()->isHidden());
        // A QPointer turns null when its object is destroyed. No event loop runs between the
        // choice and the check below, so the check demands that the old editor is gone by the time
        // the format change returns, not just scheduled for deletion.
        QPointer<HLDataExportFormatParamsWidget> csvEditor = body.widget.formatWidget()->paramsWidget();
        QCOMPARE(csvEditor->metaObject()->className(), "HLDataExportFormatCSVConfigWidget");

        body.choose(typeId);
        QCOMPARE(body.fx.settings.format()->typeKey(), typeId);
        QCOMPARE(body.widget.headersWidget()->isHidden(), !headers);
        QVERIFY(!csvEditor);
        HLDataExportFormatParamsWidget *editor = body.widget.formatWidget()->paramsWidget();
        QCOMPARE(editor->metaObject()->className(), editorClass(typeId));
        // Compares pointers, not contents: the editor must work on the very configuration object
        // held by the settings, or edits would land in a detached copy.
        QCOMPARE(editor->formatConfig(), body.fx.settings.format());

        body.choose(HLDataExportFormatPlugin::csvId());
        QVERIFY(!body.widget.headersWidget()->isHidden());
        QCOMPARE(body.fx.settings.format()->typeKey(), HLDataExportFormatPlugin::csvId());
    }

    // Settings loaded with another format (no signal of their own) get that format's editor too.
    void loadedFormatGetsItsEditor()
    {
        ExportBody body;
        QJsonObject json;
        body.fx.settings.saveConfig(json);
        // Only the format object of a valid saved state is replaced, so the load can't fail
        // because of other fields. The description "bench" then shows whether the new editor was
        // filled from the loaded object and not from defaults.
        json["Format"] = QJsonObject{{"TypeKey", "lvm"}, {"Description", "bench"}};
        AcqError err;
        body.fx.settings.load(json, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(body.formatBox()->currentText(), QString("LabVIEW Measurement (.lvm)"));
        QCOMPARE(body.control<QLineEdit>("description")->text(), QString("bench"));
    }

    // "All data" disables the from/to group; a 12.5 s recording caps both boxes; seconds become ticks.
    void interval()
    {
        ExportBody body;
        // The new length is set in the fixture's data and handed over again. 12.5 s then becomes
        // the maximum of both boxes even though the interval is still "All data" and its group is
        // disabled.
        body.fx.data.total = HLRelTime::fromSecs(12.5);
        body.widget.setStoredData(body.fx.data);
        HLDataExportIntervalConfigWidget *interval = body.widget.intervalWidget();
        QVERIFY(body.fx.settings.interval()->isAll());
        QCOMPARE(interval->intervalTypeBox()->currentText(), QString("All data"));
        QVERIFY(!interval->intervalGroup()->isEnabled());
        QCOMPARE(interval->fromBox()->maximum(), 12.5);
        QCOMPARE(interval->toBox()->maximum(), 12.5);
        QCOMPARE(interval->toBox()->decimals(), 3);

        interval->intervalTypeBox()->setCurrentIndex(1);
        QVERIFY(!body.fx.settings.interval()->isAll());
        QVERIFY(interval->intervalGroup()->isEnabled());
        interval->fromBox()->setValue(1.234);
        // One second is 100000000000 counts, so 1.234 s gives 123400000000 and 12.5 s gives
        // 1250000000000. With three decimals in the boxes, 1.234 is kept without rounding.
        QCOMPARE(body.fx.settings.interval()->fromTime().fractCnt(), Q_INT64_C(123400000000));
        // The spin box clamps 20 to its maximum, and it is the clamped 12.5 that must reach the
        // settings.
        interval->toBox()->setValue(20);
        QCOMPARE(interval->toBox()->value(), 12.5);
        QCOMPARE(body.fx.settings.interval()->toTime().fractCnt(), Q_INT64_C(1250000000000));

        // Returning to "All data" flips the flag but leaves the typed times alone, so a user who
        // switches back to the interval finds 1.234 again.
        interval->intervalTypeBox()->setCurrentIndex(0);
        QVERIFY(body.fx.settings.interval()->isAll());
        QVERIFY(!interval->intervalGroup()->isEnabled());
        QCOMPARE(body.fx.settings.interval()->fromTime().fractCnt(), Q_INT64_C(123400000000));
    }

    // Stored times beyond the recording are shown capped, but the settings keep them.
    void intervalCapKeepsSettings()
    {
        ExportFixture fx;
        fx.settings.interval()->setAll(false);
        fx.settings.interval()->setToTime(HLRelTime::fromSecs(30));
        fx.data.total = HLRelTime::fromSecs(12.5);
        // The widget is used alone and in two steps. Before the recording is known nothing caps
        // the box and it shows 30; lowering the maximum afterwards forces the value down to 12.5.
        // That change comes from the cap and not from the user, so it must not be written to the
        // settings.
        HLDataExportIntervalConfigWidget interval;
        interval.setConfig(&fx.settings);
        QCOMPARE(interval.toBox()->value(), 30.0);
        interval.setStoredData(fx.data);
        QCOMPARE(interval.toBox()->value(), 12.5);
        QCOMPARE(fx.settings.interval()->toTime(), HLRelTime::fromSecs(30));
    }

    void comboByBoolData_data()
    {
        QTest::addColumn<QVariantList>("data");
        QTest::addColumn<bool>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("true first") << QVariantList{true, false} << true << 0;
        QTest::newRow("false second") << QVariantList{true, false} << false << 1;
        // With data false, true, true and the value true, the search must stop at index 1. The
        // next row has no false item at all, and the box must fall back to item 0 and not to an
        // empty selection.
        QTest::newRow("first match") << QVariantList{false, true, true} << true << 1;
        QTest::newRow("none: item 0") << QVariantList{true, true} << false << 0;
    }
    void comboByBoolData()
    {
        QFETCH(QVariantList, data);
        QFETCH(bool, value);
        QFETCH(int, index);
        QComboBox box;
        for (const QVariant &d : data)
            box.addItem(QString(), d);
        // Starting from the last item makes an untouched box fail wherever another index is
        // expected: in the "none" row the box stands at 1 before the call and has to end at 0.
        box.setCurrentIndex(data.size() - 1);
        setComboCurrentByBoolData(&box, value);
        QCOMPARE(box.currentIndex(), index);
    }

    // Windows-1251 has no byte order mark: the box is disabled but the asked-for state stays stored.
    void encodingBom()
    {
        ExportBody body;
        auto *encoding = body.control<HLTextEncodingParamsConfigWidget>("encodingParams");
        QVERIFY(encoding);
        HLConfigTextEncodingParams *params = body.fx.format<HLDataExportFormatCSVConfig>()->encoding();
        encoding->useBomBox()->setChecked(true);
        QVERIFY(params->useBOM());
        // Each encoding is identified by the address of its shared object, which is also the item
        // data. This is why the check below compares addresses.
        encoding->encodingBox()->setCurrentIndex(
            encoding->encodingBox()->findData(QVariant::fromValue(&HLConfigTextEncodings::cp1251())));
        QCOMPARE(&params->encoding(), &HLConfigTextEncodings::cp1251());
        QVERIFY(!encoding->useBomBox()->isEnabled());
        QVERIFY(encoding->useBomBox()->isChecked());
        QVERIFY(params->useBOM());
        // useBOM() is the stored wish and generateBOM() is the effect for the current encoding.
        // With the box checked, Windows-1251 gives true and false, and UTF-8 gives true and true
        // again without another click.
        QVERIFY(!params->generateBOM());
        encoding->encodingBox()->setCurrentIndex(
            encoding->encodingBox()->findData(QVariant::fromValue(&HLConfigTextEncodings::utf8())));
        QVERIFY(encoding->useBomBox()->isEnabled());
        QVERIFY(params->generateBOM());
    }

    // A custom name typed into the table titles the channel's column of the exported CSV; cleared, the channel's
    // own name is back.
    void customNameTitlesColumn()
    {
        ExportBody body;
        HLDataExportChannelsModel *model = body.widget.channelsWidget()->model();
        // Watches the model while the test edits it and reports broken model rules, such as wrong
        // indexes or signals, as failures of this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), 2);
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"Channel name", "Custom name", "Data type", "Frequency", "Min value", "Max value",
                                       "Unit"}));
        const QModelIndex custom = model->index(0, 1);
        QVERIFY(model->flags(custom) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(custom.data().toString(), QString("d1. A"));
        // An edit is accepted in the edit role, the default of setData(). The display role must be
        // refused, since the displayed text may be the channel's own name and not a stored custom
        // one.
        QVERIFY(!model->setData(custom, "Pressure", Qt::DisplayRole));
        QVERIFY(model->setData(custom, "Pressure"));
        QCOMPARE(custom.data().toString(), QString("Pressure"));
        QCOMPARE(custom.data(Qt::EditRole).toString(), QString("Pressure"));

        body.fx.write(0, {1, 2}, 0, 100 * ms);
        body.fx.write(1, {3, 4}, 0, 100 * ms);
        body.fx.data.total = HLRelTime(100 * ms);
        body.fx.manual->setManualFreq(10);
        QCOMPARE(body.fx.run().code(), 0);
        // Only the channel in row 0 was renamed, so its column is titled "Pressure" while the
        // second one keeps "d1. B". The time column comes first.
        QCOMPARE(body.fx.lines().value(0), QString("Time,Pressure,d1. B"));

        QVERIFY(model->setData(custom, QString()));
        QCOMPARE(custom.data().toString(), QString("d1. A"));
    }

    // Read-only: the boxes are disabled and nothing typed, chosen or set reaches the settings.
    void readOnly()
    {
        ExportBody body(false);
        // Taken before the first attempt to change something, so the comparison at the end covers
        // all the attempts together.
        const QByteArray before = body.json();
        QVERIFY(!body.widget.columnHeadersBox()->isEnabled());
        QVERIFY(!body.formatBox()->isEnabled());
        QVERIFY(!body.widget.intervalWidget()->isEnabled());
        QVERIFY(body.widget.channelsWidget()->view()->editTriggers() == QAbstractItemView::NoEditTriggers);

        // Code can change a disabled widget, and the slots are called directly as well. The
        // refusal therefore has to come from the slots and the model themselves, not from the
        // disabled state that stops a user.
        body.widget.timeColumnHeaderEdit()->setText("Zeit");
        body.widget.setColumnTimeHeaderText();
        body.widget.columnHeadersBox()->setChecked(false);
        body.widget.setColumnHeadersEnabled();
        // The refused choice must leave the CSV editor in place: the delimiter, checkbox and
        // encoding lookups below would return null under a Mera editor. The box itself has to go
        // back to "CSV", which the last line checks.
        body.choose(HLDataExportFormatPlugin::meraId());
        body.widget.formatWidget()->setFormat();
        HLDataExportChannelsModel *model = body.widget.channelsWidget()->model();
        QVERIFY(!model->setData(model->index(0, 1), "Pressure"));
        // The CSV controls stay enabled, but show the stored value again.
        auto *delimiter = body.control<HLComboBox>("delimeter");
        QVERIFY(delimiter->isEnabled());
        delimiter->setCurrentIndex(2);
        QCOMPARE(delimiter->currentIndex(), 0);
        body.control<QCheckBox>("spaceAfterDelimiter")->setChecked(true);
        QVERIFY(!body.control<QCheckBox>("spaceAfterDelimiter")->isChecked());
        QVERIFY(!body.control<HLTextEncodingParamsConfigWidget>("encodingParams")->encodingBox()->isEnabled());

        QCOMPARE(body.json(), before);
        QCOMPARE(body.formatBox()->currentText(), QString("CSV"));
    }
};
AXW_TEST_CLASS(TestExportConfigWidget)

class TestExportFormatEditors : public QObject
{
    Q_OBJECT
private:
    // An editor of the kind's fresh configuration, as the format box makes it.
    struct Editor
    {
        // The id must belong to a registered plugin, because the result of find() is used without
        // a check. The editor gets the raw configuration pointer and doesn't own it.
        Editor(const QString &typeId, bool editEnabled)
            : format(HLPluginFamily<HLDataExportFormatPlugin>::instance().find(typeId)->createConfig(nullptr))
            , widget(HLDataExportFormatParamsWidget::create(format.get(), editEnabled, nullptr))
        {}
        template <class T> T *control(const char *name) const { return widget->findChild<T *>(QLatin1String(name)); }
        // The order of these two members matters twice: the widget is built from the format, so
        // the format must be initialized first, and it is destroyed after the widget that refers
        // to it.
        std::unique_ptr<HLConfigDataExportFormat> format;
        std::unique_ptr<HLDataExportFormatParamsWidget> widget;
    };

private slots:
    // The "Create new directory" box switches the export target between a directory and a file.
    void meraCreateDir()
    {
        Editor e(HLDataExportFormatPlugin::meraId(), true);
        auto *createDir = e.control<QCheckBox>("createDir");
        QVERIFY(createDir->isChecked());
        QVERIFY(e.format->exportsToDirectory());
        createDir->setChecked(false);
        QVERIFY(!e.format->exportsToDirectory());
        e.control<QLineEdit>("experimentName")->setText("run 7");
        // The box starts on the default r8 format, and index 2 must select ui2. The configuration
        // returns a reference to a shared format object, so the check compares addresses.
        auto *values = e.control<HLComboBox>("valuesFormat");
        QCOMPARE(values->currentText(), HLDataExportFormatMeraValueFormats::r8().displayName());
        values->setCurrentIndex(2);
        auto *mera = static_cast<HLDataExportFormatMeraConfig *>(e.format.get());
        QCOMPARE(&mera->valueFormat(), &HLDataExportFormatMeraValueFormats::ui2());
        QCOMPARE(mera->experimentName(), QString("run 7"));
    }

    // A delimiter id the list does not know shows the first item without touching the configuration.
    void unknownDelimiter()
    {
        AcqError err;
        std::unique_ptr<HLConfigDataExportFormat> format(HLDataExportFormatPlugin::loadFormatConfig(
            QJsonObject{{"TypeKey", "CSV"}, {"DelimiterParams", QJsonObject{{"Delimiter", "pipe?"}}}}, nullptr, err));
        QVERIFY(format);
        QJsonObject before;
        format->saveConfig(before);
        // The spy is connected before the editor is created, so a change signal sent while the
        // editor fills its controls is counted too. The JSON comparison alone would miss a signal
        // without a change of value, and the spy alone would miss a silent change.
        QSignalSpy modified(format.get(), &HLStoredObject::modified);
        std::unique_ptr<HLDataExportFormatParamsWidget> widget(
            HLDataExportFormatParamsWidget::create(format.get(), true, nullptr));
        QCOMPARE(widget->findChild<HLComboBox *>("delimeter")->currentText(), QString("Comma (,)"));
        QJsonObject after;
        format->saveConfig(after);
        QCOMPARE(after, before);
        QCOMPARE(modified.count(), 0);
    }

    // The XLSX line count spans 1...1048575 and is stored without marking the settings modified.
    void xlsxLines()
    {
        Editor e(HLDataExportFormatPlugin::xlsxId(), true);
        auto *lines = e.control<HLSpinBox>("linesOnPage");
        QCOMPARE(lines->minimum(), 1);
        // One less than the 1048576 rows that a worksheet of the XLSX format can hold.
        QCOMPARE(lines->maximum(), 1048575);
        QCOMPARE(lines->value(), 1000000);
        // One spy serves both edits: it must still read 0 after the line count went to 5000, and 1
        // after the worksheet name was set. The single count therefore belongs to the name.
        QSignalSpy modified(e.format.get(), &HLStoredObject::modified);
        lines->setValue(5000);
        auto *xlsx = static_cast<HLDataExportFormatXlsxConfig *>(e.format.get());
        QCOMPARE(xlsx->maxDataLines(), 5000);
        QCOMPARE(modified.count(), 0);
        e.control<QLineEdit>("wsName")->setText("Data");
        QCOMPARE(xlsx->worksheetName(), QString("Data"));
        QCOMPARE(modified.count(), 1);
    }

    // Typing into an editor does not rebuild it (the line keeps its focus and cursor).
    void typingKeepsEditor()
    {
        ExportBody body;
        body.choose(HLDataExportFormatPlugin::lvmId());
        QPointer<HLDataExportFormatParamsWidget> editor = body.widget.formatWidget()->paramsWidget();
        QLineEdit *description = body.control<QLineEdit>("description");
        description->setFocus();
        QTest::keyClicks(description, "abc");
        // Left puts the cursor between b and c, so X gives "abXc". An editor rebuilt after each
        // key would lose that position, and the pointer to the line edit would no longer be valid.
        QTest::keyClick(description, Qt::Key_Left);
        QTest::keyClicks(description, "X");
        QCOMPARE(body.fx.format<HLDataExportFormatLvmConfig>()->description(), QString("abXc"));
        QCOMPARE(body.widget.formatWidget()->paramsWidget(), editor.data());
        // The time header belongs to the settings outside the format. Its change must not make the
        // format widget build a new editor either.
        QTest::keyClicks(body.widget.timeColumnHeaderEdit(), "!");
        QCOMPARE(body.widget.formatWidget()->paramsWidget(), editor.data());
    }

    // Without edit rights the LVM, Mera and XLSX controls are disabled and change nothing.
    void readOnlyControls_data()
    {
        // CSV has no row because its delimiter controls stay enabled without edit rights and
        // return to the stored value instead; TestExportConfigWidget::readOnly() covers that.
        QTest::addColumn<QString>("typeId");
        QTest::newRow("lvm") << HLDataExportFormatPlugin::lvmId();
        QTest::newRow("mera") << HLDataExportFormatPlugin::meraId();
        QTest::newRow("xlsx") << HLDataExportFormatPlugin::xlsxId();
    }
    void readOnlyControls()
    {
        QFETCH(QString, typeId);
        Editor e(typeId, false);
        QJsonObject before;
        e.format->saveConfig(before);
        const QList<QWidget *> controls = e.widget->findChildren<QWidget *>();
        int inputs = 0;
        // findChildren() is recursive, so it also returns the inner parts of composite controls,
        // such as the line edit within a spin box. Labels and widgets that aren't direct children
        // of the editor are skipped, which leaves the input controls.
        for (QWidget *w : controls) {
            if (qobject_cast<QLabel *>(w) || w->parentWidget() != e.widget.get())
                continue;
            ++inputs;
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            if (auto *line = qobject_cast<QLineEdit *>(w))
                line->setText("typed");
            else if (auto *box = qobject_cast<QCheckBox *>(w))
                box->toggle();
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                combo->setCurrentIndex(combo->count() - 1);
            else if (auto *spin = qobject_cast<QSpinBox *>(w))
                spin->setValue(7);
        }
        // Guards against an empty pass: if the filter above let nothing through, the loop would
        // check nothing and the comparison below would succeed anyway.
        QVERIFY(inputs > 0);
        QJsonObject after;
        e.format->saveConfig(after);
        QCOMPARE(after, before);
    }
};
AXW_TEST_CLASS(TestExportFormatEditors)

#include "tst_exportconfigwidgets.moc"
