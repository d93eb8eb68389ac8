/*
 * Drives the boxes and editors that set how real values are displayed, and checks the effect on
 * configuration, undo history and controls. The first suite tests two enum combo boxes alone:
 * items, selection, null values and a language change. The second puts a fresh root configuration
 * under the shared modification tracker for each test, runs sub-operations directly, then works
 * whole editors with a test page as their edit host. There an edit goes from control through page
 * into the format, and undo or redo on the tracker returns to the control.
 */
#include "hl/config/hlconfig.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlchannelvaluedisplayformatconfigwidget.h"
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"
#include "hl/widgets/values/hldatadisplayformatrealmeasconfigwidget.h"
#include "hl/widgets/values/hlenumvaluebox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestjson.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTranslator>

#include <memory>

namespace {
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

enum class BoxKind { FormatType, DecimalPoint };

// Returns the box through its base class so that items() can run one body for both kinds. The
// caller owns it, and setValue() is called after a cast back to the concrete class.
std::unique_ptr<HLComboBox> makeBox(BoxKind kind)
{
    if (kind == BoxKind::FormatType)
        return std::make_unique<HLRealValueFormatTypeBox>();
    return std::make_unique<HLDecimalPointSymbolBox>();
}

// Gives the selected value's id, or an empty string when value() is null. Only the first cast is
// checked at run time; whatever fails it is taken for a decimal point box, so no other class of
// box may be passed.
QString currentId(HLComboBox *box)
{
    if (auto *types = dynamic_cast<HLRealValueFormatTypeBox *>(box))
        return types->value() ? types->value()->id() : QString();
    auto *points = static_cast<HLDecimalPointSymbolBox *>(box);
    return points->value() ? points->value()->id() : QString();
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Marks every text of the given contexts, as a language would change them.
class MarkingTranslator : public QTranslator
{
public:
    // Puts "~" in front of source texts from the five listed contexts: "System" becomes "~System",
    // so a test can tell a renewed text from a stale one.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Wrapped in a QByteArray so that == compares characters; plain const char pointers would
        // be compared by address.
        const QByteArray ctx(context);
        if (ctx == "HLConfigRealValueFormatTypes" || ctx == "HLConfigDecimalPointSymbols" ||
            ctx == "HLDataDisplayFormatRealConfigWidget" || ctx == "HLDataDisplayFormatRealMeasConfigWidget" ||
            ctx == "HLChannelValueDisplayFormatConfigWidget")
            return QStringLiteral("~") + QString::fromUtf8(sourceText);
        // A null string tells Qt that this translator has no entry, so texts of other contexts
        // keep their usual wording.
        return QString();
    }
    // A QTranslator without loaded data counts as empty, and installTranslator() sends no
    // LanguageChange event for an empty one. Without this override the widgets would not be told
    // to renew their texts.
    bool isEmpty() const override { return false; }
};
} // namespace

// Lets the enum travel through QTest's data table, which stores cells by metatype. The macro
// specialises a template at global scope, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxKind)

class TestEnumValueBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Ids and texts are listed in item order, followed by the id a new box starts on. That need
    // not be the first item: a format type box starts on its third.
    void items_data()
    {
        QTest::addColumn<BoxKind>("kind");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("initial");
        QTest::newRow("format type") << BoxKind::FormatType << QStringList{"realfmt_f", "realfmt_e", "realfmt_g"}
                                     << QStringList{"Fixed decimals", "Exponential", "Compact"} << "realfmt_g";
        QTest::newRow("decimal point") << BoxKind::DecimalPoint
                                       << QStringList{"decpt_system", "decpt_period", "decpt_comma"}
                                       << QStringList{"System", ".", ","} << "decpt_system";
    }
    void items()
    {
        QFETCH(BoxKind, kind);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, texts);
        QFETCH(QString, initial);
        std::unique_ptr<HLComboBox> box = makeBox(kind);
        QCOMPARE(itemTexts(box.get()), texts);
        QCOMPARE(currentId(box.get()), initial);
        QStringList seen;
        // Selecting each index and reading the value back ties positions to ids, not just to
        // texts.
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            seen << currentId(box.get());
        }
        QCOMPARE(seen, ids);
        QVERIFY(QByteArray(box->itemData(0).typeName()).startsWith("const HLConfig"));

        // A value that is not in the list selects item 0.
        box->setCurrentIndex(2);
        if (kind == BoxKind::FormatType)
            static_cast<HLRealValueFormatTypeBox *>(box.get())->setValue(nullptr);
        else
            static_cast<HLDecimalPointSymbolBox *>(box.get())->setValue(nullptr);
        QCOMPARE(box->currentIndex(), 0);

        // An item without a value of the box's kind reads as null.
        box->addItem(QStringLiteral("other"), 5);
        // The box had items 0 to 2, so the added one is at 3. Its data is the int 5 and not a
        // value pointer, so value() is null and currentId() gives an empty string.
        box->setCurrentIndex(3);
        QCOMPARE(currentId(box.get()), QString());
    }

    // Selects items other than the ones a new box starts on, so a selection lost while the items
    // are renamed would show up.
    void languageChangeKeepsSelection()
    {
        HLRealValueFormatTypeBox types;
        HLDecimalPointSymbolBox points;
        types.setValue(&HLConfigRealValueFormatTypes::e());
        points.setValue(&HLConfigDecimalPointSymbols::comma());
        types.show();
        points.show();
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // QApplication posts the language change to each top-level window, so nothing is renewed
        // until the event loop runs. Both boxes are windows of their own, each with its own event,
        // hence a wait for each.
        QTRY_COMPARE_WITH_TIMEOUT(types.itemText(0), QStringLiteral("~Fixed decimals"), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(points.itemText(0), QStringLiteral("~System"), 60000);
        QCOMPARE(itemTexts(&types), (QStringList{"~Fixed decimals", "~Exponential", "~Compact"}));
        QCOMPARE(types.value(), &HLConfigRealValueFormatTypes::e());
        QCOMPARE(points.value(), &HLConfigDecimalPointSymbols::comma());
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE_WITH_TIMEOUT(types.itemText(0), QStringLiteral("Fixed decimals"), 60000);
        QCOMPARE(types.currentIndex(), 1);
    }
};

AXW_TEST_CLASS(TestEnumValueBoxes)

namespace {
// The prefix tells which format receives the edit: the plain real format, the one inside the
// channel format, or the channel format as a whole.
enum class FormatOp {
    RealFmtType,
    RealPrecision,
    RealDecPoint,
    MeasFmtType,
    MeasPrecision,
    MeasDecPoint,
    MeasUnitDisplay,
    ChannelPrecision,
};
} // namespace

Q_DECLARE_METATYPE(FormatOp)

using RealPage = AxwTestEmbeddedPage<HLConfigDataDisplayFormatReal, HLDataDisplayFormatRealConfigWidget>;
using ChannelPage = AxwTestEmbeddedPage<HLConfigChannelValueDisplayFormat, HLChannelValueDisplayFormatConfigWidget>;

class TestDisplayFormatEditors : public QObject
{
    Q_OBJECT
private:
    HLConfig *m_root = nullptr;

private slots:
    // QTest calls this before each test function and each data row, so a test starts with its own
    // undo history and can expect position 0 once its edits are undone.
    void init()
    {
        m_root = new HLConfig;
        tracker()->setConfig(m_root);
    }
    // Clears the tracker while the root it was given still exists, and only then deletes the root;
    // in the other order the tracker would be cleared after its configuration was gone.
    void cleanup()
    {
        tracker()->clear();
        delete m_root;
    }

