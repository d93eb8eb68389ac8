/*
 * Drives the configuration widget of Z780 devices through its own editors and checks the outcome
 * in the stored configuration, in what the controls show and in the texts of the undo history. A
 * test builds a `Z780` object, which clears saved view state and adds a device of the wanted type
 * to a fresh fixture; widget() then selects that device in the panel and config() gives the data
 * behind it. An edit goes from a control through the fixture's tracker into the configuration, and
 * undo has to bring back the data and, where a test looks at it, the tab and the keyboard focus.
 * Values written straight to the configuration bypass the tracker, which is how the tests prepare
 * a state without making history. The order matters: whatever the widget should read when it is
 * made or restored has to be stored before that point.
 */
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/devui/z780/z780adcconfigwidget.h"
#include "hl/devui/z780/z780bfconfigwidget.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/z780/z780configwidget.h"
#include "hl/devui/z780/z780dacconfigwidget.h"
#include "hl/devui/z780/z780doutconfigwidget.h"
#include "hl/devui/z780/z780outconfigop.h"
#include "hl/devui/z780/z780dinconfigwidget.h"
#include "hl/devui/z780/z780miscconfigwidget.h"
#include "hl/devui/z780/z780outconfigwidget.h"
#include "hl/devui/z780/z780syncconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/pagetesthelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>

// Lets the pointer travel in a QVariant, which QTest::addColumn() and QFETCH need for the "type"
// columns. The macro has to stand at global scope and before the first use, hence its place ahead
// of the unnamed namespace.
Q_DECLARE_METATYPE(const Acq::DeviceTypeInfo *)

using DevuiTest::history;
using Config = Acq::z780Config;

namespace {

// Texts come in index order, so a comparison with an expected list also fixes the positions. Tests
// rely on those positions when they choose an entry with setCurrentIndex().
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Works by tab position like itemTexts(), so tabs in the wrong order fail a comparison as much as
// a missing one does.
QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// The labels of the information widget's rows.
QStringList infoLabels(const QWidget *widget)
{
    QStringList labels;
    // findChildren() searches the whole object tree, so rows of nested form layouts are collected
    // too, not just those of the outermost one.
    for (const QFormLayout *form : widget->findChildren<QFormLayout *>()) {
        for (int r = 0; r < form->rowCount(); ++r) {
            QLayoutItem *item = form->itemAt(r, QFormLayout::LabelRole);
            // itemAt() gives null for a row without a label item, and the cast gives null for a
            // label that is not a QLabel; both kinds of row are skipped.
            if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                labels << label->text();
        }
    }
    return labels;
}

// Without this a test would depend on the ones run before it. For instance
// externalFrequencyOnlyTyped() stores a unit factor of 1000000 under "Z780SyncConfigWidget", while
// externalReference() expects the default factor of 1000.
void clearUiState()
{
    for (const char *group : {"HLDeviceConfigTabsWidget", "Z780AdcConfigWidget", "Z780SyncConfigWidget",
                              "Z780DinConfigWidget", "HLDeviceConfigTransfStatsWidget"}) {
        HLUiStateWidgetSettings settings(QString::fromLatin1(group));
        settings.settings()->remove(QString());
    }
}

// The U780 with the signal processor, Ethernet and the DAC (flags 0x307), the demo rig's "4T123456".
const Acq::DeviceTypeInfo &u780()
{
    return Acq::U780TypeInfo::defaultTypeInfo();
}
// A U780 modification without the signal processor (flags 0x302).
const Acq::DeviceTypeInfo &u780NoDsp()
{
    // The modification is picked by its position in the type's list, so inserting or reordering
    // entries there changes which device the tests using this function get.
    return *Acq::U780TypeInfo::defaultTypeInfo().modificationList().at(4);
}
const Acq::DeviceTypeInfo &p780()
{
    return Acq::P780TypeInfo::defaultTypeInfo();
}
const Acq::DeviceTypeInfo &u240()
{
    return Acq::U240TypeInfo::defaultTypeInfo();
}

// A Z780 device of that modification configured in the devui fixture.
struct Z780
{
    // Saved view state is cleared before the device is added and before widget() is called, so the
    // widget starts from its defaults. The interface follows from the type name: PCI Express for
    // "P-780", USB for the others. If adding fails, the reason is printed as a warning, which
    // explains the checks that fail afterwards.
    explicit Z780(const Acq::DeviceTypeInfo &type, const QString &serial = QStringLiteral("4T123456"))
    {
        clearUiState();
        AcqError err;
        const Acq::z780Info info(&type, serial);
        const Acq::DeviceInterface &iface =
            type.typeName() == QLatin1String("P-780") ? Acq::DeviceInterfaces::pcie() : Acq::DeviceInterfaces::usb();
        device = f.devices()->addDevice(HLDevicePlugin::Family::instance().find(type.typeName()),
                                        new Acq::DeviceRef(info, iface, Acq::DeviceRefMethods::serialNumber()), err);
        if (!err.isSuccess())
            qWarning("cannot configure the device: %s", qPrintable(err.text()));
    }
    // Selects the device again on each call and returns what the panel shows then, or null if that
    // is not a Z780 widget. Tests may call it repeatedly: doutSync() takes the page from one call
    // and the tabs from a second, and expects them to belong together.
    Z780ConfigWidget *widget()
    {
        f.panel.selectDevice(device);
        return qobject_cast<Z780ConfigWidget *>(f.panel.currentDeviceWidget());
    }
    // Asks the device anew on each call, so a test that has loaded stored data or undone an edit
    // reads the configuration the device holds at that moment. The pointer gives no ownership.
    Config *config() const { return qobject_cast<Config *>(device->devConfig().data()); }
    QString name() const { return device->displayName(); }

    // Each `Z780` has its own fixture, and with it its own tracker, so the history starts empty
    // and a test can compare history() or historySize() with absolute values.
    DevuiTest::Fixture f;
    HLConfigDevice *device = nullptr;
};

// QApplication::focusWidget() reports a widget only while a window of the program is active, so
// tests that check the focus after undo have to call this first. False means the window did not
// become active in time.
bool showActive(QWidget *widget)
{
    widget->show();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

// Widgets of that class anywhere in the program, parented or not.
template <class W> int liveWidgets()
{
    // allWidgets() also lists hidden widgets and those without a parent, so a page that was made
    // but never added as a tab is still found. Callers compare the number with one taken earlier
    // rather than with zero.
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<W *>(w))
            ++count;
    return count;
}

} // namespace

