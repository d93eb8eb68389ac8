/*
 * Drives the configuration pages of the MBX340, MBX350 and MBX330 modules through Qt Test and
 * checks them against the stored configuration and the undo history. A test builds a Script, which
 * loads a module into a fresh fixture document, then takes the page from the device panel or
 * constructs the widget itself. Edits go through combo boxes, table model cells or operations
 * handed to the tracker, and the results are read back from the ADC configuration, the model, the
 * history texts and the serialized bytes. The tweak given to Script writes to the configuration
 * before loading, so it leaves no history entries and can set up states the page would refuse.
 */
#include "acq/core/acqunits.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/adc/acqdevadcicpsensorroutupdater.h"
#include "acq/mbx/mbx330/acqmbx330config.h"
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxpar/mbx330configwidget.h"
#include "hl/devui/mbxpar/mbx340configadcop.h"
#include "hl/devui/mbxpar/mbx340configwidget.h"
#include "hl/devui/mbxpar/mbx350configwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"
#include "tests/hl/devui/pagetesthelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace MbxTest;
using namespace PageTest;
using DevuiTest::history;
using Adc340 = Acq::MBX340AdcConfig;
using Adc350 = Acq::MBX350AdcConfig;
using Adc330 = Acq::MBX330AdcConfig;
using Tweak = std::function<void(Acq::DeviceConfig &)>;

namespace {

// The order must match the table headers checked in withoutIcp, since the tests address cells by
// these numbers.
enum Column340 { En, Channel, CustomName, Range, AcCoupling, Mode, DataConversion, SensorROut };
// Only the columns that sit elsewhere get their own names: En, Channel and CustomName are 0 to 2
// in both tables, while "Data conversion" is column 3 here and 6 in the MBX340 table.
enum Column350 { DataConversion350 = 3, SensorROut350 = 4 };

// Reads the flag instead of trying setData, so a locked cell can be checked without risking a
// change to the configuration.
bool editable(const QModelIndex &index)
{
    return index.flags() & Qt::ItemIsEditable;
}

// A script stored with a crate "CN16-0001" on the implied local server and a module of the model and information
// in its slot 4, its configuration set by tweak, loaded into the devui fixture's document as a file is.
struct Script
{
    Script(const QString &typeId, const Acq::DeviceInfo &info, const Tweak &tweak = {})
        : module(loadModuleScript(f.root, typeId, 4, info, tweak))
    {}
    // Selects the module in the panel, which makes its widget the current one, and casts that. The
    // result is null when the module's widget is of another class, so the template argument has to
    // fit the type id given to the constructor.
    template <class Widget> Widget *widget()
    {
        f.panel.selectDevice(module);
        return qobject_cast<Widget *>(f.panel.currentDeviceWidget());
    }
    QString name() const { return module->displayName(); }
    // Dereferences the cast at once, so Adc must be the configuration class of the loaded module.
    // It is looked up anew on each call, so a test keeps no reference across an undo.
    template <class Adc> Adc &adc() const { return *qobject_cast<Adc *>(module->devConfig()->adcConfig()); }
    Acq::DevAdcICPConfig &icp() const { return *module->devConfig()->adcICPConfig(); }

    // Must stay above module: members are initialized in the order of declaration, and the
    // initializer of module already passes f.root to the loader.
    DevuiTest::Fixture f;
    HLConfigDevice *module;
};

// Returns references to function statics, built once on the first call, so tests may keep the
// address of the result, as the information widgets in withoutIcp do. The two differ in type info
// and serial number; typeInfo2 is the one with ICP inputs.
const Acq::MBX340Info &info340(bool icp)
{
    static const Acq::MBX340Info with(&Acq::MBX340TypeInfo::typeInfo2(), QStringLiteral("340-2"), 3, true);
    static const Acq::MBX340Info without(&Acq::MBX340TypeInfo::typeInfo1(), QStringLiteral("340-1"), 3, true);
    return icp ? with : without;
}

// Builds a tweak that enables the first count channels; a negative format or code leaves that
// setting as it is. It writes to the ADC configuration directly, so the page's channel limit does
// not apply: enable(4, Adc340::Fmt24, 0) really loads four channels where the page keeps two. It
// needs an MBXIcpAdcConfig, which serves the MBX340 and MBX350 modules.
Tweak enable(int count, int format = -1, int code = -1)
{
    return [count, format, code](Acq::DeviceConfig &config) {
        auto *adc = qobject_cast<Acq::MBXIcpAdcConfig *>(config.adcConfig());
        if (format >= 0)
            adc->adcSetDataFormat(Acq::MBXIcpAdcConfig::DataFormat(format));
        if (code >= 0)
            adc->adcSetFreqCode(code);
        for (int ch = 0; ch < count; ++ch)
            adc->adcSetChEnabled(ch, true);
    };
}

// The channels enabled in the table, by row.
QList<int> enabledRows(const QAbstractItemModel *model)
{
    // Taken from the check states in the model rather than from the configuration, so the tests
    // see what the table shows.
    QList<int> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, En).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            rows << r;
    }
    return rows;
}

