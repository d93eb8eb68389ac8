/*
 * Drives the hardware tare dialog from opening to result box against a simulated acquisition
 * device. Before each test a new configuration with one device is built, and a pipeline device
 * with the same serial number is put before the devices monitor, where the dialog looks for it.
 * Tests steer the outcome through fields of that pipeline device, then work the dialog's widgets
 * and compare the channel table, the message boxes and the calls the device recorded. Opening and
 * taring finish some time after they are started, so their results are awaited with timeouts.
 */
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/devui/tare/hldevadchwtarechannelsmodel.h"
#include "hl/devui/tare/hldevadchwtaredialog.h"
#include "hl/devui/tare/hldevadchwtareopsconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicesmonitor.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

// The tare dialog over a test device with ADC channels 0 to 2 enabled, found through the devices monitor.
class TestHwTareDialog : public QObject
{
    Q_OBJECT

    TestModel::DevicePlugin m_kind;
    std::unique_ptr<HLConfig> m_root;
    // Not owned: it comes from the devices of m_root and may be used only between init() and
    // cleanup().
    HLConfigDevice *m_config = nullptr;
    QSharedPointer<TestModel::PipelineDevice> m_dev;
    // Decides which devices the monitor offers while it lives; openFailureCloses() replaces it by
    // one with an empty list.
    std::unique_ptr<TestModel::MonitorDevicesScope> m_scope;

    // A shown dialog whose device is open.
    std::unique_ptr<HLDevAdcHwTareDialog> openDialog()
    {
        std::unique_ptr<HLDevAdcHwTareDialog> dialog(new HLDevAdcHwTareDialog(nullptr, m_config));
        dialog->show();
        // On a timeout the macro leaves the enclosing function with a plain return, which a
        // function returning a pointer does not allow; the lambda gives it a void one. The failure
        // is recorded, but the dialog is still handed to the caller.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(dialog->device() && dialog->isEnabled(), 30000); }();
        return dialog;
    }
    static HLDevAdcHwTarePointOpConfigWidget *point(HLDevAdcHwTareDialog &dialog, int i)
    {
        // Point 0 is the one the device records as "zero", point 1 the one the error text calls
        // 'Scale'.
        return dialog.opsWidget()->pointWidgets().at(i);
    }
    static void choose(HLDevAdcHwTarePointOpConfigWidget *w, const QString &opId)
    {
        // The operation box is enabled only for a checked point, so the point is checked first, as
        // a user has to do it. The operation is then found by its id, not by its shown text; with
        // an unknown id the selection stays as it was.
        w->enableBox()->setChecked(true);
        for (int i = 0; i < w->opBox()->count(); ++i)
            if (w->opBox()->itemData(i).value<const Acq::DevAdcTareOp *>()->id() == opId)
                w->opBox()->setCurrentIndex(i);
    }
    QString cell(HLDevAdcHwTareDialog &dialog, int row, int column) const
    {
        QAbstractItemModel *model = dialog.channelsModel();
        return model->data(model->index(row, column)).toString();
    }
    QString chName(int ch) const { return m_config->channelsOf<HLConfigChannelAdc>().at(ch)->displayFullName(); }

private slots:
    void init()
    {
        // The dialog saves its choices between runs. Without this an operation picked in one test
        // would be preselected in the next, and the "never saved" half of pointChoicesComeBack()
        // would depend on the test order.
        HLUiStateWidgetSettings(QStringLiteral("HLDevAdcHwTarePointOpConfigWidget")).settings()->remove(QString());
        HLUiStateWidgetSettings(QStringLiteral("HLDevAdcHwTareDialog")).settings()->remove(QString());
        HLPluginFamily<HLDevicePlugin>::instance().add(m_kind);
        m_root.reset(new HLConfig);
        AcqError err;
        m_config = HLConfigDevicesCtl::fromRoot(m_root.get())
                       ->addDevice(&m_kind, TestModel::DevicePlugin::makeRef(QStringLiteral("H1")), err);
        auto *cfg = static_cast<TestModel::Config *>(m_config->devConfig().data());
        // Channels 0, 1 and 2 on, 3 to 7 off: the table gets three rows and the full channel mask
        // is 0b111 = 7.
        for (int ch = 0; ch < 8; ++ch)
            cfg->adc().adcSetChEnabled(ch, ch < 3);
        cfg->update();
        // The same serial number as in the configured reference, so that this device is taken for
        // the configured one.
        m_dev = QSharedPointer<TestModel::PipelineDevice>::create(QStringLiteral("H1"));
        m_scope.reset(new TestModel::MonitorDevicesScope({m_dev}));
    }
    void cleanupTestCase()
    {
        // The last tasks the dialogs started are deleted before the program ends.
        HLBgTaskLauncher::instance()->stopAll();
        QVERIFY(HLBgTaskLauncher::instance()->waitAll(30000));
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the monitor's scope goes before the device it
        // offers, and the configuration before the kind its device was made with.
        m_scope.reset();
        m_dev.reset();
        m_root.reset();
        HLPluginFamily<HLDevicePlugin>::instance().remove(m_kind);
    }

