/*
 * Tests the parameter page of the SP40 converter against its stored configuration. For each test,
 * init builds a configuration with an ICP input and a test device, and makePage then creates the
 * converter, its page and the page's owner in the state the test asks for. Edits made in the
 * controls must reach the owner as operations and be undoable through the shared tracker. Reading
 * TEDS data takes another path: the button's action reads from a simulated device and writes the
 * result into the converter without an operation.
 */
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/hldataconvertersp40configwidget.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/units/hlunitratiovalueedit.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestconvsubop.h"
#include "tests/common/axwtestdevicesmonitor.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestpipelinedevice.h"
#include "tests/hl/conv/convtest.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include <memory>

namespace {
using Page = AxwTestConvPage;

const Acq::SP40TypeInfo &defType()
{
    return Acq::SP40TypeInfo::typeInfoU230Ch1();
}
} // namespace

// The SP40 page over an ICP voltage input, its converter owned by ADC channel 0 of a test device (or by none).
class TestSp40Page : public QObject
{
    Q_OBJECT

    TestModel::DevicePlugin m_kind;
    // The members below build on each other from the root onwards, and cleanup resets them
    // explicitly in the opposite direction.
    std::unique_ptr<HLConfig> m_root;
    TstConvContext m_ctx;
    std::unique_ptr<TstDescr> m_input;
    // Not deleted here: init makes a new one for each test and lists it among the input's modes.
    HLDataMeasModeICPConfig *m_icp = nullptr;
    // Made by the configuration's device controller in init and not deleted here.
    HLConfigDevice *m_device = nullptr;
    std::unique_ptr<HLDataConverterSP40Config> m_conv;
    std::unique_ptr<HLDataConverterParamsWidget> m_page;
    std::unique_ptr<Page> m_owner;

    // TEDS support, "read on start" and the owner channel are all set before the page is created,
    // so the page meets them as stored state and not as later changes. The page is shown at the
    // end because isVisible() is false for the children of a hidden widget.
    void makePage(bool teds, bool owned, bool editEnabled, bool readOnStart = false)
    {
        m_icp->setTedsSupported(teds);
        m_conv.reset(
            qobject_cast<HLDataConverterSP40Config *>(HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::sp40Id())
                                                          ->createConverterConfig(m_input.get(), &m_ctx)));
        m_conv->tedsSettings()->setReadTedsDataOnStart(readOnStart);
        if (owned)
            m_conv->setOwnerChannel(m_device->channelsOf<HLConfigChannelAdc>().at(0));
        m_page.reset(HLDataConverterParamsWidget::create(m_conv.get(), editEnabled));
        m_owner.reset(new Page(m_page.get(), m_conv.get(), QStringLiteral("conv")));
        m_page->setExecutor(m_owner.get());
        m_page->show();
    }
    // Looks a control up by its object name and type. The result is null if either does not match,
    // so renaming a control on the page breaks the tests that ask for it.
    template <class T> T *control(const char *name) const { return m_page->findChild<T *>(QLatin1String(name)); }

