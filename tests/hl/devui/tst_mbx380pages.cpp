/*
 * Drives the MBX380 configuration page and its information widget as a user would, then checks
 * three things together: what the editors show, what the ADC configuration stores and which
 * entries the undo history gains. A test usually builds a Script, which loads a document with one
 * module, takes the page from the fixture's panel, edits through its widgets or table model and
 * reads back through adc() and the tracker. The recurring point is the split between a requested
 * value, which is stored and named in the history, and the achieved value, which the page shows
 * after the limits. Tests share the settings store and the singleton modification tracker, so
 * init() clears the first, and the test that loads its own document points the tracker at it and
 * empties the history afterwards.
 */
#include "acq/core/acqunits.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "acq/mbx/mbx380/acqmbx380typeinfo.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbx380/mbx380configadcop.h"
#include "hl/devui/mbx380/mbx380configwidget.h"
#include "hl/devui/mbx380/mbx380infowidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"
#include "tests/hl/devui/pagetesthelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using namespace MbxTest;
using namespace PageTest;
using DevuiTest::history;
using Adc = Acq::MBX380AdcConfig;
using Edit = std::function<void(MBX380ConfigAdcPage *)>;
using Read = std::function<QVariant(const Adc &)>;
using Widget = std::function<QWidget *(MBX380ConfigAdcPage *)>;

// Test tables keep their cells as metatypes, so these function types have to be declared before
// addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Read)
Q_DECLARE_METATYPE(Widget)

namespace {

// The order is that of the table's headers, which newModule() compares. The enum is unscoped so
// that its values pass directly as the column argument of index(); a column inserted in the model
// has to be inserted here at the same place.
enum Column { En, Channel, CustomName, Range, Mode, LowThreshold, HighThreshold, DataConversion };

// Gives null when the device's ADC configuration is of another type, which
// documentDestroyedWhole() uses to find the module among all devices. devConfig() is dereferenced
// unchecked, so a caller that may meet a device without one tests for it first.
Adc *adcOf(HLConfigDevice *device)
{
    return qobject_cast<Adc *>(device->devConfig()->adcConfig());
}

// The user types a frequency in the editor's current unit.
void typeFreq(HLFreqConfigWidget *edit, double hz)
{
    // Goes through the inner value box, so the page reacts as it does to typing. The box holds the
    // number in the displayed unit: with MHz shown, 20000 Hz is entered as 20000 / 1000000 = 0.02.
    edit->valueBox()->setValue(hz / edit->unitMultCoef());
}

// The user types a time in the edit's current unit.
void typeTime(HLMultiUnitValueEdit *edit, double seconds)
{
    // Same conversion for times: with ms shown, 0.001 s is entered as 1.
    edit->valueBox()->setValue(seconds / edit->unit()->multiplier());
}

// A script stored with a crate "CN16-0001" on the implied local server and an MBX380 in its slot 1 whose ADC
// settings tweak set, loaded into the devui fixture's document as a file is; the document goes with the fixture.
struct Script
{
    // The tweak runs on the configuration handed to it by loadModuleScript(), so its settings are
    // part of the starting state and leave no history entry. Calling an empty std::function
    // throws, hence the test for the default argument.
    explicit Script(const std::function<void(Adc &)> &tweak = {})
        : module(loadModuleScript(f.root, QStringLiteral("MBX380"), 1,
                                  Acq::DeviceInfo(kind(QStringLiteral("MBX380"))->typeInfo(), QString()),
                                  [tweak](Acq::DeviceConfig &config) {
                                      if (tweak)
                                          tweak(*qobject_cast<Adc *>(config.adcConfig()));
                                  }))
    {}
    // Selects the module in the fixture's panel and returns the widget the panel then shows, or
    // null if that is of another type. The panel keeps the widget; the caller must not delete it.
    MBX380ConfigWidget *widget()
    {
        f.panel.selectDevice(module);
        return qobject_cast<MBX380ConfigWidget *>(f.panel.currentDeviceWidget());
    }
    // Selects the module again through widget(), so a test calls it once and keeps the pointer.
    MBX380ConfigAdcPage *page()
    {
        MBX380ConfigWidget *w = widget();
        return w ? w->adcPage() : nullptr;
    }
    QString name() const { return module->displayName(); }
    // Looks the configuration up on every call instead of keeping a pointer, so reads after an
    // undo or redo go through the module's current one. The module must still exist.
    Adc &adc() const { return *adcOf(module); }

