/*
 * Tests the configuration pages, information widgets and manual-add forms of the two module kinds
 * that carry mezzanines. A script builds a crate with one module in a scratch document, saves it
 * and loads the result into the fixture's document, so the pages work on a device as it comes from
 * a file. Values typed into an editor or set through a table model change the module's
 * configuration and leave steps in the undo history; the tests compare the editors, the
 * configuration and that history. Both classes clear the stored view state before a test, because
 * units and hidden columns are kept there.
 */
#include "acq/core/acqunits.h"
#include "acq/mbx/mbx360/acqmbx360config.h"
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/hldevicemanualaddwidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxmezz/mbx360configop.h"
#include "hl/devui/mbxmezz/mbx360configwidget.h"
#include "hl/devui/mbxmezz/mbx360infowidget.h"
#include "hl/devui/mbxmezz/mbx360manualaddwidget.h"
#include "hl/devui/mbxmezz/mbx610configadcop.h"
#include "hl/devui/mbxmezz/mbx610configwidget.h"
#include "hl/devui/mbxmezz/mbx610infowidget.h"
#include "hl/devui/mbxmezz/mbx610manualaddwidget.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <memory>

using namespace MbxTest;
using DevuiTest::history;
using Adc360 = Acq::MBX360AdcConfig;
using Adc610 = Acq::MBX610AdcConfig;
using Editor = MBX610ConfigAdcPage::TimingEditor;

// Needed to carry the editor kind through addColumn and QFETCH. The macro specialises a Qt
// template, so it stands at global scope and before the first use.
Q_DECLARE_METATYPE(Editor)

namespace {

// Gives a device's whole stored form as compact text, so that comparing two results shows any
// change to it, also in settings that a test does not look at by name.
QByteArray storedBytes(HLConfigDevice *device)
{
    return QJsonDocument(AxwTest::saved(*device)).toJson(QJsonDocument::Compact);
}

// The text of the information widget's row of that label.
QString infoRow(const HLDeviceInfoWidget *widget, const QString &label)
{
    const QList<QFormLayout *> forms = widget->findChildren<QFormLayout *>();
    for (QLineEdit *edit : widget->findChildren<QLineEdit *>()) {
        for (const QFormLayout *form : forms) {
            const auto *text = qobject_cast<QLabel *>(form->labelForField(edit));
            if (text && text->text() == label)
                return edit->text();
        }
    }
    return QStringLiteral("<none>");
}

// The column's texts of the table, and whether each row is greyed.
QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    // Reads the display texts from the top row down. A cell without data becomes an empty string,
    // so the list is as long as the table.
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}

// Judges a row by the background of its first cell, which therefore must have an item. The brush
// is the one the application uses for disabled rows, so the test follows a change of colour.
QList<bool> greyedRows(const QTableWidget *table)
{
    QList<bool> greyed;
    for (int r = 0; r < table->rowCount(); ++r)
        greyed << (table->item(r, 0)->background() == TableViewSettings::disabledWindowBrush());
    return greyed;
}

// The expected type column of a module without mezzanines; both kinds have eight slots.
QStringList emptySlots()
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << QStringLiteral("Empty");
    return texts;
}

// Types a frequency given in Hz. The inner box counts in the unit now selected, so with a
// coefficient of 1000 the value 20000 is entered as 20.
void typeFreq(HLFreqConfigWidget *edit, double hz)
{
    edit->valueBox()->setValue(hz / edit->unitMultCoef());
}

// Types a time given in ms, the base unit. It is divided by the ratio of the selected unit to the
// base unit: with seconds selected the ratio is 1000, and 100 ms is entered as 0.1.
void typeTime(HLMultiUnitValueEdit *edit, double ms)
{
    edit->valueBox()->setValue(ms / (edit->unit()->multiplier() / edit->baseUnit()->multiplier()));
}

// A script stored with a crate "CN16-0001" and a carrier in its slot 1 of the information given, loaded into the
// devui fixture's document as a file is; the document goes with the fixture.
struct Script
{
    Script(const QString &typeId, const Acq::DeviceInfo &info, const std::function<void(Acq::DeviceConfig &)> &tweak)
    {
        QJsonObject stored;
        {
            // The scratch document ends with this block. What is left is the JSON, so no pointer
            // into it may be kept for later.
            HLConfig source;
            HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&source);
            HLConfigDevice *crate = addCrate(devices, "CN16-0001");
            HLConfigDevice *mbx = add(devices, typeId, moduleRef(crate, 1, info));
            // The tweak is applied before saving, so it arrives as part of the loaded file and not
            // as an edit. The fixture's undo history is therefore still empty when a test begins.
            if (tweak)
                tweak(*mbx->devConfig());
            source.save(stored);
        }
        AcqError err;
        f.root.load(stored, err);
        if (!err.isSuccess())
            qWarning("cannot load the script: %s", qPrintable(err.text()));
        // Loading makes new device objects, so the module is searched again by its kind. A device
        // without a plugin is skipped, and module stays null if the kind is not found.
        for (HLConfigDevice *device : f.devices()->allDevices()) {
            if (device->plugin() && device->plugin()->typeId() == typeId)
                module = device;
        }
    }
    // Selects the module in the fixture's panel and returns the widget the panel shows for it. The
    // test does not own that widget.
    HLDeviceConfigWidget *widget()
    {
        f.panel.selectDevice(module);
        return f.panel.currentDeviceWidget();
    }
    QString name() const { return module->displayName(); }

    // Holds the document and the panel. module points into that document and is good until the
    // device is removed.
    DevuiTest::Fixture f;
    HLConfigDevice *module = nullptr;
};

