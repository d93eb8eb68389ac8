/*
 * Exercises the editor that chooses where a channel frequency comes from: the highest, the lowest
 * or a hand-entered one. The fixture supplies a source with two channels, a reference over it and
 * a shown editor; a test binds the two with setFreqConfig() and then acts as a user would through
 * the combo box or the keyboard. Outcomes are read from both sides, the reference with its
 * modified signal and the widgets shown, because the editor has to keep them in step without
 * marking the script modified by itself.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsfreqconfigwidget.h"
#include "hl/widgets/channels/hlchannelsfreqmanualparamswidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QPointer>
#include <QSignalSpy>

namespace {
// Channels of 1000 Hz and 250 Hz, a frequency reference over them (highest frequency at first) and its editor,
// shown but not bound.
struct FreqFixture
{
    // A step of 0.004 gives the second channel 1 / 0.004 = 250 Hz, while the first keeps its 1000
    // Hz. The editor is left unbound so that a test can prepare the reference or the edit flag
    // first.
    FreqFixture()
    {
        dev = g.source(g.dev, "d1", {"A", "B"});
        dev->ch(1)->descr.step = 0.004;
        freqRef = new HLConfigChannelsFreqRef(&g.cfg);
        freqRef->setChannelsRef(dev->allChannelsRef());
        editor.show();
    }
    QString source() const { return freqRef->freqConfig()->plugin().typeId(); }
    // Null when no parameter editor is present or it is of another type, so it also serves as a
    // check for the hand-entered source.
    HLChannelsFreqManualParamsWidget *manualEditor() const
    {
        return qobject_cast<HLChannelsFreqManualParamsWidget *>(editor.paramsWidget());
    }
    // Asks relative to the editor, so the answer does not depend on whether the window itself is
    // on screen.
    bool resultShown() const { return editor.resultFreq()->isVisibleTo(&editor); }

    // Members are destroyed in reverse order, so the editor goes before the graph whose objects it
    // shows.
    TstChGraph g;
    TstChSource *dev;
    HLConfigChannelsFreqRef *freqRef;
    HLChannelsFreqConfigWidget editor;
};

// Types text into a spin box as a user does and confirms it.
void typeInto(HLDoubleSpinBox *box, const QString &text)
{
    box->setFocus();
    // Selects the old text so that the typed one replaces it. Real key events are used because a
    // read-only box must be able to refuse them, which setValue() would bypass.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

class TestChannelsFreqConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    void choosingTheSource()
    {
        FreqFixture f;
        QStringList items;
        for (int i = 0; i < f.editor.freqTypeBox()->count(); ++i)
            items << f.editor.freqTypeBox()->itemText(i);
        // The order matters beyond this check: the tests choose sources by the indexes 0, 1 and 2.
        QCOMPARE(items, (QStringList{"Maximum frequency", "Minumum frequency", "Specified frequency"}));
        f.editor.setFreqConfig(f.freqRef, true);
        QCOMPARE(f.editor.freqTypeBox()->currentIndex(), 0);
        QVERIFY(!f.editor.paramsWidget());
        QVERIFY(f.resultShown());
        QCOMPARE(f.editor.resultFreq()->value(), 1000.0);

        // The hand-entered source shows its editor in place of the result; the change marks the script modified.
        QSignalSpy modified(f.freqRef, &HLStoredObject::modified);
        f.editor.freqTypeBox()->setCurrentIndex(2);
        QCOMPARE(f.source(), HLChannelsFreqPlugin::manualId());
        QVERIFY(f.manualEditor());
        // The value a new hand-entered configuration starts with; the read-only case further down
        // expects it unchanged.
        QCOMPARE(f.manualEditor()->freqEdit()->value(), 10000.0);
        QVERIFY(!f.resultShown());
        QCOMPARE(modified.count(), 1);

        // The guarded pointer turns null when the widget is deleted, so it shows that switching
        // destroys the old editor at once and does not merely hide it.
        QPointer<HLChannelsFreqParamsWidget> manual(f.editor.paramsWidget());
        f.editor.freqTypeBox()->setCurrentIndex(1);
        QCOMPARE(f.source(), QString("freqmin"));
        QVERIFY(manual.isNull());
        QVERIFY(!f.editor.paramsWidget());
        QVERIFY(f.resultShown());
        QCOMPARE(f.editor.resultFreq()->value(), 250.0);
        // Changing the channel after binding must reach the display: 1 / 0.002 = 500 Hz, still
        // below the 1000 Hz of the other channel and so still the minimum.
        f.dev->ch(1)->descr.setDx(0.002);
        QCOMPARE(f.editor.resultFreq()->value(), 500.0);
    }

    // A unit chosen in the hand-entered editor stays in the result after switching, and is saved for it.
    void unitCarriesOver()
    {
        FreqFixture f;
        f.editor.setFreqConfig(f.freqRef, true);
        f.editor.freqTypeBox()->setCurrentIndex(2);
        // The multiplier is relative to Hz, so 1000 stands for kHz.
        f.manualEditor()->freqEdit()->setUnitMultCoef(1000);
        f.editor.freqTypeBox()->setCurrentIndex(0);
        QCOMPARE(f.editor.resultFreq()->unitMultCoef(), 1000);
        {
            HLUiStateWidgetSettings settings("TstFreqOwner");
            f.editor.saveUiState(settings, "Export");
            // The key is put together from the prefix "Export", the result's part "ResultUnit" and
            // the unit's own "UnitMultCoef".
            QCOMPARE(settings.value("ExportResultUnitUnitMultCoef").toInt(), 1000);
        }

        // Restored into another editor; the source's editor takes the result's unit.
        f.freqRef->setFreqConfig(HLChannelsFreqPlugin::find(HLChannelsFreqPlugin::manualId())->createConfig(&f.g.cfg));
        // A new editor has no unit carried over, so what it shows after the restore can only come
        // from the settings.
        HLChannelsFreqConfigWidget other;
        other.setFreqConfig(f.freqRef, true);
        HLUiStateWidgetSettings settings("TstFreqOwner");
        // The unit passed here is a fallback: the saved 1000 wins over Hz.
        other.restoreUiState(settings, "Export", &Acq::Units::Frequency::Hz());
        QCOMPARE(other.resultFreq()->unitMultCoef(), 1000);
        QCOMPARE(other.paramsWidget()->unitMultCoef(), 1000);
        // With nothing saved in this group the fallback applies, and MHz replaces the unit
        // restored just before.
        HLUiStateWidgetSettings empty("TstFreqOwnerNone");
        other.restoreUiState(empty, "Export", &Acq::Units::Frequency::MHz());
        QCOMPARE(other.resultFreq()->unitMultCoef(), 1000000);
    }

    void refreshReplacesNothing()
    {
        FreqFixture f;
        f.freqRef->setFreqConfig(HLChannelsFreqPlugin::find(HLChannelsFreqPlugin::manualId())->createConfig(&f.g.cfg));
        HLConfigChannelsFreq *cfg = f.freqRef->freqConfig();
        QSignalSpy modified(f.freqRef, &HLStoredObject::modified);
        f.editor.setFreqConfig(f.freqRef, true);
        QPointer<HLChannelsFreqParamsWidget> params(f.editor.paramsWidget());
        f.editor.uiUpdate();
        // Binding the same reference again has to be harmless: configuration and parameter editor
        // stay the same objects. Showing index 2 in the combo box must not count as a choice, or
        // it would create a new configuration and report a modification.
        f.editor.setFreqConfig(f.freqRef, true);
        QCOMPARE(f.freqRef->freqConfig(), cfg);
        QCOMPARE(f.editor.freqTypeBox()->currentIndex(), 2);
        QCOMPARE(f.editor.paramsWidget(), params.data());
        QCOMPARE(modified.count(), 0);
    }

    // The hand-entered frequency can be typed exactly while editing is on; a typed value marks the script modified.
    void typingFollowsTheEditFlag_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<double>("freq");
        QTest::newRow("editing") << true << 2500.0;
        // The same text is typed in this row, but the start value of 10000 must survive.
        QTest::newRow("read-only") << false << 10000.0;
    }
    void typingFollowsTheEditFlag()
    {
        QFETCH(bool, editable);
        QFETCH(double, freq);
        FreqFixture f;
        f.freqRef->setFreqConfig(HLChannelsFreqPlugin::find(HLChannelsFreqPlugin::manualId())->createConfig(&f.g.cfg));
        // Set before binding, so the parameter editor is created with the right flag from the
        // start.
        f.editor.setEditEnabled(editable);
        f.editor.setFreqConfig(f.freqRef, true);
        QCOMPARE(f.editor.freqTypeBox()->isEnabled(), editable);
        HLDoubleSpinBox *box = f.manualEditor()->freqEdit()->valueBox();
        QCOMPARE(box->isReadOnly(), !editable);
        QSignalSpy modified(f.freqRef, &HLStoredObject::modified);
        typeInto(box, "2500");
        QCOMPARE(f.freqRef->freq(), freq);
        QCOMPARE(modified.count(), editable ? 1 : 0);
        // The editor is kept while it edits the same configuration.
        QVERIFY(f.manualEditor());
        // Typing modifies the reference, which may refresh the editor; replacing the box then
        // would take it away from under the user.
        QCOMPARE(f.manualEditor()->freqEdit()->valueBox(), box);

        // The flag changing later makes the editor anew with it.
        f.editor.setEditEnabled(!editable);
        // The box is fetched again because the earlier pointer belongs to the replaced editor. The
        // flag is now inverted, so read-only equals the original value of editable.
        QCOMPARE(f.manualEditor()->freqEdit()->valueBox()->isReadOnly(), editable);
    }
};

AXW_TEST_CLASS(TestChannelsFreqConfigWidget)
#include "tst_channelfreqeditors.moc"