// The widget, its tabs by type and the information rows.
class TestZ780Widget : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this first and then calls tabs() once per row. ADC, Output and Discrete Input are
    // expected for all four devices; a signal processor or the U240 type adds a fourth tab, and
    // the U780 without a processor stays at three.
    void tabs_data()
    {
        QTest::addColumn<const Acq::DeviceTypeInfo *>("type");
        QTest::addColumn<QStringList>("tabs");
        const QStringList common{"ADC", "Output", "Discrete Input"};
        QTest::newRow("U780 with DSP") << &u780() << (common + QStringList{"Blackfin DSP"});
        QTest::newRow("U780 without DSP") << &u780NoDsp() << common;
        QTest::newRow("P780") << &p780() << (common + QStringList{"Blackfin DSP"});
        QTest::newRow("U240") << &u240() << (common + QStringList{"Miscellaneous"});
    }
    void tabs()
    {
        QFETCH(const Acq::DeviceTypeInfo *, type);
        QFETCH(QStringList, tabs);
        Z780 d(*type);
        Z780ConfigWidget *widget = d.widget();
        QVERIFY(widget);
        QCOMPARE(tabTexts(widget->tabs()), tabs);
        // Several ids lead to one page: "out" and "dout" both give the Output page, and "sync"
        // gives the ADC page, which holds the synchronisation block. The casts give both sides of
        // the comparison the same pointer type.
        QCOMPARE(widget->findPage("out"), static_cast<HLDeviceConfigPage *>(widget->outPage()));
        QCOMPARE(widget->findPage("dout"), static_cast<HLDeviceConfigPage *>(widget->outPage()));
        QCOMPARE(widget->findPage("sync"), static_cast<HLDeviceConfigPage *>(widget->adcPage()));
        // The widget's shortcuts must return the very objects the pages use, so pointers are
        // compared. A second controller or editor with equal values would not pass.
        QCOMPARE(widget->dinSyncFreqWidget(), widget->dinPage()->freqEdit());
        QCOMPARE(widget->adcFreqCtl(), widget->adcPage()->freqBlock()->controller());
        QVERIFY(widget->adcFreqCtl());
        // Building the widget and filling its controls must not be taken for user edits.
        QCOMPARE(d.f.tracker()->historySize(), 0);
    }

    // A page that is no tab is never made; showing the signal processor page then leaves the tabs alone.
    void pagesOnlyAsTabs()
    {
        // Baselines for both classes, taken before any device exists here. The later checks then
        // hold whatever other widgets the program has at that time.
        const int bfBefore = liveWidgets<Z780BfConfigWidget>();
        const int miscBefore = liveWidgets<Z780MiscConfigWidget>();
        {
            Z780 d(u240(), QStringLiteral("2U240001"));
            Z780ConfigWidget *widget = d.widget();
            QVERIFY(!widget->bfPage());
            QCOMPARE(liveWidgets<Z780BfConfigWidget>(), bfBefore);
            // Moves to a known tab other than the first, so that the following showBfPage() is
            // seen to change nothing; had the first tab stayed current, a jump back to it would go
            // unnoticed.
            widget->showDinPage();
            widget->showBfPage();
            QCOMPARE(widget->tabs()->currentWidget(), widget->dinPage());
        }
        {
            // The opposite case: the U780 has the signal processor tab but no Miscellaneous one,
            // so here showBfPage() does switch.
            Z780 d(u780());
            Z780ConfigWidget *widget = d.widget();
            QVERIFY(!widget->miscPage());
            QCOMPARE(liveWidgets<Z780MiscConfigWidget>(), miscBefore);
            widget->showBfPage();
            QCOMPARE(widget->tabs()->currentWidget(), widget->bfPage());
        }
        // Both devices are gone by now, so the page made for the U780 must have been destroyed
        // together with its fixture.
        QCOMPARE(liveWidgets<Z780BfConfigWidget>(), bfBefore);
    }

    // The rows differ by type: compared with the U780, the P780 has no MCU version and no Ethernet
    // row, and the U240 has no PLDA version, galvanic decoupling or BlackFin row. The order is
    // checked as well.
    void information_data()
    {
        QTest::addColumn<const Acq::DeviceTypeInfo *>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("U780") << &u780()
                              << QStringList{"Device",      "Serial Number", "PLDA Version",        "FPGA Version",
                                             "MCU Version", "DAC",           "Galvanic decoupling", "BlackFin",
                                             "Ethernet",    "Industrial"};
        QTest::newRow("P780") << &p780() << QStringList{"Device", "Serial Number",       "PLDA Version", "FPGA Version",
                                                        "DAC",    "Galvanic decoupling", "BlackFin",     "Industrial"};
        QTest::newRow("U240") << &u240() << QStringList{"Device", "Serial Number", "FPGA Version", "MCU Version",
                                                        "DAC",    "Ethernet",      "Industrial"};
    }
    void information()
    {
        QFETCH(const Acq::DeviceTypeInfo *, type);
        QFETCH(QStringList, rows);
        // The widget is created from a plain information object, with no device in a
        // configuration. Only the labels are compared, not the texts made from these numbers. As
        // `info` is declared first, it is destroyed after the widget that was given its address.
        const Acq::z780Info info(type, QStringLiteral("4T123456"), 0x0102, 7, 0x010203);
        // The widget has no parent to delete it, so the unique pointer does, also when a failing
        // check returns early.
        const std::unique_ptr<HLDeviceInfoWidget> widget(
            HLDeviceInfoWidget::create(HLDevicePlugin::Family::instance().find(type->typeName()), &info));
        QVERIFY(widget);
        QCOMPARE(infoLabels(widget.get()), rows);
    }
};

// The ADC page's "HW Avg" column.
class TestZ780AdcPage : public QObject
{
    Q_OBJECT
private slots:
    void layout()
    {
        // The column order fixed here is what the other tests of this page build on: they address
        // "En" as column 0 but ask avgColumn() for the position of "HW Avg".
        Z780 d(u780());
        Z780AdcConfigWidget *page = d.widget()->adcPage();
        Z780AdcChannelsModel *model = page->channelsModel();
        QStringList names;
        for (int c = 0; c < model->columnCount(); ++c)
            names << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(names, (QStringList{"En", "Channel", "Custom name", "Mode", "Range", "HW Avg", "Data conversion"}));
        QCOMPARE(model->rowCount(), 32);
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc", "sync"}));
        const QModelIndex cell = model->index(0, model->avgColumn());
        QCOMPARE(cell.data().toString(), QStringLiteral("Off"));
        // The cell also hands out an upper limit of 128, a lower one of 1 and the text "Off" for
        // its editor roles. These limits agree with rowLimits(), where 200 is stored as 128 and 0
        // as 1; the count 1 is what the cell displays as "Off".
        QCOMPARE(cell.data(Qt::UserRole + 2).toInt(), 128);
        QCOMPARE(cell.data(Qt::UserRole + 3).toInt(), 1);
        QCOMPARE(cell.data(Qt::UserRole + 4).toString(), QStringLiteral("Off"));
    }

