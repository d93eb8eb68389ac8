/*
 * Checks two device page widgets: the one showing transfer speeds and the one listing standard
 * device information. The speed tests build devices in a fresh HLConfig, point the widget at one
 * of them with setDeviceConfig() and compare its rows with rates asked from the device configs
 * themselves. Later edits go to the configs or the device list and not to the widget, so the
 * widget passes only if it follows their notifications. The information widget needs no
 * configuration, just a device info object, and is judged by the layouts it builds.
 */
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hldevicestdinfowidget.h"
#include "hl/widgets/conditionledindicator.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace DevuiTest;
using Acq::Units::InformationSpeed;

namespace {

// A device of DAC and digital outputs only, without synchronous output.
class AsyncOutConfig final : public Acq::DevOutConfig
{
public:
    using Acq::DevOutConfig::DevOutConfig;
    int outDacChRangeNum(int) const override { return 0; }
};

// Offers an output part and overrides no accessor for inputs. clone() starts from defaults and
// carries no settings over, which is enough here because the test using this config sets none.
class DacOnlyConfig final : public Acq::DeviceConfig
{
public:
    // In the constructor body m_out already exists and virtual calls reach the overrides of this
    // class; from a base constructor they would not.
    DacOnlyConfig() { init(); }
    // Inside a const method m_out is const, hence the cast. The pointer leads into this object, so
    // it must not be deleted and dies with the config.
    Acq::DevOutConfig *outConfig() const override { return const_cast<AsyncOutConfig *>(&m_out); }
    QString typeName() const override { return QStringLiteral("OTHER"); }
    Acq::DeviceConfig *clone() const override { return new DacOnlyConfig; }

private:
    AsyncOutConfig m_out{&TestModel::TypeInfo::other()};
};

// The plugin that makes DacOnlyConfig objects. With no resolver and a loadRef() that yields null,
// it serves only when handed straight to addDevice(), not for searching devices or reading them
// from a saved script.
class DacOnlyKind final : public HLDevicePlugin
{
public:
    QString typeId() const override { return QStringLiteral("DACONLY"); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TestModel::TypeInfo::other(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new DacOnlyConfig; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return nullptr; }
};

// The cast is unchecked, so the module must be an MBX310. The result belongs to the module's
// config and is not the caller's to delete.
Acq::MBX310AdcConfig *adcOf(HLConfigDevice *module)
{
    return static_cast<Acq::MBX310Config *>(module->devConfig().data())->mbx310AdcConfig();
}

// An MBX310 in a slot of crate "C1" with the first `channels` channels enabled.
HLConfigDevice *addModule(HLConfigDevicesCtl *devices, int slot, int channels)
{
    AcqError err;
    // The slot number also supplies the text part of the reference, so modules put in different
    // slots differ in both.
    HLConfigDevice *module = devices->addDevice(TstMbx::plugin("MBX310"),
                                                TstMbx::moduleRef("C1", slot, QString::number(slot)), err);
    Q_ASSERT(module);
    // The loop only switches channels on; whatever a new module has enabled from the start beyond
    // that count stays enabled.
    for (int ch = 0; ch < channels; ++ch)
        adcOf(module)->adcSetChEnabled(ch, true);
    return module;
}

// A server and crate "C1".
HLConfigDevice *addCrate(HLConfigDevicesCtl *devices)
{
    // The server goes in before the crate that hangs below it. The crate is returned, since the
    // tests show that one; the server remains reachable through the device list.
    AcqError err;
    devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    return devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
}

// What the crate and its modules deliver, by their own reckoning.
double crateInputRate(HLConfigDevice *crate)
{
    // Serves as the expected value, worked out apart from the widget. It goes one level down,
    // which is enough for a crate, whose modules have no children here.
    double rate = crate->devConfig()->inputDataRate();
    for (HLConfigDevice *module : crate->children())
        rate += module->devConfig()->inputDataRate();
    return rate;
}

} // namespace

class TestTransfStats : public QObject
{
    Q_OBJECT
private slots:
    // A crate shows both rows; receive is the sum of its modules' rates and its own, following module add,
    // remove and edit.
    void crateSumsItsModules()
    {
        // Declared before the widget, so on leaving the test the widget is destroyed first, while
        // the devices it watches still exist.
        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        HLConfigDevice *crate = addCrate(devices);
        HLConfigDevice *first = addModule(devices, 1, 2);
        HLConfigDevice *second = addModule(devices, 2, 1);
        HLDeviceConfigTransfStatsWidget stats;
        stats.setDeviceConfig(crate);
        // The widget is not shown in this test, so isVisible() would be false for both rows.
        // isHidden() tells whether a row was hidden explicitly.
        QVERIFY(!stats.recvGroup()->isHidden());
        QVERIFY(!stats.sendGroup()->isHidden());
        // The labels are looked up by object name; renaming them in the form makes findChild()
        // return null here.
        QCOMPARE(stats.findChild<QLabel *>("label")->text(), QStringLiteral("Receive speed"));
        QCOMPARE(stats.findChild<QLabel *>("label_2")->text(), QStringLiteral("Transmit speed"));
        // Units are compared by address, so the edit has to hold the shared unit objects and not
        // equal copies. The row displays Mbit/s, while value() below is compared directly with
        // bytes per second, the base unit.
        QCOMPARE(stats.recvSpeed()->unit(), &InformationSpeed::Mbit_s());
        QCOMPARE(stats.recvSpeed()->baseUnit(), &InformationSpeed::byte_s());

        const double both = crateInputRate(crate);
        // Both modules must deliver something, or a sum that left one of them out would still
        // match.
        QVERIFY(first->devConfig()->inputDataRate() > 0);
        QVERIFY(second->devConfig()->inputDataRate() > 0);
        QCOMPARE(stats.recvSpeed()->value(), both);
        QCOMPARE(stats.sendSpeed()->value(), 0.0);

        // Halving one module's frequency must lower the sum. The check that it did comes first:
        // with an unchanged rate, a widget that missed the edit would pass the comparison after
        // it.
        adcOf(second)->adcSetFreq(adcOf(second)->adcFreq() / 2);
        QVERIFY(crateInputRate(crate) < both);
        QCOMPARE(stats.recvSpeed()->value(), crateInputRate(crate));

        const double beforeAdd = crateInputRate(crate);
        addModule(devices, 3, 4);
        QVERIFY(crateInputRate(crate) > beforeAdd);
        QCOMPARE(stats.recvSpeed()->value(), crateInputRate(crate));

        // Of the modules in slots 1, 2 and 3 the first goes, leaving two children. The pointer is
        // not used after this.
        devices->removeDevice(first);
        QCOMPARE(stats.recvSpeed()->value(), crateInputRate(crate));
        QCOMPARE(crate->children().size(), 2);
    }

