/*
 * Checks the range widget in its two uses. Bound to a stored range with an owner as edit host, it
 * turns changes in its boxes into described operations that the shared tracker can undo. Given a
 * data descriptor instead, it only shows that descriptor's range and follows its change
 * notifications. The texts of the descriptions are checked separately, row by row.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestembeddededit.h"

#include <QSignalSpy>

#include <memory>

using RangeOwner = AxwTestEmbeddedPage<HLConfigDataManualValueRange, HLDataRangeConfigWidget>;

class TestDataRangeWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, so the history of one row
    // does not reach the next.
    void cleanup() { HLConfigModificationTracker::instance()->clear(); }

    void editsABoundRange()
    {
        HLConfig root;
        HLConfigModificationTracker::instance()->setConfig(&root);
        const QList<const Acq::Unit *> units{&Acq::Units::Voltage::V(), &Acq::Units::Voltage::mV()};
        HLConfigDataManualValueRange range(&root, units, -10, 10);
        HLDataRangeConfigWidget widget;
        RangeOwner owner(&widget, &range, QStringLiteral("r"));
        widget.setEditHost(&owner);
        widget.setRange(&range);
        widget.show();
        QCOMPARE(widget.maxBox()->value(), 10.0);
        QCOMPARE(widget.maxBox()->decimals(), 3);
        // The largest number with five integer digits and the three decimals checked above.
        QCOMPARE(widget.maxBox()->maximum(), 99999.999);

        QSignalSpy maxChanged(&widget, &HLDataRangeConfigWidget::maxValueChanged);
        widget.maxBox()->setValue(5);
        QCOMPARE(owner.keys, QStringList{"mrange_max_val"});
        QCOMPARE(owner.descriptions.first(), QStringLiteral("Change r maximum value from 10 to 5 V"));
        QCOMPARE(range.maxValue(), 5.0);
        QCOMPARE(maxChanged.count(), 1);

        widget.unitBox()->setUnit(Acq::Units::Voltage::mV());
        QCOMPARE(owner.descriptions.last(), QStringLiteral("Change r unit from 'volts' to 'millivolts'"));

        // The undos below take back the unit first and then the maximum. Focus starts in the
        // minimum box, so finding it in the maximum box shows that the undo moved it.
        widget.minBox()->setFocus();
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QVERIFY(HLConfigModificationTracker::instance()->undo());
        QCOMPARE(range.maxValue(), 10.0);
        QCOMPARE(widget.maxBox()->value(), 10.0);
        QCOMPARE(widget.focusWidget(), widget.maxBox());
        // Two edits were received; the two undos add nothing.
        QCOMPARE(owner.received(), 2);
    }

    // Values in the texts are in the language's format without group separators.
    void valueTextsWithoutGroupSeparator_data()
    {
        QTest::addColumn<bool>("isMax");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // With a group separator the English text would read 1,000.
        QTest::newRow("maximum 1000") << true << 1000.0 << "Change r maximum value from 10 to 1000 V"
                                      << "r";
        QTest::newRow("minimum -12345.5") << false << -12345.5 << "Change r minimum value from -10 to -12345.5 V"
                                          << "r";
        QTest::newRow("maximum 99999.9") << true << 99999.9 << "Change r maximum value from 10 to 99999.9 V"
                                         << "r";
        // The name contains a QString::arg placeholder. If it were put into the text before the
        // values, a later arg call would replace its %1 with a number.
        QTest::newRow("a name with a placeholder") << true << 5.0 << "Change 50%1 r maximum value from 10 to 5 V"
                                                   << "50%1 r";
    }
    void valueTextsWithoutGroupSeparator()
    {
        QFETCH(bool, isMax);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QTranslationSwitch *language = QTranslationSwitch::instance();
        const QString before = language->language();
        language->setLanguage(QStringLiteral("en"));
        HLConfig root;
        HLConfigModificationTracker::instance()->setConfig(&root);
        HLConfigDataManualValueRange range(&root, {&Acq::Units::Voltage::V()}, -10, 10);
        HLDataRangeConfigWidget widget;
        RangeOwner owner(&widget, &range, name);
        widget.setEditHost(&owner);
        widget.setRange(&range);
        (isMax ? widget.maxBox() : widget.minBox())->setValue(value);
        // The language is shared by the whole program, and a failing QCOMPARE returns from the
        // function at once, so it is put back before the comparison.
        language->setLanguage(before);
        // With no description recorded, value(0) gives an empty string, so the comparison fails in
        // the normal way where first() would assert.
        QCOMPARE(owner.descriptions.value(0), text);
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
        // The second descriptor replaces the first. The first then goes to 7 and notifies, and the
        // box must stay at 3; when the second goes to 4, the box must show 4.
        widget.showDataDescr(&second);
        QCOMPARE(widget.maxBox()->value(), 3.0);
        first.max = 7;
        first.notifyValueRangeChange();
        QCOMPARE(widget.maxBox()->value(), 3.0);
        second.max = 4;
        second.notifyValueRangeChange();
        QCOMPARE(widget.maxBox()->value(), 4.0);
        // Values that come from a descriptor are not edits, so the signal stays silent through
        // both displays and both notifications.
        QCOMPARE(maxChanged.count(), 0);
    }
};

AXW_TEST_CLASS(TestDataRangeWidget)
#include "tst_rangewidget.moc"
