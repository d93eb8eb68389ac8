/*
 * Checks the tree model of configured devices: its cells and pictures, renaming in place, and how
 * its rows follow the device list. Devices are changed through the device control or through
 * undoable operations run by the fixture's tracker, and the model has to catch up from
 * notifications alone. Where the structure changes, the result is often compared with a second
 * model built afresh on the same control, while QAbstractItemModelTester watches the signals in
 * between. The last test stands apart: it runs lupdate over the devui sources and compares the
 * translation contexts and some of their texts with fixed lists.
 */
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/core/hlerrorssource.h"
#include "hl/devui/hldevicesconfigmodel.h"
#include "hl/devui/hldevicesconfigops.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/delegates/multiicondelegate.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QXmlStreamReader>

using namespace DevuiTest;

namespace {

// QIcon has no comparison operator, so icons are rendered to images and compared by pixels. Both
// sides of a comparison must come through here to have the same size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

// The model gives a list of icons under DecorationRole and not a single QIcon. If the variant
// holds no such list, value() yields an empty one, so a row without pictures comes out as an empty
// result.
QList<QImage> decoration(const QModelIndex &index)
{
    QList<QImage> images;
    for (const QIcon &icon : index.data(Qt::DecorationRole).value<QList<QIcon>>())
        images.append(iconImage(icon));
    return images;
}

// The rows of the tree, one "name" a row indented by two blanks per level, in pre-order.
QStringList rows(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex(), int level = 0)
{
    // For the tree of addServerTree() this gives the server without indent, crate C1 with two
    // blanks, its three modules with four, then C2 and its module. Comparing two such lists
    // therefore checks names, order and nesting at once.
    QStringList list;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        // Children are asked for under the column 0 index, as usual for Qt tree models; the custom
        // name column does not take part.
        const QModelIndex index = model.index(r, 0, parent);
        list << QString(2 * level, ' ') + index.data().toString();
        list << rows(model, index, level + 1);
    }
    return list;
}

// The leftmost column of the row's band whose pixel passes the test; -1 when none does.
template <typename Test> int firstColumn(const QImage &image, const QRect &band, Test test)
{
    // Columns form the outer loop, so the first hit is the leftmost one whatever its height in the
    // row. The band has to lie inside the image, since pixel() needs valid coordinates.
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (test(QColor(image.pixel(x, y))))
                return x;
        }
    }
    return -1;
}

// The limits on green and blue keep light backgrounds out: (200, 40, 40) passes, white (255, 255,
// 255) does not.
bool isErrorRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

// Takes (30, 100, 200) but not white, whose red is too high. No colour passes both tests, as one
// needs red above 150 and the other below 70.
bool isUsbBlue(const QColor &c)
{
    return c.blue() > 130 && c.red() < 70 && c.green() < 130;
}

// A server with crate C1 holding MBX310 modules in slots 1 to 3, and crate C2 with one in slot 1.
HLConfigDevice *addServerTree(HLConfigDevicesCtl *devices)
{
    // Parents are added before their children. The outcome is seven devices: one server, two
    // crates and four modules. C1 is the server's first child, which the tests below rely on when
    // they take children().at(0).
    AcqError err;
    HLConfigDevice *server = devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
    for (int slot = 1; slot <= 3; ++slot)
        devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", slot, QString::number(slot)), err);
    devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C2"), err);
    devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C2", 1, "21"), err);
    Q_ASSERT(err.isSuccess());
    return server;
}

} // namespace