// Takes slot indexes from 0 and gives each mezzanine listed a serial made of its index, such as
// "M1" for index 1. Slots that are not listed keep a record without a type.
Acq::MBX360Info mbx360Info(const QList<QPair<int, const Acq::MBX360MezzanineTypeInfo *>> &mezz)
{
    Acq::MBX360Info::Mezzanines mezzanines;
    for (const auto &slot : mezz) {
        mezzanines[slot.first].type = slot.second;
        mezzanines[slot.first].serial = QStringLiteral("M%1").arg(slot.first);
    }
    return Acq::MBX360Info(QStringLiteral("0360"), 0x01020304, 5, mezzanines);
}

// An MBX610 with MZ61FL/FH in the first count slots.
Acq::MBX610Info mbx610Info(int count)
{
    // The braces set all positions to null, so the slots from count upwards stay without a
    // mezzanine.
    Acq::MBX610TypeInfo::Positions positions{};
    for (int slot = 0; slot < count; ++slot)
        positions[slot] = &Acq::MBX610MezzanineTypeInfo::FLFH();
    return Acq::MBX610Info(positions, QStringLiteral("0610"), QStringLiteral("1.2"), QStringLiteral("3.4"));
}

struct Script360 : Script
{
    // Passes on a tweak that works on the ADC settings alone. The wrapping lambda is itself a
    // non-empty function, so the test for an empty tweak has to be made again inside it; calling
    // an empty std::function would throw.
    explicit Script360(const QList<QPair<int, const Acq::MBX360MezzanineTypeInfo *>> &mezz,
                       const std::function<void(Adc360 &)> &tweak = {})
        : Script(QStringLiteral("MBX360"), mbx360Info(mezz), [tweak](Acq::DeviceConfig &cfg) {
            if (tweak)
                tweak(*static_cast<Acq::MBX360Config &>(cfg).mbx360AdcConfig());
        })
    {}
    // Null if the panel shows some other widget for the module. Each call selects the module
    // again.
    MBX360ConfigAdcPage *page()
    {
        auto *w = qobject_cast<MBX360ConfigWidget *>(widget());
        return w ? w->adcPage() : nullptr;
    }
    // Reads the settings in the document itself, not what the page shows, so a test can compare
    // the two sides. The module must still exist.
    Adc360 &adc() const { return *MBX360ConfigAdcOp::adcOf(*module); }
};

struct Script610 : Script
{
    // Fills all eight slots unless told otherwise. The tweak gets the whole configuration here,
    // because tests change both the ADC and the counter part of it.
    explicit Script610(int mezzanines = 8, const std::function<void(Acq::MBX610Config &)> &tweak = {})
        : Script(QStringLiteral("MBX610"), mbx610Info(mezzanines), [tweak](Acq::DeviceConfig &cfg) {
            if (tweak)
                tweak(static_cast<Acq::MBX610Config &>(cfg));
        })
    {}
    MBX610ConfigAdcPage *page()
    {
        auto *w = qobject_cast<MBX610ConfigWidget *>(widget());
        return w ? w->adcPage() : nullptr;
    }
    Adc610 &adc() const { return *MBX610ConfigAdcOp::adcOf(*module); }
    // The counter part of the same module, which holds the switch for receiving counter channels.
    Acq::MBX610CntrConfig &cntr() const { return *MBX610ConfigAdcOp::cntrOf(*module); }
};

// The crate system's view state and the page's own.
void clearState(const char *pageGroup)
{
    clearUiState();
    HLUiStateWidgetSettings settings(QString::fromLatin1(pageGroup));
    // QSettings::remove with an empty key drops everything in the current group, so the keys of
    // the page need not be known here.
    settings.settings()->remove(QString());
}

// The manual-add form the kind's hook makes for the script.
template <class Form> std::unique_ptr<Form> manualForm(const QString &typeId, HLConfig *root, HLConfigDevice *dev)
{
    // Ownership goes to the returned pointer. It is empty if the hook makes a form of another
    // type. A null dev asks for the form of a new module, any other for a change of that module.
    return std::unique_ptr<Form>(qobject_cast<Form *>(HLDeviceManualAddWidget::create(kind(typeId), root, dev)));
}

} // namespace