private slots:
    void cleanupTestCase()
    {
        // The last reading task is deleted before the program ends.
        HLBgTaskLauncher::instance()->stopAll();
        QVERIFY(HLBgTaskLauncher::instance()->waitAll(30000));
    }
    void init()
    {
        // The device kind is registered before a device of that kind is added to the
        // configuration.
        HLPluginFamily<HLDevicePlugin>::instance().add(m_kind);
        m_root.reset(new HLConfig);
        HLConfigModificationTracker::instance()->setConfig(m_root.get());
        m_input.reset(new TstDescr(m_root.get(), HLChannelDataTypes::analog(), 0.001));
        m_icp = new HLDataMeasModeICPConfig(m_root.get(), m_input.get());
        m_input->modes << m_icp;
        AcqError err;
        m_device = HLConfigDevicesCtl::fromRoot(m_root.get())
                       ->addDevice(&m_kind, TestModel::DevicePlugin::makeRef(QStringLiteral("T1")), err);
    }
    void cleanup()
    {
        // The tracker goes first, while the objects its history may refer to still exist. The page
        // goes before its owner and converter, the converter before its input, and the device kind
        // is removed only after the configuration with the device is gone.
        HLConfigModificationTracker::instance()->clear();
        m_page.reset();
        m_owner.reset();
        m_conv.reset();
        m_input.reset();
        m_root.reset();
        HLPluginFamily<HLDevicePlugin>::instance().remove(m_kind);
    }

    // The TEDS group shows when the input's ICP mode supports TEDS, the read button only for a converter with an
    // owner channel. Without TEDS support an editing page clears "read on start"; a read-only one changes nothing.
    void tedsControls_data()
    {
        QTest::addColumn<bool>("teds");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("editEnabled");
        QTest::addColumn<bool>("groupShown");
        QTest::addColumn<bool>("buttonShown");
        QTest::addColumn<bool>("readOnStartAfter");
        QTest::newRow("teds, owner") << true << true << true << true << true << true;
        QTest::newRow("teds, no owner") << true << false << true << true << false << true;
        QTest::newRow("no teds, editing") << false << true << true << false << false << false;
        // The group is hidden here as in the row above, but the stored flag must stay true,
        // because a page that only displays may not alter the configuration.
        QTest::newRow("no teds, read only") << false << true << false << false << false << true;
    }
    void tedsControls()
    {
        QFETCH(bool, teds);
        QFETCH(bool, owned);
        QFETCH(bool, editEnabled);
        QFETCH(bool, groupShown);
        QFETCH(bool, buttonShown);
        QFETCH(bool, readOnStartAfter);
        // The flag starts as true in every row, so a false one afterwards can only be the work of
        // the page.
        makePage(teds, owned, editEnabled, true);
        QCOMPARE(control<QGroupBox>("tedsGroup")->isVisible(), groupShown);
        QCOMPARE(control<QToolButton>("btnReadTeds")->isVisible(), buttonShown);
        QCOMPARE(m_conv->tedsSettings()->readTedsDataOnStart(), readOnStartAfter);
        // Clearing the flag is not recorded as an operation, so the owner receives nothing even in
        // the row where the flag changes.
        QCOMPARE(m_owner->received(), 0);
        if (groupShown)
            QCOMPARE(control<QCheckBox>("readTedsOnStart")->isChecked(), true);
    }

    // A type change sets the type's sensitivity and empties the serial; undo restores type and sensitivity.
    void typeChangeAndUndo()
    {
        makePage(true, true, true);
        // The serial and sensitivity are set directly on the converter, outside the history, so
        // the type change below is the only step to undo.
        m_conv->setSensorSerial(QStringLiteral("55"));
        m_conv->setSensitivity(0.02);
        auto *type = control<HLComboBox>("type");
        QCOMPARE(type->count(), Acq::SP40TypeInfo::types().size());
        const auto &i5 = Acq::SP40TypeInfo::typeInfoI5_1();
        // The box lists the types in the order of types(), so an index in that list is also the
        // index in the box.
        type->setCurrentIndex(Acq::SP40TypeInfo::types().indexOf(&i5));
        QCOMPARE(m_owner->keys, QStringList{"sp40_sensor_type"});
        QCOMPARE(m_owner->descriptions.first(), QStringLiteral("Change conv SP40 sensor type from '%1' to '%2'")
                                                    .arg(defType().displayName(), i5.displayName()));
        QCOMPARE(m_conv->sensorType(), &i5);
        QCOMPARE(m_conv->sensorSerial(), QString());
        QCOMPARE(m_conv->sensitivity(), i5.nominalSensitivity());
        QCOMPARE(control<HLUnitRatioValueEdit>("sens")->value(), i5.nominalSensitivity());
        QCOMPARE(control<HLLineEdit>("serial")->text(), QString());

        // Focus is put on the page itself, so the check at the end shows that the undo moved it to
        // the type box.
        m_page->setFocus();
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QCOMPARE(m_conv->sensorType(), &defType());
        // Back to 0.02, the value set by hand, and not to the nominal sensitivity of the restored
        // type. The serial "55" does not come back.
        QCOMPARE(m_conv->sensitivity(), 0.02);
        QCOMPARE(m_conv->sensorSerial(), QString());
        // The default type is the first one in the list.
        QCOMPARE(type->currentIndex(), 0);
        QCOMPARE(m_page->focusWidget(), type);
    }

    void otherEdits()
    {
        makePage(true, true, true);
        control<HLUnitRatioValueEdit>("sens")->setValue(0.005);
        control<QCheckBox>("readTedsOnStart")->setChecked(true);
        QCOMPARE(m_owner->keys, (QStringList{"sp40_sensor_sens", "sp40_read_teds_on_start"}));
        QCOMPARE(m_owner->descriptions.at(1), QStringLiteral("Enable conv SP40 TEDS data on start reading"));
        QCOMPARE(m_conv->sensitivity(), 0.005);
        QVERIFY(m_conv->tedsSettings()->readTedsDataOnStart());
        // One undo takes back only the latest edit, the check box; the sensitivity edit before it
        // is a step of its own.
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QVERIFY(!m_conv->tedsSettings()->readTedsDataOnStart());
    }

    // "Read TEDS data": a good TEDS becomes the configuration's with a success notice; a foreign one shows the
    // error and changes nothing.
    void readTedsFromDevice_data()
    {
        // The maker number is the only part of the TEDS image that differs between the rows, so it
        // alone decides between success and error.
        QTest::addColumn<int>("maker");
        QTest::addColumn<bool>("success");
        QTest::newRow("sp40") << 1873 << true;
        QTest::newRow("foreign") << 1000 << false;
    }
    void readTedsFromDevice()
    {
        QFETCH(int, maker);
        QFETCH(bool, success);
        // The name is the one init used for the configured device, so the reading can find this
        // device for it.
        auto dev = QSharedPointer<TestModel::PipelineDevice>::create(QStringLiteral("T1"));
        // The image is stored under 0 to match the owner channel, which makePage takes from
        // position 0. Its 4321 and 0.0081 must come back as the serial and the sensitivity in the
        // success row.
        dev->tedsImages = {{0, HwSim::sp40TedsImage(maker, 2501, 4321, 0.0081, 110, 90)}};
        TestModel::MonitorDevicesScope scope({dev});
        makePage(true, true, true);
        // The answerer and the spy are in place before the trigger, because the success notice is
        // shown and answered while trigger() is still running.
        MessageBoxAnswerer answerer;
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        control<QToolButton>("btnReadTeds")->defaultAction()->trigger();
        // In both rows the page is usable again and the device is closed by the time trigger()
        // returns.
        QVERIFY(m_page->isEnabled());
        QVERIFY(!dev->isOpened());
        if (success) {
            QCOMPARE(shown.count(), 0);
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(answerer.boxes.first().text, QStringLiteral("TEDS data reading is finished successfully!"));
            QCOMPARE(answerer.boxes.first().title, QStringLiteral("TEDS data reading"));
            QCOMPARE(m_conv->sensorType(), &Acq::SP40TypeInfo::typeInfoU230Ch2());
            QCOMPARE(m_conv->sensorSerial(), QStringLiteral("4321"));
            QCOMPARE(m_conv->sensitivity(), 0.0081);
            QCOMPARE(control<HLLineEdit>("serial")->text(), QStringLiteral("4321"));
        } else {
            // The error goes to the message box indication, queued; no success notice.
            QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 30000);
            QCOMPARE(shownError(shown, 0)->error().code(), -301);
            QCOMPARE(answerer.boxes.size(), 0);
            QCOMPARE(m_conv->sensorType(), &defType());
            QCOMPARE(m_conv->sensorSerial(), QString());
        }
        // The values read are written straight into the converter, so the owner sees no edit after
        // a success either.
        QCOMPARE(m_owner->received(), 0);
    }
};

AXW_TEST_CLASS(TestSp40Page)
#include "tst_sp40page.moc"
