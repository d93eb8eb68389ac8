/*
 * Exercises the configuration pages of three discrete I/O modules (MBX510, MBX520, MBX530) against
 * a document that is built in memory, saved to JSON and loaded again. Each test makes its own
 * Script, gets a page through the device panel or constructs the widget directly, and drives the
 * page's controls from code. Results are then read from several sides: the device configuration,
 * the visible table rows, the operation tracker's history and the stored form of the module.
 * Editing tests undo through the tracker and expect both the document and the open page to follow.
 */
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceinfowidget.h"
#include "hl/devui/hldinsyncfreqconfigop.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxout/mbx510configwidget.h"
#include "hl/devui/mbxout/mbx510infowidget.h"
#include "hl/devui/mbxout/mbx520configwidget.h"
#include "hl/devui/mbxout/mbx530configwidget.h"
#include "hl/devui/mbxout/mbxdinfreqedit.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigdelegate.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/devui/channelstestfixture.h"
#include "tests/hl/devui/devuitestfixture.h"
#include "tests/hl/devui/mbxtest.h"
#include "tests/hl/devui/pagetesthelpers.h"

#include <QSplitter>
#include <QTabWidget>

#include <memory>

using namespace MbxTest;
using DevuiTest::history;
using PageTest::headers;
using PageTest::storedBytes;

namespace {

// Column numbers of the output table, counted from 0 in the header order that newModules() checks:
// "En", "Channel", "Custom name", "Init value", "Source channel". A column inserted before these
// shifts both values.
enum DoutColumn { InitValue = 3, SourceChannel = 4 };

// The rows the view shows.
QList<int> shownRows(const HLDevChannelsConfigView *view)
{
    QList<int> rows;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (!view->isRowHidden(r))
            rows << r;
    return rows;
}

// Half-open: range(8, 16) gives 8 to 15, and equal bounds give an empty list. Lists can be joined
// with + to describe rows with a gap.
QList<int> range(int first, int end)
{
    QList<int> rows;
    for (int r = first; r < end; ++r)
        rows << r;
    return rows;
}

// A script stored with a crate "CN16-0001", an MBX510 in slot 2, an MBX520 in slot 3 and an MBX530 in slot 4, loaded
// into the devui fixture's document as a file is.
struct Script
{
    // Delegates to the loading constructor, so a default script also goes through save and load
    // and the tests never work on the freshly built objects.
    Script()
        : Script(make())
    {}
    explicit Script(const QJsonObject &stored)
    {
        // A failed load only prints a warning, as a constructor cannot fail a test. The module
        // pointers may then stay null, which newModules() checks before it uses them.
        AcqError err;
        f.root.load(stored, err);
        if (!err.isSuccess())
            qWarning("cannot load the script: %s", qPrintable(err.text()));
        // Modules are recognised by the type name of their configuration, not by slot. A device
        // without a configuration gives an empty name and matches nothing, and the crate is passed
        // over the same way. With two modules of one type the last would win.
        for (HLConfigDevice *device : f.devices()->allDevices()) {
            const Acq::DeviceConfig *config = device->devConfig().data();
            const QString type = config ? config->typeName() : QString();
            if (type == QLatin1String("MBX510"))
                mbx510 = device;
            else if (type == QLatin1String("MBX520"))
                mbx520 = device;
            else if (type == QLatin1String("MBX530"))
                mbx530 = device;
        }
    }
    // The source document dies at the end of the call; only the JSON leaves, so no pointer into it
    // can be kept by mistake.
    static QJsonObject make()
    {
        QJsonObject stored;
        HLConfig source;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&source);
        HLConfigDevice *crate = addCrate(devices, "CN16-0001");
        addModule(devices, crate, 2, QStringLiteral("MBX510"));
        addModule(devices, crate, 3, QStringLiteral("MBX520"));
        addModule(devices, crate, 4, QStringLiteral("MBX530"));
        source.save(stored);
        return stored;
    }
    // Selects the device in the panel and returns the widget shown for it, or null when that
    // widget is of another class. The panel owns the result. Calling this for another device
    // changes the selection.
    template <class W> W *widget(HLConfigDevice *device)
    {
        f.panel.selectDevice(device);
        return qobject_cast<W *>(f.panel.currentDeviceWidget());
    }
    // The static_cast is valid because mbx530 is set only for a device whose type name is
    // "MBX530". The reference is to the live configuration, so a write through it bypasses the
    // tracker and leaves nothing to undo.
    Acq::MBX530Config &config530() const { return *static_cast<Acq::MBX530Config *>(mbx530->devConfig().data()); }
    QString name(HLConfigDevice *device) const { return HLDeviceOpTarget(*device).name(); }