// Covers the kind whose page edits one frequency and a table of channels. A channel can be enabled
// only where a mezzanine backs it, and the frequency shown may differ from the one requested.
class TestMbx360Pages : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearState("MBX360ConfigAdcPage"); }
    void cleanupTestCase() { endTasks(); }

    // The channels exist where a mezzanine backs them: MZ36T in slot index 1 gives channel 2 with its range, the
    // one-channel MZ36R-250 in slot index 2 gives channel 4 and not 5; without mezzanines every row is there and none
    // can be enabled.
    void channelsFollowMezzanines()
    {
        // A slot's first channel is twice its index: index 1 leads to channel 2 and index 2 to
        // channel 4. A one-channel mezzanine leaves the odd channel behind it without a source.
        Script360 s({{1, &Acq::MBX360MezzanineTypeInfo::T()}, {2, &Acq::MBX360MezzanineTypeInfo::R250()}});
        auto *widget = qobject_cast<MBX360ConfigWidget *>(s.widget());
        QVERIFY(widget);
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1)));
        MBX360ConfigAdcPage *page = s.page();
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        QAbstractItemModel *model = page->channelsModel();
        QCOMPARE(model->rowCount(), 16);
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Range"));
        // The range text comes from the mezzanine in the slot; row 5 below, which has none behind
        // it, shows an empty cell.
        QCOMPARE(model->index(2, 3).data().toString(), QString::fromUtf8("-25\u2026+75 mV"));
        QVERIFY(model->index(2, 0).flags() & Qt::ItemIsUserCheckable);
        QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(s.adc().adcChEnabled(2));
        QVERIFY(model->setData(model->index(4, 0), Qt::Checked, Qt::CheckStateRole));
        // A refused edit returns false, leaves the setting as it was and adds no step. That is why
        // the history below holds two steps after three attempts.
        QVERIFY(!model->setData(model->index(5, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!s.adc().adcChEnabled(5));
        QVERIFY(model->index(5, 3).data().toString().isEmpty());
        QCOMPARE(s.f.tracker()->historySize(), 2);

        // The rows do not depend on the mezzanines, but enabling does: each of the 16 attempts
        // must be refused and the history must stay empty.
        Script360 empty({});
        QAbstractItemModel *none = empty.page()->channelsModel();
        QCOMPARE(none->rowCount(), 16);
        for (int row = 0; row < 16; ++row)
            QVERIFY(!none->setData(none->index(row, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(empty.f.tracker()->historySize(), 0);
    }

    // The information numbers slots from 1, greys a slot without type or record and shows the versions.
    void information()
    {
        const Acq::MBX360Info info =
            mbx360Info({{0, &Acq::MBX360MezzanineTypeInfo::U10()}, {1, &Acq::MBX360MezzanineTypeInfo::R250()}});
        // The widget needs nothing but the information, so no document or module is set up for
        // this test.
        MBX360InfoWidget widget(nullptr, &info);
        QCOMPARE(infoRow(&widget, QStringLiteral("MCU Version")), QStringLiteral("1.2.3.4"));
        QCOMPARE(infoRow(&widget, QStringLiteral("PLD Version")), QStringLiteral("5"));
        QTableWidget *table = widget.mezzaninesTable();
        QCOMPARE(table->rowCount(), 8);
        // Slots are numbered from 1 in the information, while the manual-add form below counts the
        // same slots from 0.
        QCOMPARE(columnTexts(table->model(), 0),
                 (QStringList{"Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5", "Slot 6", "Slot 7", "Slot 8"}));
        QCOMPARE(columnTexts(table->model(), 1).mid(0, 3), (QStringList{"MZ36U-10", "MZ36R-250", "Empty"}));
        QCOMPARE(columnTexts(table->model(), 2).mid(0, 3), (QStringList{"M0", "M1", ""}));
        // The first two slots have a type and stay normal; the other six are greyed. A serial
        // alone would be missing there as well, as the empty third text above shows.
        QCOMPARE(greyedRows(table), (QList<bool>{false, false, true, true, true, true, true, true}));

        const Acq::MBX360Info bare = mbx360Info({});
        // Made by the hook of the kind this time, which shows that the kind is tied to this
        // widget. The information without mezzanines is declared first and so outlives it.
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX360")), &bare));
        auto *mbx = qobject_cast<MBX360InfoWidget *>(made.get());
        QVERIFY(mbx);
        QCOMPARE(columnTexts(mbx->mezzaninesTable()->model(), 1), emptySlots());
        QCOMPARE(greyedRows(mbx->mezzaninesTable()),
                 QList<bool>() << true << true << true << true << true << true << true << true);
    }

    // Slots 0 to 7, all empty, may stay so; a chosen type reaches the reference; "Empty" clears; a changed module
    // starts from its mezzanines.
    void manualAdd()
    {
        // The script's own module has a mezzanine in slot index 2. It plays no part for the new
        // module and is used at the end, where that module is changed.
        Script360 s({{2, &Acq::MBX360MezzanineTypeInfo::I20()}});
        HLConfigDevicesCtl *devices = s.f.devices();
        addCrate(devices, "CN16-0002");
        auto form = manualForm<MBX360ManualAddWidget>(QStringLiteral("MBX360"), &s.f.root, nullptr);
        QVERIFY(form);
        QAbstractItemModel *model = form->mezzaninesModel();
        QCOMPARE(form->mezzaninesView()->model(), model);
        QCOMPARE(columnTexts(model, 0),
                 (QStringList{"Slot 0", "Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5", "Slot 6", "Slot 7"}));
        QCOMPARE(columnTexts(model, 1), emptySlots());
        // The cell offers its choices as a string list under Qt::UserRole, with "Empty" ahead of
        // the type names.
        QCOMPARE(model->index(0, 1).data(Qt::UserRole).toStringList(),
                 QStringList{"Empty"} + MBX360MezzaninesTypeModel::typeNames());
        QCOMPARE(MBX360MezzaninesTypeModel::typeNames().first(), QStringLiteral("MZ36U-01"));
        QVERIFY(!(model->index(0, 0).flags() & Qt::ItemIsEditable));
        // A carrier without any mezzanine is a valid entry, and the reference made from it has no
        // available channel.
        QVERIFY(form->isParamsValid());
        std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        QVERIFY(ref);
        const auto *type = dynamic_cast<const Acq::MBX360TypeInfo *>(ref->devInfo().typeInfo());
        QVERIFY(type);
        for (int ch = 0; ch < 16; ++ch)
            QVERIFY(!type->adcChAvailable(ch));

        QVERIFY(model->setData(model->index(1, 1), QStringLiteral("MZ36R-100"), Qt::EditRole));
        // Slot index 4 is set and then cleared again, so the reference has to forget a type that
        // was chosen for a while.
        QVERIFY(model->setData(model->index(4, 1), QStringLiteral("MZ36I-5"), Qt::EditRole));
        QVERIFY(model->setData(model->index(4, 1), QStringLiteral("Empty"), Qt::EditRole));
        ref.reset(form->createRef());
        // Replacing ref destroyed the reference that type was read from, so type has to be fetched
        // anew before it is used.
        type = dynamic_cast<const Acq::MBX360TypeInfo *>(ref->devInfo().typeInfo());
        QCOMPARE(type->mezzanines()[1], &Acq::MBX360MezzanineTypeInfo::R100());
        QVERIFY(!type->mezzanines()[4]);
        // The one-channel type in slot index 1 gives channel 2 and not channel 3.
        QVERIFY(type->adcChAvailable(2));
        QVERIFY(!type->adcChAvailable(3));
        // The choice appears twice in the reference: in the type information, checked above, and
        // in the mezzanine records. The serial stays empty, as the form does not ask for it.
        const auto &records = static_cast<const Acq::MBX360Info &>(ref->devInfo()).mezzanines();
        QCOMPARE(records[1].type, &Acq::MBX360MezzanineTypeInfo::R100());
        QVERIFY(records[1].serial.isEmpty());
        QVERIFY(!records[4].type);

        // Opened with a module to change, the form starts from that module's mezzanines and not
        // from eight empty slots.
        auto change = manualForm<MBX360ManualAddWidget>(QStringLiteral("MBX360"), &s.f.root, s.module);
        QCOMPARE(columnTexts(change->mezzaninesModel(), 1).at(2), QStringLiteral("MZ36I-20"));
        QCOMPARE(change->mezzaninesModel()->mezzanineTypes()[2], &Acq::MBX360MezzanineTypeInfo::I20());
    }

    // The editor shows the frequency the module makes of the request; typing the stored request again records
    // nothing, two changes are two entries, undo brings back the request and shows its result.
    void frequency()
    {
        // The request of 7 is stored in the loaded file. The module cannot run at exactly that
        // rate, so the request and the resulting frequency differ and a mix-up of the two would
        // show.
        Script360 s({{0, &Acq::MBX360MezzanineTypeInfo::U10()}}, [](Adc360 &adc) { adc.adcSetFreq(7); });
        MBX360ConfigAdcPage *page = s.page();
        QCOMPARE(s.adc().adcReqFreq(), 7.0);
        const double made = s.adc().adcFreq();
        QVERIFY(!qFuzzyCompare(made, 7.0));
        QCOMPARE(page->freqEdit()->value(), made);
        // The new value is compared with the stored request and not with the frequency on display.
        // Otherwise asking for 7 again would look like a change.
        page->setAdcFreq(7);
        QCOMPARE(s.f.tracker()->historySize(), 0);

        // Two values typed one after the other must stay two steps and not merge, although they
        // come from the same editor and carry the same description.
        typeFreq(page->freqEdit(), 20);
        typeFreq(page->freqEdit(), 40);
        QCOMPARE(s.adc().adcReqFreq(), 40.0);
        QCOMPARE(page->freqEdit()->value(), 40.0);
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' adc frequency").arg(s.name()),
                                         QStringLiteral("Undo: Change device '%1' adc frequency").arg(s.name())}));
        s.f.tracker()->undo();
        s.f.tracker()->undo();
        // Undo has to bring back the request of 7, not the rounded frequency that was shown for
        // it. The editor then shows the rounded one again.
        QCOMPARE(s.adc().adcReqFreq(), 7.0);
        QCOMPARE(page->freqEdit()->value(), made);
    }

    // Without the edit flag the editor takes input that reaches nothing and the table opens no editor.
    void readOnly()
    {
        Script360 s({{0, &Acq::MBX360MezzanineTypeInfo::U10()}});
        const QByteArray before = storedBytes(s.module);
        // Made directly and not through the panel, since the edit flag is the last constructor
        // argument.
        MBX360ConfigWidget widget(nullptr, s.module, false);
        MBX360ConfigAdcPage *page = widget.adcPage();
        typeFreq(page->freqEdit(), 50);
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(s.f.tracker()->historySize(), 0);
        // The typed 50 may stand in the editor until the page is refreshed; after that it shows
        // the module's frequency again.
        page->uiUpdate();
        QCOMPARE(page->freqEdit()->value(), s.adc().adcFreq());
    }

    // An edit of a module that is gone fails with the device error.
    void deviceGone()
    {
        Script360 s({});
        // The operation is made while the module exists and run after its removal. It must
        // therefore notice at execution that the device is gone and report the error instead of
        // using it.
        std::unique_ptr<MBX360ConfigOpSetAdcFreq> op(new MBX360ConfigOpSetAdcFreq(*s.module, 50));
        s.f.devices()->removeDevice(s.module);
        AcqError err;
        op->exec(&s.f.root, err);
        QCOMPARE(err.code(), -14);
    }
};