    void rowsFollowTheChannels_data()
    {
        // The first column selects a branch in rowsFollowTheChannels(): "dac" and "test" are
        // matched by name and any other text builds a crate module, so a misspelt key would
        // quietly test the module.
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("recv");
        QTest::addColumn<bool>("send");
        QTest::newRow("DAC only, no synchronous output") << "dac" << false << false;
        QTest::newRow("ADC, inputs and synchronous output") << "test" << true << true;
        QTest::newRow("crate module (ADC only)") << "module" << true << false;
    }
    void rowsFollowTheChannels()
    {
        QFETCH(QString, device);
        QFETCH(bool, recv);
        QFETCH(bool, send);
        HLConfig root;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        const DacOnlyKind dacKind;
        AcqError err;
        HLConfigDevice *dev = nullptr;
        if (device == "dac")
            dev = devices->addDevice(&dacKind,
                                     new Acq::DeviceRef(Acq::DeviceInfo(&TestModel::TypeInfo::other(), "D1"),
                                                        Acq::DeviceInterfaces::usb(),
                                                        Acq::DeviceRefMethods::serialNumber()),
                                     err);
        else if (device == "test")
            dev = devices->addDevice(&testKind(), testRef("T1"), err);
        else {
            addCrate(devices);
            dev = addModule(devices, 1, 1);
        }
        // QVERIFY2 leaves the test on failure, so a null device does not reach the widget.
        QVERIFY2(dev, qPrintable(err.text()));
        HLDeviceConfigTransfStatsWidget stats;
        stats.setDeviceConfig(dev);
        QCOMPARE(!stats.recvGroup()->isHidden(), recv);
        QCOMPARE(!stats.sendGroup()->isHidden(), send);
        if (device == "dac") {
            // The device does have DAC channels, which shows that the send row is hidden for lack
            // of synchronous output and not for lack of channels.
            QVERIFY(!dev->channels(HLDeviceChannelKindId::Dac).isEmpty());
            QCOMPARE(stats.recvSpeed()->value(), 0.0);
        }
    }

