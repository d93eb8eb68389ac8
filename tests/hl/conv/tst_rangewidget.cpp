#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestsubop.h"

#include <QSignalSpy>

#include <memory>

using RangeOwner = AxwTestSubOpPage<HLDataRangeConfigSubOp, HLConfigDataManualValueRange, HLDataRangeConfigWidget>;

class TestDataRangeWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { HLConfigModificationTracker::instance()->clear(); }

    void editsABoundRange()
    {
        HLConfig root;
        HLConfigModificationTracker::instance()->setConfig(&root);
        const QList<const Acq::Unit *> units{&Acq::Units::Voltage::V(), &Acq::Units::Voltage::mV()};
        HLConfigDataManualValueRange range(&root, units, -10, 10);
        HLDataRangeConfigWidget widget;
        RangeOwner owner(&widget, QStringLiteral("r"));
        widget.setExecutor(&owner);
        widget.setRange(&range);
        widget.show();
        QCOMPARE(widget.maxBox()->value(), 10.0);
        QCOMPARE(widget.maxBox()->decimals(), 3);
        QCOMPARE(widget.maxBox()->maximum(), 99999.999);

        QSignalSpy maxChanged(&widget, &HLDataRangeConfigWidget::maxValueChanged);
        widget.maxBox()->setValue(5);
        QCOMPARE(owner.keys, QStringList{"mrange_max_val"});
        QCOMPARE(owner.descriptions.first(), QStringLiteral("Change r maximum value from 10 to 5 V"));
        QCOMPARE(range.maxValue(), 5.0);
        QCOMPARE(maxChanged.count(), 1);

        widget.unitBox()->setUnit(Acq::Units::Voltage::mV());
        QCOMPARE(owner.descriptions.last(), QStringLiteral("Change r unit from 'volts' to 'millivolts'"));

        widget.minBox()->setFocus();
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QCOMPARE(range.maxValue(), 10.0);
        QCOMPARE(widget.maxBox()->value(), 10.0);
        QCOMPARE(widget.focusWidget(), widget.maxBox());
        QCOMPARE(owner.received(), 2);
    }

    void followsOnlyTheLastDescriptor()
    {
        HLConfig root;
        TstDescr first(&root, HLChannelDataTypes::analog(), 0.001);
        TstDescr second(&root, HLChannelDataTypes::analog(), 0.001);
        second.max = 3;
        HLDataRangeConfigWidget widget;
        QSignalSpy maxChanged(&widget, &HLDataRangeConfigWidget::maxValueChanged);
        widget.showDataDescr(&first);
        widget.showDataDescr(&second);
        QCOMPARE(widget.maxBox()->value(), 3.0);
        first.max = 7;
        first.notifyValueRangeChange();
        QCOMPARE(widget.maxBox()->value(), 3.0);
        second.max = 4;
        second.notifyValueRangeChange();
        QCOMPARE(widget.maxBox()->value(), 4.0);
        QCOMPARE(maxChanged.count(), 0);
    }
};

AXW_TEST_CLASS(TestDataRangeWidget)
#include "tst_rangewidget.moc"