    // The descriptions also pin the defaults: fixed decimals, a count of 3, the system decimal
    // point. In the channel row the outer format adds its part to the inner edit: "chfmt_analog_"
    // ahead of the key "fmt_meas_prec", and "real value display format" after the name "fmt".
    void subOps_data()
    {
        QTest::addColumn<FormatOp>("op");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("description");
        QTest::newRow("real type") << FormatOp::RealFmtType << "fmt_real_fmttype"
                                   << "Change fmt type from 'Fixed decimals' to 'Exponential'";
        QTest::newRow("real decimals") << FormatOp::RealPrecision << "fmt_real_prec"
                                       << "Change fmt decimals count from 3 to 5";
        QTest::newRow("real point") << FormatOp::RealDecPoint << "fmt_real_decpt_sym"
                                    << "Change fmt decimal point symbol from 'System' to ','";
        QTest::newRow("meas type") << FormatOp::MeasFmtType << "fmt_meas_fmttype"
                                   << "Change fmt type from 'Fixed decimals' to 'Exponential'";
        QTest::newRow("meas decimals") << FormatOp::MeasPrecision << "fmt_meas_prec"
                                       << "Change fmt decimals count from 3 to 5";
        QTest::newRow("meas point") << FormatOp::MeasDecPoint << "fmt_meas_decpt_sym"
                                    << "Change fmt decimal point symbol from 'System' to ','";
        QTest::newRow("meas unit") << FormatOp::MeasUnitDisplay << "fmt_meas_unit_disp_en"
                                   << "Enable fmt unit display";
        QTest::newRow("channel decimals") << FormatOp::ChannelPrecision << "chfmt_analog_fmt_meas_prec"
                                          << "Change fmt real value display format decimals count from 3 to 5";
    }
    // Each sub-operation on default formats: key, description, exec and undo, and no merging.
    void subOps()
    {
        QFETCH(FormatOp, op);
        QFETCH(QString, key);
        QFETCH(QString, description);
        HLConfigDataDisplayFormatReal real(m_root);
        HLConfigChannelValueDisplayFormat channel(m_root);
        // Refers to the object inside the channel format, so an edit made on it appears in the
        // saved form of channel and both() covers it.
        HLConfigDataDisplayFormatRealMeas &meas = *channel.analogFormat();
        // Saves the two formats at the moment of the call. Comparing whole JSON trees also catches
        // a field that undo failed to restore.
        const auto both = [&] { return QJsonArray{AxwTest::saved(real), AxwTest::saved(channel)}; };
        const QJsonArray before = both();

        // The runs differ in template argument, so each needs its own pointer. The switch fills
        // one of them, and the if chain further down uses the one that is set.
        std::unique_ptr<HLEmbeddedEditRun<HLConfigDataDisplayFormatReal>> realOp;
        std::unique_ptr<HLEmbeddedEditRun<HLConfigDataDisplayFormatRealMeas>> measOp;
        std::unique_ptr<HLEmbeddedEditRun<HLConfigChannelValueDisplayFormat>> channelOp;
        HLChannelValueDisplayFormatConfigWidget channelEditor;
        AxwTestEditCapture<HLConfigChannelValueDisplayFormat> channelEdits(&channelEditor);
        channelEditor.setConfig(&channel, true);
        switch (op) {
        case FormatOp::RealFmtType:
            realOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatReal>(
                HLDataDisplayFormatRealConfigSubOpSetFmtType(real, HLConfigRealValueFormatTypes::e())));
            break;
        case FormatOp::RealPrecision:
            realOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatReal>(
                HLDataDisplayFormatRealConfigSubOpSetPrecision(real, 5)));
            break;
        case FormatOp::RealDecPoint:
            realOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatReal>(
                HLDataDisplayFormatRealConfigSubOpSetDecPointSym(real, HLConfigDecimalPointSymbols::comma())));
            break;
        case FormatOp::MeasFmtType:
            measOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatRealMeas>(
                HLDataDisplayFormatRealMeasConfigSubOpSetFmtType(meas, HLConfigRealValueFormatTypes::e())));
            break;
        case FormatOp::MeasPrecision:
            measOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatRealMeas>(
                HLDataDisplayFormatRealMeasConfigSubOpSetPrecision(meas, 5)));
            break;
        case FormatOp::MeasDecPoint:
            measOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatRealMeas>(
                HLDataDisplayFormatRealMeasConfigSubOpSetDecPointSym(meas, HLConfigDecimalPointSymbols::comma())));
            break;
        case FormatOp::MeasUnitDisplay:
            measOp.reset(new HLEmbeddedEditRun<HLConfigDataDisplayFormatRealMeas>(
                HLDataDisplayFormatRealMeasConfigSubOpSetUnitDispEn(meas, true)));
            break;
        case FormatOp::ChannelPrecision:
            // This row takes the long way: the sub-operation is submitted to the embedded editor,
            // passes through the channel editor and is captured as an edit of the channel format,
            // with the wrapped key and description the data row expects.
            channelEditor.analogEditor()->submitEdit(HLDataDisplayFormatRealMeasConfigSubOpSetPrecision(meas, 5));
            channelOp.reset(new HLEmbeddedEditRun<HLConfigChannelValueDisplayFormat>(channelEdits.edits.at(0)));
            break;
        }
        AcqError err = AcqError::success();
        // A generic lambda, since run and configuration have different types in each branch.
        // QCOMPARE and QVERIFY return from the lambda alone, so after a mismatch the test still
        // goes on to the check of err.
        const auto check = [&](auto &subOp, auto &config) {
            QCOMPARE(subOp->edit().key, key);
            QCOMPARE(subOp->description(QStringLiteral("fmt")), description);
            QVERIFY(subOp->edit().changes);
            QVERIFY(!subOp->edit().mergeable);
            subOp->exec(config, err);
            QVERIFY(both() != before);
            subOp->undo(config, err);
            QCOMPARE(both(), before);
        };
        if (realOp)
            check(realOp, real);
        else if (measOp)
            check(measOp, meas);
        else
            check(channelOp, channel);
        QVERIFY(err.isSuccess());
    }

    // Makes two edits, decimal point then precision, and undoes them in reverse: precision goes
    // from 6 back to 3 first, then the decimal point returns to the system one.
    void realEditor()
    {
        HLConfigDataDisplayFormatReal format(m_root);
        HLDataDisplayFormatRealConfigWidget editor;
        RealPage page(&editor, &format, QStringLiteral("axis"));
        editor.setEditHost(&page);
        editor.setConfig(&format, true);
        editor.show();
        const HLDataDisplayFormatRealForm &form = editor.form();
        QCOMPARE(form.fmtType->value(), &HLConfigRealValueFormatTypes::f());
        QCOMPARE(form.precision->value(), 3);
        QVERIFY(!form.decPointSym->isHidden());
        QCOMPARE(form.fmtTypeLbl->text(), QStringLiteral("Format type"));
        QCOMPARE(form.decPointSymLbl->text(), QStringLiteral("Decimal Point"));

        form.decPointSym->setValue(&HLConfigDecimalPointSymbols::period());
        QCOMPARE(&format.decPointSym(), &HLConfigDecimalPointSymbols::period());
        form.precision->setValue(6);
        QCOMPARE(format.precision(), 6);
        QCOMPARE(page.keys, (QStringList{"fmt_real_decpt_sym", "fmt_real_prec"}));
        // Focus goes to a control that neither edit touched, so finding it on the precision box
        // after undo proves that undo moved it. focusWidget() gives the child that last asked for
        // focus, so the window need not be active.
        form.fmtType->setFocus();
        QVERIFY(tracker()->undo());
        QCOMPARE(format.precision(), 3);
        QCOMPARE(form.precision->value(), 3);
        QCOMPARE(editor.focusWidget(), form.precision);
        QVERIFY(tracker()->undo());
        QCOMPARE(form.decPointSym->value(), &HLConfigDecimalPointSymbols::system());
        QCOMPARE(editor.focusWidget(), form.decPointSym);

        // The value stored already: the sub-operation has no effect and the tracker keeps nothing.
        QVERIFY(QMetaObject::invokeMethod(&editor, "setPrecision"));
        // The edit still reaches the page, which records that it had no effect. Both earlier edits
        // are undone, so the position was 0 before the call and has to stay there.
        QCOMPARE(page.effects.last(), false);
        QCOMPARE(tracker()->position(), 0);
    }

    // A value axis's scale format has no decimal point: the row is hidden, left alone and never edited.
    void formatWithoutDecimalPoint()
    {
        HLConfigDataDisplayFormatReal axisValues(m_root, HLConfigRealValueFormatTypes::g(), 6, false);
        HLDataDisplayFormatRealConfigWidget editor;
        RealPage page(&editor, &axisValues, QStringLiteral("axis"));
        editor.setEditHost(&page);
        const HLDataDisplayFormatRealForm &form = editor.form();
        // Set before the format is loaded, so that finding comma again after setConfig() shows
        // that loading left the hidden box alone.
        form.decPointSym->setValue(&HLConfigDecimalPointSymbols::comma());
        editor.setConfig(&axisValues, true);
        editor.show();
        QVERIFY(form.decPointSym->isHidden());
        QVERIFY(form.decPointSymLbl->isHidden());
        QCOMPARE(form.fmtType->value(), &HLConfigRealValueFormatTypes::g());
        QCOMPARE(form.precision->value(), 6);
        QCOMPARE(form.decPointSym->value(), &HLConfigDecimalPointSymbols::comma());

        // Tries two ways in, a changed box and a direct call of the slot, and neither may send an
        // edit. The format type change that follows yields one key, which shows that the editor
        // itself is live.
        form.decPointSym->setValue(&HLConfigDecimalPointSymbols::period());
        QVERIFY(QMetaObject::invokeMethod(&editor, "setDecimalPointSym"));
        QCOMPARE(page.received(), 0);
        form.fmtType->setValue(&HLConfigRealValueFormatTypes::e());
        QCOMPARE(page.keys, QStringList{"fmt_real_fmttype"});
        const QJsonObject saved = AxwTest::saved(axisValues);
        QCOMPARE(saved.value(QStringLiteral("FmtType")).toString(), QStringLiteral("realfmt_e"));
        QVERIFY(!saved.contains(QStringLiteral("DecPoint")));
    }

    // The precision of 7 differs from the default 3, so seeing it proves that values are loaded
    // although editing is off. The precision box becomes read-only but stays enabled; the other
    // controls are disabled.
    void disabledEditorShowsOnly()
    {
        HLConfigChannelValueDisplayFormat format(m_root);
        format.analogFormat()->setPrecision(7);
        HLChannelValueDisplayFormatConfigWidget editor;
        ChannelPage page(&editor, &format, QStringLiteral("column 'U1'"));
        editor.setEditHost(&page);
        editor.setConfig(&format, false);
        const HLDataDisplayFormatRealMeasConfigWidget *analog = editor.analogEditor();
        QCOMPARE(analog->form().precision->value(), 7);
        QVERIFY(analog->form().precision->isEnabled());
        QVERIFY(analog->form().precision->isReadOnly());
        QVERIFY(!analog->form().fmtType->isEnabled());
        QVERIFY(!analog->form().decPointSym->isEnabled());
        QVERIFY(!analog->unitDisplayBox()->isEnabled());
        // Code can still change read-only and disabled controls, so these calls check that the
        // editor itself holds such changes back from the page and the format.
        analog->form().precision->setValue(2);
        analog->unitDisplayBox()->setChecked(true);
        QCOMPARE(page.received(), 0);
        QCOMPARE(format.analogFormat()->precision(), 7);
        QVERIFY(!format.analogFormat()->isUnitDispEn());
    }

    // An edit in the embedded editor goes up through the proxy; undo brings the tab forward and focuses the control.
    void channelEditorUndo()
    {
        HLConfigChannelValueDisplayFormat format(m_root);
        HLChannelValueDisplayFormatConfigWidget editor;
        ChannelPage page(&editor, &format, QStringLiteral("column 'U1'"));
        editor.setEditHost(&page);
        editor.setConfig(&format, true);
        // Gives the test a tab to move away to; with a single tab, index 0 after undo would prove
        // nothing.
        editor.tabs()->addTab(new QLabel(QStringLiteral("other")), QStringLiteral("Other"));
        editor.show();
        QCOMPARE(editor.tabs()->tabText(0), QStringLiteral("Real value"));
        HLDataDisplayFormatRealMeasConfigWidget *analog = editor.analogEditor();

        analog->unitDisplayBox()->click();
        QVERIFY(format.analogFormat()->isUnitDispEn());
        analog->form().precision->setValue(5);
        QCOMPARE(format.analogFormat()->precision(), 5);
        QCOMPARE(page.keys, (QStringList{"chfmt_analog_fmt_meas_unit_disp_en", "chfmt_analog_fmt_meas_prec"}));
        // The text is put together from the page's name "column 'U1'", the inner format's "real
        // value display format" and the edit's own "unit display".
        QCOMPARE(page.descriptions.first(),
                 QStringLiteral("Enable column 'U1' real value display format unit display"));

        editor.tabs()->setCurrentIndex(1);
        QVERIFY(tracker()->undo());
        QCOMPARE(format.analogFormat()->precision(), 3);
        QCOMPARE(analog->form().precision->value(), 3);
        QCOMPARE(editor.tabs()->currentIndex(), 0);
        QCOMPARE(editor.focusWidget(), analog->form().precision);

        editor.tabs()->setCurrentIndex(1);
        QVERIFY(tracker()->undo());
        QVERIFY(!analog->unitDisplayBox()->isChecked());
        QCOMPARE(editor.tabs()->currentIndex(), 0);
        QCOMPARE(editor.focusWidget(), analog->unitDisplayBox());
        // Redo takes up the older edit first, so unit display is on again while the precision edit
        // stays undone.
        QVERIFY(tracker()->redo());
        QVERIFY(format.analogFormat()->isUnitDispEn());
        QCOMPARE(page.updates, (QStringList{"opact_undo", "opact_undo", "opact_redo"}));

        // Without a configuration the editor may not send edits. The count stays at the two made
        // above, which also shows that undo and redo were not counted as received edits.
        editor.resetConfig();
        analog->form().precision->setValue(9);
        QCOMPARE(page.received(), 2);
    }

    // Changing the type is the single edit that received() counts at the end. Renaming combo box
    // items could fire change signals, and those must not turn into further edits.
    void languageChange()
    {
        HLConfigChannelValueDisplayFormat format(m_root);
        HLChannelValueDisplayFormatConfigWidget editor;
        ChannelPage page(&editor, &format, QStringLiteral("column 'U1'"));
        editor.setEditHost(&page);
        editor.setConfig(&format, true);
        HLDataDisplayFormatRealMeasConfigWidget *analog = editor.analogEditor();
        analog->form().fmtType->setValue(&HLConfigRealValueFormatTypes::g());
        QCOMPARE(&format.analogFormat()->fmtType(), &HLConfigRealValueFormatTypes::g());
        editor.show();
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QTRY_COMPARE_WITH_TIMEOUT(editor.tabs()->tabText(0), QStringLiteral("~Real value"), 60000);
        // The posted event is passed on from the editor window to its child widgets in the same
        // delivery, so once the tab text has changed the rest can be compared without waiting.
        QCOMPARE(analog->form().precisionLbl->text(), QStringLiteral("~Decimals"));
        QCOMPARE(analog->form().fmtType->currentText(), QStringLiteral("~Compact"));
        QCOMPARE(analog->form().decPointSym->itemText(0), QStringLiteral("~System"));
        QCOMPARE(analog->form().fmtType->value(), &HLConfigRealValueFormatTypes::g());
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE_WITH_TIMEOUT(editor.tabs()->tabText(0), QStringLiteral("Real value"), 60000);
        // Renaming the items made no edits.
        QCOMPARE(page.received(), 1);
    }
};

AXW_TEST_CLASS(TestDisplayFormatEditors)

#include "tst_displayformateditors.moc"