    // Speeds past the edit's range show as its maximum, in the unit chosen; the units come back with the view
    // state.
    void clampsAndKeepsUnits()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("T1");
        TestModel::Config &cfg = testConfig(device);
        // Leaves channel 0 as the only one enabled. At a rate of 1e9 the config then reports 1e9 *
        // 2 = 2e9 bytes per second, about twice the 999999999 the edit can hold.
        for (int ch = 0; ch < 8; ++ch)
            cfg.adc().adcSetChEnabled(ch, ch == 0);
        cfg.adc().rate = 1e9;
        cfg.update();
        QCOMPARE(cfg.inputDataRate(), 2e9);
        {
            HLDeviceConfigTransfStatsWidget stats;
            stats.setDeviceConfig(device);
            QCOMPARE(stats.recvSpeed()->value(), 999999999.0);
            // In the base unit the number in the box equals value(), so the limit can be read from
            // the box itself.
            stats.recvSpeed()->setUnit(InformationSpeed::byte_s());
            QCOMPARE(stats.recvSpeed()->valueBox()->value(), 999999999.0);
            // Two different units, neither of them the Mbit/s the receive row starts with, so both
            // lost and swapped settings would be noticed. The block then ends and destroys this
            // widget, leaving the saved state as the only way for the units to reach the next one.
            stats.recvSpeed()->setUnit(InformationSpeed::kbyte_s());
            stats.sendSpeed()->setUnit(InformationSpeed::kword_s());
            stats.saveUiState();
        }
        HLDeviceConfigTransfStatsWidget reopened;
        reopened.setDeviceConfig(device);
        reopened.restoreUiState();
        QCOMPARE(reopened.recvSpeed()->unit(), &InformationSpeed::kbyte_s());
        QCOMPARE(reopened.sendSpeed()->unit(), &InformationSpeed::kword_s());
    }

    // Bringing derived values in line to show the speeds is no edit: the device is not marked modified and the
    // widget does not come back to itself, yet shows the values in line.
    void showingMarksNothingModified()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("T1");
        TestModel::Config &cfg = testConfig(device);
        cfg.inDig().inDigSetChEnabled(0, true);
        // The frequency asked for; the one in effect follows on the next update.
        cfg.inDig().inDigSetFreq(5000);
        // Makes sure a derived value is really pending. If the getter already gave 5000, showing
        // the widget would have nothing to bring in line and the test would prove nothing.
        QVERIFY(cfg.inDig().inDigFreq() != 5000);
        // Saving is done for its effect on the modified flag, checked next; the JSON is not read.
        QJsonObject saved;
        device->save(saved);
        QVERIFY(!device->isModified());

        // The spy exists before the widget, so a signal sent during setDeviceConfig() is counted
        // too.
        QSignalSpy modified(device, &HLStoredObject::modified);
        HLDeviceConfigTransfStatsWidget stats;
        stats.setDeviceConfig(device);
        // The getter now gives the frequency asked for, so showing the device did run the update,
        // silently.
        QCOMPARE(cfg.inDig().inDigFreq(), 5000.0);
        QCOMPARE(stats.recvSpeed()->value(), cfg.inputDataRate());
        QCOMPARE(modified.count(), 0);
        QVERIFY(!device->isModified());

