/*
 * Checks the output channel table of a process module and the rename operation behind its custom
 * name column. A test adds a module M over the fixture's device, then either edits through the
 * table model or hands a rename operation to the shared tracker. The outcome is read back from the
 * channel, from the tracker's history and from the errors caught by a signal spy. A
 * KindRegistration object is made before a test runs and dropped after it.
 */
#include "hl/chui/hlprocchmoduleoutputchannelop.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/core/hlerrorindication.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace ChuiTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

// Takes output i in the order of channelsSource(), the same order as the table rows.
// QList::value() yields null for an index out of range, and the cast passes that null on.
HLConfigProcChannel *output(HLConfigProcChModule *m, int i)
{
    return qobject_cast<HLConfigProcChannel *>(m->channelsSource()->channels().value(i));
}
} // namespace

class TestProcOutputChannels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    // Qt Test calls init() and cleanup() around each data row as well, so renameDescriptions gets
    // a fresh registration three times. The test's locals, the fixture among them, are gone before
    // cleanup() runs.
    void init() { m_kind = std::make_unique<KindRegistration>(); }
    void cleanup() { m_kind.reset(); }

    // One row per output, following parameters and inputs; the columns name source, parameter and custom name.
    void tableFollowsTheOutputs()
    {
        Fixture f;
        TstModule *m = f.addModule(QStringLiteral("M"), true);
        HLProcChModuleOutputChsWidget widget;
        widget.setModuleConfig(m, true);
        HLProcChModuleOutputChannelsModel *model = widget.model();
        // The tester stays attached for the whole test, so it also checks the row signals sent
        // when a parameter is added and a channel is removed.
        QAbstractItemModelTester tester(model);
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Source channel", "Parameter", "Custom name", "Data type", "Frequency",
                                       "Min value", "Max value", "Unit"}));
        // Two inputs with two parameters give four rows, grouped by input: rows 0 and 1 belong to
        // ch(0), and row 2 is the first parameter of ch(1).
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(2, 0).data().toString(), f.dev->ch(1)->displayFullName());
        QCOMPARE(model->index(2, 0).data(Qt::ToolTipRole).toString(), f.dev->ch(1)->displayFullName());
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Param P"));
        QCOMPARE(model->index(2, 2).data().toString(), QString());

        AcqError err;
        m->addCalcParam(kindR.createParam(m), err);
        QVERIFY(err.isSuccess());
        // A third parameter makes 2 x 3 = 6 rows. It takes its place in the parameter order and
        // not at the end, so row 1 now shows it for the first input.
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Param R"));
        f.dev->removeChannel(f.dev->ch(0));
        // The removed input takes its three rows along, and ch(0) now means the channel that was
        // ch(1).
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(0, 0).data().toString(), f.dev->ch(0)->displayFullName());

        // The name is set on the channel itself, past the model, and the table still has to show
        // it.
        output(m, 0)->setCustomName(QStringLiteral("Named"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Named"));
    }

    void renameDescriptions_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("description");
        // An empty old name gives the "Set" text, an empty new name the "Reset" text, and two
        // names the "Rename" text. The %1 stays open until the test knows the channel's default
        // name.
        QTest::newRow("set") << ""
                             << "Out"
                             << "Set custom name 'Out' for process module 'M' output channel '%1'";
        QTest::newRow("change") << "Old"
                                << "Out"
                                << "Rename process module 'M' output channel '%1' from 'Old' to 'Out'";
        QTest::newRow("clear") << "Old"
                               << ""
                               << "Reset custom name 'Old' for process module 'M' output channel '%1'";
    }
    void renameDescriptions()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(QString, description);
        Fixture f;
        TstModule *m = f.addModule(QStringLiteral("M"), true);
        HLConfigProcChannel *ch = output(m, 1);
        // The starting name is set directly and leaves no history entry, so the final count of 1
        // is the rename alone.
        ch->setCustomName(oldName);
        auto *op = new HLProcChModuleOutputChannelOpRename(ch, newName);
        // The text is read before execute(), while the channel still carries the old name.
        QCOMPARE(op->description(), description.arg(ch->defaultName()));
        QVERIFY(tracker()->execute(op));
        QCOMPARE(ch->customName(), newName);
        QVERIFY(tracker()->undo());
        QCOMPARE(ch->customName(), oldName);
        QVERIFY(tracker()->redo());
        QCOMPARE(ch->customName(), newName);
        QCOMPARE(tracker()->historySize(), 1);
    }

    // Another channel's custom name is refused and the cell keeps the old name; the current name records nothing.
    void renameRefusedOrWithoutEffect()
    {
        Fixture f;
        // "Taken" belongs to a device channel and "Mine" to another output, so the two refusals
        // cover both sorts of owner.
        f.dev->ch(0)->setCustomName(QStringLiteral("Taken"));
        TstModule *m = f.addModule(QStringLiteral("M"), true);
        HLProcChModuleOutputChsWidget widget;
        widget.setModuleConfig(m, true);
        QAbstractItemModel *model = widget.model();
        QVERIFY(model->setData(model->index(0, 2), QStringLiteral("Mine")));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!model->setData(model->index(1, 2), QStringLiteral("Taken")));
        QVERIFY(!model->setData(model->index(1, 2), QStringLiteral("Mine")));
        QCOMPARE(shown.count(), 2);
        const AcqError err = shown.at(0).at(0).value<ErrorPtr>()->error();
        QCOMPARE(err.code(), -9);
        QCOMPARE(err.text(), QStringLiteral("There is another channel in configuration with specified name"));
        QCOMPARE(model->index(1, 2).data().toString(), QString());
        // Writing the name the cell already has succeeds, yet the history still holds just the
        // first "Mine".
        QVERIFY(model->setData(model->index(0, 2), QStringLiteral("Mine")));
        QCOMPARE(tracker()->historySize(), 1);
    }

    // An output that is gone fails with "Specified channel not found in configuration".
    void outputGone()
    {
        Fixture f;
        TstModule *m = f.addModule(QStringLiteral("M"), true);
        // Output 3 is the last of the four and comes from ch(1), so removing that channel takes
        // the renamed output away while its operation is still in the history.
        QVERIFY(tracker()->execute(new HLProcChModuleOutputChannelOpRename(output(m, 3), QStringLiteral("Y q"))));
        f.dev->removeChannel(f.dev->ch(1));
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->undo());
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().code(), -15);
        QCOMPARE(shown.at(0).at(0).value<ErrorPtr>()->error().text(),
                 QStringLiteral("Specified channel not found in configuration"));
    }

private:
    std::unique_ptr<KindRegistration> m_kind;
};

AXW_TEST_CLASS(TestProcOutputChannels)

#include "tst_outputchannels.moc"