    // The stored count stays within 1 to 128. Zero and negative input end at 1, which means no
    // averaging, 8 lies inside and is kept, and 200 is cut to 128.
    void rowLimits_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("200") << 200 << 128;
    }
    void rowLimits()
    {
        QFETCH(int, entered);
        QFETCH(int, stored);
        Z780 d(u780());
        // Goes through the row object instead of the model's setData(), so the limits are shown to
        // hold below the cell editor. The cast is needed because the average belongs to the Z780
        // row class; null would mean the model made rows of another class.
        auto *row = qobject_cast<Z780AdcChannelUI *>(d.widget()->adcPage()->channelsModel()->channelUI(0));
        QVERIFY(row);
        row->setAvgCnt(entered);
        QCOMPARE(d.config()->z780Adc()->adcChAvg(0), stored);
    }

    // Off to 8 is one entry; committing 8 again is one more, whose undo loads the device as it was.
    void editAndUndo()
    {
        Z780 d(u780());
        Z780AdcConfigWidget *page = d.widget()->adcPage();
        Z780AdcChannelsModel *model = page->channelsModel();
        const QModelIndex cell = model->index(0, model->avgColumn());
        const QString channel = model->channelUI(0)->channel()->displayName();
        QVERIFY(model->setData(cell, 8, Qt::EditRole));
        QCOMPARE(d.config()->z780Adc()->adcChAvg(0), 8);
        QCOMPARE(cell.data().toString(), QStringLiteral("8"));
        // Snapshot between the two commits. Undoing the second one has to give exactly this state,
        // with the count still 8, although that commit changed nothing visible.
        const QJsonObject after = AxwTest::saved(*d.device);
        QVERIFY(model->setData(cell, 8, Qt::EditRole));
        const QString text = QStringLiteral("Undo: Change device '%1' ADC channel '%2' average from %3 to 8");
        // history() lists the older entry first. The first names the change from "Off", the second
        // from "8". Passing the three values to one arg() call replaces them in a single pass, so
        // a percent sign in a name cannot be taken for a placeholder.
        QCOMPARE(history(), (QStringList{text.arg(d.name(), channel, "Off"), text.arg(d.name(), channel, "8")}));
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(AxwTest::saved(*d.device), after);
        // The second undo goes back past the first commit: the count is 1 again and the cell says
        // "Off".
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(d.config()->z780Adc()->adcChAvg(0), 1);
        QCOMPARE(cell.data().toString(), QStringLiteral("Off"));
    }

    // What the pages set comes back from the stored device into a new configuration.
    void storedAndReopened()
    {
        // Declared outside the block because the first device and its fixture are destroyed at the
        // block's end; only the saved JSON passes to the second device.
        QJsonObject stored;
        {
            Z780 d(u780());
            Z780ConfigWidget *widget = d.widget();
            Z780AdcChannelsModel *model = widget->adcPage()->channelsModel();
            QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
            QVERIFY(model->setData(model->index(0, model->avgColumn()), 8, Qt::EditRole));
            // Index 2 is "SYN1 Rise" and index 4, used for the frequency below, is "SYN2 Rise".
            // The two modes differ on purpose, so a mix-up of the two fields when saving or
            // loading would show.
            widget->syncWidget()->startModeList()->setCurrentIndex(2);
            QCOMPARE(d.config()->syncStartMode(), Acq::z780Enums::SyncSyn1Rise);
            widget->syncWidget()->freqModeList()->setCurrentIndex(4);
            stored = AxwTest::saved(*d.device);
        }
        Z780 d(u780());
        AcqError err;
        // Loading comes before widget(), so the controls are filled from the stored data and the
        // empty history at the end covers that filling as well.
        d.device->load(stored, err);
        QVERIFY(err.isSuccess());
        Z780ConfigWidget *widget = d.widget();
        Z780AdcChannelsModel *model = widget->adcPage()->channelsModel();
        QCOMPARE(model->index(0, model->avgColumn()).data().toString(), QStringLiteral("8"));
        // Channel 0 was stored as enabled with a count of 8, so 8 is also the largest count. A
        // model that did not work it out when made would give another value here.
        QCOMPARE(model->maxAvgNum(), 8);
        QCOMPARE(widget->syncWidget()->startModeList()->currentText(), QStringLiteral("SYN1 Rise"));
        QCOMPARE(widget->syncWidget()->freqModeList()->currentText(), QStringLiteral("SYN2 Rise"));
        // The frequency mode is not "Internal", so the editor for the external frequency has to be
        // the one shown right after opening, without any change of the list.
        QVERIFY(widget->syncWidget()->extRefFreqEdit()->isVisibleTo(widget->syncWidget()));
        QCOMPARE(d.f.tracker()->historySize(), 0);
    }

    // The achievable ADC frequency follows the largest count of the enabled channels only.
    void largestCountRefreshesFrequency()
    {
        Z780 d(u780());
        Z780AdcChannelsModel *model = d.widget()->adcPage()->channelsModel();
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(d.config()->z780Adc()->adcChEnabled(0));
        QVERIFY(!d.config()->z780Adc()->adcChEnabled(5));
        // The spy is attached after channel 0 is enabled, so it counts only the three edits that
        // follow.
        QSignalSpy freq(model, &HLDevChannelsConfigModel::freqParamsChanged);
        // Channel 5 is disabled, so its 16 does not raise the largest count and no signal may
        // come. The 4 on enabled channel 0 does raise it, from 1 to 4, and gives exactly one.
        QVERIFY(model->setData(model->index(5, model->avgColumn()), 16, Qt::EditRole));
        QCOMPARE(freq.count(), 0);
        QVERIFY(model->setData(model->index(0, model->avgColumn()), 4, Qt::EditRole));
        QCOMPARE(freq.count(), 1);
        QCOMPARE(model->maxAvgNum(), 4);
        // Enabling channel 5 brings its waiting count of 16 into play. The number of signals is
        // only required to grow, since the set of enabled channels changes along with the largest
        // count.
        QVERIFY(model->setData(model->index(5, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(freq.count() > 1);
        QCOMPARE(model->maxAvgNum(), 16);
    }

    // Without averaging the column goes once the view state is restored, and the largest count stays 1.
    void u240HidesAverage()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        Z780ConfigWidget *widget = d.widget();
        Z780AdcConfigWidget *page = widget->adcPage();
        // Restoring the view state is the step after which the column must be hidden, so it is
        // called explicitly here.
        page->restoreUiState();
        QVERIFY(page->channelsView()->isColumnHidden(page->channelsModel()->avgColumn()));
        // The count is written past the model, so the model has to be told to work out the largest
        // count again before it is read.
        d.config()->z780Adc()->adcSetChAvg(0, 32);
        page->channelsModel()->updateMaxAvgNum();
        QCOMPARE(page->channelsModel()->maxAvgNum(), 1);
    }
};

// The synchronisation block.
class TestZ780Sync : public QObject
{
    Q_OBJECT
private slots:
    // Positions count here: other tests choose index 2 for "SYN1 Rise" on the U780 and index 1 for
    // "TRIG Rise" on the U240. The U240 offers four more start modes based on an ADC channel, and
    // it is the one type here that shows the analog and trigger groups.
    void lists_data()
    {
        QTest::addColumn<const Acq::DeviceTypeInfo *>("type");
        QTest::addColumn<QStringList>("freqModes");
        QTest::addColumn<QStringList>("startModes");
        QTest::addColumn<QStringList>("intFreqs");
        QTest::addColumn<bool>("extras");
        const QStringList six{"Internal", "From External Master", "SYN1 Rise", "SYN1 Fall", "SYN2 Rise", "SYN2 Fall"};
        const QStringList u240Freq{"Internal", "TRIG Rise", "TRIG Fall", "INT Rise", "INT Fall"};
        QTest::newRow("U780") << &u780() << six << six << QStringList{"2000 kHz", "1500 kHz"} << false;
        QTest::newRow("P780") << &p780() << six << six << QStringList{"2000 kHz", "1500 kHz"} << false;
        QTest::newRow("U240") << &u240() << u240Freq
                              << (u240Freq + QStringList{"ADC Channel Rise", "ADC Channel Fall", "ADC Channel Above",
                                                         "ADC Channel Under"})
                              << QStringList{"48000 kHz"} << true;
    }
    void lists()
    {
        QFETCH(const Acq::DeviceTypeInfo *, type);
        QFETCH(QStringList, freqModes);
        QFETCH(QStringList, startModes);
        QFETCH(QStringList, intFreqs);
        QFETCH(bool, extras);
        Z780 d(*type);
        Z780SyncConfigWidget *sync = d.widget()->syncWidget();
        QCOMPARE(itemTexts(sync->freqModeList()), freqModes);
        QCOMPARE(itemTexts(sync->startModeList()), startModes);
        QCOMPARE(itemTexts(sync->intRefFreqList()), intFreqs);
        // isVisibleTo() tells whether the group would be visible if the block were shown, so the
        // check works without opening a window.
        QCOMPARE(sync->analogGroup()->isVisibleTo(sync), extras);
        QCOMPARE(sync->ioGroup()->isVisibleTo(sync), extras);
        // The contents of these lists are compared only for the type that shows them.
        if (extras) {
            QCOMPARE(itemTexts(sync->adcChModeList()), (QStringList{"Single-ended", "Diff."}));
            QCOMPARE(itemTexts(sync->trigIoModeList()),
                     (QStringList{"Input", "Output reference frequency", "Output start signal"}));
        }
        QCOMPARE(d.f.tracker()->historySize(), 0);
    }

    // Leaving "Internal" shows the external editor (kHz by default) and refreshes the ADC frequency at once.
    void externalReference()
    {
        Z780 d(u780());
        Z780ConfigWidget *widget = d.widget();
        Z780SyncConfigWidget *sync = widget->syncWidget();
        widget->restoreUiState();
        QVERIFY(sync->intRefFreqList()->isVisibleTo(sync));
        QVERIFY(!sync->extRefFreqEdit()->isVisibleTo(sync));
        QCOMPARE(sync->extRefFreqEdit()->unitMultCoef(), 1000);
        // 1 MHz is neither of the internal choices, 2000 kHz and 1500 kHz, so changing to the
        // external reference gives the ADC frequency a reason to change. It is written before the
        // spy exists and makes no history entry.
        d.config()->setRefFreqExternal(1000000.0);
        HLFreqConfigWidget *adcFreq = widget->adcPage()->freqBlock()->adcFreqWidget();
        QSignalSpy shown(adcFreq, &HLFreqConfigWidget::valueChanged);
        sync->freqModeList()->setCurrentIndex(2);
        QCOMPARE(d.config()->syncFreqMode(), Acq::z780Enums::SyncSyn1Rise);
        QVERIFY(!sync->intRefFreqList()->isVisibleTo(sync));
        QVERIFY(sync->extRefFreqEdit()->isVisibleTo(sync));
        QVERIFY(shown.count() > 0);
        // A signal alone would not prove much, so the shown frequency is also compared with the
        // one the configuration derives from the new reference.
        QCOMPARE(adcFreq->value(), d.config()->adcConfig()->adcFreq());
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' reference frequency mode from "
                                                       "'Internal' to 'SYN1 Rise'")
                                            .arg(d.name())});
        // Undo has to restore the mode and also swap the two frequency controls back, with no help
        // from the list's own signal by a user.
        QVERIFY(d.f.tracker()->undo());
        QVERIFY(sync->intRefFreqList()->isVisibleTo(sync));
        QCOMPARE(d.config()->syncFreqMode(), Acq::z780Enums::SyncInt);
    }

    // Only typed values make an edit: neither a value set by the program nor a restored unit that rounds it does.
    void externalFrequencyOnlyTyped()
    {
        Z780 d(u780());
        d.config()->setSyncFreqMode(Acq::z780Enums::SyncSyn1Rise);
        d.config()->setRefFreqExternal(1234567.891);
        {
            // Stands for a unit saved in an earlier session. It has to be written after the `Z780`
            // constructor, which clears this group, and before restoreUiState(), which reads it;
            // the block ends the settings object before the widget opens its own.
            HLUiStateWidgetSettings settings(QStringLiteral("Z780SyncConfigWidget"));
            settings.setValue(QStringLiteral("ExtRefFreqUnitsUnitMultCoef"), 1000000);
        }
        Z780ConfigWidget *widget = d.widget();
        Z780SyncConfigWidget *sync = widget->syncWidget();
        widget->restoreUiState();
        QCOMPARE(sync->extRefFreqEdit()->unitMultCoef(), 1000000);
        // The program sets the editor to another number. The configuration keeps 1234567.891 and
        // the history stays empty, so the editor may differ from the stored value without becoming
        // an edit.
        sync->extRefFreqEdit()->setValue(1000.0);
        QCOMPARE(d.f.tracker()->historySize(), 0);
        QCOMPARE(d.config()->refFreqExternal(), 1234567.891);
        // Setting the inner box is how the tests imitate typing. The box works in the chosen unit,
        // so 1.25 with the factor 1000000 is stored as 1250000 Hz.
        sync->extRefFreqEdit()->valueBox()->setValue(1.25);
        QCOMPARE(d.config()->refFreqExternal(), 1250000.0);
        QCOMPARE(d.f.tracker()->historySize(), 1);
    }

    // The editor counts channels from 1 and the configuration from 0. In "Diff." mode 16 is the
    // last channel, so a typed 20 is shown as 16 and stored as 15. The history text uses the
    // numbers of the editor, "from 1 to 16".
    void analogChannel()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        Z780SyncConfigWidget *sync = d.widget()->syncWidget();
        d.config()->setSyncAdcChMode(Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        sync->adcChNumEdit()->setValue(20);
        QCOMPARE(d.config()->syncAdcChNum(), 15);
        QCOMPARE(sync->adcChNumEdit()->value(), 16);
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' analog synchronization channel "
                                                       "number from 1 to 16")
                                            .arg(d.name())});
    }

    // Choosing "Diff." must not leave a channel that mode does not have. Stored number 24 moves to
    // 15, the last one, in the same operation as the mode, so there is one entry and a single undo
    // restores both.
    void analogModeMovesChannel()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        d.config()->setSyncAdcChNum(24);
        Z780SyncConfigWidget *sync = d.widget()->syncWidget();
        sync->adcChModeList()->setCurrentIndex(1);
        QCOMPARE(d.config()->syncAdcChNum(), 15);
        QCOMPARE(d.config()->syncAdcChMode(), Acq::DevAdcStdSeq32Config::AdcChModeDiff);
        QCOMPARE(d.f.tracker()->historySize(), 1);
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(d.config()->syncAdcChNum(), 24);
        // The stored 24 appears as 25, since the editor counts from 1.
        QCOMPARE(sync->adcChNumEdit()->value(), 25);
        QCOMPARE(sync->adcChModeList()->currentText(), QStringLiteral("Single-ended"));
    }

    // The threshold has to lie within the chosen range. Range 0 accepts 8.0; range 1 ends at 2.5,
    // so the threshold moves there together with the range, and one undo returns both. The history
    // text names only the range.
    void analogRangeMovesThreshold()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        d.config()->setSyncAdcThreshold(8.0);
        Z780SyncConfigWidget *sync = d.widget()->syncWidget();
        QCOMPARE(sync->thresholdEdit()->value(), 8.0);
        sync->adcChRangeList()->setCurrentIndex(1);
        QCOMPARE(d.config()->syncAdcChRangeNum(), 1);
        QCOMPARE(d.config()->syncAdcThreshold(), 2.5);
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' analog synchronization channel "
                                                       "range from '%2' to '%3'")
                                            .arg(d.name(), sync->adcChRangeList()->itemText(0),
                                                 sync->adcChRangeList()->itemText(1))});
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(d.config()->syncAdcChRangeNum(), 0);
        QCOMPARE(d.config()->syncAdcThreshold(), 8.0);
        // After the undo range 0 applies again, so the typed -20 is limited to its lower edge,
        // -10.
        sync->thresholdEdit()->valueBox()->setValue(-20.0);
        QCOMPARE(d.config()->syncAdcThreshold(), -10.0);
    }

    // A typed value the device limits to what it keeps already makes no edit, and the editor shows the kept value
    // again: channel 16 in "Diff." mode, the threshold at an edge of the 2.5 V range.
    void analogLimitedToStored_data()
    {
        // `typed` is a double for all rows so that one column serves both editors; the channel
        // case converts it to int. The three inputs 20, 5.0 and -5.0 are limited to 16, 2.5 and
        // -2.5, the values the device holds already.
        QTest::addColumn<bool>("channel");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("threshold");
        QTest::newRow("channel") << true << 20.0 << 2.5;
        QTest::newRow("threshold above") << false << 5.0 << 2.5;
        QTest::newRow("threshold below") << false << -5.0 << -2.5;
    }
    void analogLimitedToStored()
    {
        QFETCH(bool, channel);
        QFETCH(double, typed);
        QFETCH(double, threshold);
        QJsonObject stored;
        {
            // A first device serves only to produce the stored state. The second one loads it
            // before its widget is made, so the editors start at the limits without any edit.
            Z780 d(u240(), QStringLiteral("2U240001"));
            d.config()->setSyncAdcChMode(Acq::DevAdcStdSeq32Config::AdcChModeDiff);
            d.config()->setSyncAdcChNum(15);
            d.config()->setSyncAdcChRangeNum(1);
            d.config()->setSyncAdcThreshold(threshold);
            stored = AxwTest::saved(*d.device);
        }
        Z780 d(u240(), QStringLiteral("2U240001"));
        AcqError err;
        d.device->load(stored, err);
        QVERIFY(err.isSuccess());
        Z780SyncConfigWidget *sync = d.widget()->syncWidget();
        QCOMPARE(sync->adcChNumEdit()->value(), 16);
        QCOMPARE(sync->thresholdEdit()->value(), threshold);
        if (channel)
            sync->adcChNumEdit()->setValue(int(typed));
        else
            sync->thresholdEdit()->valueBox()->setValue(typed);
        // The configuration does not change here, so no change of a stored value can bring the
        // editors back to 16 and the threshold; they have to be reset although the edit was
        // dropped.
        QCOMPARE(d.config()->syncAdcChNum(), 15);
        QCOMPARE(d.config()->syncAdcThreshold(), threshold);
        QCOMPARE(sync->adcChNumEdit()->value(), 16);
        QCOMPARE(sync->thresholdEdit()->value(), threshold);
        QCOMPARE(d.f.tracker()->historySize(), 0);
    }

    // A stored mode the type does not offer, or one outside the enumeration (a script's), shows the first item
    // without an edit; an edit from there names it and undoes to it.
    void modeOutsideList_data()
    {
        // "SYN1 Rise" is a real mode but missing from the U240's list, so the history can still
        // name it. The number 15 has no name and appears as digits.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("named");
        QTest::newRow("not offered") << int(Acq::z780Enums::SyncSyn1Rise) << "SYN1 Rise";
        QTest::newRow("no such mode") << 15 << "15";
    }
    void modeOutsideList()
    {
        QFETCH(int, stored);
        QFETCH(QString, named);
        Z780 d(u240(), QStringLiteral("2U240001"));
        d.config()->setSyncStartMode(Acq::z780Enums::SyncMode(stored));
        Z780SyncConfigWidget *sync = d.widget()->syncWidget();
        // The list shows its first item only because it has nothing fitting; the configuration
        // still holds the odd mode, which the undo below relies on.
        QCOMPARE(sync->startModeList()->currentIndex(), 0);
        QCOMPARE(d.f.tracker()->historySize(), 0);
        // Index 1 is taken because index 0 is current already, and a combo box does not signal a
        // change when its current index is set again.
        sync->startModeList()->setCurrentIndex(1);
        QCOMPARE(d.config()->syncStartMode(), Acq::z780Enums::SyncTrigRise);
        QCOMPARE(
            history(),
            QStringList{
                QStringLiteral("Undo: Change device '%1' start mode from '%2' to 'TRIG Rise'").arg(d.name(), named)});
        QVERIFY(d.f.tracker()->undo());
        // Compared as a number because 15 has no enumerator. Undo must return exactly this value,
        // not the first mode the list was showing.
        QCOMPARE(int(d.config()->syncStartMode()), stored);
        QVERIFY(d.f.tracker()->redo());
        QCOMPARE(d.config()->syncStartMode(), Acq::z780Enums::SyncTrigRise);
    }

    // Undo from another tab brings the ADC tab and focuses the edited list.
    void undoFocusesEditor()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        Z780ConfigWidget *widget = d.widget();
        QVERIFY(showActive(widget));
        // Index 2 is "Output start signal". The edit is made on the ADC tab, which is then left,
        // so the undo has both a tab to bring back and a focus to set.
        widget->syncWidget()->trigIoModeList()->setCurrentIndex(2);
        QCOMPARE(d.config()->syncIoTrigMode(), Acq::z780Enums::SyncIoOutStart);
        widget->showMiscPage();
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(widget->tabs()->currentWidget(), widget->adcPage());
        QCOMPARE(QApplication::focusWidget(), widget->syncWidget()->trigIoModeList());
    }
};