    // Channels with a column per coefficient kind: fractional ones with six decimals, whole ones truncated,
    // invalid ones empty. The device is opened, configured, and closed with the dialog.
    void channelsAndCoefficients()
    {
        // Set before the dialog opens, because the cells are compared as soon as openDialog()
        // returns, with no wait for a later refresh.
        m_dev->coefInvalid = {2};
        auto dialog = openDialog();
        QAbstractItemModel *model = dialog->channelsModel();
        QCOMPARE(model->rowCount(), 3);
        // Two fixed columns, the check and the name, plus one for each of the two coefficient
        // kinds.
        QCOMPARE(model->columnCount(), 4);
        QStringList headers;
        for (int c = 0; c < 4; ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"En", "Channel", "Coef offset, mV", "Coef dac"}));
        QCOMPARE(cell(*dialog, 0, 0), QStringLiteral("Yes"));
        QCOMPARE(cell(*dialog, 1, 1), chName(1));
        QCOMPARE(cell(*dialog, 0, 2), QStringLiteral("0.250000"));
        QCOMPARE(cell(*dialog, 0, 3), QStringLiteral("7"));
        // Channels 0 and 1 hold different values, 7 and 107, so a mix-up of rows would be noticed.
        QCOMPARE(cell(*dialog, 1, 3), QStringLiteral("107"));
        QCOMPARE(cell(*dialog, 2, 2), QString());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Hardware ADC channels tare"));
        QVERIFY(m_dev->calls().contains(QStringLiteral("configure")));
        // Destroying the dialog must close the device at once: the next line reads the last
        // recorded call without waiting.
        dialog.reset();
        QCOMPARE(m_dev->calls().last(), QStringLiteral("close"));
    }

    // The execute button needs a checked channel and a checked point.
    void executeNeedsChannelAndPoint()
    {
        auto dialog = openDialog();
        QVERIFY(!dialog->executeButton()->isEnabled());
        // The channels start checked, so the point is the only thing the button still lacks.
        point(*dialog, 0)->enableBox()->setChecked(true);
        QVERIFY(dialog->executeButton()->isEnabled());
        QAbstractItemModel *model = dialog->channelsModel();
        for (int row = 0; row < 3; ++row)
            model->setData(model->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(dialog->channelsModel()->enabledChMask(), 0u);
        QVERIFY(!dialog->executeButton()->isEnabled());
        model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        // Bit n of the mask stands for channel n: only row 2 is checked, which gives 1 << 2 = 4.
        QCOMPARE(dialog->channelsModel()->enabledChMask(), 4u);
        QVERIFY(dialog->executeButton()->isEnabled());
        point(*dialog, 0)->enableBox()->setChecked(false);
        QVERIFY(!dialog->executeButton()->isEnabled());
    }

    // Two of three channels succeed: a warning with both lists; the question for the tare signal is asked first.
    void partialSuccessShowsBothLists()
    {
        // Bits 0 and 1 are set, so channels 0 and 1 succeed and channel 2 ends up in the failed
        // list.
        m_dev->tareSuccess.insert(QStringLiteral("zero/ext"), 0b011);
        auto dialog = openDialog();
        choose(point(*dialog, 0), QStringLiteral("ext"));
        // Has to exist before the click, since the boxes wait for an answer.
        MessageBoxAnswerer answerer;
        dialog->executeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 2, 30000);
        QCOMPARE(answerer.boxes.at(0).title, QStringLiteral("Tare signal set"));
        const MessageBoxAnswerer::Box &box = answerer.boxes.at(1);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Tare execution results"));
        QCOMPARE(box.text, QStringLiteral("Tare done successfully only for part of channels!\nTare done for channels:\n"
                                          "    %1\n    %2\n\nTare failed for channels (check tare signal connection "
                                          "and value!):\n    %3\n")
                               .arg(chName(0), chName(1), chName(2)));
        // The device was asked for all three channels, mask 7, although only two of them succeed.
        QVERIFY(m_dev->calls().contains(QStringLiteral("tare zero/ext 7")));
    }

    // A failing operation shows its error and no summary.
    void failureShowsNoSummary()
    {
        m_dev->tareFailingOp = QStringLiteral("reset");
        auto dialog = openDialog();
        choose(point(*dialog, 1), QStringLiteral("reset"));
        MessageBoxAnswerer answerer;
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        dialog->executeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 30000);
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->message(),
                 QStringLiteral("Cannot tare ADC. Point 'Scale', operation 'Op reset'"));
        // A summary box would come after the error, so its absence can be judged only after some
        // time for it to appear.
        QTest::qWait(50);
        QCOMPARE(answerer.boxes.size(), 0);
        QVERIFY(dialog->isEnabled());
    }

    // A device that cannot be opened: the error goes to the message boxes and the dialog closes.
    void openFailureCloses()
    {
        m_scope.reset(new TestModel::MonitorDevicesScope(Acq::DeviceList()));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Made by hand, not by openDialog(), which would wait for a device that never opens.
        HLDevAdcHwTareDialog dialog(nullptr, m_config);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 30000);
        QVERIFY(!dialog.device());
    }

    // Each point's check box and operation come back when the dialog opens again; a point never saved starts
    // unchecked with its first operation.
    void pointChoicesComeBack()
    {
        {
            // This dialog is destroyed before the second one is built, so the choice can come back
            // only through the saved state.
            auto dialog = openDialog();
            choose(point(*dialog, 0), QStringLiteral("ext"));
        }
        auto dialog = openDialog();
        QVERIFY(point(*dialog, 0)->isChecked());
        QCOMPARE(point(*dialog, 0)->currentOp()->id(), QStringLiteral("ext"));
        QVERIFY(point(*dialog, 0)->opBox()->isEnabled());
        QVERIFY(!point(*dialog, 1)->isChecked());
        QCOMPARE(point(*dialog, 1)->currentOp()->id(), QStringLiteral("reset"));
        QVERIFY(!point(*dialog, 1)->opBox()->isEnabled());
    }
};

AXW_TEST_CLASS(TestHwTareDialog)
#include "tst_hwtaredialog.moc"