// Covers the kind with linked timing editors and a table of counter inputs. The module stores
// requests and derives the timing in effect from them; the page shows the derived values.
class TestMbx610Pages : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearState("MBX610ConfigAdcPage"); }
    void cleanupTestCase() { endTasks(); }

    // The link between the timing editors and the requested settings.
    void timingRequest_data()
    {
        // A frequency is turned into the time setting behind it by 1000 / Hz, so 50 Hz becomes 20
        // ms. Where made is false no request exists, and the last two columns are not looked at.
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("made");
        QTest::addColumn<Editor>("setting");
        QTest::addColumn<double>("value");
        QTest::newRow("Fs as typed") << Editor::Fs << 100.0 << true << Editor::Fs << 100.0;
        QTest::newRow("Tbase as typed") << Editor::Tbase << 0.01 << true << Editor::Tbase << 0.01;
        QTest::newRow("Fbase 50 Hz is Tbase 20 ms") << Editor::Fbase << 50.0 << true << Editor::Tbase << 20.0;
        QTest::newRow("Fbase 0") << Editor::Fbase << 0.0 << false << Editor::Tbase << 0.0;
        QTest::newRow("Fbase below 0") << Editor::Fbase << -5.0 << false << Editor::Tbase << 0.0;
        QTest::newRow("Tacq as typed") << Editor::Tacq << 35.0 << true << Editor::Tacq << 35.0;
        QTest::newRow("Facq 25 Hz is Tacq 40 ms") << Editor::Facq << 25.0 << true << Editor::Tacq << 40.0;
        // Zero has no finite period, so no request comes out of it. The rows with NaN and infinity
        // check that such input is stopped here as well.
        QTest::newRow("Facq 0") << Editor::Facq << 0.0 << false << Editor::Tacq << 0.0;
        QTest::newRow("Facq not a number") << Editor::Facq << std::nan("") << false << Editor::Tacq << 0.0;
        QTest::newRow("Tacq infinite") << Editor::Tacq << HUGE_VAL << false << Editor::Tacq << 0.0;
    }
    void timingRequest()
    {
        QFETCH(Editor, editor);
        QFETCH(double, typed);
        QFETCH(bool, made);
        QFETCH(Editor, setting);
        QFETCH(double, value);
        const auto request = MBX610ConfigAdcPage::timingRequest(editor, typed);
        QCOMPARE(request.has_value(), made);
        // Has to leave before the request is read, as an empty optional has no value to look at.
        if (!made)
            return;
        QCOMPARE(request->setting, setting);
        QCOMPARE(request->value, value);
    }

    // What the page shows after a typed value: the module's resulting timing; a value that asks for nothing makes
    // no entry. Huge requests are bounded.
    void timing_data()
    {
        // The expected numbers follow from rules seen across the rows: Fs ends at 500000 Hz, Tbase
        // spans 70 to 65535 samples, and Tacq is a whole number of base periods, at least two.
        QTest::addColumn<bool>("custom");
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("fs");
        QTest::addColumn<double>("tbase");
        QTest::addColumn<double>("tacq");
        // With Tbase at 10 ms the request is 3.5 periods and becomes 4, which is 40 ms.
        QTest::newRow("Tacq 35 ms") << false << Editor::Tacq << 35.0 << 1 << 500000.0 << 10.0 << 40.0;
        QTest::newRow("Facq 25 Hz") << false << Editor::Facq << 25.0 << 1 << 500000.0 << 10.0 << 40.0;
        // Half a base period is asked for, but two is the least, hence 20 ms.
        QTest::newRow("Tacq below 2 Tbase") << false << Editor::Tacq << 5.0 << 1 << 500000.0 << 10.0 << 20.0;
        // The lowest rate is 20 MHz / 65536 = 305.17578125 Hz. At that rate the 10 ms of Tbase
        // would be about 3 samples, so it grows to 70 samples, about 229.4 ms, and Tacq to twice
        // that.
        QTest::newRow("Fs 100 Hz") << true << Editor::Fs << 100.0 << 1 << 305.17578125 << 70 * 1000 / 305.17578125
                                   << 2 * 70 * 1000 / 305.17578125;
        QTest::newRow("Fs 600000 Hz") << true << Editor::Fs << 600000.0 << 1 << 500000.0 << 10.0 << 20.0;
        // At 500000 Hz the least of 70 samples lasts 0.14 ms. The earlier Tacq of 20 ms is 142.86
        // such periods and becomes 143, which is 20.02 ms.
        QTest::newRow("Tbase 0.01 ms") << true << Editor::Tbase << 0.01 << 1 << 500000.0 << 0.14 << 20.02;
        // 50 Hz means a base period of 20 ms. Tacq was 20 ms before and must rise to two periods,
        // 40 ms.
        QTest::newRow("Fbase 50 Hz") << true << Editor::Fbase << 50.0 << 1 << 500000.0 << 20.0 << 40.0;
        // The request is cut to 65535 samples, which last 131.07 ms at 500000 Hz, and Tacq follows
        // with two periods.
        QTest::newRow("Tbase 9999999 ms")
            << true << Editor::Tbase << 9999999.0 << 1 << 500000.0 << 131.07 << 131.07 * 2;
    }
    void timing()
    {
        QFETCH(bool, custom);
        QFETCH(Editor, editor);
        QFETCH(double, typed);
        QFETCH(int, entries);
        QFETCH(double, fs);
        QFETCH(double, tbase);
        QFETCH(double, tacq);
        Script610 s(8, [custom](Acq::MBX610Config &cfg) { cfg.mbx610AdcConfig()->adcSetCustomFsParEnabled(custom); });
        MBX610ConfigAdcPage *page = s.page();
        // Fs and both views of the base period can be edited only with custom parameters on. Tacq
        // is open either way, which is why the rows for it run with custom off.
        QCOMPARE(page->fsEdit()->valueBox()->isReadOnly(), !custom);
        QCOMPARE(page->tbaseEdit()->valueBox()->isReadOnly(), !custom);
        QCOMPARE(page->fbaseEdit()->valueBox()->isReadOnly(), !custom);
        QVERIFY(!page->tacqEdit()->valueBox()->isReadOnly());
        // The value is typed into the real editor, so the whole way from its signal to the stored
        // request is covered and not just the conversion.
        switch (editor) {
        case Editor::Fs:
            typeFreq(page->fsEdit(), typed);
            break;
        case Editor::Tbase:
            typeTime(page->tbaseEdit(), typed);
            break;
        case Editor::Fbase:
            typeFreq(page->fbaseEdit(), typed);
            break;
        case Editor::Tacq:
            typeTime(page->tacqEdit(), typed);
            break;
        case Editor::Facq:
            typeFreq(page->facqEdit(), typed);
            break;
        }
        QCOMPARE(s.f.tracker()->historySize(), entries);
        // The tolerance is relative, as the values reach from 0.14 to 500000; for the latter it
        // allows 0.0005 Hz.
        QVERIFY(qAbs(s.adc().effFs() - fs) <= 1e-9 * fs);
        QVERIFY2(qAbs(s.adc().effBaseTime() - tbase) <= 1e-9 * tbase,
                 qPrintable(QString::number(s.adc().effBaseTime())));
        QVERIFY2(qAbs(s.adc().effAcqTime() - tacq) <= 1e-9 * tacq, qPrintable(QString::number(s.adc().effAcqTime())));
        // Compared without a tolerance of its own, since each editor should show the module's
        // value as it is. The frequency editors show 1000 / ms.
        QCOMPARE(page->fsEdit()->value(), s.adc().effFs());
        QCOMPARE(page->tbaseEdit()->value(), s.adc().effBaseTime());
        QCOMPARE(page->fbaseEdit()->value(), 1000 / s.adc().effBaseTime());
        QCOMPARE(page->tacqEdit()->value(), s.adc().effAcqTime());
        QCOMPARE(page->facqEdit()->value(), 1000 / s.adc().effAcqTime());
        if (entries) {
            s.f.tracker()->undo();
            QCOMPARE(s.adc().effBaseTime(), custom ? 10.0 : 10.0);
            // One undo must restore Tacq too when it was moved along with another setting, for
            // example from 458.752 ms back to 20 ms in the row for 100 Hz.
            QCOMPARE(s.adc().effAcqTime(), 20.0);
        }
    }

    // The largest Tacq the editor takes is stored as a whole multiple of Tbase, finite.
    void largestTacq()
    {
        // Checks the upper end, where turning a huge time into a number of base periods could
        // overflow.
        Script610 s;
        MBX610ConfigAdcPage *page = s.page();
        QCOMPARE(page->tacqEdit()->maximum(), 9999999999.0);
        QCOMPARE(page->tbaseEdit()->maximum(), 9999999999.0);
        typeTime(page->tacqEdit(), 9999999999.0);
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // k is the number of base periods in Tacq. Adding 0.5 and rounding down leaves it
        // unchanged only if it is whole.
        const double k = s.adc().effAcqTime() / s.adc().effBaseTime();
        QVERIFY(std::isfinite(k) && k >= 2);
        QCOMPARE(k, std::floor(k + 0.5));
        QCOMPARE(page->tacqEdit()->value(), s.adc().effAcqTime());
    }

    // Typing the same editor twice is two entries; the descriptions name the request.
    void descriptions()
    {
        // Custom parameters are on from the loaded file, so switching them off later is the fourth
        // step in the history and switching them on is not in it.
        Script610 s(8, [](Acq::MBX610Config &cfg) { cfg.mbx610AdcConfig()->adcSetCustomFsParEnabled(true); });
        MBX610ConfigAdcPage *page = s.page();
        typeTime(page->tacqEdit(), 100);
        typeTime(page->tacqEdit(), 60);
        typeFreq(page->fsEdit(), 300000);
        page->customFsBox()->setChecked(false);
        // With custom parameters off the module goes back to 500000 Hz, although 300000 was typed
        // just before.
        QCOMPARE(s.adc().effFs(), 500000.0);
        QVERIFY(page->fsEdit()->valueBox()->isReadOnly());
        QCOMPARE(
            history(),
            (QStringList{
                QStringLiteral("Undo: Change device '%1' frequency calculation period  to 100 ms").arg(s.name()),
                QStringLiteral("Undo: Change device '%1' frequency calculation period  to 60 ms").arg(s.name()),
                QStringLiteral("Undo: Change device '%1' sampling frequency to %2 Hz")
                    .arg(s.name(), QLocale().toString(300000.0, 'g', 6)),
                QStringLiteral("Undo: Disable custom sampling frequency parametrs for device '%1'").arg(s.name())}));
        s.f.tracker()->undo();
        // Undo brings back the typed request and not the default. 20 MHz / 300000 is 66.67, which
        // becomes a divider of 67 and about 298507 Hz.
        QCOMPARE(s.adc().effFs(), 20000000.0 / 67);
        QVERIFY(!page->fsEdit()->valueBox()->isReadOnly());
    }

    // Unchecking counter channels hides their name column at once with one entry; undo shows it again. The name
    // cell renames the counter channel.
    void counterChannels()
    {
        Script610 s(8, [](Acq::MBX610Config &cfg) { cfg.mbx610CntrConfig()->setCntrRecvEnabled(true); });
        MBX610ConfigAdcPage *page = s.page();
        MBX610ChannelsModel *model = page->channelsModel();
        // The page hides and shows this column, so its index is taken from the model rather than
        // written down.
        const int column = model->counterNameColumn();
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Counter channel name"));
        QVERIFY(page->counterChsBox()->isChecked());
        QVERIFY(!page->channelsView()->isColumnHidden(column));
        QVERIFY(model->setData(model->index(0, column), QStringLiteral("Rotor"), Qt::EditRole));
        QCOMPARE(model->index(0, column).data().toString(), QStringLiteral("Rotor"));
        // The name belongs to the counter channel of the module, which is separate from the ADC
        // channel of the same row.
        QCOMPARE(s.module->channels(HLDeviceChannelKindId::CntrIn).at(0)->customName(), QStringLiteral("Rotor"));

        page->counterChsBox()->setChecked(false);
        QVERIFY(!s.cntr().cntrRecvEnabled());
        QVERIFY(page->channelsView()->isColumnHidden(column));
        // One step for the rename and one for the check box. Hiding the column is a matter of the
        // view and adds none.
        QCOMPARE(s.f.tracker()->historySize(), 2);
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Disable counter input channels for device '%1'").arg(s.name()));
        // The view saved with the column hidden: restored while counters are received, the column shows.
        page->saveUiState();
        s.f.tracker()->undo();
        QVERIFY(s.cntr().cntrRecvEnabled());
        QVERIFY(page->counterChsBox()->isChecked());
        QVERIFY(!page->channelsView()->isColumnHidden(column));
        // The view state was saved while the column was hidden. Restoring it must not hide the
        // column now, because the counter setting decides whether it is shown.
        page->restoreUiState();
        QVERIFY(!page->channelsView()->isColumnHidden(column));
    }

    // With mezzanines in slot indexes 0 and 1 only inputs 0 to 3 take edits; the others are read-only and empty.
    void inputs()
    {
        // Each slot backs two inputs, so slot indexes 0 and 1 give inputs 0 to 3. Counters are
        // switched on so that their name column has a use.
        Script610 s(2, [](Acq::MBX610Config &cfg) { cfg.mbx610CntrConfig()->setCntrRecvEnabled(true); });
        MBX610ChannelsModel *model = s.page()->channelsModel();
        QStringList names;
        for (int c = 0; c < model->columnCount(); ++c)
            names << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(names, (QStringList{"En", "Channel", "Custom name", "Counter channel name", "Counting edge",
                                     "Threshold Range", "Low Threshold", "High Threshold", "Data conversion"}));
        QCOMPARE(model->rowCount(), 16);
        for (int row = 0; row < 16; ++row) {
            // Columns 3 to 7 are the counter name, edge, range and both thresholds, the ones that
            // need a mezzanine.
            for (int column = 3; column <= 7; ++column) {
                const QModelIndex cell = model->index(row, column);
                QCOMPARE(bool(cell.flags() & Qt::ItemIsEditable), row < 4);
                if (row >= 4)
                    QVERIFY2(cell.data().toString().isEmpty(),
                             qPrintable(QStringLiteral("%1 %2").arg(row).arg(column)));
            }
        }
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("Rise"));
        QCOMPARE(model->index(0, 5).data().toString(), QString::fromUtf8("\u00b1 10 V"));
        QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("-0.100 V"));
        QCOMPARE(model->index(0, 7).data().toString(), QStringLiteral("0.100 V"));
        // Input 5 has no mezzanine. The edit is refused even when it is made directly on the
        // model, and it leaves no step.
        QVERIFY(!model->setData(model->index(5, 4), QStringLiteral("Fall"), Qt::EditRole));
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // The range change is one entry and the threshold editors follow it; undo restores the whole device. A committed
    // threshold shows its corrected value; the edge already set still records an entry.
    void thresholds()
    {
        Script610 s(2);
        MBX610ChannelsModel *model = s.page()->channelsModel();
        // Kept to compare the whole device with it after everything has been undone.
        const QByteArray before = storedBytes(s.module);
        // The typed threshold is not kept as it is: the cell gives the corrected value, shown as
        // 0.105 V, which differs from 0.104.
        QVERIFY(model->setData(model->index(1, 7), 0.104, Qt::EditRole));
        QCOMPARE(model->index(1, 7).data(Qt::EditRole).toDouble(), s.adc().chEffThresholdHigh(1));
        QVERIFY(s.adc().chEffThresholdHigh(1) != 0.104);
        QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("0.105 V"));

        QVERIFY(model->setData(model->index(1, 5), QString::fromUtf8("\u00b1 1.2 V"), Qt::EditRole));
        QCOMPARE(s.adc().chThresholdRange(1), Adc610::RangeU1_2);
        QCOMPARE(s.f.tracker()->historySize(), 2);
        // Both threshold cells must follow the new range. Roles UserRole + 3 and + 4 give its
        // upper and lower limit, and the value under + 2 equals 1.2 / 128.
        for (int column : {6, 7}) {
            const QModelIndex cell = model->index(1, column);
            QCOMPARE(cell.data(Qt::UserRole + 3).toDouble(), 1.2);
            QCOMPARE(cell.data(Qt::UserRole + 4).toDouble(), -1.2);
            QCOMPARE(cell.data(Qt::UserRole + 2).toDouble(), 0.009375);
        }
        // The range belongs to one channel; channel 0 keeps its limit of 10 V.
        QCOMPARE(model->index(0, 7).data(Qt::UserRole + 3).toDouble(), 10.0);

        // The high threshold at the low one's value is taken like any other.
        const double low = s.adc().chEffThresholdLow(1);
        QVERIFY(model->setData(model->index(1, 7), low, Qt::EditRole));
        QCOMPARE(s.adc().chThresholdHigh(1), low);
        // The edge was "Rise" already. The history still grows to four: a threshold, the range,
        // another threshold and the edge.
        QVERIFY(model->setData(model->index(1, 4), QStringLiteral("Rise"), Qt::EditRole));
        QCOMPARE(s.f.tracker()->historySize(), 4);
        QCOMPARE(
            history().mid(1, 3),
            (QStringList{QString::fromUtf8("Undo: Change device '%1' channel '%2' threshold range to \u00b1 1.2 V"),
                         QStringLiteral("Undo: Change device '%1' channel '%2' high threshold value to %3 V"),
                         QStringLiteral("Undo: Change device '%1' channel '%2' edge mode to 'Rise'")})
                .replaceInStrings(QStringLiteral("%1"), s.name())
                .replaceInStrings(QStringLiteral("%2"), model->channelUI(1)->channel()->displayName())
                .replaceInStrings(QStringLiteral("%3"), QLocale().toString(low, 'g', 6)));
        // Goes back to the start of the history, not just one step. The stored form must then
        // equal the first one byte for byte, and the cells must have their old limits again.
        while (s.f.tracker()->position() > 0)
            s.f.tracker()->undo();
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("0.100 V"));
        QCOMPARE(model->index(1, 7).data(Qt::UserRole + 3).toDouble(), 10.0);
    }

    // Slots 3 to 8 without mezzanine are greyed "Empty"; the versions are shown.
    void information()
    {
        const Acq::MBX610Info info = mbx610Info(2);
        // Comes from the hook of the kind, so the test also shows that the kind is tied to this
        // widget. The information is declared first and outlives it.
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX610")), &info));
        auto *widget = qobject_cast<MBX610InfoWidget *>(made.get());
        QVERIFY(widget);
        QCOMPARE(infoRow(widget, QStringLiteral("MCU Version")), QStringLiteral("1.2"));
        QCOMPARE(infoRow(widget, QStringLiteral("FPGA Version")), QStringLiteral("3.4"));
        QTableWidget *table = widget->mezzaninesTable();
        // There are two columns here, the slot and the type; this kind has no serials for its
        // mezzanines.
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(columnTexts(table->model(), 0).mid(0, 3), (QStringList{"Slot 1", "Slot 2", "Slot 3"}));
        QCOMPARE(columnTexts(table->model(), 1),
                 (QStringList{"MZ61FL/FH", "MZ61FL/FH", "Empty", "Empty", "Empty", "Empty", "Empty", "Empty"}));
        // Two mezzanines are given, so greying starts with the third row.
        QCOMPARE(greyedRows(table), (QList<bool>{false, false, true, true, true, true, true, true}));
    }

    // Eight "Empty" slots; MZ61FL/FH in the first two gives a reference offering inputs 0 to 3.
    void manualAdd()
    {
        // The script's module has one mezzanine, in slot index 0, and serves for the change at the
        // end. The new module starts with eight empty slots regardless.
        Script610 s(1);
        addCrate(s.f.devices(), "CN16-0002");
        auto form = manualForm<MBX610ManualAddWidget>(QStringLiteral("MBX610"), &s.f.root, nullptr);
        QVERIFY(form);
        QAbstractItemModel *model = form->mezzaninesModel();
        QCOMPARE(columnTexts(model, 0),
                 (QStringList{"Slot 0", "Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5", "Slot 6", "Slot 7"}));
        QCOMPARE(columnTexts(model, 1), emptySlots());
        QCOMPARE(model->index(0, 1).data(Qt::UserRole).toStringList(), (QStringList{"Empty", "MZ61FL/FH"}));
        QVERIFY(form->isParamsValid());
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("MZ61FL/FH"), Qt::EditRole));
        QVERIFY(model->setData(model->index(1, 1), QStringLiteral("MZ61FL/FH"), Qt::EditRole));
        const std::unique_ptr<Acq::DeviceRef> ref(form->createRef());
        QVERIFY(ref);
        const auto *type = dynamic_cast<const Acq::MBX610TypeInfo *>(ref->devInfo().typeInfo());
        QVERIFY(type);
        for (int input = 0; input < 16; ++input)
            QCOMPARE(type->adcChAvailable(input), input < 4);

        auto change = manualForm<MBX610ManualAddWidget>(QStringLiteral("MBX610"), &s.f.root, s.module);
        // The form for a change shows the one mezzanine of the existing module, not the two chosen
        // for the new one.
        QCOMPARE(columnTexts(change->mezzaninesModel(), 1).mid(0, 2), (QStringList{"MZ61FL/FH", "Empty"}));
    }

    // Without the edit flag no typing changes the configuration.
    void readOnly()
    {
        // Custom parameters are switched on in the file, so the read-only state of the Fs and base
        // period editors cannot come from that setting.
        Script610 s(2, [](Acq::MBX610Config &cfg) { cfg.mbx610AdcConfig()->adcSetCustomFsParEnabled(true); });
        const QByteArray before = storedBytes(s.module);
        MBX610ConfigWidget widget(nullptr, s.module, false);
        MBX610ConfigAdcPage *page = widget.adcPage();
        // Goes through both check boxes and the five timing editors. The stored form and the
        // history below must show no trace of them.
        page->counterChsBox()->setChecked(true);
        page->customFsBox()->setChecked(false);
        typeFreq(page->fsEdit(), 100000);
        typeTime(page->tbaseEdit(), 50);
        typeFreq(page->fbaseEdit(), 10);
        typeTime(page->tacqEdit(), 100);
        typeFreq(page->facqEdit(), 5);
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // The editors' units are kept in the page's group and come back on a new page.
    void viewState()
    {
        // The first widget lives in a block of its own, so the second one can get the units from
        // nowhere but the stored state.
        Script610 s;
        {
            MBX610ConfigWidget widget(nullptr, s.module, true);
            MBX610ConfigAdcPage *page = widget.adcPage();
            QCOMPARE(page->tacqEdit()->unit(), &Acq::Units::Time::ms());
            page->fsEdit()->setUnitMultCoef(1000);
            page->facqEdit()->setUnitMultCoef(1000);
            page->tbaseEdit()->setUnit(Acq::Units::Time::us());
            page->tacqEdit()->setUnit(Acq::Units::Time::s());
            page->saveUiState();
        }
        QCOMPARE(MbxTest::uiState(QStringLiteral("MBX610ConfigAdcPage"), QStringLiteral("fs_unitUnitMultCoef")).toInt(),
                 1000);
        // The unit of Fbase was not touched and is stored all the same, with its coefficient of 1.
        // It checks that the editors do not share one entry.
        QCOMPARE(
            MbxTest::uiState(QStringLiteral("MBX610ConfigAdcPage"), QStringLiteral("fbase_unitUnitMultCoef")).toInt(),
            1);
        MBX610ConfigWidget widget(nullptr, s.module, true);
        MBX610ConfigAdcPage *page = widget.adcPage();
        // The units are loaded by this call, so a page has to be restored before its editors show
        // what was saved.
        page->restoreUiState();
        QCOMPARE(page->fsEdit()->unitMultCoef(), 1000);
        QCOMPARE(page->fbaseEdit()->unitMultCoef(), 1);
        QCOMPARE(page->facqEdit()->unitMultCoef(), 1000);
        QCOMPARE(page->tbaseEdit()->unit(), &Acq::Units::Time::us());
        QCOMPARE(page->tacqEdit()->unit(), &Acq::Units::Time::s());
        // The unit is now seconds, but value() still counts in the base unit: 20 ms stays 20,
        // whatever is on display.
        QCOMPARE(page->tacqEdit()->value(), 20.0);
    }

    // An edit of a module that is gone fails with the device error.
    void deviceGone()
    {
        Script610 s;
        // Bound to the module while it exists and run after its removal, as for the other kind, so
        // the missing device has to be found at execution.
        std::unique_ptr<MBX610ConfigAdcOpSetTacq> op(new MBX610ConfigAdcOpSetTacq(*s.module, 100));
        s.f.devices()->removeDevice(s.module);
        AcqError err;
        op->exec(&s.f.root, err);
        QCOMPARE(err.code(), -14);
    }
};

AXW_TEST_CLASS(TestMbx360Pages)
AXW_TEST_CLASS(TestMbx610Pages)

#include "tst_mbxmezzpages.moc"