// The digital-input, miscellaneous and signal processor pages, and the read-only widget.
class TestZ780OtherPages : public QObject
{
    Q_OBJECT
private slots:
    // Each type has its own set of switchable resistors, and the text tells the direction of the
    // pull. The U240 has none, so its list is empty.
    void pullResistors_data()
    {
        QTest::addColumn<const Acq::DeviceTypeInfo *>("type");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("U780") << &u780()
                              << QStringList{"DI SYN1 (Up)", "DI SYN2 (Up)", "CONV_IN (Down)", "START_IN (Down)"};
        QTest::newRow("P780") << &p780() << QStringList{"DI9-16 (Up)", "DI1-8 (Up)", "DI SYN1 (Up)", "DI SYN2 (Up)"};
        QTest::newRow("U240") << &u240() << QStringList();
    }
    void pullResistors()
    {
        QFETCH(const Acq::DeviceTypeInfo *, type);
        QFETCH(QStringList, boxes);
        Z780 d(*type);
        Z780DinConfigWidget *page = d.widget()->dinPage();
        QStringList texts;
        for (QCheckBox *box : page->pullResistors()->findChildren<QCheckBox *>())
            texts << box->text();
        QCOMPARE(texts, boxes);
        // Without any box the whole group must be hidden, so no empty frame remains on the page.
        QCOMPARE(page->pullResistors()->isVisibleTo(page), !boxes.isEmpty());
    }