class TestDevicesTree : public QObject
{
    Q_OBJECT
private slots:
    void columns()
    {
        // The fixture owns the devices and is declared before the model, so the model is destroyed
        // first. The other tests keep the same order.
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        QTreeView view;
        // Attaching sets the column widths and gives column 0 a delegate that can draw several
        // icons, needed because the model hands out a list of them.
        model.attachView(&view);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Devices tree"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Custom name"));
        QCOMPARE(view.columnWidth(0), 220);
        QCOMPARE(view.columnWidth(1), 200);
        QVERIFY(qobject_cast<MultiIconDelegate *>(view.itemDelegateForColumn(0)));

        // Added after the model got its control, so the row can only appear through a
        // notification.
        HLConfigDevice *device = f.addTestDevice("5");
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex name = model.indexOfDevice(device, 0);
        QCOMPARE(name.data().toString(), QStringLiteral("M1 (5)"));
        QVERIFY(!(model.flags(name) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.indexOfDevice(device, 1)) & Qt::ItemIsEditable);
        QCOMPARE(model.deviceAt(name), device);
        QCOMPARE(model.indexOfDevice(nullptr, 0), QModelIndex());
    }

    void editCustomName_data()
    {
        // The "recorded" column says whether the edit must enter the undo history. Typed text is
        // trimmed before it is compared with the current name: " Bench  " becomes "Bench", equals
        // the current name and records nothing, while an empty text over "Bench" is a real change.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("result");
        QTest::newRow("a new name") << "" << "Bench" << true << "Bench";
        QTest::newRow("blanks around are dropped") << "" << "  Bench " << true << "Bench";
        QTest::newRow("the same name") << "Bench" << "Bench" << false << "Bench";
        QTest::newRow("the same name with blanks") << "Bench" << " Bench  " << false << "Bench";
        QTest::newRow("empty clears") << "Bench" << "" << true << "";
        QTest::newRow("nothing to clear") << "" << "  " << false << "";
    }
    void editCustomName()
    {
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(bool, recorded);
        QFETCH(QString, result);
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        HLConfigDevice *device = f.addTestDevice("5");
        // Set directly on the device and not through the tracker, so the history is still empty
        // when the edit under test begins.
        device->setCustomName(current);
        const QModelIndex cell = model.indexOfDevice(device, 1);
        QCOMPARE(cell.data(Qt::EditRole).toString(), current);
        // Writing under any role but EditRole has to be refused. The history size checked below
        // covers this attempt as well: had it been recorded, the count would be one too high.
        QVERIFY(!model.setData(cell, typed, Qt::DisplayRole));
        QCOMPARE(model.setData(cell, typed, Qt::EditRole), recorded);
        QCOMPARE(f.tracker()->historySize(), recorded ? 1 : 0);
        QCOMPARE(device->customName(), result);
        QCOMPARE(cell.data().toString(), result);
    }

    // A device with errors: the error picture before the interface picture, both painted; red text; its errors as
    // tool tip. Clearing them repaints the row without.
    void errorState()
    {
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        HLConfigDevice *device = f.addTestDevice("5");
        HLConfigDevice *quiet = f.addTestDevice("6");
        QTreeView view;
        model.attachView(&view);
        view.resize(500, 200);
        view.show();
        // The view must be on screen and laid out before row positions and painted pixels can be
        // relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Created after both devices were added, so the count starts at zero and covers error
        // changes alone.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        device->errorsSource()->addErrorMsg(QStringLiteral("Cannot open specified device"),
                                            AcqError(-5, QStringLiteral("No answer"), QStringLiteral("test")));
        device->errorsSource()->addErrorMsg(QStringLiteral("Check failed"), AcqError());
        // Two messages, but one dataChanged: the second one, arriving on a device already in
        // error, brings no further signal. The tool tip checked below still holds both. The signal
        // spans columns 0 and 1, because text colour and tool tip change in both cells.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.indexOfDevice(device, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.indexOfDevice(device, 1));

        const QModelIndex name = model.indexOfDevice(device, 0);
        const QImage error = iconImage(QIcon(QStringLiteral(":/hlicons/error.png")));
        const QImage usb = iconImage(QIcon(QStringLiteral(":/hlicons/devifaces/usb.png")));
        QVERIFY(!error.isNull() && !usb.isNull());
        QCOMPARE(decoration(name), (QList<QImage>{error, usb}));
        // The second device has no errors and must keep its plain look, which shows that the error
        // state stays with the row it belongs to.
        QCOMPARE(decoration(model.indexOfDevice(quiet, 0)), QList<QImage>{usb});
        const QBrush red = TableViewSettings::instance()->redBrush();
        for (int column : {0, 1}) {
            const QModelIndex cell = model.indexOfDevice(device, column);
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>(), red);
            // One line per message. The first joins the message and the error's own text as
            // "message. text!"; the second came with a default AcqError, so nothing is added to
            // it.
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Cannot open specified device. No answer!\nCheck failed"));
            QVERIFY(!model.indexOfDevice(quiet, column).data(Qt::ForegroundRole).isValid());
            QVERIFY(!model.indexOfDevice(quiet, column).data(Qt::ToolTipRole).isValid());
        }

        // The rectangle covers the name cell alone, so a match in the custom name column or in the
        // other device's row does not count.
        const QRect band = view.visualRect(name);
        const QImage painted = view.viewport()->grab().toImage();
        const int errorX = firstColumn(painted, band, isErrorRed);
        const int usbX = firstColumn(painted, band, isUsbBlue);
        QVERIFY(errorX >= 0);
        // The strict order also shows that both icons are really painted side by side and not one
        // over the other.
        QVERIFY(usbX > errorX);

        device->errorsSource()->clear();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(decoration(name), QList<QImage>{usb});
        QVERIFY(!name.data(Qt::ForegroundRole).isValid());
        // grab() renders the viewport anew, so there is no need to wait for a paint event after
        // the errors are cleared.
        const QImage repainted = view.viewport()->grab().toImage();
        QCOMPARE(firstColumn(repainted, band, isErrorRed), -1);
        QVERIFY(firstColumn(repainted, band, isUsbBlue) >= 0);
    }

    // PCI Express shows the PCI picture; crate modules have none.
    void interfacePictures()
    {
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        AcqError err;
        const Acq::z780Info p780(&Acq::P780TypeInfo::defaultTypeInfo(), QStringLiteral("77"));
        // The reference is made by hand with the PCI Express interface, so no board has to be
        // present.
        HLConfigDevice *board = f.devices()->addDevice(
            HLDevicePlugin::findByTypeName(QStringLiteral("P-780")),
            new Acq::DeviceRef(p780, Acq::DeviceInterfaces::pcie(), Acq::DeviceRefMethods::serialNumber()), err);
        HLConfigDevice *server = addServerTree(f.devices());
        QVERIFY(board);
        QCOMPARE(decoration(model.indexOfDevice(board, 0)),
                 QList<QImage>{iconImage(QIcon(QStringLiteral(":/hlicons/devifaces/pci.png")))});
        // The first child of the server is a crate and shows the network picture; the module one
        // level further down must give an empty list.
        QCOMPARE(decoration(model.indexOfDevice(server->children().at(0), 0)),
                 QList<QImage>{iconImage(QIcon(QStringLiteral(":/hlicons/devifaces/ethernet.png")))});
        QVERIFY(decoration(model.indexOfDevice(server->children().at(0)->children().at(0), 0)).isEmpty());
    }

    // A crate pointed at another crate leaves with its modules and comes back first, then each module on its own.
    void crateRefChange()
    {
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        // Reports a test failure as soon as the model's signals and its contents disagree, so
        // mistakes in the middle of a change show even if the end state is right.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        HLConfigDevice *crate = addServerTree(f.devices())->children().at(0);
        QStringList log;
        // Writes an entry such as "- name x1": the sign, the name of the first row concerned and
        // the number of rows in the signal, last - first + 1.
        auto record = [&](const QString &sign, const QModelIndex &parent, int first, int last) {
            const QString name = model.index(first, 0, parent).data().toString();
            log << QStringLiteral("%1 %2 x%3").arg(sign, name).arg(last - first + 1);
        };
        // Removals are recorded before they happen, while the row can still be asked for its name;
        // insertions are recorded afterwards, when the row exists.
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&](const QModelIndex &parent, int first, int last) { record("-", parent, first, last); });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &parent, int first, int last) { record("+", parent, first, last); });
        // Names are taken before the change, since the expected log needs the crate's old name,
        // and that name differs once the reference is replaced.
        QStringList modules;
        for (HLConfigDevice *module : crate->children())
            modules << module->deviceTypeName();
        const QString oldName = crate->deviceTypeName();

        // The operation receives the reference as an object and not as a pointer to keep, so the
        // test still owns it and frees it through unique_ptr.
        const std::unique_ptr<Acq::DeviceRef> other(TstMbx::crateRef("C9"));
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpChangeRef(*crate, *other)));
        const QString newName = crate->deviceTypeName();
        // Children leave before their parent and return after it, one row per signal: three
        // modules out, the old crate out, the new crate in, three modules in. A view thus never
        // gets a module whose crate it does not know yet.
        QCOMPARE(log, (QStringList{"- " + modules.at(0) + " x1", "- " + modules.at(1) + " x1",
                                   "- " + modules.at(2) + " x1", "- " + oldName + " x1", "+ " + newName + " x1",
                                   "+ " + modules.at(0) + " x1", "+ " + modules.at(1) + " x1",
                                   "+ " + modules.at(2) + " x1"}));
        // A model filled from the finished state gives the reference to compare with: what the
        // first one reached step by step must equal what is read in one go.
        HLDevicesConfigModel fresh;
        fresh.setDevicesCtl(f.devices());
        QCOMPARE(rows(model), rows(fresh));
        QVERIFY(f.tracker()->undo());
        fresh.setDevicesCtl(f.devices());
        QCOMPARE(rows(model), rows(fresh));
        // The two blanks place the crate one level below the server, so undo has to restore its
        // position as well as its name.
        QVERIFY(rows(model).contains("  " + oldName));
    }

    // A server pointed elsewhere brings back its crates with their modules, each row once.
    void serverRefChangeKeepsGrandchildren()
    {
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        HLConfigDevice *server = addServerTree(f.devices());
        const int rowCount = rows(model).size();
        // One server, two crates and four modules.
        QCOMPARE(rowCount, 7);

        AcqError err;
        // Goes straight to the control and not through the tracker, so the model is tested without
        // an operation in between.
        f.devices()->changeDeviceRef(server, TstMbx::serverRef(0x0a000001), err);
        QVERIFY(err.isSuccess());
        HLDevicesConfigModel fresh;
        fresh.setDevicesCtl(f.devices());
        QCOMPARE(rows(model), rows(fresh));
        // Matching a fresh model is not enough: had the devices themselves been doubled, both
        // models would agree. The row count must still be seven.
        QCOMPARE(rows(model).size(), rowCount);
        for (HLConfigDevice *device : f.devices()->allDevices())
            QVERIFY(model.indexOfDevice(device, 0).isValid());
    }

    // Adding, removing and restoring whole subtrees keep the model consistent, and rows follow the devices.
    void followsListOperations()
    {
        Fixture f;
        HLDevicesConfigModel model;
        model.setDevicesCtl(f.devices());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        HLConfigDevice *server = addServerTree(f.devices());
        HLConfigDevice *later = f.addTestDevice("5");
        const QStringList full = rows(model);
        QCOMPARE(full.last(), QStringLiteral("M1 (5)"));

        // Removing the server takes its whole subtree along, leaving the test device as the only
        // row.
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpRemoveDevice(*server)));
        QCOMPARE(rows(model), QStringList{"M1 (5)"});
        // Sizes are compared and not the lists, because the order differs: before, the server was
        // row 0 and the test device row 1; after undo they have changed places.
        QVERIFY(f.tracker()->undo());
        // The restored server comes after the device that stayed, as the devices module has it.
        QCOMPARE(rows(model).size(), full.size());
        QCOMPARE(model.indexOfDevice(later, 0).row(), 0);
        HLDevicesConfigModel fresh;
        fresh.setDevicesCtl(f.devices());
        QCOMPARE(rows(model), rows(fresh));

    }

    // The devices go with their configuration: the model lets go of them.
    void configurationDeleted()
    {
        // Held by pointer so that the configuration can be destroyed while the model is still
        // alive.
        auto root = std::make_unique<HLConfig>();
        HLDevicesConfigModel model;
        model.setDevicesCtl(HLConfigDevicesCtl::fromRoot(root.get()));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        addServerTree(HLConfigDevicesCtl::fromRoot(root.get()));
        QCOMPARE(model.rowCount(), 1);
        root.reset();
        // The model must drop its rows and its pointer to the control on its own; nobody calls
        // setDevicesCtl() with null here.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.devicesCtl(), nullptr);
    }

    // The translatable texts of the folder sit in the contexts the code looks them up in.
    void textsContexts()
    {
        // A missing tool makes the test fail instead of skipping it, so the check cannot drop out
        // unnoticed.
        const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
        QVERIFY2(!lupdate.isEmpty(), "lupdate (qttools5-dev-tools) is needed");
        QTemporaryDir dir;
        const QString ts = dir.filePath(QStringLiteral("devui.ts"));
        QProcess run;
        // AXW_TEST_SOURCE_DIR has to be defined as a string literal, since it is joined with the
        // next literal by the preprocessing of adjacent strings.
        const QString sources = QStringLiteral(AXW_TEST_SOURCE_DIR "/hl/devui");
        run.start(lupdate, {"-silent", "-no-obsolete", "-locations", "none", sources, "-ts", ts});
        // The limit is in milliseconds, one minute. The exit code is looked at only after the
        // process has ended.
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        QFile file(ts);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<QString, QStringList> texts;
        QXmlStreamReader xml(&file);
        // In a TS file the name of a context precedes its messages, so each source text is filed
        // under the name read last.
        QString context;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
                texts[context] << xml.readElementText();
        }
        // atEnd() also turns true on a parse error, so without this check a broken file would look
        // like a short one.
        QVERIFY(!xml.hasError());
        // QMap returns its keys sorted, so the expected list must be sorted by character code,
        // capitals before small letters: "Z780DOutConfigWidget" stands before "Z780DacChannelUI".
        // A class that gains its first translatable text needs an entry here, and one that loses
        // its last must be taken out.
        QCOMPARE(texts.keys(),
                 (QStringList{"DeviceInfoWidgetsStack", "HLAdcChConfigOpDataConvChain", "HLAdcChannelConfigUI",
                              "HLAdcDataConverterConfigDialog",
                              "HLAdcDataConverterConfigParam", "HLAdcICPChannelConfigOpSetSensorROut",
                              "HLAdcICPChannelConfigParamSensorROut",
                              "HLAdcStdSeq32ChModes", "HLAdcStdSeq32ChannelOpSetMode",
                              "HLAdcStdSeq32ChannelParamMode", "HLDacChannelConfigOpSetInitAsyncVal",
                              "HLDacChannelsConfigModel",
                              "HLDevAdcHwTareChannelsModel", "HLDevAdcHwTareDialog", "HLDevAdcHwTareOpsConfigWidget",
                              "HLDevAdcHwTarePanel",
                              "HLDevChannelConfigParamCustomName", "HLDevChannelConfigParamEnabled",
                              "HLDevChannelConfigParamOrigName", "HLDevChannelConfigParamRange",
                              "HLDevChannelOpEnable", "HLDevChannelOpRename", "HLDevChannelOpSetRange",
                              "HLDevChannelsConfigModel",
                              "HLDeviceConBaseModel", "HLDeviceConfigStateModel", "HLDeviceConfigTransfStatsWidget",
                              "HLDeviceConfigWidget",
                              "HLDeviceListSyncChangeRefDialog", "HLDeviceListSyncDialog", "HLDeviceManualAddDialog",
                              "HLDeviceManualAddStdWidget", "HLDeviceStdInfoWidget", "HLDevicesConfigModel",
                              "HLDevicesConfigPanel", "HLDevicesConfigPanelBase",
                              "HLDigOutChannelConfigOpChAsyncInRef", "HLDigOutChannelConfigOpSetInitAsyncVal",
                              "HLDigOutChannelsConfigModel",
                              "HLOutChannelConfigOpSetSignal", "HLSeqAdcFreqConfigCtl", "HLSeqAdcFreqConfigCtlWidget",
                              "MBX310ConfigAdcPage", "MBX310InfoWidget", "MBX320ConfigAdcPage", "MBX320InfoWidget",
                              "MBX330ConfigAdcPage", "MBX330InfoWidget", "MBX340ChannelUI", "MBX340ChannelsModel",
                              "MBX340ConfigAdcPage", "MBX340InfoWidget", "MBX350ConfigAdcPage", "MBX350InfoWidget",
                              "MBX360ConfigAdcPage", "MBX360ConfigWidget", "MBX360InfoWidget", "MBX360ManualAddWidget",
                              "MBX360MezzaninesTypeModel", "MBX370ChannelUI",
                              "MBX370ChannelsModel", "MBX370ConfigAdcPage", "MBX370InfoWidget", "MBX380ChannelUI",
                              "MBX380ChannelsModel", "MBX380ConfigAdcPage", "MBX380InfoWidget",
                              "MBX390ChannelUI", "MBX390ChannelsModel", "MBX390ConfigAdcPage", "MBX390InfoWidget",
                              "MBX395ConfigAdcPage", "MBX395InfoWidget",
                              "MBX410InfoWidget", "MBX410OutConfigPage", "MBX420DacConfigWidget", "MBX420DinConfigWidget",
                              "MBX420DoutConfigWidget", "MBX420InOutConfigPage", "MBX420InfoWidget",
                              "MBX510InConfigPage", "MBX510InfoWidget", "MBX520OutConfigPage", "MBX530ConfigWidget",
                              "MBX530InOutConfigPage",
                              "MBX610ChannelUI", "MBX610ChannelsModel", "MBX610ConfigAdcPage", "MBX610InfoWidget",
                              "MBX610ManualAddWidget", "MBX610MezzaninesTypeModel",
                              "MBXConfigAdcPage", "MBXCrateInfoWidget", "MBXCrateManualAddWidget", "MBXCrateServiceRefCfgWidget",
                              "MBXCrateSyncConfigPage", "MBXModuleManualAddWidget", "MBXModuleSyncMarksConfigPage",
                              "MBXOutPageForm",
                              "MBXServiceInfoWidget", "MBXServiceManualAddWidget", "MBXServiceModulesBufConfigPage",
                              "P780DevicePlugin", "Z780AdcChannelUI", "Z780AdcChannelsModel", "Z780AdcConfigWidget",
                              "Z780BfConfigWidget", "Z780BfFirmwareFileConfigWidget",
                              "Z780DOutConfigWidget", "Z780DacChannelUI", "Z780DacChannelsModel", "Z780DacConfigWidget",
                              "Z780DinConfigPullResistors",
                              "Z780DinConfigWidget", "Z780DinPullResistorsConfigWidget", "Z780IfaceSettingsDialog",
                              "Z780IfaceSettingsReadTask", "Z780IfaceSettingsTask", "Z780IfaceSettingsWidget",
                              "Z780IfaceSettingsWriteTask", "Z780InfoWidget", "Z780ManualAddNetSvcConfigWidget",
                              "Z780ManualAddTCPIpAddrConfigWidget", "Z780ManualAddWidget", "Z780MiscConfigWidget",
                              "Z780OutConfigWidget", "Z780PasswordDialog", "Z780SyncConfigWidget", "Z780SyncIoModes",
                              "Z780SyncModes"}));
        // The lists of texts keep the order in which the file gives them, so they are sorted
        // before comparison, and moving code around does not matter. value() returns a copy, which
        // leaves the map as it was.
        QStringList model = texts.value("HLDevicesConfigModel");
        model.sort();
        QCOMPARE(model, (QStringList{"Custom name", "Devices tree"}));
        // "Devices tree" is expected in three contexts, because a translation is looked up per
        // context and each of these models has its own.
        QStringList detected = texts.value("HLDeviceConBaseModel");
        detected.sort();
        QCOMPARE(detected, (QStringList{"%1 (same device as %2)", "Connection Error", "Detected devices",
                                        "Device is present in configuration",
                                        "Device reference mismatch in configuration", "Devices tree",
                                        "The same device as %1 (serial %2), found over another interface"}));
        QStringList states = texts.value("HLDeviceConfigStateModel");
        states.sort();
        QCOMPARE(states, (QStringList{"Detected device is not compatible with configuration", "Device not detected",
                                      "Devices tree", "More than one device correspond to this config record"}));
        QCOMPARE(texts.value("HLDeviceListSyncChangeRefDialog"), QStringList{"Device reference change"});
        // The texts are compared literally, placeholders included. Changing the wording in the
        // sources means changing it here too, and existing translations of the old wording no
        // longer apply.
        QStringList ops = texts.value("HLDevicesConfigPanelBase");
        ops.sort();
        QCOMPARE(ops, (QStringList{"Add device '%1'", "Change device '%1' reference config'",
                                   "Change device reference from '%1' to '%2'", "Remove device '%1'",
                                   "custom name", "device '%1'"}));
    }
};

AXW_TEST_CLASS(TestDevicesTree)
#include "tst_devicestree.moc"