    // Has to stay declared before module: members are initialised in declaration order, and the
    // initialiser of module already uses f.root.
    DevuiTest::Fixture f;
    // Points into the fixture's document and is not owned here. deviceGone() removes the device,
    // after which this pointer must not be followed.
    HLConfigDevice *module;
};

// With both channels on, the frame size limit per channel is lower than with one, and the
// frequency limit depends on the sync and group modes; the tests of those limits start from here.
void enableBoth(Adc &adc)
{
    adc.adcSetChEnabled(0, true);
    adc.adcSetChEnabled(1, true);
}

// The user picks the item of that value.
template <class Enum> void choose(HLComboBox *box, int value)
{
    // Matches the enum stored with the item, so the caller depends on neither row order nor text.
    // Picking the item that is already current emits no change and so makes no operation; a value
    // the box lacks leaves it alone. Enum cannot be deduced and must be named in the call.
    for (int i = 0; i < box->count(); ++i) {
        if (int(box->itemData(i).value<Enum>()) == value)
            box->setCurrentIndex(i);
    }
}

// Points the frame generation input at channel through the picker, as its dialog does.
bool choose(HLInputSingleChRefConfigWidget *picker, HLConfigChannel *channel)
{
    // The choice is put into a local reference built over the input's own candidates, and its
    // address is passed for the duration of the call. The result tells whether the sub-operation
    // was carried out.
    HLChannelsRefManualSingleConfig ref(picker->input()->candidatesRef());
    ref.setChannel(channel);
    return picker->execSubOp(HLInputSingleChRefConfigSubOpSetRef(picker->input(), &ref));
}

// Finds the channel of the session-running event, or gives null when the event is not there or has
// no channel yet. frameGenerationEvent() switches the event on first for that reason.
HLConfigChannel *sessionRunChannel(HLConfig &cfg)
{
    // The event type is recognised by its address, as type() returns a reference to a shared
    // object. QList::value(0) gives null on an empty list where at(0) would assert.
    for (HLConfigEvent *e : HLConfigEventsCtl::fromRoot(&cfg)->events()) {
        if (&e->type() == &HLConfigSysEvents::evtTypeRunning())
            return e->channelSource()->channels().value(0);
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in turn and calls init() before each of them; a slot with a
// partner ending in _data runs once per row of that table. Tests mostly build a fresh Script, so
// the counts of history entries start at zero.
class TestMbx380Pages : public QObject
{
    Q_OBJECT
private slots:
    // The page remembers its display units in the settings. Without this, the units that
    // viewState() saves could reach a later test or the next run and change the units that tests
    // start with.
    void init()
    {
        clearUiState();
        HLUiStateWidgetSettings settings(QStringLiteral("MBX380ConfigAdcPage"));
        settings.settings()->remove(QString());
    }
    void cleanupTestCase() { endTasks(); }

    // A new module shows the configuration's defaults; the table has its columns; opening makes no operation.
    void newModule()
    {
        Script s;
        QVERIFY(s.module);
        // Created before the widget, so a change made while the page is being built and first
        // filled is counted too.
        QSignalSpy modified(s.module, &HLStoredObject::modified);
        MBX380ConfigWidget *widget = s.widget();
        QVERIFY(widget);
        MBX380ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1)));
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        QVERIFY(!widget->adcFreqCtl());
        QVERIFY(!widget->dinSyncFreqWidget());
        // The last item begins with U+0421, a Cyrillic letter that looks like a Latin C. It is
        // escaped because the comparison is by code point: a Latin C typed here would look the
        // same and fail.
        QCOMPARE(itemTexts(page->syncModeList()),
                 (QStringList{"Periodically", "Channel 1 rise", "Channel 1 fall", "Channel 2 rise", "Channel 2 fall",
                              "SYNC IN rise", "SYNC IN fall", "Programmatically",
                              QString::fromUtf8("\u0421ontinuous acquisition")}));
        QCOMPARE(itemTexts(page->groupModeList()), (QStringList{"Off", "Master", "Slave"}));
        QCOMPARE(itemTexts(page->ifaceRateList()), (QStringList{"500 Kwords/s", "200 Kwords/s", "100 Kwords/s",
                                                                "50 Kwords/s", "25 Kwords/s", "10 Kwords/s"}));
        QCOMPARE(page->syncModeList()->currentText(), QStringLiteral("Periodically"));
        QCOMPARE(page->groupModeList()->currentText(), QStringLiteral("Off"));
        QCOMPARE(page->frameSizeBox()->value(), 1000000);
        QCOMPARE(page->histSizeBox()->value(), 0);
        QCOMPARE(page->frameFreqEdit()->value(), 1.0);
        QCOMPARE(page->frameIntervalEdit()->value(), 1.0);
        QCOMPARE(page->ifaceRateList()->currentText(), QStringLiteral("500 Kwords/s"));
        QVERIFY(page->keepAliveBox()->isChecked());
        QVERIFY(page->wrAutoSuspendBox()->isChecked());
        // The editor shows the achieved frequency, not the requested one; the other frequency
        // checks rely on the same distinction.
        QCOMPARE(page->adcFreqEdit()->value(), s.adc().adcFreq());
        QCOMPARE(page->adcFreqEdit()->maximum(), 10000000.0);
        // No channel enabled: the limit is one channel's, nothing is transferred.
        QCOMPARE(page->frameTransfTimeEdit()->value(), 0.0);
        // Duration is points divided by the achieved frequency, in seconds. value() stays in
        // seconds whatever unit is displayed, which is why it is compared with plain seconds while
        // the unit is ms.
        QCOMPARE(page->frameDurationEdit()->value(), 1000000 / s.adc().adcFreq());
        QCOMPARE(page->frameDurationEdit()->unit(), &Acq::Units::Time::ms());

        QAbstractItemModel *model = page->channelsModel();
        QCOMPARE(headers(model), (QStringList{"En", "Channel", "Custom name", "Range", "Mode", "Low Sync Threshold",
                                              "High Sync Threshold", "Data conversion"}));
        QCOMPARE(model->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(model->index(row, LowThreshold).data().toString(), QStringLiteral("-0.100 V"));
            QCOMPARE(model->index(row, HighThreshold).data().toString(), QStringLiteral("0.100 V"));
            QCOMPARE(model->index(row, Mode).data().toString(), QStringLiteral("DC Coupled (ACDC)"));
        }
        // Three separate signs of an unwanted edit: an entry in the history, a modified signal
        // from the module and the tracker's modified state. Filling the editors must cause none of
        // them.
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QCOMPARE(modified.count(), 0);
        QVERIFY(!s.f.tracker()->isModified());
    }