    // A group of lines and a single line; undo clears or sets only that flag.
    void pullResistorEdits()
    {
        Z780 d(p780(), QStringLiteral("1P000777"));
        Z780DinPullResistorsConfigWidget *pull = d.widget()->dinPage()->pullResistors();
        pull->checkBox(Acq::z780Enums::PullDi1_8Up)->setChecked(true);
        // The resistors are flags in one number. With a single box ticked the number equals that
        // flag, so no other flag was set along with it.
        QCOMPARE(d.config()->pullResistors(), int(Acq::z780Enums::PullDi1_8Up));
        pull->checkBox(Acq::z780Enums::PullDiSyn1Up)->setChecked(true);
        pull->checkBox(Acq::z780Enums::PullDiSyn1Up)->setChecked(false);
        // The wording follows what the box controls: "resistors" for the group DI1-8, "resistor"
        // for the single line DI SYN1.
        QCOMPARE(history(), (QStringList{"Undo: Enable digital input pull resistors 'DI1-8 (Up)'",
                                         "Undo: Enable digital input pull resistor 'DI SYN1 (Up)'",
                                         "Undo: Disable digital input pull resistor 'DI SYN1 (Up)'"}));
        // The first undo takes back the clearing, so DI SYN1 is ticked again. The next two remove
        // it and then DI1-8, which leaves the number at 0.
        QVERIFY(d.f.tracker()->undo());
        QVERIFY(pull->checkBox(Acq::z780Enums::PullDiSyn1Up)->isChecked());
        QVERIFY(d.f.tracker()->undo());
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(d.config()->pullResistors(), 0);
        QVERIFY(!pull->checkBox(Acq::z780Enums::PullDi1_8Up)->isChecked());
    }