        // A real edit still shows.
        cfg.adc().adcSetChEnabled(3, !cfg.adc().adcChEnabled(3));
        QCOMPARE(modified.count(), 1);
        QCOMPARE(stats.recvSpeed()->value(), cfg.inputDataRate());
    }

    // A crate page opened on a script just loaded changes nothing of it: no device announces a modification.
    void loadedCrateStaysUnmodified()
    {
        QJsonObject saved;
        {
            // This configuration is gone before the next one loads, so the JSON is all that passes
            // between them.
            HLConfig root;
            HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
            addCrate(devices);
            addModule(devices, 1, 2);
            addModule(devices, 2, 3);
            root.save(saved);
        }
        HLConfig root;
        AcqError err;
        root.load(saved, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QList<HLConfigDevice *> all = HLConfigDevicesCtl::fromRoot(&root)->allDevices();
        // One server, one crate and two modules. The server comes first and the crate second,
        // which is why at(1) is the crate below.
        QCOMPARE(all.size(), 4);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QList<bool> flags;
        for (HLConfigDevice *device : all) {
            spies.emplace_back(new QSignalSpy(device, &HLStoredObject::modified));
            // The flags are noted before the widget opens and compared afterwards, so the test
            // does not depend on what loading itself leaves in them.
            flags << device->isModified();
        }
        HLDeviceConfigTransfStatsWidget stats;
        stats.setDeviceConfig(all.at(1));
        QCOMPARE(stats.recvSpeed()->value(), crateInputRate(all.at(1)));
        QVERIFY(stats.recvSpeed()->value() > 0);
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(spies.at(size_t(i))->count(), 0);
            QCOMPARE(all.at(i)->isModified(), flags.at(i));
        }
    }
};

AXW_TEST_CLASS(TestTransfStats)

class TestDeviceInfoWidgets : public QObject
{
    Q_OBJECT
private slots:
    // "Device" and "Serial Number" come first, the model's rows after them, wider widgets below all rows.
    void rowsThenExtras()
    {
        // The serial number is empty on purpose: its row must still be there, with an empty text.
        const Acq::DeviceInfo info(&TestModel::TypeInfo::m2(), QString());
        HLDeviceStdInfoWidget widget(nullptr, &info);
        QLineEdit *firmware = widget.addTextRow(QStringLiteral("Firmware"), QStringLiteral("1.2"));
        auto *adc = qobject_cast<ConditionLedIndicator *>(widget.addLedRow(QStringLiteral("ADC"), true));
        auto *dac = qobject_cast<ConditionLedIndicator *>(widget.addLedRow(QStringLiteral("DAC"), false));
        auto *table = new QWidget;
        auto *notes = new QWidget;
        // The second argument is a stretch factor and not a position: table, given 1, still ends
        // up before notes, given 0, and stretch(2) is checked to be 1 below. Both widgets were
        // created without a parent and get one through the layout.
        widget.insertExtraWidget(table, 1);
        widget.insertExtraWidget(notes, 0);

        auto *form = widget.findChild<QFormLayout *>(QStringLiteral("paramLout"));
        QVERIFY(form);
        // Two standard rows, one text row and two LED rows make five. Only the first two are read
        // as text; firmware is compared by pointer and the LEDs by state.
        QCOMPARE(form->rowCount(), 5);
        QStringList labels;
        QStringList texts;
        for (int row = 0; row < 2; ++row) {
            labels << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
            texts << qobject_cast<QLineEdit *>(form->itemAt(row, QFormLayout::FieldRole)->widget())->text();
        }
        QCOMPARE(labels, (QStringList{"Device", "Serial Number"}));
        QCOMPARE(texts, (QStringList{"M2", ""}));
        QCOMPARE(form->itemAt(2, QFormLayout::FieldRole)->widget(), firmware);
        QVERIFY(firmware->isReadOnly());
        // A true LED row maps to state 0 and a false one to state 4.
        QCOMPARE(adc->conditionState(), 0);
        QCOMPARE(dac->conditionState(), 4);

        auto *layout = widget.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
        // From the top: the form, the second layout, the two extra widgets in the order of
        // insertion, and the spacer. Extras must go in ahead of the spacer, so it stays last.
        QCOMPARE(layout->count(), 5);
        QCOMPARE(layout->itemAt(0)->layout(), form);
        QCOMPARE(layout->itemAt(1)->layout()->objectName(), QStringLiteral("secondLout"));
        QCOMPARE(layout->itemAt(2)->widget(), table);
        QCOMPARE(layout->itemAt(3)->widget(), notes);
        QVERIFY(layout->itemAt(4)->spacerItem());
        QCOMPARE(layout->stretch(2), 1);
    }
};

AXW_TEST_CLASS(TestDeviceInfoWidgets)

#include "tst_devicestats.moc"