    // The size shown is what the configuration made of the request for the enabled channels; an edit names the
    // requested sizes.
    void sizesFollowChannels()
    {
        // The request is put in while loading, beyond what two channels allow, so the page has to
        // limit it on first display.
        Script s([](Adc &adc) {
            enableBoth(adc);
            adc.adcSetFrameSize(10000000);
        });
        MBX380ConfigAdcPage *page = s.page();
        QCOMPARE(page->frameSizeBox()->value(), 8388352);
        QCOMPARE(page->frameDurationEdit()->value(), 8388352 / s.adc().adcFreq());
        // Both channels' samples go over the interface at 500000 words per second: 8388352 * 2 /
        // 500000 is about 33.55 s.
        QCOMPARE(page->frameTransfTimeEdit()->value(), 8388352.0 * 2 / 500000);

        // The typed 9000000 is still above the two-channel limit. It is stored as typed and only
        // the displayed size is cut to 8388352, so the history text goes from request to request
        // and never mentions the limited size.
        page->frameSizeBox()->setValue(9000000);
        QCOMPARE(s.adc().frameSize(), 9000000);
        QCOMPARE(page->frameSizeBox()->value(), 8388352);
        QCOMPARE(
            history(),
            (QStringList{
                QStringLiteral("Undo: Change device '%1' frame size from 10000000 to 9000000 points").arg(s.name())}));

        // Disabling a channel is the table's edit: the page follows with no operation of its own.
        QVERIFY(page->channelsModel()->setData(page->channelsModel()->index(1, En), Qt::Unchecked, Qt::CheckStateRole));
        // One channel has room for the stored 9000000, so the request reappears untouched. Had the
        // limited size been stored, 8388352 would be left here.
        QCOMPARE(page->frameSizeBox()->value(), 9000000);
        // One channel's samples now: 9000000 / 500000 = 18 s.
        QCOMPARE(page->frameTransfTimeEdit()->value(), 9000000.0 / 500000);
        // One entry for the size and one for the channel. A third would mean that the page wrote
        // its refreshed size back as an edit.
        QCOMPARE(s.f.tracker()->historySize(), 2);
        // Enabling it again halves the limit at once.
        QVERIFY(page->channelsModel()->setData(page->channelsModel()->index(1, En), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(page->frameSizeBox()->value(), 8388352);
        QCOMPARE(s.f.tracker()->historySize(), 3);
    }

    // The channels' sample step follows a typed ADC frequency, its undo and its redo, though the page's transfer
    // statistics bring the achieved frequency in line before the edit is done.
    void channelStepFollowsFrequency()
    {
        Script s(&enableBoth);
        MBX380ConfigAdcPage *page = s.page();
        QVERIFY(page);
        // The description is fetched once and read again after the edit, the undo and the redo, so
        // the test needs the channel to keep this object and update it in place.
        const HLConfigChannelDataDescr *descr = s.module->channelsOf<HLConfigChannelAdc>().at(0)->dataDescr();
        const double before = s.adc().adcChFreq();
        // The step is the time between samples in seconds, the inverse of the achieved channel
        // frequency.
        QCOMPARE(descr->dx(), 1 / before);
        typeFreq(page->adcFreqEdit(), 20000);
        const double after = s.adc().adcChFreq();
        // Makes sure the edit really moved the frequency; otherwise the step checks that follow
        // would pass without proving anything.
        QVERIFY(!qFuzzyCompare(after, before));
        QCOMPARE(descr->dx(), 1 / after);
        s.f.tracker()->undo();
        QCOMPARE(descr->dx(), 1 / before);
        s.f.tracker()->redo();
        QCOMPARE(descr->dx(), 1 / after);
    }

    // The sync and group modes decide the frequency's limit: choosing one shows the achieved frequency at once, and
    // the channels' sample step follows it.
    void modeSetsAchievedFrequency_data()
    {
        // The enums travel as int, which needs no metatype declaration, and are cast back where
        // they are used.
        QTest::addColumn<int>("fromSync");
        QTest::addColumn<int>("toSync");
        QTest::addColumn<int>("toGroup");
        QTest::newRow("to continuous") << int(Adc::Periodic) << int(Adc::Cont) << int(Adc::Indiv);
        QTest::newRow("from continuous") << int(Adc::Cont) << int(Adc::Periodic) << int(Adc::Indiv);
        // The sync mode stays the same here, so choosing it again makes no change and the group
        // mode alone has to move the frequency. In the two rows above it is the other way round:
        // the group stays Off.
        QTest::newRow("continuous, slave") << int(Adc::Cont) << int(Adc::Cont) << int(Adc::Slave);
    }
    void modeSetsAchievedFrequency()
    {
        QFETCH(int, fromSync);
        QFETCH(int, toSync);
        QFETCH(int, toGroup);
        Script s([fromSync](Adc &adc) {
            enableBoth(adc);
            // Asks for the top of the editor's range, so the limit of the chosen mode decides the
            // achieved frequency rather than the request.
            adc.adcSetFreq(10000000);
            adc.adcSetSyncMode(Adc::SyncMode(fromSync));
        });
        MBX380ConfigAdcPage *page = s.page();
        QVERIFY(page);
        const HLConfigChannelDataDescr *descr = s.module->channelsOf<HLConfigChannelAdc>().at(0)->dataDescr();
        const double before = s.adc().adcChFreq();
        choose<Adc::SyncMode>(page->syncModeList(), toSync);
        // Runs after the sync mode, so the values read next are those of the final pair.
        choose<Adc::GroupMode>(page->groupModeList(), toGroup);
        const double after = s.adc().adcChFreq();
        QVERIFY(!qFuzzyCompare(after, before));
        // The page must already show the new frequency without an explicit uiUpdate().
        QCOMPARE(page->adcFreqEdit()->value(), after);
        QCOMPARE(descr->dx(), 1 / after);
    }

    // A typed duration becomes the nearest whole number of samples at the achieved frequency; one that rounds to
    // nothing stores nothing; one far beyond what an int holds is bounded, then limited by the configuration.
    void durationToPoints_data()
    {
        QTest::addColumn<double>("adcFreq");
        QTest::addColumn<double>("seconds");
        // A negative number marks a row in which nothing may be stored.
        QTest::addColumn<int>("stored");
        // 0.001 s * 10000000 Hz = 10000 points.
        QTest::newRow("1 ms at 10 MHz") << 10000000.0 << 0.001 << 10000;
        // 0.0025 s * 1000 Hz = 2.5 points, and a half goes up to 3.
        QTest::newRow("2.5 samples round up") << 1000.0 << 0.0025 << 3;
        // 0.0004 s * 1000 Hz = 0.4 points, which rounds to 0; a frame of no points is not
        // accepted.
        QTest::newRow("below half a sample") << 1000.0 << 0.0004 << -1;
        // The product is 1e14 points, far over the 2147483647 a 32-bit int holds. It must be
        // bounded before the conversion to int, as converting an out-of-range double is undefined
        // behaviour.
        QTest::newRow("10000000 s at 10 MHz") << 10000000.0 << 10000000.0 << Adc::maxFramePoints;
    }
    void durationToPoints()
    {
        QFETCH(double, adcFreq);
        QFETCH(double, seconds);
        QFETCH(int, stored);
        Script s([adcFreq](Adc &adc) { adc.adcSetFreq(adcFreq); });
        MBX380ConfigAdcPage *page = s.page();
        // The conversion uses the achieved frequency, so the expected points hold only if the
        // request was met exactly.
        QCOMPARE(s.adc().adcFreq(), adcFreq);
        typeTime(page->frameDurationEdit(), seconds);
        if (stored < 0) {
            QCOMPARE(s.f.tracker()->historySize(), 0);
            QCOMPARE(s.adc().frameSize(), 1000000);
            // The edit keeps what was typed until the next refresh.
            QCOMPARE(page->frameDurationEdit()->value(), seconds);
            // A refresh replaces the typed text with the stored size: at 1000 Hz, 1000000 points
            // are 1000 s.
            page->uiUpdate();
            QCOMPARE(page->frameDurationEdit()->value(), 1000000 / adcFreq);
            return;
        }
        QCOMPARE(s.adc().frameSize(), stored);
        QCOMPARE(page->frameSizeBox()->value(), stored);
        // Checked before the history duration is typed, since that adds entries of its own.
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // The history duration converts alike, without the lower test: 0 stores 0.
        typeTime(page->histDurationEdit(), seconds);
        QCOMPARE(s.adc().historySize(), stored);
        QCOMPARE(page->histSizeBox()->value(), stored);
        // A history of no points is valid, unlike a frame of no points, so 0 has to replace the
        // size stored just before.
        typeTime(page->histDurationEdit(), 0);
        QCOMPARE(s.adc().historySize(), 0);
    }

    // The interval only sets the frame frequency; 0 stores nothing and stays typed until the next refresh.
    void intervalSetsFrameFreq()
    {
        Script s;
        MBX380ConfigAdcPage *page = s.page();
        // An interval of 2 s is a frequency of 1 / 2 = 0.5 Hz. The interval has no stored value of
        // its own, so the history names the frame frequency.
        typeTime(page->frameIntervalEdit(), 2.0);
        QCOMPARE(s.adc().reqFrameFreq(), 0.5);
        QCOMPARE(page->frameFreqEdit()->value(), 0.5);
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' frame frequency").arg(s.name())}));
        typeTime(page->frameIntervalEdit(), 0.0);
        // Zero has no inverse, so the edit must not reach the configuration and the count stays at
        // one.
        QCOMPARE(s.f.tracker()->historySize(), 1);
        QCOMPARE(page->frameIntervalEdit()->value(), 0.0);
        page->uiUpdate();
        // Worked out again from the stored frequency: 1 / 0.5 = 2 s.
        QCOMPARE(page->frameIntervalEdit()->value(), 2.0);
    }

    // The enabling follows the chosen group and sync modes once their operations changed the configuration.
    void enablingRules_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("sync");
        // frame frequency + interval, picker, sync box, group box, frame group + rate + check boxes
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("Off, Periodically")
            << int(Adc::Indiv) << int(Adc::Periodic) << QList<bool>{true, false, true, true, true};
        // A slave has its frame timing and sync mode disabled, while the group box stays enabled
        // so that the user can leave this mode again.
        QTest::newRow("Slave, Periodically")
            << int(Adc::Slave) << int(Adc::Periodic) << QList<bool>{false, false, false, true, true};
        // Slave takes precedence over continuous: the frame settings stay enabled here, whereas
        // continuous mode disables them in the Off and Master rows.
        QTest::newRow("Slave, continuous")
            << int(Adc::Slave) << int(Adc::Cont) << QList<bool>{false, false, false, true, true};
        // Continuous acquisition outside slave mode turns off the frame settings and the group box
        // too. The sync box stays enabled as the way back.
        QTest::newRow("Off, continuous") << int(Adc::Indiv) << int(Adc::Cont)
                                         << QList<bool>{false, false, true, false, false};
        QTest::newRow("Master, continuous")
            << int(Adc::Master) << int(Adc::Cont) << QList<bool>{false, false, true, false, false};
        // The picker is enabled for programmatic sync alone, and the frame frequency for periodic
        // sync alone.
        QTest::newRow("Off, Programmatically")
            << int(Adc::Indiv) << int(Adc::Internal) << QList<bool>{false, true, true, true, true};
        QTest::newRow("Master, Programmatically")
            << int(Adc::Master) << int(Adc::Internal) << QList<bool>{false, true, true, true, true};
        QTest::newRow("Off, channel edge")
            << int(Adc::Indiv) << int(Adc::Ch2Fall) << QList<bool>{false, false, true, true, true};
        QTest::newRow("Off, SYNC IN edge")
            << int(Adc::Indiv) << int(Adc::SyncRise) << QList<bool>{false, false, true, true, true};
    }
    void enablingRules()
    {
        QFETCH(int, group);
        QFETCH(int, sync);
        QFETCH(QList<bool>, enabled);
        Script s;
        MBX380ConfigAdcPage *page = s.page();
        // The sync mode goes first. In the row for master with continuous, this already disables
        // the group box; the next choice still works because setCurrentIndex() acts on a disabled
        // box as well.
        choose<Adc::SyncMode>(page->syncModeList(), sync);
        choose<Adc::GroupMode>(page->groupModeList(), group);
        // Confirms that the configuration took the pair as chosen; otherwise the flags below would
        // be compared for another combination.
        QCOMPARE(int(s.adc().groupMode()), group);
        QCOMPARE(int(s.adc().syncMode()), sync);
        QCOMPARE(page->frameFreqEdit()->isEnabled(), enabled.at(0));
        QCOMPARE(page->frameIntervalEdit()->isEnabled(), enabled.at(0));
        QCOMPARE(page->eventPicker()->isEnabled(), enabled.at(1));
        QCOMPARE(page->syncModeList()->isEnabled(), enabled.at(2));
        QCOMPARE(page->groupModeList()->isEnabled(), enabled.at(3));
        // isEnabled() is also false when a parent is disabled, so these checks cover both a
        // widget's own state and that of the group around it.
        for (QWidget *w :
             std::initializer_list<QWidget *>{page->frameGroup(), page->frameSizeBox(), page->ifaceRateList(),
                                              page->keepAliveBox(), page->wrAutoSuspendBox()})
            QCOMPARE(w->isEnabled(), enabled.at(4));
        // The ADC frequency and the channel table stay usable in all the combinations above.
        QVERIFY(page->adcFreqEdit()->isEnabled());
        QVERIFY(page->channelsView()->isEnabled());
    }

    // Every edit of the page is one entry with its text; undo loads the module as it was, shows the ADC page and
    // focuses the field's editor; redo gives what the edit gave.
    void pageEdits_data()
    {
        // A row supplies the edit, a reader for the stored value, the value expected, the history
        // text with %1 for the device name, and the widget that must have the focus after undo and
        // redo.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Widget>("focused");
        // Named and typed as Widget because a bare lambda does not have the column's type. Some
        // are shared: the duration and interval edits store a size or a frequency, so the focus
        // goes to the box of that field.
        const Widget adcFreqBox = [](MBX380ConfigAdcPage *p) -> QWidget * { return p->adcFreqEdit()->valueBox(); };
        const Widget frameFreqBox = [](MBX380ConfigAdcPage *p) -> QWidget * { return p->frameFreqEdit()->valueBox(); };
        const Widget frameSizeBox = [](MBX380ConfigAdcPage *p) -> QWidget * { return p->frameSizeBox(); };
        const Widget histSizeBox = [](MBX380ConfigAdcPage *p) -> QWidget * { return p->histSizeBox(); };
        // Reads the requested frequency, which holds the typed value itself; the achieved one
        // depends on the limits.
        QTest::newRow("adc frequency") << Edit([](MBX380ConfigAdcPage *p) { typeFreq(p->adcFreqEdit(), 1000000); })
                                       << Read([](const Adc &a) { return a.adcReqFreq(); }) << QVariant(1000000.0)
                                       << "Change device '%1' adc frequency" << adcFreqBox;
        QTest::newRow("frame frequency") << Edit([](MBX380ConfigAdcPage *p) { typeFreq(p->frameFreqEdit(), 100); })
                                         << Read([](const Adc &a) { return a.reqFrameFreq(); }) << QVariant(100.0)
                                         << "Change device '%1' frame frequency" << frameFreqBox;
        // 1 / 0.01 s = 100 Hz, the same stored value, text and focus target as typing the
        // frequency.
        QTest::newRow("frame interval") << Edit([](MBX380ConfigAdcPage *p) { typeTime(p->frameIntervalEdit(), 0.01); })
                                        << Read([](const Adc &a) { return a.reqFrameFreq(); }) << QVariant(100.0)
                                        << "Change device '%1' frame frequency" << frameFreqBox;
        QTest::newRow("frame size") << Edit([](MBX380ConfigAdcPage *p) { p->frameSizeBox()->setValue(5000); })
                                    << Read([](const Adc &a) { return a.frameSize(); }) << QVariant(5000)
                                    << "Change device '%1' frame size from 1000000 to 5000 points" << frameSizeBox;
        // The expected 10000 points are 0.001 s at the 10 MHz a new module achieves.
        QTest::newRow("frame duration") << Edit([](MBX380ConfigAdcPage *p) { typeTime(p->frameDurationEdit(), 0.001); })
                                        << Read([](const Adc &a) { return a.frameSize(); }) << QVariant(10000)
                                        << "Change device '%1' frame size from 1000000 to 10000 points" << frameSizeBox;
        QTest::newRow("history size") << Edit([](MBX380ConfigAdcPage *p) { p->histSizeBox()->setValue(300); })
                                      << Read([](const Adc &a) { return a.historySize(); }) << QVariant(300)
                                      << "Change device '%1' history size from 0 to 300 points" << histSizeBox;
        // 0.00002 s at 10 MHz is 200 points.
        QTest::newRow("history duration")
            << Edit([](MBX380ConfigAdcPage *p) { typeTime(p->histDurationEdit(), 0.00002); })
            << Read([](const Adc &a) { return a.historySize(); }) << QVariant(200)
            << "Change device '%1' history size from 0 to 200 points" << histSizeBox;
        // The rows for the combo boxes pick by position, relying on the item order that
        // newModule() checks; position 1 is "Channel 1 rise".
        QTest::newRow("sync mode") << Edit([](MBX380ConfigAdcPage *p) { p->syncModeList()->setCurrentIndex(1); })
                                   << Read([](const Adc &a) { return int(a.syncMode()); })
                                   << QVariant(int(Adc::Ch1Rise)) << "Change device '%1' syncronization mode"
                                   << Widget([](MBX380ConfigAdcPage *p) -> QWidget * { return p->syncModeList(); });
        QTest::newRow("group mode") << Edit([](MBX380ConfigAdcPage *p) { p->groupModeList()->setCurrentIndex(1); })
                                    << Read([](const Adc &a) { return int(a.groupMode()); })
                                    << QVariant(int(Adc::Master)) << "Change device '%1' group work mode"
                                    << Widget([](MBX380ConfigAdcPage *p) -> QWidget * { return p->groupModeList(); });
        QTest::newRow("interface rate") << Edit([](MBX380ConfigAdcPage *p) { p->ifaceRateList()->setCurrentIndex(2); })
                                        << Read([](const Adc &a) { return int(a.adcIfaceTransfRate()); })
                                        << QVariant(int(Adc::Rate100K)) << "Change device '%1' interface transfer rate"
                                        << Widget(
                                               [](MBX380ConfigAdcPage *p) -> QWidget * { return p->ifaceRateList(); });
        // Both check boxes start checked, so the edit is to uncheck them and the history text
        // begins with "Disable".
        QTest::newRow("keep-alive") << Edit([](MBX380ConfigAdcPage *p) { p->keepAliveBox()->setChecked(false); })
                                    << Read([](const Adc &a) { return a.adcKeepAliveEnabled(); }) << QVariant(false)
                                    << "Disable keep-alive status periodic sending for device '%1'"
                                    << Widget([](MBX380ConfigAdcPage *p) -> QWidget * { return p->keepAliveBox(); });
        QTest::newRow("write autosuspend")
            << Edit([](MBX380ConfigAdcPage *p) { p->wrAutoSuspendBox()->setChecked(false); })
            << Read([](const Adc &a) { return a.adcWriteAutoSuspendEnabled(); }) << QVariant(false)
            << "Disable write autosuspend for device '%1'"
            << Widget([](MBX380ConfigAdcPage *p) -> QWidget * { return p->wrAutoSuspendBox(); });
    }
    void pageEdits()
    {
        QFETCH(Edit, edit);
        QFETCH(Read, read);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(Widget, focused);
        Script s;
        MBX380ConfigWidget *widget = s.widget();
        MBX380ConfigAdcPage *page = widget->adcPage();
        // A widget gets the keyboard focus in the active window only, so the focus checks below
        // need this to succeed.
        QVERIFY(showActive(widget));
        // Snapshots of the stored module let undo and redo be compared as a whole, which also
        // catches a side effect on some other setting.
        const QByteArray before = storedBytes(s.module);
        const QVariant old = read(s.adc());
        edit(page);
        QCOMPARE(read(s.adc()), value);
        const QByteArray after = storedBytes(s.module);
        QVERIFY(after != before);
        QCOMPARE(s.f.tracker()->historySize(), 1);
        QCOMPARE(s.f.tracker()->undoAction()->text(), QStringLiteral("Undo: ") + text.arg(s.name()));

        // Moves to the other tab and puts the focus elsewhere, so undo has to bring back both the
        // page and the editor for the checks to pass.
        widget->tabs()->setCurrentIndex(1);
        page->channelsView()->setFocus();
        s.f.tracker()->undo();
        QCOMPARE(read(s.adc()), old);
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(widget->tabs()->currentWidget(), page);
        // The focus may arrive after undo() has returned, so this polls while events are
        // processed, for up to 60000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), focused(page), 60000);
        // The page shows the configuration again.
        QCOMPARE(read(s.adc()), old);

        // Takes the focus away again; without this, the focus left by the undo would satisfy the
        // check after the redo.
        page->channelsView()->setFocus();
        s.f.tracker()->redo();
        QCOMPARE(storedBytes(s.module), after);
        QCOMPARE(read(s.adc()), value);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), focused(page), 60000);
    }

    // Edits are never merged, however quickly they follow each other; the value the configuration has makes none.
    void editsNeverMerge()
    {
        Script s;
        MBX380ConfigAdcPage *page = s.page();
        page->frameSizeBox()->setValue(5000);
        page->frameSizeBox()->setValue(6000);
        typeFreq(page->frameFreqEdit(), 10);
        typeFreq(page->frameFreqEdit(), 20);
        // Unchecking and checking again ends where it began, yet both steps must stay in the
        // history.
        page->keepAliveBox()->setChecked(false);
        page->keepAliveBox()->setChecked(true);
        // The oldest entry comes first. The device name is filled in over the finished list.
        QCOMPARE(history(),
                 (QStringList{QStringLiteral("Undo: Change device '%1' frame size from 1000000 to 5000 points"),
                              QStringLiteral("Undo: Change device '%1' frame size from 5000 to 6000 points"),
                              QStringLiteral("Undo: Change device '%1' frame frequency"),
                              QStringLiteral("Undo: Change device '%1' frame frequency"),
                              QStringLiteral("Undo: Disable keep-alive status periodic sending for device '%1'"),
                              QStringLiteral("Undo: Enable keep-alive status periodic sending for device '%1'")})
                     .replaceInStrings(QStringLiteral("%1"), s.name()));
        // The same value again, and a frequency within the fuzzy rule, record nothing.
        const int size = s.f.tracker()->historySize();
        // Sent straight to the tracker, because a spin box emits no change when it is set to the
        // value it already has.
        HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetFrameSize(*s.module, 6000));
        // A relative difference of 1e-14 is far below the 1e-12 that qFuzzyCompare() tolerates for
        // doubles, so it counts as the same frequency.
        HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetFrameFreq(*s.module, 20 * (1 + 1e-14)));
        QCOMPARE(s.f.tracker()->historySize(), size);
        QCOMPARE(s.f.tracker()->position(), size);
    }

    // The thresholds edit within the channel's range; every commit is an entry; undo loads the whole module.
    void thresholds()
    {
        // Channel 1 starts on range 4, which is +-0.5 V, with a threshold of 2 V that lies outside
        // it; channel 0 keeps its defaults for comparison.
        Script s([](Adc &adc) {
            adc.adcSetChRangeNum(1, 4);
            adc.adcSetChSyncThresholdHigh(1, 2.0);
        });
        MBX380ConfigAdcPage *page = s.page();
        QAbstractItemModel *model = page->channelsModel();
        const QModelIndex high0 = model->index(0, HighThreshold);
        // The editor gets its limits and unit text through these custom roles. Roles +3 and +4 are
        // the upper and lower bounds, and role +2 scales with the range: 10 / 128 = 0.078125 here.
        QCOMPARE(high0.data(Qt::UserRole + 1).toInt(), 3);
        QCOMPARE(high0.data(Qt::UserRole + 2).toDouble(), 0.078125);
        QCOMPARE(high0.data(Qt::UserRole + 3).toDouble(), 10.0);
        QCOMPARE(high0.data(Qt::UserRole + 4).toDouble(), -10.0);
        QCOMPARE(high0.data(Qt::UserRole + 6).toString(), QStringLiteral(" V"));
        QCOMPARE(high0.data(Qt::EditRole).toDouble(), 0.1);
        QVERIFY(model->flags(high0) & Qt::ItemIsEditable);
        // On +-0.5 V: a stored value outside the range is still shown.
        const QModelIndex high1 = model->index(1, HighThreshold);
        // The same ratio on the smaller range: 0.5 / 128 = 0.00390625.
        QCOMPARE(high1.data(Qt::UserRole + 2).toDouble(), 0.00390625);
        QCOMPARE(high1.data(Qt::UserRole + 3).toDouble(), 0.5);
        QCOMPARE(high1.data(Qt::UserRole + 4).toDouble(), -0.5);
        QCOMPARE(high1.data().toString(), QStringLiteral("2.000 V"));

        // Re-committing the value records an entry that changes nothing.
        const QByteArray before = storedBytes(s.module);
        // Differs from the page's spin boxes and frequencies, where an unchanged value records
        // nothing: a commit in the threshold column adds an entry even for the 0.1 V already
        // stored.
        QVERIFY(model->setData(high0, 0.1, Qt::EditRole));
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(s.f.tracker()->historySize(), 1);
        const QString channel = page->channelsModel()->channelUI(0)->channel()->displayName();
        QCOMPARE(
            s.f.tracker()->undoAction()->text(),
            QStringLiteral("Undo: Change device '%1' channel '%2' analog synchronization high threshold value to 0.1 V")
                .arg(s.name(), channel));

        QVERIFY(model->setData(model->index(0, LowThreshold), -0.25, Qt::EditRole));
        QCOMPARE(s.adc().adcChSyncThresholdLow(0), -0.25);
        QCOMPARE(model->index(0, LowThreshold).data().toString(), QStringLiteral("-0.250 V"));
        // The two-argument arg() fills both places in one pass, so a percent sequence inside the
        // device name is not taken for a placeholder.
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral(
                     "Undo: Change device '%1' channel '%2' analog synchronization low threshold value to -0.25 V")
                     .arg(s.name(), channel));
        const QByteArray after = storedBytes(s.module);
        // Takes back the low threshold only. The snapshot taken before the first entry still fits,
        // because that entry changed nothing.
        s.f.tracker()->undo();
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(model->index(0, LowThreshold).data().toString(), QStringLiteral("-0.100 V"));
        s.f.tracker()->redo();
        QCOMPARE(storedBytes(s.module), after);

        // Switching the range moves the editor's bounds.
        const auto *range = page->channelsModel()->channelUI(0)->rangeUI()->ranges().at(4);
        QVERIFY(model->setData(model->index(0, Range), range->displayName(), Qt::EditRole));
        // Reads through the index taken at the start, so the model must have kept its rows through
        // the undo, the redo and the range change.
        QCOMPARE(high0.data(Qt::UserRole + 3).toDouble(), 0.5);
        QCOMPARE(high0.data(Qt::UserRole + 2).toDouble(), 0.00390625);
    }

    // The mode column offers the three modes; a choice is an entry; undo loads the whole module.
    void channelMode()
    {
        Script s;
        MBX380ConfigAdcPage *page = s.page();
        QAbstractItemModel *model = page->channelsModel();
        const QModelIndex mode1 = model->index(1, Mode);
        const QByteArray before = storedBytes(s.module);
        // The table takes the mode's display text, and the stored result shows that it was turned
        // into the matching enum value.
        QVERIFY(model->setData(mode1, QStringLiteral("AC Coupled (AC only)"), Qt::EditRole));
        QCOMPARE(s.adc().adcChMode(1), Adc::AcOnly);
        QCOMPARE(mode1.data().toString(), QStringLiteral("AC Coupled (AC only)"));
        const QString channel = page->channelsModel()->channelUI(1)->channel()->displayName();
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' channel '%2' mode to 'AC Coupled (AC only)'")
                     .arg(s.name(), channel));
        QVERIFY(model->setData(mode1, QStringLiteral("Zero"), Qt::EditRole));
        QCOMPARE(s.adc().adcChMode(1), Adc::Zero);
        // One undo for each of the two choices; together they lead back past both to the DC mode.
        s.f.tracker()->undo();
        s.f.tracker()->undo();
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(mode1.data().toString(), QStringLiteral("DC Coupled (ACDC)"));
        // A value that is no mode fails and changes nothing.
        QVERIFY(!HLConfigModificationTracker::instance()->execute(
            new MBX380ConfigOpSetChMode(qobject_cast<MBX380ChannelUI *>(page->channelsModel()->channelUI(1)), 7)));
        QCOMPARE(storedBytes(s.module), before);
    }

    // The frame generation event: choosing and clearing are entries; undo puts the channel back and focuses the
    // picker; a read-only page's picker has no clear button.
    void frameGenerationEvent()
    {
        // The picker is enabled in the programmatic sync mode alone, and a disabled widget cannot
        // take the focus that is checked later.
        Script s([](Adc &adc) { adc.adcSetSyncMode(Adc::Internal); });
        // The session-running event supplies the channel that the test selects, so it is enabled
        // before the lookup. TstChGraph::flush() is called between changing channel links and
        // reading them back.
        HLConfigExecCtl::fromRoot(&s.f.root)->sysEvents()->setSessionRunEnabled(true);
        TstChGraph::flush();
        HLConfigChannel *event = sessionRunChannel(s.f.root);
        QVERIFY(event);
        MBX380ConfigWidget *widget = s.widget();
        MBX380ConfigAdcPage *page = widget->adcPage();
        HLInputSingleChRefConfigWidget *picker = page->eventPicker();
        HLConfigInput *input = s.module->frameReqGen()->input();
        QCOMPARE(picker->input(), input);
        QVERIFY(picker->clearButton());
        QVERIFY(choose(picker, event));
        TstChGraph::flush();
        QCOMPARE(input->channels(), QList<HLConfigChannel *>{event});
        QVERIFY(showActive(widget));
        picker->clearChannel();
        TstChGraph::flush();
        QVERIFY(input->channels().isEmpty());
        // Choosing and clearing share one text, so the entries differ by their order alone.
        QCOMPARE(history(),
                 (QStringList{QStringLiteral("Undo: device '%1' frame generation channel change").arg(s.name()),
                              QStringLiteral("Undo: device '%1' frame generation channel change").arg(s.name())}));
        page->channelsView()->setFocus();
        s.f.tracker()->undo();
        TstChGraph::flush();
        // Reads through the module again rather than through the earlier input pointer, so the
        // check does not depend on that object outliving the undo.
        QCOMPARE(s.module->frameReqGen()->input()->channels(), QList<HLConfigChannel *>{event});
        // The focus may be on the picker itself or on a widget inside it; either counts.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget() == page->eventPicker() ||
                                      page->eventPicker()->isAncestorOf(QApplication::focusWidget()),
                                  true, 60000);
        // Clearing an empty choice records nothing.
        s.f.tracker()->undo();
        TstChGraph::flush();
        page->eventPicker()->clearChannel();
        // The position is checked and not the size, since the two undone entries are still kept
        // for redo. A recorded clear would have moved the position to 1.
        QCOMPARE(s.f.tracker()->position(), 0);

        // The last constructor argument makes the widget read-only. It is built beside the panel's
        // widget, on the same module.
        MBX380ConfigWidget readOnly(nullptr, s.module, false);
        QCOMPARE(readOnly.adcPage()->eventPicker()->input(), s.module->frameReqGen()->input());
        QVERIFY(!readOnly.adcPage()->eventPicker()->clearButton());
    }

    // A read-only page keeps the enabling rules but makes no operation; the next refresh shows the configuration.
    void readOnlyPage()
    {
        Script s;
        MBX380ConfigWidget widget(nullptr, s.module, false);
        MBX380ConfigAdcPage *page = widget.adcPage();
        // Read-only does not show as disabled editors: they still accept input, which is why the
        // edits below have to be checked for leaving the configuration alone.
        QVERIFY(page->frameSizeBox()->isEnabled());
        QVERIFY(page->syncModeList()->isEnabled());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        page->frameSizeBox()->setValue(5000);
        // Position 8 is the last item, continuous acquisition. With a writable page this would
        // disable the frame group and change the stored mode.
        page->syncModeList()->setCurrentIndex(8);
        page->keepAliveBox()->setChecked(false);
        typeTime(page->frameDurationEdit(), 0.001);
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QCOMPARE(s.adc().frameSize(), 1000000);
        // The page does not revert the rejected input by itself; this refresh reads the
        // configuration back into the editors.
        page->uiUpdate();
        QCOMPARE(page->frameSizeBox()->value(), 1000000);
        QCOMPARE(page->syncModeList()->currentText(), QStringLiteral("Periodically"));
        QVERIFY(page->keepAliveBox()->isChecked());
    }

    // An edit of a module that is gone fails with the device error and changes nothing; the history stays usable.
    void deviceGone()
    {
        Script s;
        // Built while the module exists, then run after its removal: the operation has to look the
        // device up in the document it is given instead of following a pointer to it.
        auto *op = new MBX380ConfigOpSetSyncMode(*s.module, Adc::Cont);
        // Taken before the removal, because it is made from the live module; afterwards it can
        // only report that nothing matches.
        const HLDeviceOpTarget target(*s.module);
        s.f.devices()->removeDevice(s.module);
        AcqError err;
        QVERIFY(!target.findConfigDevice(&s.f.root, err));
        QCOMPARE(err.code(), -14);
        AcqError execErr;
        // Run directly and not through the tracker, so the error can be read and the operation
        // stays with the test, which deletes it.
        op->exec(&s.f.root, execErr);
        QCOMPARE(execErr.code(), -14);
        delete op;
    }

    // A script is closed as the configurator closes it: the Devices page lets its widgets go, then the document is
    // destroyed whole while the history still holds the page's and the table's edits, which refer to nothing in it.
    void documentDestroyedWhole()
    {
        // The Script serves just to produce a saved document. Its scope ends before the second
        // document is built, so the fixture is gone by the time the tracker is pointed at the new
        // root.
        QJsonObject stored;
        {
            Script s([](Adc &adc) {
                enableBoth(adc);
                adc.adcSetSyncMode(Adc::Internal);
            });
            s.f.root.save(stored);
        }
        auto root = std::make_unique<HLConfig>();
        AcqError err;
        root->load(stored, err);
        QVERIFY(err.isSuccess());
        HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
        // The tracker is a singleton, so it has to be given this document before the widget makes
        // edits.
        tracker->setConfig(root.get());
        HLConfigDevice *module = nullptr;
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(root.get())->allDevices()) {
            // adcOf() dereferences devConfig(), so devices without one are sorted out first.
            if (device->devConfig() && adcOf(device))
                module = device;
        }
        QVERIFY(module);
        auto widget = std::make_unique<MBX380ConfigWidget>(nullptr, module, true);
        MBX380ConfigAdcPage *page = widget->adcPage();
        QVERIFY(showActive(widget.get()));
        // Two edits from the page and one from the table, so both kinds of operation are in the
        // history when the document goes.
        page->frameSizeBox()->setValue(5000);
        typeTime(page->frameIntervalEdit(), 0.5);
        QVERIFY(page->channelsModel()->setData(page->channelsModel()->index(0, HighThreshold), 0.2, Qt::EditRole));
        QCOMPARE(tracker->historySize(), 3);
        // Leaves two entries to undo and one to redo, so the history holds operations on both
        // sides of its position during the destruction.
        tracker->undo();
        // The widget goes first because it works on the module, which the document destroys.
        widget.reset();
        root.reset();
        TstChGraph::flush();
        QCOMPARE(tracker->historySize(), 3);
        // Destroys the operations after their document; one that still referred to something
        // inside it would reach freed memory here. It also leaves the shared history empty for the
        // next test.
        tracker->clear();
    }

    // The units shown start as MHz, kHz and ms; a choice is kept in the page's group and comes back on a new page.
    void viewState()
    {
        Script s;
        // Held in a unique_ptr so that the first widget can be replaced by a new one that knows
        // nothing but the saved state.
        auto owner = std::make_unique<MBX380ConfigWidget>(nullptr, s.module, true);
        MBX380ConfigWidget *widget = owner.get();
        widget->restoreUiState();
        MBX380ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(page->adcFreqEdit()->unitMultCoef(), 1000000);
        QCOMPARE(page->frameFreqEdit()->unitMultCoef(), 1000);
        for (HLMultiUnitValueEdit *edit : {page->frameDurationEdit(), page->histDurationEdit(),
                                           page->frameIntervalEdit(), page->frameTransfTimeEdit()})
            QCOMPARE(edit->unit(), &Acq::Units::Time::ms());
        page->adcFreqEdit()->setUnitMultCoef(1000);
        page->frameFreqEdit()->setUnitMultCoef(1);
        page->frameIntervalEdit()->setUnit(Acq::Units::Time::s());
        page->frameTransfTimeEdit()->setUnit(Acq::Units::Time::us());
        widget->saveUiState();
        // Looks at the stored key itself, so renaming it in the page fails here even if saving and
        // restoring still agree with each other.
        QCOMPARE(uiState(QStringLiteral("MBX380ConfigAdcPage"), QStringLiteral("FreqUnitUnitMultCoef")).toInt(), 1000);
        // The new widget is constructed before reset() deletes the old one. After this line the
        // earlier widget and page pointers are dangling, so page is fetched again below.
        owner.reset(new MBX380ConfigWidget(nullptr, s.module, true));
        owner->restoreUiState();
        page = owner->adcPage();
        QCOMPARE(page->adcFreqEdit()->unitMultCoef(), 1000);
        QCOMPARE(page->frameFreqEdit()->unitMultCoef(), 1);
        QCOMPARE(page->frameIntervalEdit()->unit(), &Acq::Units::Time::s());
        QCOMPARE(page->frameTransfTimeEdit()->unit(), &Acq::Units::Time::us());
        // This edit's unit was not changed, which shows that the time edits keep their units
        // separately.
        QCOMPARE(page->frameDurationEdit()->unit(), &Acq::Units::Time::ms());
        // Display units are view state: changing, saving and restoring them must not count as
        // edits of the document.
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // The information widget shows the PLD version after the standard rows.
    void information()
    {
        // Declared before the widgets that get its address, so it is destroyed after them.
        const Acq::MBX380Info info(QStringLiteral("0042"), 7);
        MBX380InfoWidget widget(nullptr, &info);
        QCOMPARE(infoRow(&widget, QStringLiteral("PLD Version")), QStringLiteral("7"));
        // The factory has to choose this widget from the device kind. It gets no parent here, so
        // the unique_ptr is what deletes it.
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX380")), &info));
        QVERIFY(qobject_cast<MBX380InfoWidget *>(made.get()));
    }
};

// Registers the class with the test program. As the class is declared in a source file with
// Q_OBJECT, its generated moc code has to be included at the end.
AXW_TEST_CLASS(TestMbx380Pages)

#include "tst_mbx380pages.moc"