    // Holds the document, the panel and the tracker. The three pointers below refer to devices in
    // that document and are not owned.
    DevuiTest::Fixture f;
    HLConfigDevice *mbx510 = nullptr;
    HLConfigDevice *mbx520 = nullptr;
    HLConfigDevice *mbx530 = nullptr;
};

// Points the source of a line at channel through the cell's edit value, as the cell's picker does on accept.
bool pickSource(QAbstractItemModel *model, int row, const HLConfigChannel *channel)
{
    // The type is checked first because QVariant::value() returns a default-made Params on a
    // mismatch, and its input pointer is dereferenced right after.
    const QVariant value = model->index(row, SourceChannel).data(Qt::EditRole);
    if (value.userType() != qMetaTypeId<HLInputSingleChRefConfigDelegate::Params>())
        return false;
    const auto params = value.value<HLInputSingleChRefConfigDelegate::Params>();
    // The new reference is loaded into a clone, so the line's own reference changes only when the
    // operation runs. The clone must outlive the submit call, which reads it through a raw
    // pointer.
    std::unique_ptr<HLConfigChannelsRef> copy(params.input->channelsRef()->clone());
    AcqError err;
    copy->load(QJsonObject{{QStringLiteral("TypeKey"), QStringLiteral("ManualSingle")},
                           {QStringLiteral("ChannelPtr"), QJsonObject{{QStringLiteral("ChKey"), channel->configKey()}}}},
               err);
    // Evaluated left to right: a reference that failed to load, or a missing executor, returns
    // false before any operation is submitted.
    return err.isSuccess() && params.executor &&
           hlInputSingleChSubmit(params.executor, *params.input,
                                 HLInputSingleChRefConfigSubOpSetRef(params.input, copy.get()));
}

} // namespace