    // "0…3.3 V" and "± 15 V"; the range configured already makes no entry; undo brings the tab and the focus.
    void supplyRange()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        Z780ConfigWidget *widget = d.widget();
        QVERIFY(showActive(widget));
        HLComboBox *list = widget->miscPage()->rangeList();
        QCOMPARE(list->count(), 2);
        // Only the end of the first text is compared here, while the second is compared in full,
        // with the plus-minus sign written as an escape.
        QVERIFY(list->itemText(0).endsWith(QStringLiteral("3.3 V")));
        QCOMPARE(list->itemText(1), QStringLiteral("\u00b1 15 V"));
        list->setCurrentIndex(1);
        QCOMPARE(d.config()->extUSrcRange(), 1);
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' external devices power source "
                                                       "range from '%2' to '%3'")
                                            .arg(d.name(), list->itemText(0), list->itemText(1))});
        // Leaves the Miscellaneous tab, as otherwise the checks below would pass even if undo did
        // not switch tabs.
        widget->showAdcPage();
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(d.config()->extUSrcRange(), 0);
        QCOMPARE(widget->tabs()->currentWidget(), widget->miscPage());
        QCOMPARE(QApplication::focusWidget(), list);
    }

    // The switch; the file edit follows it; typing within the merge window is one entry.
    void signalProcessor()
    {
        Z780 d(u780());
        Z780ConfigWidget *widget = d.widget();
        QVERIFY(showActive(widget));
        Z780BfConfigWidget *page = widget->bfPage();
        QVERIFY(page);
        // The firmware file can be edited only while the signal processor is switched on; the same
        // state has to return when the switch is undone at the end.
        QVERIFY(!page->fileEdit()->isEnabled());
        page->enableBox()->setChecked(true);
        QVERIFY(d.config()->bfEnabled());
        QVERIFY(page->fileEdit()->isEnabled());
        QLineEdit *edit = page->fileEdit()->textEdit();
        // Each setText() is a change of its own, as if typed key by key. The four follow each
        // other fast enough to merge into one entry that runs from the empty name straight to
        // 'fw.ldr'.
        for (const char *text : {"f", "fw", "fw.", "fw.ldr"})
            edit->setText(QString::fromLatin1(text));
        QCOMPARE(d.config()->bfFirmwareFilename(), QStringLiteral("fw.ldr"));
        // Texts are compared character by character; the two spaces after "Enable" belong to the
        // expected one.
        QCOMPARE(history(),
                 (QStringList{QStringLiteral("Undo: Enable  device '%1' signal processor usage").arg(d.name()),
                              QStringLiteral("Undo: Change device '%1' signal processor firmware filename from '' "
                                             "to 'fw.ldr'")
                                  .arg(d.name())}));
        // The tab is changed before each of the two undos, so each has to bring the signal
        // processor page back by itself. The first empties the file name and focuses its editor,
        // the second switches the processor off and so disables that editor.
        widget->showAdcPage();
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(d.config()->bfFirmwareFilename(), QString());
        QCOMPARE(page->fileEdit()->fileName(), QString());
        QCOMPARE(widget->tabs()->currentWidget(), page);
        QCOMPARE(QApplication::focusWidget(), edit);
        widget->showAdcPage();
        QVERIFY(d.f.tracker()->undo());
        QVERIFY(!d.config()->bfEnabled());
        QVERIFY(!page->fileEdit()->isEnabled());
        QCOMPARE(widget->tabs()->currentWidget(), page);
    }

    // Without the edit flag no control makes an edit.
    void readOnly()
    {
        Z780 d(u240(), QStringLiteral("2U240001"));
        // Made directly rather than by the panel, because the last argument turns editing off. It
        // stands on the stack after `d`, so it is destroyed before the device it shows.
        Z780ConfigWidget widget(nullptr, d.device, false);
        Z780SyncConfigWidget *sync = widget.syncWidget();
        QVERIFY(!sync->startModeList()->isEnabled());
        // Setters work on disabled controls too, so these calls reach the handlers behind them.
        // The test thus shows that the handlers refuse to edit, not only that the user cannot
        // click.
        sync->startModeList()->setCurrentIndex(2);
        sync->adcChModeList()->setCurrentIndex(1);
        sync->adcChRangeList()->setCurrentIndex(1);
        sync->adcChNumEdit()->setValue(7);
        sync->thresholdEdit()->valueBox()->setValue(1.0);
        sync->trigIoModeList()->setCurrentIndex(1);
        widget.miscPage()->rangeList()->setCurrentIndex(1);
        widget.dinPage()->freqEdit()->valueBox()->setValue(1.0);
        Z780AdcChannelsModel *model = widget.adcPage()->channelsModel();
        // The return value is left unchecked; what counts is that the model adds no entry to the
        // history either.
        model->setData(model->index(0, model->avgColumn()), 8, Qt::EditRole);
        QCOMPARE(d.f.tracker()->historySize(), 0);
        QCOMPARE(d.config()->syncStartMode(), Acq::z780Enums::SyncInt);
        QCOMPARE(d.config()->extUSrcRange(), 0);
    }
};

// The "Output" page: its blocks by modification, the generation frequency and mode, the DAC channels' "Sync" and
// the digital outputs' synchronous mode, each an undoable operation.
class TestZ780OutPage : public QObject
{
    Q_OBJECT

    static QString hz(double value) { return QTranslationSwitch::instance()->locale().toString(value, 'f', 0); }

private slots:
    // QTest calls init() before each test function and each data row. It clears the groups of the
    // output page, which clearUiState() does not cover, so saved columns or units do not pass from
    // one test to the next.
    void init()
    {
        for (const char *group : {"Z780OutConfigWidget", "Z780DacConfigWidget", "Z780DOutConfigWidget"}) {
            HLUiStateWidgetSettings settings(QString::fromLatin1(group));
            settings.settings()->remove(QString());
        }
    }