// The rows whose channel may be enabled now. A channel that is already enabled counts too: with
// the limit reached, the result is just the enabled rows.
QList<int> availableRows(const MBXIcpChannelsModel *model)
{
    QList<int> rows;
    for (int r = 0; r < model->channelUICount(); ++r) {
        if (model->channelUI(r)->canEnable())
            rows << r;
    }
    return rows;
}

// The user picks the item of the data.
void choose(HLComboBox *box, const QVariant &data)
{
    // Matches on the item data, so the caller need not know the position of the item. Changing the
    // index makes the page react as it does to a user's choice; when nothing matches, or the item
    // is current already, the page gets no signal.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == data.toInt())
            box->setCurrentIndex(i);
    }
}

// A stand-alone source of a sensor resistance. sensorResistance depends on its being attached to a
// channel, not on the 250.0 it returns, and it ignores changes of the current source.
class RoutSensor : public Acq::DevAdcICPSensorRoutUpdater
{
public:
    double sensorROut(double) const override { return 250.0; }

protected:
    void iSrcChanged(double) override {}
};

} // namespace

// The MBX340 pages: frequency codes, data format, current source, the channels' modes and the availability rule.
class TestMbx340Pages : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }
    // Set here rather than at the end of decimalComma, because a failed check returns from the
    // test at once, while Qt Test still runs cleanup.
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    // The modification without ICP inputs: no current source row, only "Diff.", no sensor cells, ICP off.
    void withoutIcp()
    {
        Script s("MBX340", info340(false));
        auto *widget = s.widget<MBX340ConfigWidget>();
        QVERIFY(widget);
        MBX340ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(widget->tabs()->tabText(0), QStringLiteral("ADC"));
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(widget->tabs()->widget(1)));
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        const QStringList freqs = itemTexts(page->freqList());
        QCOMPARE(freqs.size(), 16);
        // Six significant digits: 117187.5 Hz is shown as 117.188 kHz. Index 14 is that frequency
        // divided by 128, 915.527 Hz, and the last one is 78125 Hz divided by 128, 610.352 Hz.
        QCOMPARE(freqs.first(), QStringLiteral("117.188 kHz"));
        QCOMPARE(freqs.at(14), QStringLiteral("915.527 Hz"));
        QCOMPARE(freqs.last(), QStringLiteral("610.352 Hz"));
        QCOMPARE(itemTexts(page->dataFmtList()), (QStringList{"24 bit", "20 bit"}));
        // isHidden tells whether the row itself was hidden. isVisible would be false for any
        // control here as long as the window is not shown.
        QVERIFY(page->iSrcList()->isHidden());
        const QAbstractItemModel *model = page->channelsModel();
        QCOMPARE(headers(model), (QStringList{"En", "Channel", "Custom name", "Range", "AC Coupling", "Mode",
                                              "Data conversion", "Sensor Rout"}));
        QCOMPARE(model->rowCount(), 4);
        auto *row = qobject_cast<MBX340ChannelUI *>(page->channelsModel()->channelUI(0));
        QCOMPARE(row->modes().size(), 1);
        QCOMPARE(model->index(0, Mode).data().toString(), QStringLiteral("Diff."));
        QCOMPARE(model->index(0, Range).data().toString(), QStringLiteral("± 10 V"));
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(model->index(r, SensorROut).data().toString(), QString());
            QVERIFY(!editable(model->index(r, SensorROut)));
        }
        // Selecting the device and filling the page must not count as an edit.
        QCOMPARE(s.f.tracker()->historySize(), 0);

        // The information widget needs no loaded script: it is built from the module kind and the
        // information alone. The unique_ptr owns it because it has no parent here.
        const std::unique_ptr<HLDeviceInfoWidget> info(HLDeviceInfoWidget::create(kind("MBX340"), &info340(false)));
        QCOMPARE(infoRow(info.get(), "PLD Version"), QStringLiteral("3"));
        QCOMPARE(infoRow(info.get(), "Support ICP"), QStringLiteral("off"));
        QCOMPARE(infoRow(info.get(), "Extended ICP LF band"), QStringLiteral("<none>"));
        const std::unique_ptr<HLDeviceInfoWidget> icpInfo(HLDeviceInfoWidget::create(kind("MBX340"), &info340(true)));
        QCOMPARE(infoRow(icpInfo.get(), "Support ICP"), QStringLiteral("on"));
        QCOMPARE(infoRow(icpInfo.get(), "Extended ICP LF band"), QStringLiteral("on"));
    }

    // The lists follow the program language's number format; the operation texts do not.
    void decimalComma()
    {
        // Comes before Script, so that the page is built and its lists are filled under the new
        // language.
        QTranslationSwitch::instance()->setLanguage(QStringLiteral("ru"));
        Script s("MBX340", info340(true));
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        QVERIFY(!page->iSrcList()->isHidden());
        // Only the part before the first space is compared, which keeps the unit symbol out of the
        // check.
        QCOMPARE(page->freqList()->itemText(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("117,188"));
        QCOMPARE(page->iSrcList()->itemText(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("2,86"));
        QCOMPARE(page->iSrcList()->itemText(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("10"));
        const int from = s.adc<Adc340>().freqCode();
        // The starting code is pinned because the text below names its frequency: code 0 is
        // 117187.5 Hz, printed with six digits as 117188, and code 1 is 78125 Hz. Both are in
        // hertz, with no decimal comma.
        QCOMPARE(from, 0);
        page->freqList()->setCurrentIndex(1);
        QVERIFY(s.f.tracker()->undoAction()->text().contains(QStringLiteral("from 117188 to 78125 ")));
    }

    // Every page edit is one entry, also with the value the module has already; undo loads the module back.
    void pageEditsAlwaysRecorded()
    {
        Script s("MBX340", info340(true));
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        // The serialized module is the reference for undo: equal bytes mean that no part of the
        // stored configuration was left changed.
        const QByteArray before = storedBytes(s.module);
        const int from = s.adc<Adc340>().freqCode();
        // The list index is the frequency code, so index 3 becomes code 3, 39062.5 Hz.
        page->freqList()->setCurrentIndex(3);
        QCOMPARE(s.adc<Adc340>().freqCode(), 3);
        // Called directly because a combo box sends no change signal when its current index is set
        // again. This is how an edit with an unchanged value is reached, and it still has to give
        // an entry, "from 39062.5 to 39062.5".
        page->setAdcFreq();
        page->setDataFmt();
        page->iSrcList()->setCurrentIndex(1);
        QCOMPARE(static_cast<Acq::MBX340AdcICPConfig &>(s.icp()).iSrcValue(), Acq::MBX340AdcICPConfig::ISrc10);
        page->setISrc();
        const QString name = s.name();
        const QString hz = Acq::Units::Frequency::Hz().symbol();
        // Five entries, oldest first: the new frequency, the same frequency again, the unchanged
        // data format, the new current source and the same source again.
        QCOMPARE(history(),
                 (QStringList{
                     QStringLiteral("Undo: Change device '%1' ADC frequency from %2 to 39062.5 %3")
                         .arg(name, QString::number(Acq::MBX340TypeInfo::freqByCode(from), 'g', 6), hz),
                     QStringLiteral("Undo: Change device '%1' ADC frequency from 39062.5 to 39062.5 %2").arg(name, hz),
                     QStringLiteral("Undo: Change device '%1' adc data format").arg(name),
                     QStringLiteral("Undo: Change device '%1' current source value").arg(name),
                     QStringLiteral("Undo: Change device '%1' current source value").arg(name)}));
        // Counts the position, not the history size, because undone entries stay in the history
        // for redo.
        while (s.f.tracker()->position() > 0)
            QVERIFY(s.f.tracker()->undo());
        QCOMPARE(storedBytes(s.module), before);
        // Undo has to refresh the controls as well as the configuration, or the page would show
        // values the module no longer has.
        QCOMPARE(page->freqList()->currentIndex(), from);
        QCOMPARE(page->iSrcList()->currentIndex(), 0);
    }

    // 24 bit at 117187.5 Hz keeps channels 1 and 2 and locks 3 and 4; 20 bit unlocks them without enabling them;
    // one undo of the frequency brings back the frequency and the four channels.
    void fastestFrequencyLimitsChannels()
    {
        // Starts at code 5, where all four channels fit at 24 bit, so the drop to two below comes
        // from the frequency change alone.
        Script s("MBX340", info340(false), enable(4, Adc340::Fmt24, 5));
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        MBXIcpChannelsModel *model = page->channelsModel();
        QCOMPARE(enabledRows(model), (QList<int>{0, 1, 2, 3}));
        const QByteArray before = storedBytes(s.module);
        page->freqList()->setCurrentIndex(0);
        QCOMPARE(s.adc<Adc340>().freqCode(), 0);
        QCOMPARE(enabledRows(model), (QList<int>{0, 1}));
        QCOMPARE(availableRows(model), (QList<int>{0, 1}));
        // Row 2 is refused by the model itself, so the limit holds for direct calls too, not just
        // through the view.
        QVERIFY(!model->setData(model->index(2, En), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!editable(model->index(3, Mode)));
        // Switching off channels 3 and 4 belongs to the frequency operation, and the refused edit
        // leaves no trace, so there is a single entry.
        QCOMPARE(s.f.tracker()->historySize(), 1);

        choose(page->dataFmtList(), Adc340::Fmt20);
        QCOMPARE(s.adc<Adc340>().dataFormat(), Adc340::Fmt20);
        QCOMPARE(availableRows(model), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(enabledRows(model), (QList<int>{0, 1}));

        // The first undo takes back the format: the limit of two returns while the same two
        // channels stay enabled. The second one takes back the frequency together with the
        // channels it had switched off.
        QVERIFY(s.f.tracker()->undo());
        QCOMPARE(availableRows(model), (QList<int>{0, 1}));
        QVERIFY(s.f.tracker()->undo());
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(enabledRows(model), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(availableRows(model), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(page->freqList()->currentIndex(), 5);
        // Redo must apply the limit again and not just the frequency code, or four channels would
        // stay enabled at code 0.
        QVERIFY(s.f.tracker()->redo());
        QCOMPARE(enabledRows(model), (QList<int>{0, 1}));
        QCOMPARE(availableRows(model), (QList<int>{0, 1}));
    }

    // At 78125 Hz and 24 bit three channels work: the fourth is locked until one of the three is cleared.
    void limitReachedLocksTheRest()
    {
        Script s("MBX340", info340(false), enable(3, Adc340::Fmt24, 1));
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        MBXIcpChannelsModel *model = page->channelsModel();
        QCOMPARE(availableRows(model), (QList<int>{0, 1, 2}));
        QVERIFY(!model->setData(model->index(3, En), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(s.f.tracker()->historySize(), 0);
        // Clears a channel in the middle on purpose: the limit counts enabled channels and does
        // not care which rows they are in, so the freed place can go to row 3.
        QVERIFY(model->setData(model->index(1, En), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(availableRows(model), (QList<int>{0, 1, 2, 3}));
        QVERIFY(model->setData(model->index(3, En), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(enabledRows(model), (QList<int>{0, 2, 3}));
        // With three channels enabled again, the row that was cleared is now the locked one.
        QCOMPARE(availableRows(model), (QList<int>{0, 2, 3}));
    }

    // A script loaded with more channels than its frequency allows: the editable page switches the extra ones off
    // and leaves the script modified; a read-only widget writes nothing.
    void bindingOverTheLimit_data()
    {
        QTest::addColumn<bool>("editEnabled");
        QTest::newRow("editable") << true;
        QTest::newRow("read-only") << false;
    }
    void bindingOverTheLimit()
    {
        QFETCH(bool, editEnabled);
        Script s("MBX340", info340(false), enable(4, Adc340::Fmt24, 0));
        // Marks the document as saved, so a modified state seen later can only come from
        // constructing the widget.
        s.f.tracker()->saveDone();
        const QByteArray loaded = storedBytes(s.module);
        // Constructed directly to choose editEnabled. It is declared after s and therefore
        // destroyed before the module it shows.
        MBX340ConfigWidget widget(nullptr, s.module, editEnabled);
        MBX340ConfigAdcPage *page = widget.adcPage();
        QCOMPARE(page->freqList()->isEnabled(), editEnabled);
        QCOMPARE(page->dataFmtList()->isEnabled(), editEnabled);
        // The correction made while binding is no user edit: the document becomes modified, but
        // there is no entry with which to undo it.
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QCOMPARE(s.f.tracker()->isModified(), editEnabled);
        if (editEnabled) {
            QCOMPARE(enabledRows(page->channelsModel()), (QList<int>{0, 1}));
        } else {
            QCOMPARE(storedBytes(s.module), loaded);
            QVERIFY(page->channelsView()->editTriggers() == QAbstractItemView::NoEditTriggers);
            // A disabled combo box still accepts an index set by code and still sends its signal,
            // so this checks that the page's handler itself writes nothing when read-only.
            page->freqList()->setCurrentIndex(4);
            QCOMPARE(s.f.tracker()->historySize(), 0);
            QCOMPARE(storedBytes(s.module), loaded);
        }
    }

    // "Diff." to "ICP" keeps the range number, turns the AC coupling cell off and the sensor cell on.
    void modeKeepsRangeNumber_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("diffText");
        QTest::addColumn<QString>("icpText");
        QTest::newRow("range 0") << 0 << "± 10 V"
                                 << "~ 5 V";
        QTest::newRow("range 1") << 1 << "± 2 V"
                                 << "~ 1 V";
    }
    void modeKeepsRangeNumber()
    {
        QFETCH(int, range);
        QFETCH(QString, diffText);
        QFETCH(QString, icpText);
        // The range is set by number before loading. The same number means another range in each
        // mode: number 1 is "± 2 V" in "Diff." and "~ 1 V" in "ICP".
        Script s("MBX340", info340(true), [range](Acq::DeviceConfig &config) {
            auto *adc = qobject_cast<Adc340 *>(config.adcConfig());
            adc->adcSetChEnabled(0, true);
            adc->adcSetChRangeNum(0, range);
        });
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        QAbstractItemModel *model = page->channelsModel();
        QCOMPARE(model->index(0, Range).data().toString(), diffText);
        QVERIFY(editable(model->index(0, AcCoupling)));
        QVERIFY(!editable(model->index(0, SensorROut)));
        // Coupling is set to AC first, so that the later blank cell is known to come from the ICP
        // mode and not from a default value. The cells take the displayed text as the edit value.
        QVERIFY(model->setData(model->index(0, AcCoupling), QStringLiteral("On (AC)"), Qt::EditRole));
        QCOMPARE(s.adc<Adc340>().chAcMode(0), Adc340::AcModeAc);
        QVERIFY(model->setData(model->index(0, Mode), QStringLiteral("ICP"), Qt::EditRole));
        QCOMPARE(s.adc<Adc340>().chMode(0), Adc340::ChModeIcp);
        QCOMPARE(s.adc<Adc340>().adcChRangeNum(0), range);
        QCOMPARE(model->index(0, Range).data().toString(), icpText);
        QVERIFY(!editable(model->index(0, AcCoupling)));
        QCOMPARE(model->index(0, AcCoupling).data().toString(), QString());
        QVERIFY(editable(model->index(0, SensorROut)));
        const QString name = s.name();
        QCOMPARE(history(),
                 (QStringList{QStringLiteral("Undo: Change device'%1' channel 'Channel 1' AC coupling mode").arg(name),
                              QStringLiteral("Undo: Change device'%1' channel 'Channel 1' mode").arg(name)}));
        // Takes back the mode change only; the coupling edit below it in the history stays
        // applied.
        QVERIFY(s.f.tracker()->undo());
        QCOMPARE(model->index(0, Range).data().toString(), diffText);
        QVERIFY(editable(model->index(0, AcCoupling)));
    }

    // A mode or coupling the row does not offer fails the operation and records nothing; the same mode again is an
    // entry that changes nothing.
    void channelOpIds()
    {
        Script s("MBX340", info340(false));
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        auto *row = qobject_cast<MBX340ChannelUI *>(page->channelsModel()->channelUI(1));
        const QByteArray before = storedBytes(s.module);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // The operations are built by hand because the table offers no such choices: without ICP
        // inputs the row has just "Diff.". A failing execute returns false and must leave both
        // history and configuration untouched.
        QVERIFY(!s.f.tracker()->execute(new MBX340ConfigOpSetChannelMode(row, Adc340::ChModeIcp)));
        QVERIFY(!s.f.tracker()->execute(new MBX340ConfigOpSetChannelAcMode(row, 5)));
        QCOMPARE(s.f.tracker()->historySize(), 0);
        QCOMPARE(storedBytes(s.module), before);
        // Setting the current mode again is a valid operation: it is recorded even though the
        // stored bytes stay equal.
        QVERIFY(s.f.tracker()->execute(new MBX340ConfigOpSetChannelMode(row, Adc340::ChModeDiff)));
        QCOMPARE(s.f.tracker()->historySize(), 1);
        QCOMPARE(storedBytes(s.module), before);
    }

    // "Sensor Rout": empty at 0, two decimals without group separator, the editor's limits, one entry per change.
    void sensorResistance()
    {
        // Both channels are put into ICP mode because the sensor cell is locked in "Diff.".
        // Channel 2 is left for the check with an attached sensor.
        Script s("MBX340", info340(true), [](Acq::DeviceConfig &config) {
            auto *adc = qobject_cast<Adc340 *>(config.adcConfig());
            adc->adcSetChEnabled(0, true);
            adc->adcSetChMode(0, Adc340::ChModeIcp);
            adc->adcSetChMode(1, Adc340::ChModeIcp);
        });
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        QAbstractItemModel *model = page->channelsModel();
        const QModelIndex cell = model->index(0, SensorROut);
        const QString ohm = Acq::Units::Resistance::ohm().symbol();
        QCOMPARE(cell.data().toString(), QString());
        // The settings for the editor come through user roles: 2 decimals, the limits 1 and
        // 100000, and the unit with a leading space. The value 0, shown as an empty cell, lies
        // outside those limits.
        QCOMPARE(cell.data(Qt::UserRole + 1).toInt(), 2);
        QCOMPARE(cell.data(Qt::UserRole + 2).toDouble(), 1.0);
        QCOMPARE(cell.data(Qt::UserRole + 3).toDouble(), 100000.0);
        QCOMPARE(cell.data(Qt::UserRole + 4).toDouble(), 0.0);
        QCOMPARE(cell.data(Qt::UserRole + 6).toString(), QLatin1Char(' ') + ohm);
        QCOMPARE(model->headerData(SensorROut, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Sensor output resistance"));
        QVERIFY(model->setData(cell, 1234.5, Qt::EditRole));
        QCOMPARE(s.icp().adcICPChSensorROut(0), 1234.5);
        QCOMPARE(cell.data().toString(), QStringLiteral("1234.50 ") + ohm);
        // The same value again is accepted but not recorded, unlike the frequency and format edits
        // of the page, so the history below holds one entry.
        QVERIFY(model->setData(cell, 1234.5, Qt::EditRole));
        QCOMPARE(history(), QStringList{QStringLiteral("Undo: Change device '%1' channel 'Channel 1' sensor output "
                                                       "resistance from 0 to 1234.5 %2")
                                            .arg(s.name(), ohm)});

        // A sensor supplies channel 2's value: shown, not editable.
        RoutSensor sensor;
        s.icp().adcICPChSetSensorROutUpdater(1, &sensor);
        // The sensor was attached on the configuration directly, not by an operation, so the table
        // has to be told to read its data again.
        page->channelsModel()->updateAllData();
        const QModelIndex supplied = model->index(1, SensorROut);
        QVERIFY(!editable(supplied));
        QVERIFY(!model->setData(supplied, 10.0, Qt::EditRole));
        // Detached while sensor still exists: it is a local declared after s, so it is destroyed
        // before the configuration that holds the pointer.
        s.icp().adcICPChSetSensorROutUpdater(1, nullptr);
    }

    // An edit whose device is gone fails on undo with the device-not-found error.
    void undoAfterRemoval()
    {
        Script s("MBX340", info340(false));
        MBX340ConfigAdcPage *page = s.widget<MBX340ConfigWidget>()->adcPage();
        page->freqList()->setCurrentIndex(2);
        // Removed through the device list and not through the tracker, so the frequency edit is
        // still the entry that undo tries next. The page and the module are not touched after
        // this.
        s.f.devices()->removeDevice(s.module);
        // Created just before the undo, so the count covers the one message the undo must give.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!s.f.tracker()->undo());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->error().code(), -14);
    }
};

AXW_TEST_CLASS(TestMbx340Pages)

// The MBX350 pages: eight ICP channels, other limits, a current source edit that needs a change.
class TestMbx350Pages : public QObject
{
    Q_OBJECT
private slots:
    // There is no cleanup here because none of these tests switches the language.
    void init() { clearUiState(); }

    void layout()
    {
        Script s("MBX350", Acq::MBX350Info());
        auto *widget = s.widget<MBX350ConfigWidget>();
        QVERIFY(widget);
        MBX350ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        const QStringList freqs = itemTexts(page->freqList());
        QCOMPARE(freqs.size(), 8);
        QCOMPARE(freqs.first(), QStringLiteral("78.125 kHz"));
        // Each code halves the frequency: index 4 is 78125 / 16 = 4882.81 Hz and index 7 is 78125
        // / 128 = 610.352 Hz.
        QCOMPARE(freqs.at(4), QStringLiteral("4.88281 kHz"));
        QCOMPARE(freqs.last(), QStringLiteral("610.352 Hz"));
        QVERIFY(!page->iSrcList()->isHidden());
        QAbstractItemModel *model = page->channelsModel();
        QCOMPARE(headers(model), (QStringList{"En", "Channel", "Custom name", "Data conversion", "Sensor Rout"}));
        QCOMPARE(model->rowCount(), 8);
        // The script is loaded without a tweak: unlike on the MBX340, no mode has to be chosen
        // before the sensor cells can be edited.
        for (int r = 0; r < 8; ++r)
            QVERIFY(editable(model->index(r, SensorROut350)));
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // How many of eight enabled channels each frequency and format keep.
    void availability_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kept");
        QTest::newRow("24 bit, 78125 Hz") << int(Adc350::Fmt24) << 0 << 3;
        QTest::newRow("20 bit, 78125 Hz") << int(Adc350::Fmt20) << 0 << 6;
        QTest::newRow("24 bit, 39062.5 Hz") << int(Adc350::Fmt24) << 1 << 6;
        QTest::newRow("20 bit, 39062.5 Hz") << int(Adc350::Fmt20) << 1 << 8;
        QTest::newRow("24 bit, 19531.25 Hz") << int(Adc350::Fmt24) << 2 << 8;
        QTest::newRow("20 bit, 610.352 Hz") << int(Adc350::Fmt20) << 7 << 8;
    }
    void availability()
    {
        QFETCH(int, format);
        QFETCH(int, code);
        QFETCH(int, kept);
        // Code 3 holds eight channels in either format, which the first check confirms, so the
        // frequency set next is what reduces them.
        Script s("MBX350", Acq::MBX350Info(), enable(8, format, 3));
        MBX350ConfigAdcPage *page = s.widget<MBX350ConfigWidget>()->adcPage();
        MBXIcpChannelsModel *model = page->channelsModel();
        QCOMPARE(enabledRows(model).size(), 8);
        page->freqList()->setCurrentIndex(code);
        // Channels are switched off from the end, so the ones kept are the lowest rows: kept 3
        // leaves rows 0, 1 and 2.
        QList<int> first;
        for (int r = 0; r < kept; ++r)
            first << r;
        QCOMPARE(enabledRows(model), first);
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7};
        QCOMPARE(availableRows(model), kept < 8 ? first : all);
        // Row kept is the first one switched off, for example row 3 when three are kept. With
        // eight kept there is no such row to test.
        if (kept < 8) {
            QVERIFY(!model->setData(model->index(kept, En), Qt::Checked, Qt::CheckStateRole));
            QVERIFY(!editable(model->index(kept, SensorROut350)));
        }
    }

    // Undo of a format change that switched channels off gives them back; the current source edit needs a change.
    void formatUndoAndCurrentSource()
    {
        // Code 1 is 39062.5 Hz, where 20 bit allows all eight channels and 24 bit only six, so the
        // format change alone switches two off.
        Script s("MBX350", Acq::MBX350Info(), enable(8, Adc350::Fmt20, 1));
        MBX350ConfigAdcPage *page = s.widget<MBX350ConfigWidget>()->adcPage();
        MBXIcpChannelsModel *model = page->channelsModel();
        const QByteArray before = storedBytes(s.module);
        choose(page->dataFmtList(), Adc350::Fmt24);
        QCOMPARE(enabledRows(model).size(), 6);
        // With unchanged values the two calls differ: the data format is recorded again, the
        // current source is not, which gives two entries in total.
        page->setDataFmt();
        page->setISrc();
        QCOMPARE(s.f.tracker()->historySize(), 2);
        page->iSrcList()->setCurrentIndex(1);
        const QString name = s.name();
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' adc data format").arg(name),
                                         QStringLiteral("Undo: Change device '%1' adc data format").arg(name),
                                         QStringLiteral("Undo: Change device '%1' current source value").arg(name)}));
        while (s.f.tracker()->position() > 0)
            QVERIFY(s.f.tracker()->undo());
        QCOMPARE(storedBytes(s.module), before);
        QCOMPARE(enabledRows(model).size(), 8);
        // The frequency text of this module names no values, unlike that of the MBX340, which has
        // "from" and "to" with the frequencies.
        page->freqList()->setCurrentIndex(0);
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Change device '%1' adc frequency").arg(name));
    }

    void information_data()
    {
        QTest::addColumn<int>("boardRev");
        QTest::addColumn<int>("fpga");
        QTest::addColumn<bool>("industrial");
        QTest::addColumn<QString>("teds");
        // The rows vary board revision and FPGA version around the point where TEDS is reported:
        // revision 2 with FPGA 8 has it, while revision 1 with FPGA 9 and revision 2 with FPGA 7
        // each fall short in one of the two.
        QTest::newRow("rev 2, FPGA 8") << 2 << 8 << false << "on";
        QTest::newRow("rev 1, FPGA 9") << 1 << 9 << true << "off";
        QTest::newRow("rev 2, FPGA 7") << 2 << 7 << false << "off";
    }
    void information()
    {
        QFETCH(int, boardRev);
        QFETCH(int, fpga);
        QFETCH(bool, industrial);
        QFETCH(QString, teds);
        // The type info is picked by the industrial flag and by whether the revision is at least
        // 2, so revision 1 selects another entry than the other rows. The information is declared
        // before the widget and outlives it.
        const Acq::MBX350Info info(&Acq::MBX350TypeInfo::typeInfo(industrial, boardRev >= 2), QStringLiteral("S5"), 4,
                                   fpga, boardRev, false);
        const std::unique_ptr<HLDeviceInfoWidget> widget(HLDeviceInfoWidget::create(kind("MBX350"), &info));
        QVERIFY(widget);
        QCOMPARE(infoRow(widget.get(), "PLD Version"), QStringLiteral("4"));
        QCOMPARE(infoRow(widget.get(), "FPGA Version"), QString::number(fpga));
        QCOMPARE(infoRow(widget.get(), "Board Revision"), QString::number(boardRev));
        QCOMPARE(infoRow(widget.get(), "Support TEDS"), teds);
        QCOMPARE(infoRow(widget.get(), "Industrial"), QLatin1String(industrial ? "on" : "off"));
        QCOMPARE(infoRow(widget.get(), "Extended ICP LF band"), QStringLiteral("off"));
    }
};

AXW_TEST_CLASS(TestMbx350Pages)

// The MBX330 page: 25 frequency codes, AC coupling and zero mode.
class TestMbx330Pages : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearUiState(); }
    void cleanup() { QTranslationSwitch::instance()->setLanguage(QString()); }

    void layout()
    {
        Script s("MBX330", Acq::MBX330Info());
        auto *widget = s.widget<MBX330ConfigWidget>();
        QVERIFY(widget);
        MBX330ConfigAdcPage *page = widget->adcPage();
        QCOMPARE(widget->tabs()->count(), 2);
        QCOMPARE(page->pageIds(), (QStringList{"default", "adc"}));
        QCOMPARE(page->freqList()->count(), 25);
        QCOMPARE(page->freqList()->itemText(0), QStringLiteral("78.125 kHz"));
        // The item data must be a plain int, not merely something convertible to one.
        QCOMPARE(page->freqList()->itemData(0).userType(), int(QMetaType::Int));
        QCOMPARE(itemTexts(page->acModeList()), (QStringList{"Off (ACDC)", "On (AC)"}));
        QCOMPARE(headers(page->channelsModel()),
                 (QStringList{"En", "Channel", "Custom name", "Range", "Data conversion"}));
        QCOMPARE(page->channelsModel()->rowCount(), 4);
        QCOMPARE(page->channelsModel()->channelUI(0)->rangeUI()->ranges().size(), 6);
        // The list index and the frequency code are the same number, which the tests below rely on
        // when they set an index and expect that code.
        QCOMPARE(page->freqList()->currentIndex(), s.adc<Adc330>().freqCode());
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // A decimal comma in the list, a decimal point in the operation text; the change refreshes the whole
    // configuration (the sync-marks receive frequency follows), also on undo and redo.
    void frequency()
    {
        QTranslationSwitch::instance()->setLanguage(QStringLiteral("ru"));
        Script s("MBX330", Acq::MBX330Info());
        MBX330ConfigAdcPage *page = s.widget<MBX330ConfigWidget>()->adcPage();
        QCOMPARE(page->freqList()->itemText(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("78,125"));
        const int from = s.adc<Adc330>().freqCode();
        // The starting frequency is looked up from the module's own code, so the test does not
        // depend on which code is the default.
        const double fromHz = Acq::MBX330TypeInfo::adcFreqByCode(from);
        // Walks from the module to the receive configuration on each call, so no pointer is kept
        // over the edit, undo and redo.
        const auto recvFreq = [&s] { return s.module->devConfig()->syncMarksRecvConfig()->recvFreq(); };
        QCOMPARE(recvFreq(), fromHz);
        page->freqList()->setCurrentIndex(2);
        QCOMPARE(s.adc<Adc330>().freqCode(), 2);
        QCOMPARE(recvFreq(), 39062.5);
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // QString::number uses a decimal point whatever the language is, which is the format
        // expected in the operation text even while the list shows a comma.
        QVERIFY(s.f.tracker()->undoAction()->text().contains(
            QStringLiteral("from %1 to 39062.5 ").arg(QString::number(fromHz, 'g', 6))));
        QVERIFY(s.f.tracker()->undo());
        QCOMPARE(recvFreq(), fromHz);
        QCOMPARE(page->freqList()->currentIndex(), from);
        QVERIFY(s.f.tracker()->redo());
        QCOMPARE(recvFreq(), 39062.5);
    }

    // Zero mode and AC coupling: one entry each with their texts; undo shows the ADC tab without moving the focus.
    void zeroModeAndCoupling()
    {
        Script s("MBX330", Acq::MBX330Info());
        auto *widget = s.widget<MBX330ConfigWidget>();
        MBX330ConfigAdcPage *page = widget->adcPage();
        // Focus exists only in an active window, so the widget must be shown and activated before
        // the focus check at the end can mean anything.
        QVERIFY(showActive(widget));
        page->zeroModeBox()->setChecked(true);
        QVERIFY(s.adc<Adc330>().zeroModeEnabled());
        page->acModeList()->setCurrentIndex(1);
        QCOMPARE(s.adc<Adc330>().acMode(), Adc330::AcModeAc);
        const QString name = s.name();
        QCOMPARE(
            history(),
            (QStringList{
                QStringLiteral("Undo: Enable device '%1' zero measurement mode").arg(name),
                QStringLiteral("Undo: Change device '%1' AC coupling mode from 'Off (ACDC)' to 'On (AC)'").arg(name)}));
        // Takes back the coupling change, leaving the zero mode edit as the next one to undo.
        QVERIFY(s.f.tracker()->undo());
        auto *sync = widget->tabs()->widget(1);
        widget->tabs()->setCurrentWidget(sync);
        // Read after the tab change, which may itself move the focus, so the comparison below
        // covers the undo alone.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(s.f.tracker()->undo());
        QVERIFY(!page->zeroModeBox()->isChecked());
        // The undone edit belongs to the ADC page, so that tab has to come to the front although
        // the sync marks tab was current.
        QCOMPARE(widget->tabs()->currentWidget(), page);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    void readOnly()
    {
        Script s("MBX330", Acq::MBX330Info());
        MBX330ConfigWidget widget(nullptr, s.module, false);
        MBX330ConfigAdcPage *page = widget.adcPage();
        QVERIFY(!page->freqList()->isEnabled());
        QVERIFY(!page->acModeList()->isEnabled());
        QVERIFY(!page->zeroModeBox()->isEnabled());
        QCOMPARE(page->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Both controls are disabled, but setting them by code still sends their signals, so the
        // empty history shows that the handlers do not record in read-only mode.
        page->freqList()->setCurrentIndex(3);
        page->zeroModeBox()->setChecked(true);
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    void information()
    {
        // The version is packed one part per byte, highest byte first: 0x01020304 is shown as
        // 1.2.3.4.
        const Acq::MBX330Info info(QStringLiteral("S3"), 0x01020304);
        const std::unique_ptr<HLDeviceInfoWidget> widget(HLDeviceInfoWidget::create(kind("MBX330"), &info));
        QVERIFY(widget);
        QCOMPARE(infoRow(widget.get(), "Serial Number"), QStringLiteral("S3"));
        QCOMPARE(infoRow(widget.get(), "MCU Version"), QStringLiteral("1.2.3.4"));
    }
};

// The include that follows brings in the moc output for the Q_OBJECT classes defined in this
// source, so it has to stay below them.
AXW_TEST_CLASS(TestMbx330Pages)
#include "tst_mbxparpages.moc"
