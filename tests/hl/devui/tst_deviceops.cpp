#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlerrortracker.h"
#include "hl/devui/hldeviceconfigop.h"
#include "hl/devui/hldevicesconfigops.h"
#include "hl/devui/hldevicesnapshotop.h"
#include "tests/common/axwtest.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QSignalSpy>

#include <climits>

using namespace DevuiTest;

namespace {

// Sets the test model's label; each first execution writes a new text, so a redo that computed it again would
// show a later one.
class SetLabelOp : public HLDeviceSnapshotOp
{
public:
    explicit SetLabelOp(HLConfigDevice &device)
        : HLDeviceSnapshotOp(device, Describe(), HLEditFocusKey())
    {
        setDescribe([this] { return QStringLiteral("label of '%1'").arg(target().name()); });
        setRefreshOnLoad(true);
    }

    static int applied;
    HLDeviceConfigWidget *updated = nullptr;

protected:
    void applyDev(HLConfigDevice *device, AcqError &) override
    {
        testConfig(device).label = QStringLiteral("L%1").arg(++applied);
    }
    void focusEditor(HLDeviceConfigWidget *widget) override { updated = widget; }
};
int SetLabelOp::applied = 0;

// A quick edit of one field; merges with the previous one of its key when the device is the same.
class FieldOp : public HLDeviceConfigOp
{
public:
    FieldOp(HLConfigDevice &device, const QString &key)
        : HLDeviceConfigOp(device)
        , m_key(key)
    {}
    QString description() const override { return m_key; }
    QString mergeKey() const override { return m_key; }
    bool isMergeable() const override { return true; }
    // The window itself is the tracker's; here every pair is quick enough.
    int mergeWindowMs() const override { return INT_MAX; }
    bool mergeWith(HLConfigModificationOp *) override { return true; }

private:
    QString m_key;
};

// The widget the test model's devices get in the panel.
class TestWidget : public HLDeviceConfigWidget
{
public:
    using HLDeviceConfigWidget::HLDeviceConfigWidget;
};

} // namespace

class TestDeviceOps : public QObject
{
    Q_OBJECT
private:
    HLDeviceConfigWidgetHook::Factory m_previousHook;

private slots:
    void init()
    {
        SetLabelOp::applied = 0;
        m_previousHook = HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(
            testKind().typeId(), [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                return new TestWidget(nullptr, device, editEnabled);
            });
    }
    void cleanup()
    {
        HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(testKind().typeId(), m_previousHook);
    }

    // Undo and redo find the device by reference after every widget was deleted; redo loads the state the first
    // execution produced; both bring the Devices page up and hand the device's new widget to the operation.
    void undoAfterWidgetsRebuilt()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        auto *op = new SetLabelOp(*device);
        QVERIFY(f.tracker()->execute(op));
        QCOMPARE(testConfig(device).label, QStringLiteral("L1"));
        f.panel.selectDevice(device);
        f.panel.dropWidgets();

        QVERIFY(f.tracker()->undo());
        QCOMPARE(testConfig(device).label, QString());
        QCOMPARE(f.pages.shown, (QList<QWidget *>{&f.panel}));
        QVERIFY(op->updated);
        QCOMPARE(op->updated, f.panel.currentDeviceWidget());
        QCOMPARE(op->updated->device(), device);

        f.panel.dropWidgets();
        QVERIFY(f.tracker()->redo());
        QCOMPARE(testConfig(device).label, QStringLiteral("L1"));
        QCOMPARE(SetLabelOp::applied, 1);
        QCOMPARE(f.pages.shown.size(), 2);
        QCOMPARE(op->updated, f.panel.currentDeviceWidget());
    }

    // In history order a reference change is undone before the edit made under the old reference, which finds
    // its device again; an edit whose device has another reference by now fails and changes nothing.
    void editBeforeRefChange()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        QVERIFY(f.tracker()->execute(new SetLabelOp(*device)));
        const std::unique_ptr<Acq::DeviceRef> other(testRef("6"));
        QVERIFY(f.tracker()->execute(new HLDevicesConfigOpChangeRef(*device, *other)));
        QCOMPARE(device->ref()->serial(), QStringLiteral("6"));
        QVERIFY(f.tracker()->undo());
        QVERIFY(f.tracker()->undo());
        QCOMPARE(device->ref()->serial(), QStringLiteral("5"));
        QCOMPARE(testConfig(device).label, QString());

        QVERIFY(f.tracker()->redo());
        AcqError err;
        f.devices()->changeDeviceRef(device, testRef("7"), err);
        QVERIFY(err.isSuccess());
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!f.tracker()->undo());
        QCOMPARE(shown.count(), 1);
        const auto error = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(error->error().code(), -14);
        QCOMPARE(error->fullText(), QStringLiteral("Cannot undo operation 'label of 'M1 (5)''. "
                                                   "Specified device not found in configuration!"));
        QCOMPARE(testConfig(device).label, QStringLiteral("L1"));
        QCOMPARE(f.tracker()->position(), 1);
    }

    void merging_data()
    {
        QTest::addColumn<bool>("sameDevice");
        QTest::addColumn<QString>("secondKey");
        QTest::addColumn<int>("entries");
        QTest::newRow("one device, one key") << true << "freq" << 1;
        QTest::newRow("one device, two keys") << true << "range" << 2;
        QTest::newRow("two devices of one type") << false << "freq" << 2;
    }
    void merging()
    {
        QFETCH(bool, sameDevice);
        QFETCH(QString, secondKey);
        QFETCH(int, entries);
        Fixture f;
        HLConfigDevice *first = f.addTestDevice("5");
        HLConfigDevice *second = sameDevice ? first : f.addTestDevice("6");
        QVERIFY(f.tracker()->execute(new FieldOp(*first, QStringLiteral("freq"))));
        QVERIFY(f.tracker()->execute(new FieldOp(*second, secondKey)));
        QCOMPARE(f.tracker()->historySize(), entries);
    }

    // The name in operation texts: the display name the device had, else the reference's text, also for a
    // reference of a kind nobody registered.
    void targetNames()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        QCOMPARE(HLDeviceOpTarget(*device).name(), QStringLiteral("M1 (5)"));
        device->setCustomName(QStringLiteral("Bench"));
        const HLDeviceOpTarget named(*device);
        QCOMPARE(named.name(), QStringLiteral("Bench"));
        QCOMPARE(named.plugin(), &testKind());

        const Acq::DeviceRef unknown(Acq::DeviceInfo(&TestModel::TypeInfo::other(), QStringLiteral("9")),
                                     Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
        const HLDeviceOpTarget bare(unknown);
        QCOMPARE(bare.plugin(), nullptr);
        QCOMPARE(bare.displayName(), QString());
        QCOMPARE(bare.name(), QStringLiteral("OTHER (9)"));
        AcqError err;
        QCOMPARE(bare.findConfigDevice(&f.root, err), nullptr);
        QCOMPARE(err.code(), -14);
    }
};

AXW_TEST_CLASS(TestDeviceOps)
#include "tst_deviceops.moc"