    // The modification without signal processor is used again because it has no DAC either, hence
    // its 0 rows. The frequency limit depends on the type: 1 MHz for the U780 with or without DAC,
    // 800 kHz for the U240.
    void blocks_data()
    {
        QTest::addColumn<const Acq::DeviceTypeInfo *>("type");
        QTest::addColumn<int>("dacRows");
        QTest::addColumn<double>("maxFreq");
        QTest::newRow("U780") << &u780() << 2 << 1000000.0;
        QTest::newRow("U780 without DAC") << &u780NoDsp() << 0 << 1000000.0;
        QTest::newRow("U240") << &u240() << 2 << 800000.0;
    }
    void blocks()
    {
        QFETCH(const Acq::DeviceTypeInfo *, type);
        QFETCH(int, dacRows);
        QFETCH(double, maxFreq);
        Z780 d(*type);
        Z780ConfigWidget *widget = d.widget();
        Z780OutConfigWidget *page = widget->outPage();
        QCOMPARE(page->pageIds(), (QStringList{"out", "dac", "dout"}));
        QCOMPARE(page->title(), QStringLiteral("Output"));
        // isHidden() tells whether a block was hidden explicitly. isVisible() would be false for
        // both blocks here, as the window is never shown.
        QCOMPARE(page->dacWidget()->isHidden(), dacRows == 0);
        QVERIFY(!page->doutWidget()->isHidden());
        QCOMPARE(page->dacWidget()->dacModel()->rowCount(), dacRows);
        QCOMPARE(page->dacWidget()->group()->title(), QStringLiteral("DAC Channels"));
        QCOMPARE(page->doutWidget()->group()->title(), QStringLiteral("Discrete outputs"));
        // The DAC block has to be above the discrete outputs; the comparison has no meaning when
        // the device has no DAC and that block is hidden.
        QVERIFY(page->dacWidget()->y() < page->doutWidget()->y() || dacRows == 0);
        QCOMPARE(PageTest::headers(page->dacWidget()->dacModel()),
                 (QStringList{"En", "Channel", "Custom name", "Sync", "Init value", "Signal"}));
        QCOMPARE(PageTest::headers(page->doutWidget()->doutModel()),
                 (QStringList{"En", "Channel", "Custom name", "Init value", "Source channel", "Signal"}));
        QCOMPARE(page->doutWidget()->doutModel()->rowCount(), 16);
        QCOMPARE(itemTexts(page->genModeList()), (QStringList{"Cycle", "Stream"}));
        QVERIFY(page->genModeList()->isEnabled());
        QCOMPARE(page->genFreqEdit()->maximum(), maxFreq);
        QCOMPARE(page->genFreqEdit()->value(), d.config()->z780Out()->outSyncGenFreq());
        HLDevChannelsConfigView *dout = page->doutWidget()->channelsView();
        // Columns 3 and 4, "Init value" and "Source channel", belong to asynchronous output and
        // column 5, "Signal", to synchronous output. Synchronous mode is off at the start, so only
        // the last is hidden.
        QVERIFY(!dout->isColumnHidden(3) && !dout->isColumnHidden(4) && dout->isColumnHidden(5));
        // A page made without a device allows up to 1.5 MHz, which shows that the lower limits in
        // the rows above come from the device.
        QCOMPARE(Z780OutConfigWidget().genFreqEdit()->maximum(), 1500000.0);
        QCOMPARE(d.f.tracker()->historySize(), 0);
    }

    // A typed frequency shows the derived one at once; the text gives the old derived and the new requested one
    // without decimals; the derived one typed again or the configured mode chosen again makes no entry; undo loads
    // the device back and focuses the frequency editor of the "Output" tab.
    void genFreq()
    {
        Z780 d(u780());
        Z780ConfigWidget *widget = d.widget();
        Z780OutConfigWidget *page = widget->outPage();
        Acq::z780OutConfig *out = d.config()->z780Out();
        // Both sides are turned to JSON text, so the comparison after the undos covers the whole
        // saved device and not just the two fields edited here.
        const QByteArray before = QJsonDocument(AxwTest::saved(*d.device)).toJson();
        const double old = out->outSyncGenFreq();
        HLFreqConfigWidget *edit = page->genFreqEdit();
        // The inner box takes a number in the unit shown, so the wanted 300000 Hz is divided by
        // the unit factor first.
        edit->valueBox()->setValue(300000.0 / edit->unitMultCoef());
        // The output cannot run at exactly 300 kHz. The derived 285714 Hz matches 2 MHz divided by
        // 7, and the editor shows this value, while outReqFreq() keeps the 300000 that was asked
        // for.
        QCOMPARE(qRound(edit->value()), 285714);
        QCOMPARE(edit->value(), out->outSyncGenFreq());
        QCOMPARE(out->outReqFreq(), 300000.0);
        // Types the shown value once more and then calls the handler directly. Neither may make
        // 285714 the new request, or the history would gain entries and the request would drift
        // from 300000.
        edit->valueBox()->setValue(edit->value() / edit->unitMultCoef());
        page->setGenFreq();
        page->genModeList()->setCurrentIndex(1);
        QCOMPARE(out->outSyncRamMode(), int(Acq::DevOutSyncConfig::RamModeStream));
        page->setGenMode();
        // Two entries in spite of four attempts. The first text pairs the old derived frequency
        // with the new requested one, so it ends in 300000 rather than 285714.
        QCOMPARE(history(),
                 (QStringList{QStringLiteral("Undo: Change device '%1' out generation frequency from %2 to %3 Hz")
                                  .arg(HLDeviceOpTarget(*d.device).name(), hz(old), hz(300000)),
                              QStringLiteral("Undo: Change device '%1' output generation mode")
                                  .arg(HLDeviceOpTarget(*d.device).name())}));

        // The first tab is the ADC page, so the undos have to switch to "Output" themselves.
        widget->tabs()->setCurrentIndex(0);
        QVERIFY(showActive(widget));
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(page->genModeList()->currentIndex(), 0);
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(QJsonDocument(AxwTest::saved(*d.device)).toJson(), before);
        QCOMPARE(edit->value(), old);
        QCOMPARE(widget->tabs()->currentWidget(), static_cast<QWidget *>(page));
        // The editor is made of several widgets, so the focus may be on it or on one inside it.
        // The check is repeated until the focus has arrived or the time is up.
        QTRY_VERIFY_WITH_TIMEOUT(
            edit == QApplication::focusWidget() || edit->isAncestorOf(QApplication::focusWidget()), 60000);
    }

