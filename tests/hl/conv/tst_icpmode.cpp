/*
 * Drives the editor of a data spec's ICP mode through its amplitude and TEDS boxes. Each test
 * builds a fixture in which a mode made from JSON is shown in an editor, with an owner that takes
 * the editor's operations unless a test leaves it unattached. The tests then compare the stored
 * mode, the keys and descriptions the owner received, and the shared modification history.
 */
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/hldatameasmodeicpconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/common/axwtestjson.h"

#include <QCheckBox>

#include <memory>

namespace {
using Owner = AxwTestExecutorPage<HLConfigDataSpecMeasMode, HLDataSpecMeasModeConfigWidget>;

// A stored ICP mode, its editor and the editor's owner.
struct IcpFixture
{
    explicit IcpFixture(bool editEnabled, bool withOwner = true)
        : root(new HLConfig)
    {
        // The tracker is one shared instance, so it is pointed at this root before an edit can be
        // made, and the destructor clears it again.
        HLConfigModificationTracker::instance()->setConfig(root.get());
        AcqError err;
        mode.reset(HLDataSpecMeasModePlugin::createConfig(AxwTest::parseJson(R"({"TypeKey": "icp"})"), root.get(), err));
        editor.reset(HLDataSpecMeasModeConfigWidget::create(mode.get(), editEnabled));
        owner.reset(new Owner(editor.get(), mode.get(), QStringLiteral("sensor")));
        if (withOwner)
            editor->setExecutor(owner.get());
        editor->show();
    }
    // The tracker lets go of the configuration first. The editor goes before the owner it has as
    // executor and the mode it shows, and the root goes last.
    ~IcpFixture()
    {
        HLConfigModificationTracker::instance()->clear();
        editor.reset();
        owner.reset();
        mode.reset();
        root.reset();
    }
    HLDataMeasModeICPConfig *icp() const { return qobject_cast<HLDataMeasModeICPConfig *>(mode.get()); }
    HLDataMeasModeICPConfigWidget *icpEditor() const
    {
        return qobject_cast<HLDataMeasModeICPConfigWidget *>(editor.get());
    }

    std::unique_ptr<HLConfig> root;
    std::unique_ptr<HLConfigDataSpecMeasMode> mode;
    std::unique_ptr<HLDataSpecMeasModeConfigWidget> editor;
    std::unique_ptr<Owner> owner;
};
} // namespace

class TestIcpModeEditor : public QObject
{
    Q_OBJECT
private slots:
    void amplitudeEdit()
    {
        IcpFixture f(true);
        QVERIFY(f.icpEditor());
        QCOMPARE(f.icpEditor()->maxAmpBox()->value(), 10.0);
        QVERIFY(!f.icpEditor()->tedsBox()->isChecked());

        f.icpEditor()->maxAmpBox()->setValue(5);
        QCOMPARE(f.owner->keys, QStringList{"icp_max_amp"});
        QCOMPARE(f.owner->descriptions.first(), QStringLiteral("Change sensor ICP mode maximum amplitude from 10 to 5 V"));
        QCOMPARE(f.icp()->maxAmplitude(), 5.0);

        // A fuzzy-equal amplitude has no effect: nothing lands in the history.
        const int steps = HLConfigModificationTracker::instance()->historySize();
        // This is a different double from 5, as neighbouring doubles there lie about 8.9e-16
        // apart, so an exact comparison would see a change.
        f.icpEditor()->maxAmpBox()->setValue(5 + 1e-14);
        QCOMPARE(HLConfigModificationTracker::instance()->historySize(), steps);
    }

    void tedsUndoFocusesTheBox()
    {
        IcpFixture f(true);
        f.icpEditor()->tedsBox()->click();
        QVERIFY(f.icp()->tedsSupported());
        QCOMPARE(f.owner->descriptions.first(), QStringLiteral("Enable ICP mode TEDS support for sensor"));
        // Focus goes to the other box first, so only the undo can bring it back to the TEDS box.
        f.icpEditor()->maxAmpBox()->setFocus();
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QVERIFY(!f.icp()->tedsSupported());
        QVERIFY(!f.icpEditor()->tedsBox()->isChecked());
        QCOMPARE(f.editor->focusWidget(), f.icpEditor()->tedsBox());
        // Still 1 from the click: the undo does not go through the owner.
        QCOMPARE(f.owner->received(), 1);
    }

    void disabledEditingRecordsNothing()
    {
        IcpFixture f(false);
        f.icpEditor()->maxAmpBox()->setValue(5);
        f.icpEditor()->tedsBox()->click();
        QCOMPARE(f.owner->received(), 0);
        QCOMPARE(f.icp()->maxAmplitude(), 10.0);
        QVERIFY(!f.icp()->tedsSupported());
    }

    void withoutExecutorAppliesAtOnce()
    {
        IcpFixture f(true, false);
        f.icpEditor()->maxAmpBox()->setValue(7);
        QCOMPARE(f.icp()->maxAmplitude(), 7.0);
        // The owner exists but was not set as executor, so the new value goes straight into the
        // mode and leaves no step to undo.
        QCOMPARE(f.owner->received(), 0);
        QCOMPARE(HLConfigModificationTracker::instance()->historySize(), 0);
    }
};

AXW_TEST_CLASS(TestIcpModeEditor)
#include "tst_icpmode.moc"