class TestMbxDigPages : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and every data row. Removing an empty key drops
    // the whole settings group, so state saved by an earlier run cannot satisfy uiState() or alter
    // how a page opens.
    void init()
    {
        clearUiState();
        for (const char *group : {"MBX510InConfigPage", "MBX520OutConfigPage", "MBX530ConfigWidget"}) {
            HLUiStateWidgetSettings settings(QString::fromLatin1(group));
            settings.settings()->remove(QString());
        }
    }

    // The three modules' tabs, pages, tables and information rows; opening makes no operation.
    void newModules()
    {
        Script s;
        QVERIFY(s.mbx510 && s.mbx520 && s.mbx530);
        auto *w510 = s.widget<MBX510ConfigWidget>(s.mbx510);
        QVERIFY(w510);
        QCOMPARE(w510->tabs()->count(), 2);
        QCOMPARE(w510->tabs()->tabText(0), QStringLiteral("Discrete Input"));
        QVERIFY(qobject_cast<MBXModuleSyncMarksConfigPage *>(w510->tabs()->widget(1)));
        QCOMPARE(w510->inPage()->pageIds(), (QStringList{"default", "din"}));
        QCOMPARE(w510->dinSyncFreqWidget(), w510->inPage()->freqEdit());
        QCOMPARE(w510->inPage()->channelsModel()->rowCount(), 16);
        QCOMPARE(headers(w510->inPage()->channelsModel()), (QStringList{"En", "Channel", "Custom name"}));
        // The limit depends on the module: the page inside the module's widget stops at 100000,
        // while a page made without a device, as on the next line, allows 1500000.
        QCOMPARE(w510->inPage()->freqEdit()->maximum(), 100000.0);
        QCOMPARE(MBX510InConfigPage().freqEdit()->maximum(), 1500000.0);

        auto *w520 = s.widget<MBX520ConfigWidget>(s.mbx520);
        QVERIFY(w520);
        QCOMPARE(w520->tabs()->count(), 1);
        QCOMPARE(w520->tabs()->tabText(0), QStringLiteral("Discrete Output"));
        QVERIFY(!w520->dinSyncFreqWidget());
        QCOMPARE(w520->outPage()->pageIds(), (QStringList{"default", "dout"}));
        QCOMPARE(headers(w520->outPage()->channelsModel()),
                 (QStringList{"En", "Channel", "Custom name", "Init value", "Source channel"}));
        QCOMPARE(w520->outPage()->channelsModel()->rowCount(), 16);

        auto *w530 = s.widget<MBX530ConfigWidget>(s.mbx530);
        QVERIFY(w530);
        QCOMPARE(w530->tabs()->count(), 2);
        MBX530InOutConfigPage *page = w530->inOutPage();
        QCOMPARE(w530->tabs()->tabText(0), QStringLiteral("Output and Input"));
        QCOMPARE(page->pageIds(), (QStringList{"default", "dout", "din"}));
        QCOMPARE(w530->dinSyncFreqWidget(), page->freqEdit());
        QCOMPARE(page->freqEdit()->maximum(), 100000.0);
        QCOMPARE(page->portDirBoxes().size(), 4);
        for (HLComboBox *box : page->portDirBoxes()) {
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->itemText(0), QStringLiteral("Input"));
            QCOMPARE(box->itemText(1), QStringLiteral("Output"));
            QCOMPARE(box->currentIndex(), 0);
        }
        QCOMPARE(headers(page->outModel()),
                 (QStringList{"En", "Channel", "Custom name", "Init value", "Source channel"}));
        // Four ports of eight lines make 32 rows. With every port at "Input" they all stand in the
        // input table and the output table shows none.
        QCOMPARE(shownRows(page->inView()), range(0, 32));
        QCOMPARE(shownRows(page->outView()), QList<int>());
        QCOMPARE(s.f.tracker()->historySize(), 0);

        // The information widget is made without a parent, so the unique_ptr has to delete it.
        const Acq::MBX530Info info(QStringLiteral("530-1"), QStringLiteral("1.7"));
        std::unique_ptr<HLDeviceInfoWidget> made(HLDeviceInfoWidget::create(kind(QStringLiteral("MBX530")), &info));
        QVERIFY(qobject_cast<MBX530InfoWidget *>(made.get()));
        QCOMPARE(PageTest::infoRow(made.get(), QStringLiteral("MCU Version")), QStringLiteral("1.7"));
    }

    // A typed input frequency becomes one operation and the editor shows what the module will use; the same on
    // the MBX530 page.
    void inputFreq_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("MBX510") << "MBX510";
        QTest::newRow("MBX530") << "MBX530";
    }
    void inputFreq()
    {
        QFETCH(QString, model);
        Script s;
        HLConfigDevice *device = model == "MBX510" ? s.mbx510 : s.mbx530;
        MBXDinFreqEdit *edit = model == "MBX510" ? s.widget<MBX510ConfigWidget>(device)->inPage()->freqEdit()
                                                 : s.widget<MBX530ConfigWidget>(device)->inOutPage()->freqEdit();
        // This pointer is read again after both undos, so the test also relies on undo restoring
        // the object in place instead of replacing it.
        const Acq::DevInDigSyncBaseConfig *din = HLDinSyncFreqConfigOp::place().object(*device);
        const QByteArray before = storedBytes(device);
        // The box holds the number in the unit on display, so the frequency is divided by the
        // unit's coefficient. With a coefficient of 1000, 33333 is entered as 33.333.
        edit->valueBox()->setValue(33333.0 / edit->unitMultCoef());
        QCOMPARE(s.f.tracker()->historySize(), 1);
        // Two values are kept: the requested frequency stays exactly as entered, while the editor
        // shows inDigFreq(), the one the module will use.
        QCOMPARE(din->inDigReqFreq(), 33333.0);
        QCOMPARE(edit->value(), din->inDigFreq());
        // Five times the maximum, to show that the editor ends within the limit. It counts as a
        // second operation, hence the two undos that follow.
        edit->valueBox()->setValue(500000.0 / edit->unitMultCoef());
        QVERIFY(edit->value() <= 100000.0);
        QVERIFY(s.f.tracker()->undo());
        QVERIFY(s.f.tracker()->undo());
        QCOMPARE(storedBytes(device), before);
        QCOMPARE(edit->value(), din->inDigFreq());
    }

    // Port 1 to "Output" moves lines 0 to 7 to the output table; undo loads the module back, moves them back and
    // puts the selector back to "Input".
    void portDirection()
    {
        Script s;
        MBX530InOutConfigPage *page = s.widget<MBX530ConfigWidget>(s.mbx530)->inOutPage();
        const QByteArray before = storedBytes(s.mbx530);
        page->portDirBoxes().at(0)->setCurrentIndex(1);
        QCOMPARE(s.config530().portDirOfPort(0), int(Acq::MBX530Config::DirOut));
        QCOMPARE(shownRows(page->inView()), range(8, 32));
        QCOMPARE(shownRows(page->outView()), range(0, 8));
        page->portDirBoxes().at(2)->setCurrentIndex(1);
        QCOMPARE(shownRows(page->inView()), range(8, 16) + range(24, 32));
        QCOMPARE(shownRows(page->outView()), range(0, 8) + range(16, 24));
        QCOMPARE(history(), (QStringList{QStringLiteral("Undo: Change device '%1' port 1 direction").arg(s.name(s.mbx530)),
                                         QStringLiteral("Undo: Change device '%1' port 3 direction").arg(s.name(s.mbx530))}));
        QVERIFY(s.f.tracker()->undo());
        QVERIFY(s.f.tracker()->undo());
        QCOMPARE(storedBytes(s.mbx530), before);
        QCOMPARE(page->portDirBoxes().at(0)->currentIndex(), 0);
        QCOMPARE(page->portDirBoxes().at(2)->currentIndex(), 0);
        QCOMPARE(shownRows(page->inView()), range(0, 32));
        QCOMPARE(shownRows(page->outView()), QList<int>());
        // Undone operations stay in the history, so its size is still 2 after both undos; setting
        // the selectors back has added nothing.
        QCOMPARE(s.f.tracker()->historySize(), 2);
        // A change the tracker cannot run (the module is not in its document) leaves the selector and the tables.
        HLConfig other;
        // The tracker must return to the script's document before the checks: a failing QCOMPARE
        // leaves the function at once, and the tracker would then hold a pointer to the destroyed
        // local document.
        s.f.tracker()->setConfig(&other);
        page->portDirBoxes().at(1)->setCurrentIndex(1);
        s.f.tracker()->setConfig(&s.f.root);
        QCOMPARE(page->portDirBoxes().at(1)->currentIndex(), 0);
        QCOMPARE(shownRows(page->inView()), range(0, 32));
        // A selector found in the document's configuration is current when the page opens.
        s.config530().setPortDir(3, Acq::MBX530Config::DirOut);
        MBX530ConfigWidget fresh(nullptr, s.mbx530, true);
        QCOMPARE(fresh.inOutPage()->portDirBoxes().at(3)->currentIndex(), 1);
        QCOMPARE(shownRows(fresh.inOutPage()->outView()), range(24, 32));
    }

    // The source cell: empty without a source; a pick is one operation on the line, its tool tip one origin step a
    // line, and its undo selects the line.
    void sourceChannel()
    {
        Script s;
        MBX520OutConfigPage *page = s.widget<MBX520ConfigWidget>(s.mbx520)->outPage();
        QAbstractItemModel *model = page->channelsModel();
        const QModelIndex cell = model->index(1, SourceChannel);
        QCOMPARE(cell.data().toString(), QString());
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QString());
        QVERIFY(model->flags(cell) & Qt::ItemIsEditable);

        // The source is enabled, and later renamed, directly on the channel and not through the
        // tracker, so the pick remains the one operation to undo.
        HLConfigChannelDigIn *source = s.mbx510->channelsOf<HLConfigChannelDigIn>().at(0);
        source->setEnabled(true);
        QVERIFY(pickSource(model, 1, source));
        HLConfigChannelDigOut *line = s.mbx520->channelsOf<HLConfigChannelDigOut>().at(1);
        QCOMPARE(line->asyncInput()->channels(), (QList<HLConfigChannel *>{source}));
        QCOMPARE(cell.data().toString(), source->displayFullName());
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), source->displayNameWithOrigin());
        // Each step of a name with origin stands on a line of its own.
        source->setCustomName(QStringLiteral("Sum << A"));
        QCOMPARE(cell.data().toString(), source->displayFullName());
        // The break goes before "<<" and three spaces indent the next step, while "||" stays
        // within its line: "Sum << A" becomes "Sum" and, below it, "<< A ||" followed by the
        // channel's full name.
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Sum\n   << A || ") + source->fullName());
        source->setCustomName(QString());
        QCOMPARE(s.f.tracker()->undoAction()->text(),
                 QStringLiteral("Undo: device '%1' channel '%2' asyncronous output source channel change")
                     .arg(s.name(s.mbx520), line->displayName()));

        // Moves the current row to 5 and shows another module first, so that only the undo itself
        // can bring back the MBX520 and row 1.
        page->channelsView()->clearSelection();
        page->channelsView()->setCurrentIndex(model->index(5, 1));
        s.f.panel.selectDevice(s.mbx510);
        QVERIFY(s.f.tracker()->undo());
        QVERIFY(line->asyncInput()->channels().isEmpty());
        QCOMPARE(s.f.panel.currentDeviceWidget()->device(), s.mbx520);
        QCOMPARE(page->channelsView()->currentIndex().row(), 1);
        QCOMPARE(cell.data().toString(), QString());
    }

    // A port set to "Output" and a line fed from another module's input, through the pages, come back with the
    // saved script; the source cell edits through the channel picker.
    void savedAndReopened()
    {
        // Declared outside the block because the first script is destroyed at its end. Only the
        // JSON and the source's name reach the second script.
        QJsonObject stored;
        QString sourceName;
        {
            Script s;
            MBX530InOutConfigPage *page = s.widget<MBX530ConfigWidget>(s.mbx530)->inOutPage();
            QVERIFY(qobject_cast<HLInputSingleChRefConfigDelegate *>(
                page->outView()->itemDelegateForColumn(SourceChannel)));
            page->portDirBoxes().at(0)->setCurrentIndex(1);
            HLConfigChannelDigIn *source = s.mbx510->channelsOf<HLConfigChannelDigIn>().at(0);
            source->setEnabled(true);
            QVERIFY(pickSource(page->outModel(), 0, source));
            sourceName = source->displayFullName();
            s.f.root.save(stored);
        }
        Script s(stored);
        MBX530InOutConfigPage *page = s.widget<MBX530ConfigWidget>(s.mbx530)->inOutPage();
        QCOMPARE(page->portDirBoxes().at(0)->currentIndex(), 1);
        QCOMPARE(shownRows(page->outView()), range(0, 8));
        QCOMPARE(page->outModel()->index(0, SourceChannel).data().toString(), sourceName);
        // Compares pointers: the stored channel key must resolve to the channel object of the
        // newly loaded MBX510.
        QCOMPARE(s.mbx530->channelsOf<HLConfigChannelDigOut>().at(0)->asyncInput()->channels(),
                 (QList<HLConfigChannel *>{s.mbx510->channelsOf<HLConfigChannelDigIn>().at(0)}));
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // Read-only: the frequency editors are read-only, the selectors make no operation, the tables have no edit
    // triggers.
    void readOnly()
    {
        Script s;
        MBX510ConfigWidget w510(nullptr, s.mbx510, false);
        QVERIFY(w510.inPage()->freqEdit()->valueBox()->isReadOnly());
        QCOMPARE(w510.inPage()->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        MBX520ConfigWidget w520(nullptr, s.mbx520, false);
        QCOMPARE(w520.outPage()->channelsView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        MBX530ConfigWidget w530(nullptr, s.mbx530, false);
        MBX530InOutConfigPage *page = w530.inOutPage();
        QVERIFY(page->freqEdit()->valueBox()->isReadOnly());
        for (HLDevChannelsConfigView *view : {page->inView(), page->outView()})
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Qt's read-only flag stops only the user's typing, and setCurrentIndex() works from code
        // too. Both controls therefore do change here, and the page itself must refuse to turn
        // that into an operation.
        page->portDirBoxes().at(1)->setCurrentIndex(1);
        page->freqEdit()->valueBox()->setValue(1.0);
        QCOMPARE(s.config530().portDirOfPort(1), int(Acq::MBX530Config::DirIn));
        QCOMPARE(s.f.tracker()->historySize(), 0);
    }

    // The MBX530 page keeps its state in "MBX530ConfigWidget", the others under their own names.
    void uiState()
    {
        Script s;
        MBX530InOutConfigPage *page = s.widget<MBX530ConfigWidget>(s.mbx530)->inOutPage();
        // Gives the splitter sizes to store, then saves by an explicit call without closing the
        // page.
        page->splitter()->setSizes({300, 320});
        page->saveUiState();
        s.widget<MBX510ConfigWidget>(s.mbx510)->inPage()->saveUiState();
        s.widget<MBX520ConfigWidget>(s.mbx520)->outPage()->saveUiState();
        const QStringList keys530 = HLUiStateWidgetSettings(QStringLiteral("MBX530ConfigWidget")).settings()->allKeys();
        // filter() matches part of a key, so a name also counts when it is a subgroup with the
        // actual keys below it. The name is printed on failure.
        for (const char *key : {"ChViewSplitterState", "DigInChannelsView", "DigOutChannelsView", "FreqUnit"})
            QVERIFY2(!keys530.filter(QString::fromLatin1(key)).isEmpty(), key);
        QVERIFY(!HLUiStateWidgetSettings(QStringLiteral("MBX510InConfigPage")).settings()->allKeys().isEmpty());
        QVERIFY(!HLUiStateWidgetSettings(QStringLiteral("MBX520OutConfigPage")).settings()->allKeys().isEmpty());
        // Nothing may land under the page's own class name, or the state would be split between
        // two groups.
        QVERIFY(HLUiStateWidgetSettings(QStringLiteral("MBX530InOutConfigPage")).settings()->allKeys().isEmpty());
    }
};

// The .moc include has to stay after the class: Q_OBJECT in a .cpp needs its meta-object code
// compiled here, and QtTest finds the test slots through it.
AXW_TEST_CLASS(TestMbxDigPages)
#include "tst_mbxdigpages.moc"