    // "Sync" switches which of the DAC cells applies; the texts say Enable and Disable; a channel that is gone
    // fails and changes nothing.
    void dacSync()
    {
        Z780 d(u780());
        Z780DacConfigWidget *dac = d.widget()->outPage()->dacWidget();
        Z780DacChannelsModel *model = dac->dacModel();
        // Column numbers follow the header order that blocks() checks: 3 is "Sync", 4 "Init value"
        // and 5 "Signal".
        const QModelIndex sync = model->index(0, 3);
        const QModelIndex init = model->index(0, 4);
        const QModelIndex signal = model->index(0, 5);
        QVERIFY(model->flags(init) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(signal) & Qt::ItemIsEditable));
        QVERIFY(model->setData(sync, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(d.config()->z780Out()->outDacChSyncModeEnabled(0));
        QVERIFY(!d.config()->z780Out()->outDacChSyncModeEnabled(1));
        QVERIFY(model->flags(signal) & Qt::ItemIsEditable);
        // With "Sync" on the initial value does not apply, so its cell gives no data at all
        // instead of a greyed number. Channel 1 was left alone, as the check on it above shows.
        QVERIFY(!init.data().isValid());
        QCOMPARE(sync.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model->setData(sync, Qt::Unchecked, Qt::CheckStateRole));
        const QString name = HLDeviceOpTarget(*d.device).name();
        const QString channel = d.device->channelsOf<HLConfigChannelDac>().at(0)->displayName();
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Enable device '%1' channel '%2' synchronous mode")
                                             .arg(name, channel),
                                         QStringLiteral("Undo: Disable device '%1' channel '%2' synchronous mode")
                                             .arg(name, channel)}));

        // An edit made for a channel whose key the device no longer has (a script loaded over it) finds nothing.
        HLConfigChannelDac *dac2 = d.device->channelsOf<HLConfigChannelDac>().at(1);
        // The operation is made while the channel is still there and is run only after the reload
        // below, so it has to look the channel up when it is executed.
        auto *op = new Z780DacConfigOpSetChannelSyncMode(*dac2, true);
        QByteArray stored = QJsonDocument(AxwTest::saved(*d.device)).toJson();
        // Renames the channel in the saved text. After loading, the device still has its channels,
        // but none under the key the operation was made for.
        stored.replace(dac2->configKey().toUtf8(), "ch_gone");
        AcqError err;
        d.device->load(QJsonDocument::fromJson(stored).object(), err);
        QVERIFY(err.isSuccess());
        // Taken after the reload, since the failed operation must leave this state untouched, not
        // the one from the start of the test.
        const QByteArray before = QJsonDocument(AxwTest::saved(*d.device)).toJson();
        QSignalSpy reported(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // The tracker reports failure in two ways: execute() returns false and one error goes to
        // the message box indication. The checks cover both, and the text has to be that of a
        // channel not found.
        QVERIFY(!d.f.tracker()->execute(op));
        QCOMPARE(reported.count(), 1);
        const auto error = reported.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(error->error().text(), HLErrors::channelNotFound().text());
        QVERIFY(!d.config()->z780Out()->outDacChSyncModeEnabled(1));
        // Still the two entries from ticking and clearing "Sync"; the failed operation was not
        // added.
        QCOMPARE(d.f.tracker()->historySize(), 2);
        QCOMPARE(QJsonDocument(AxwTest::saved(*d.device)).toJson(), before);
    }

    // "Syncronous Mode" shows the signal column instead of the asynchronous pair, also after a restored header
    // with every column shown; undo brings the columns back with the flag.
    void doutSync()
    {
        Z780 d(u780());
        Z780OutConfigWidget *page = d.widget()->outPage();
        Z780DOutConfigWidget *dout = page->doutWidget();
        HLDevChannelsConfigView *view = dout->channelsView();
        // Gives the hidden state of "Init value", "Source channel" and "Signal" in that order.
        // Synchronous mode reads as {true, true, false} and asynchronous mode as {false, false,
        // true}.
        auto columns = [view] {
            return QList<bool>{view->isColumnHidden(3), view->isColumnHidden(4), view->isColumnHidden(5)};
        };
        dout->syncModeBox()->setChecked(true);
        QVERIFY(d.config()->z780Out()->outDigChSyncModeEnabled(0));
        QCOMPARE(columns(), (QList<bool>{true, true, false}));
        QCOMPARE(d.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Enable device '%1' digital outputs synchronous mode")
                     .arg(HLDeviceOpTarget(*d.device).name()));
        // Saves a header in which no column is hidden. Restoring it would show all three, so the
        // page has to hide the unfitting ones again after the restore, according to the mode.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            view->setColumnHidden(c, false);
        page->saveUiState();
        page->restoreUiState();
        QCOMPARE(columns(), (QList<bool>{true, true, false}));
        Z780ConfigWidget *widget = d.widget();
        widget->tabs()->setCurrentIndex(0);
        QVERIFY(showActive(widget));
        QVERIFY(d.f.tracker()->undo());
        QCOMPARE(widget->tabs()->currentWidget(), static_cast<QWidget *>(page));
        // The focus may arrive a little after the undo, so the check is repeated for up to a
        // minute instead of being made once.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dout->syncModeBox()), 60000);
        QVERIFY(!dout->syncModeBox()->isChecked());
        QCOMPARE(columns(), (QList<bool>{false, false, true}));
        // The undone entry still counts, as it remains available for redo.
        QCOMPARE(d.f.tracker()->historySize(), 1);

        // A tick the tracker cannot run (the device is not in its document) is reported and taken back.
        HLConfig other;
        // With another document in the tracker the operation cannot find its device and fails. The
        // box was ticked by then, so the page has to untick it and leave the columns as they were.
        d.f.tracker()->setConfig(&other);
        QSignalSpy reported(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        dout->syncModeBox()->setChecked(true);
        // The fixture's document is put back right away, before the checks that may return early.
        // `other` ends with this function, before `d`, and the tracker must not be left pointing
        // to it.
        d.f.tracker()->setConfig(&d.f.root);
        QCOMPARE(reported.count(), 1);
        QVERIFY(!dout->syncModeBox()->isChecked());
        QCOMPARE(columns(), (QList<bool>{false, false, true}));
    }

    // With the edit flag off nothing edits and nothing makes an operation.
    void readOnly()
    {
        Z780 d(u780());
        Z780ConfigWidget widget(nullptr, d.device, false);
        Z780OutConfigWidget *page = widget.outPage();
        // The frequency editor is read-only instead of disabled, whereas the mode list and the
        // check box are disabled; the channel tables lose their edit triggers.
        QVERIFY(page->genFreqEdit()->valueBox()->isReadOnly());
        QVERIFY(!page->genModeList()->isEnabled());
        QVERIFY(!page->doutWidget()->syncModeBox()->isEnabled());
        for (HLDevChannelsConfigView *view : {page->dacWidget()->channelsView(), page->doutWidget()->channelsView()})
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        // As on the other pages, the controls are changed by the program to reach their handlers
        // in spite of the disabled state. The history has to stay empty and the flag unset.
        page->genModeList()->setCurrentIndex(1);
        page->genFreqEdit()->valueBox()->setValue(1.0);
        page->doutWidget()->syncModeBox()->setChecked(true);
        QCOMPARE(d.f.tracker()->historySize(), 0);
        QVERIFY(!d.config()->z780Out()->outDigChSyncModeEnabled(0));
    }
};

// The five classes are declared in this source file and not in a header, so moc's output for them
// is included at the very end, after their definitions.
AXW_TEST_CLASS(TestZ780Widget)
AXW_TEST_CLASS(TestZ780AdcPage)
AXW_TEST_CLASS(TestZ780Sync)
AXW_TEST_CLASS(TestZ780OtherPages)
AXW_TEST_CLASS(TestZ780OutPage)

#include "tst_z780pages.moc"
