#include "acq/core/acqunits.h"
#include "hl/chui/hlprocchmodulesops.h"
#include "hl/chui/modules/hlprocchmodulespectralfreqconfigwidget.h"
#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/core/hlerrorindication.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

using namespace ChuiTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// A value edit of a limit that merges with the previous one of its kind, as a continuous editor's would.
HLOptionalValueConfigSubOp mergingValueEdit(double oldValue, double newValue)
{
    HLOptionalValueConfigSubOp e;
    e.key = QStringLiteral("tst_value");
    e.describe = [](const QString &name, const std::any &) { return name + QStringLiteral(" value"); };
    e.apply = [newValue](HLConfigOptionalValue &config, AcqError &) { config.setValue(newValue); };
    e.mergeable = true;
    e.changes = oldValue != newValue;
    return e;
}

// One edit through the general section's own paths: "high" / "low" a merging value edit of that limit, "set"
// the limit editor's own value edit of the high limit, "count" a harmonic count.
void edit(HLProcChModuleSpectralFreqGenConfigWidget *gen, const QString &kind, double value)
{
    HLProcChModuleSpectralFreqConfig *m = gen->moduleConfig();
    if (kind == "high")
        gen->highFreqWidget()->editHost()->submit(mergingValueEdit(m->highLimit()->value(), value));
    else if (kind == "low")
        gen->lowFreqWidget()->editHost()->submit(mergingValueEdit(m->lowLimit()->value(), value));
    else if (kind == "set")
        gen->highFreqWidget()->editHost()->submit(
            HLOptionalValueConfigSubOpSetValue(m->highLimit()->value(), value, nullptr, nullptr));
    else
        gen->submitEdit(HLProcChModuleSpectralFreqHarmCntChangeOp(*m, int(value)));
}

AcqError shownError(const QSignalSpy &shown)
{
    return shown.isEmpty() ? AcqError() : shown.last().at(0).value<ErrorPtr>()->error();
}
} // namespace

class TestModuleParamOp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void merging_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("entries");
        QTest::newRow("one limit, merging edits") << "high"
                                                  << "high" << 1;
        QTest::newRow("one limit, edits that do not merge") << "set"
                                                            << "set" << 2;
        QTest::newRow("high then low") << "high"
                                       << "low" << 2;
        QTest::newRow("limit then count") << "high"
                                          << "count" << 2;
        QTest::newRow("count twice") << "count"
                                     << "count" << 2;
    }
    // Quick edits become one entry only when the sub-operations merge under the same key; undo of the merged
    // entry goes back to the state before the first edit.
    void merging()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, entries);
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        m->highLimit()->setValue(1000);
        m->lowLimit()->setValue(10);
        const QJsonObject before = AxwTest::saved(*m);
        HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, true);
        edit(editor.gen(), first, 20);
        edit(editor.gen(), second, 30);
        QCOMPARE(tracker()->historySize(), entries);
        for (int i = 0; i < entries; ++i)
            QVERIFY(tracker()->undo());
        QCOMPARE(AxwTest::saved(*m), before);
    }

    // Quick merging edits of the same limit of two modules stay two entries: each undo restores its own module.
    void editsOfTwoModulesDoNotMerge()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *a = addSpectral(f);
        HLProcChModuleSpectralFreqConfig *b = addSpectral(f, QStringLiteral("Second"));
        a->highLimit()->setValue(1000);
        b->highLimit()->setValue(2000);
        HLProcChModuleSpectralFreqConfigWidget editorA(nullptr, a, true);
        HLProcChModuleSpectralFreqConfigWidget editorB(nullptr, b, true);
        edit(editorA.gen(), "high", 20);
        edit(editorB.gen(), "high", 30);
        QCOMPARE(tracker()->historySize(), 2);
        QVERIFY(tracker()->undo());
        QCOMPARE(b->highLimit()->value(), 2000.0);
        QCOMPARE(a->highLimit()->value(), 20.0);
        QVERIFY(tracker()->undo());
        QCOMPARE(a->highLimit()->value(), 1000.0);
    }

    // The limit edits name the module and the limit; the count edit its old and new count.
    void descriptions()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, true);
        edit(editor.gen(), "low", 20);
        QCOMPARE(undoText(), QStringLiteral("process module 'Spectral' peak frequency band low limit value"));
        edit(editor.gen(), "count", 20);
        QCOMPARE(undoText(),
                 QStringLiteral("Change process module 'Spectral' analyzable harmonics count from 40 to 20"));
    }

    // Undo after the editor went restores the value, shows the page and selects the module; its new editor gets
    // the focus on the edited control.
    void undoAfterTheEditorWasClosed()
    {
        HLProcChModuleSpectralFreqConfig *m = nullptr;
        PanelFixture f(true, [&m](PanelFixture &p) {
            p.addModule(QStringLiteral("Other"));
            m = addSpectral(p);
        });
        f.panel.show();
        auto editor = std::make_unique<HLProcChModuleSpectralFreqConfigWidget>(nullptr, m, true);
        editor->gen()->harmCountBox()->setValue(20);
        QCOMPARE(m->harmonicCount(), 20);
        QCOMPARE(tracker()->historySize(), 1);
        editor.reset();
        QCOMPARE(f.current(), f.module(0));
        f.pages.shown.clear();

        QVERIFY(tracker()->undo());
        QCOMPARE(m->harmonicCount(), 40);
        QCOMPARE(f.pages.shown, QList<QWidget *>{&f.panel});
        QCOMPARE(f.current(), m);
        auto *shown = dynamic_cast<HLProcChModuleSpectralFreqConfigWidget *>(f.panel.currentParamWidget());
        QVERIFY(shown);
        QCOMPARE(shown->gen()->harmCountBox()->value(), 40);
        QCOMPARE(shown->window()->focusWidget(), shown->gen()->harmCountBox());

        // A limit's undo goes down to the limit editor, which focuses its value.
        edit(shown->gen(), "set", 500);
        f.panel.selectModule(f.module(0)->instanceRef());
        QVERIFY(tracker()->undo());
        QCOMPARE(f.current(), m);
        QVERIFY(shown->gen()->highFreqWidget()->isAncestorOf(shown->window()->focusWidget()));
    }

    // The operation finds its module by reference: after the module was removed and the removal undone, an
    // earlier edit is undone on the restored module; with the module gone it fails with its name.
    void findsTheModuleByReference()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        {
            HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, true);
            edit(editor.gen(), "count", 12);
        }
        QVERIFY(tracker()->execute(new HLProcChModuleRemoveOp(m)));
        TstChGraph::flush();
        QVERIFY(tracker()->undo());
        auto *restored = qobject_cast<HLProcChModuleSpectralFreqConfig *>(f.modules()->modules().last());
        QVERIFY(restored);
        QCOMPARE(restored->harmonicCount(), 12);
        QVERIFY(tracker()->undo());
        QCOMPARE(restored->harmonicCount(), 40);
        QVERIFY(tracker()->redo());
        QCOMPARE(restored->harmonicCount(), 12);

        // Gone for good: the edit fails with the module's name and leaves the history where it was.
        f.modules()->removeObject(restored);
        TstChGraph::flush();
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shownError(shown).code(), -16);
        QCOMPARE(shown.last().at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Specified object not found in configuration: Spectral"));
    }

    // The count stops at 200 whatever is typed; a stored count above it is shown as 200 and kept.
    void harmonicCountLimits()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, true);
        HLSpinBox *box = editor.gen()->harmCountBox();
        editor.show();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("250"));
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(box->value(), 200);
        QCOMPARE(m->harmonicCount(), 200);
        QCOMPARE(undoText(),
                 QStringLiteral("Change process module 'Spectral' analyzable harmonics count from 40 to 200"));

        AcqError err;
        QJsonObject json = AxwTest::saved(*m);
        QJsonObject spec = json.value("SpecParams").toObject();
        spec.insert("HarmCnt", 300);
        json.insert("SpecParams", spec);
        m->load(json, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(box->value(), 200);
        QCOMPARE(m->harmonicCount(), 300);
        QCOMPARE(tracker()->historySize(), 1);
    }

    // Each limit's display unit is kept for the next editor.
    void limitUnitsAreKept()
    {
        HLUiStateWidgetSettings(QStringLiteral("HLProcChModuleSpectralFreqGenConfigWidget"))
            .settings()
            ->remove(QString());
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        {
            HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, true);
            QCOMPARE(editor.gen()->highFreqWidget()->valueEdit()->unit(), &Acq::Units::Frequency::Hz());
            editor.gen()->highFreqWidget()->valueEdit()->setUnit(Acq::Units::Frequency::kHz());
            editor.gen()->lowFreqWidget()->valueEdit()->setUnit(Acq::Units::Frequency::MHz());
        }
        HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, false);
        QCOMPARE(editor.gen()->highFreqWidget()->valueEdit()->unit(), &Acq::Units::Frequency::kHz());
        QCOMPARE(editor.gen()->lowFreqWidget()->valueEdit()->unit(), &Acq::Units::Frequency::MHz());
        QCOMPARE(tracker()->historySize(), 0);
    }

    // The high limit's row is above the low one's; read-only, nothing can be edited.
    void layoutAndReadOnly()
    {
        Fixture f;
        HLProcChModuleSpectralFreqConfig *m = addSpectral(f);
        HLProcChModuleSpectralFreqConfigWidget editor(nullptr, m, false);
        HLProcChModuleSpectralFreqGenConfigWidget *gen = editor.gen();
        auto *form = gen->findChild<QFormLayout *>(QStringLiteral("formLayout"));
        int highRow = -1;
        int lowRow = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(gen->highFreqWidget(), &highRow, &role);
        form->getWidgetPosition(gen->lowFreqWidget(), &lowRow, &role);
        QCOMPARE(highRow, 1);
        QCOMPARE(lowRow, 2);
        QCOMPARE(gen->highLabel()->text(), QStringLiteral("Peak frequency band high limit"));
        QCOMPARE(gen->lowLabel()->text(), QStringLiteral("Peak frequency band low limit"));

        QVERIFY(gen->harmCountBox()->isReadOnly());
        QCOMPARE(gen->harmCountBox()->value(), 40);
        gen->harmCountBox()->setValue(10);
        gen->setHarmCount();
        QCOMPARE(m->harmonicCount(), 40);
        QCOMPARE(tracker()->historySize(), 0);
    }
};

AXW_TEST_CLASS(TestModuleParamOp)
#include "tst_moduleparamop.moc"
