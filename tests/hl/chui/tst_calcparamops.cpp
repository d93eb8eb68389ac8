#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/core/hlerrorindication.h"
#include "tests/common/axwtest.h"
#include "tests/hl/chui/chuitestfixture.h"

#include <QSignalSpy>

#include <memory>

using namespace ChuiTest;

namespace {
using ErrorPtr = QSharedPointer<const HLErrorDescription>;

QStringList keys(const HLConfigProcChModule *m)
{
    QStringList list;
    for (const HLConfigProcChModuleCalcParam *p : m->calcParams())
        list << p->key() + (p->isEnabled() ? QString() : QStringLiteral("-"));
    return list;
}

// The outputs as <input>.<parameter key>.
QStringList outs(const HLConfigProcChModule *m)
{
    QStringList list;
    for (HLConfigChannel *ch : m->channelsSource()->channels()) {
        auto *pc = static_cast<HLConfigProcChannel *>(ch);
        list << pc->inputChannels().first()->idText() + QLatin1Char('.') + pc->param()->key();
    }
    return list;
}

// A new parameter of the kind for m, not part of it, enabled as asked (and with a level for the "Level" kind).
std::unique_ptr<TstParam> newParam(TstModule *m, const TstParamKind &kind, bool enabled = true, int level = 0)
{
    std::unique_ptr<TstParam> p(static_cast<TstParam *>(kind.createParam(m)));
    p->setEnabled(enabled);
    p->level = level;
    return p;
}

TstParam *param(TstModule *m, const QString &key)
{
    return static_cast<TstParam *>(m->findCalcParam(key));
}

// The error the tracker reported last through the message-box indication.
AcqError shownError(const QSignalSpy &shown)
{
    return shown.isEmpty() ? AcqError() : shown.last().at(0).value<ErrorPtr>()->error();
}
} // namespace

class TestCalcParamOps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }
    void init() { m_kind = std::make_unique<KindRegistration>(); }
    void cleanup() { m_kind.reset(); }

    // Each run makes the parameter from the form recorded at construction and puts it at its place in the
    // module's order; the outputs follow.
    void addUndoRedoKeepsTheOrder()
    {
        Fixture f;
        TstModule *m = f.addModule(QString(), true);
        QCOMPARE(keys(m), (QStringList{"P", "Q"}));
        auto *add = new HLProcChModuleCalcParamAddOp(newParam(m, kindR).get());
        QCOMPARE(add->description(), QStringLiteral("Addition process module 'Tst' parameter 'Param R'"));
        QVERIFY(tracker()->execute(add));
        QCOMPARE(keys(m), (QStringList{"P", "R", "Q"}));
        QCOMPARE(outs(m), (QStringList{"X.P", "X.R", "X.Q", "Y.P", "Y.R", "Y.Q"}));
        TstParam *first = param(m, "R");

        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), (QStringList{"P", "Q"}));
        QCOMPARE(outs(m), (QStringList{"X.P", "X.Q", "Y.P", "Y.Q"}));
        QVERIFY(tracker()->redo());
        QCOMPARE(keys(m), (QStringList{"P", "R", "Q"}));
        QVERIFY(param(m, "R") != first);
        QCOMPARE(outs(m), (QStringList{"X.P", "X.R", "X.Q", "Y.P", "Y.R", "Y.Q"}));

        // The parameter added disabled stays so on every run.
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamAddOp(newParam(m, kindS, false).get())));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->redo());
        QCOMPARE(keys(m), (QStringList{"P", "R", "Q", "S-"}));
    }

    // A key the module holds is refused with the module's error and nothing changes.
    void duplicateKeyFails()
    {
        Fixture f;
        TstModule *m = f.addModule();
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        QVERIFY(!tracker()->execute(new HLProcChModuleCalcParamAddOp(newParam(m, kindP).get())));
        QCOMPARE(shownError(shown).code(), -22);
        QCOMPARE(shown.last().at(0).value<ErrorPtr>()->message(),
                 QStringLiteral("Cannot execute operation 'Addition process module 'Tst' parameter 'Param P''"));
        QCOMPARE(keys(m), (QStringList{"P", "Q"}));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Removal keeps the parameter's settings for its undo, which puts it back at its place.
    void removeAndUndo()
    {
        Fixture f;
        TstModule *m = f.addModule(QString(), true);
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamAddOp(newParam(m, kindEdit, false, 7).get())));
        auto *remove = new HLProcChModuleCalcParamRemoveOp(param(m, "P"));
        QCOMPARE(remove->description(), QStringLiteral("Remove process module 'Tst' parameter 'Param P'"));
        QVERIFY(tracker()->execute(remove));
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamRemoveOp(param(m, "E"))));
        QCOMPARE(keys(m), (QStringList{"Q"}));
        QCOMPARE(outs(m), (QStringList{"X.Q", "Y.Q"}));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), (QStringList{"P", "Q", "E-"}));
        QCOMPARE(param(m, "E")->level, 7);
        QCOMPARE(outs(m), (QStringList{"X.P", "X.Q", "X.E", "Y.P", "Y.Q", "Y.E"}));
    }

    // The edited copy's settings replace the parameter's; undo brings the old ones back.
    void changeConfiguration()
    {
        Fixture f;
        TstModule *m = f.addModule();
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamAddOp(newParam(m, kindEdit, true, 5).get())));
        auto *op = new HLProcChModuleCalcParamChangeCfgOp(param(m, "E"), newParam(m, kindEdit, true, 42).get());
        QCOMPARE(op->description(),
                 QStringLiteral("Change process module 'Tst' parameter 'Param E' configuration from 'level 5' to "
                                "'level 42'"));
        QSignalSpy modified(param(m, "E"), &HLStoredObject::modified);
        QVERIFY(tracker()->execute(op));
        QCOMPARE(param(m, "E")->level, 42);
        QVERIFY(!modified.isEmpty());
        QVERIFY(tracker()->undo());
        QCOMPARE(param(m, "E")->level, 5);
        QVERIFY(tracker()->redo());
        QCOMPARE(param(m, "E")->level, 42);
    }

    void enable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("disable") << "P" << false << "Disable process module 'Tst' paremeter 'Param P' calculation"
                                 << QStringList{"P-", "Q", "F"};
        QTest::newRow("own state") << "Q" << true << "Enable process module 'Tst' paremeter 'Param Q' calculation"
                                   << QStringList();
        QTest::newRow("not optional") << "F" << false << "Disable process module 'Tst' paremeter 'Param F' calculation"
                                      << QStringList();
    }
    // A change of the state is one entry; the state it has, or a kind that cannot be switched off, records none.
    void enable()
    {
        QFETCH(QString, key);
        QFETCH(bool, enabled);
        QFETCH(QString, description);
        QFETCH(QStringList, after);
        Fixture f;
        TstModule *m = f.addModule();
        AcqError err;
        m->addCalcParam(kindFixed.createParam(m), err);
        auto *op = new HLProcChModuleCalcParamEnOp(param(m, key), enabled);
        QCOMPARE(op->description(), description);
        QVERIFY(tracker()->execute(op));
        if (after.isEmpty()) {
            QCOMPARE(tracker()->historySize(), 0);
            QCOMPARE(keys(m), (QStringList{"P", "Q", "F"}));
            return;
        }
        QCOMPARE(keys(m), after);
        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), (QStringList{"P", "Q", "F"}));
    }

    // Parameters of a kind that allows several are each addressed by their own key.
    void severalOfOneKind()
    {
        Fixture f;
        TstModule *m = f.addModule(QString(), true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(tracker()->execute(new HLProcChModuleCalcParamAddOp(newParam(m, kindMulti).get())));
        QCOMPARE(keys(m), (QStringList{"P", "Q", "M1", "M2", "M3"}));
        QVERIFY(!m->availableCalcParamPlugins().contains(&kindMulti));
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamEnOp(param(m, "M2"), false)));
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamRemoveOp(param(m, "M3"))));
        QCOMPARE(keys(m), (QStringList{"P", "Q", "M1", "M2-"}));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), (QStringList{"P", "Q", "M1", "M2", "M3"}));
        QCOMPARE(param(m, "M3")->displayText(), QStringLiteral("Param M, M3"));
        // Undoing the additions takes each its own parameter.
        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), (QStringList{"P", "Q", "M1", "M2"}));
    }

    // An undone removal of one of several of a kind puts it back where it was among them, outputs too; a redo
    // and its undo keep that.
    void undoneRemovalAmongSeveralKeepsItsPlace()
    {
        Fixture f;
        TstModule *m = f.addModule(QString(), true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(tracker()->execute(new HLProcChModuleCalcParamAddOp(newParam(m, kindMulti).get())));
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamRemoveOp(param(m, "M2"))));
        QVERIFY(tracker()->execute(new HLProcChModuleCalcParamRemoveOp(param(m, "M1"))));
        QCOMPARE(keys(m), (QStringList{"P", "Q", "M3"}));
        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), (QStringList{"P", "Q", "M1", "M3"}));
        QVERIFY(tracker()->undo());
        const QStringList all{"P", "Q", "M1", "M2", "M3"};
        QCOMPARE(keys(m), all);
        QCOMPARE(outs(m), (QStringList{"X.P", "X.Q", "X.M1", "X.M2", "X.M3", "Y.P", "Y.Q", "Y.M1", "Y.M2", "Y.M3"}));
        QVERIFY(tracker()->redo());
        QVERIFY(tracker()->undo());
        QCOMPARE(keys(m), all);
    }

    void targetGone_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("text");
        const QString noModule = QStringLiteral("Specified object not found in configuration: Tst");
        const QString noParam = QStringLiteral("Specified object not found in configuration");
        for (const char *op : {"enable", "change", "remove", "add"}) {
            QTest::addRow("module, %s", op) << "module" << op << noModule;
            QTest::addRow("parameter, %s", op) << "parameter" << op << noParam;
        }
    }
    // An operation whose module or parameter is gone fails on its undo and names the module, or nothing for a
    // parameter; with no configurator the failure is all there is.
    void targetGone()
    {
        QFETCH(QString, gone);
        QFETCH(QString, op);
        QFETCH(QString, text);
        Fixture f;
        TstModule *m = f.addModule();
        f.addModule(QStringLiteral("Other"));
        HLConfigModificationOp *operation = nullptr;
        if (op == "enable")
            operation = new HLProcChModuleCalcParamEnOp(param(m, "P"), false);
        else if (op == "change")
            operation = new HLProcChModuleCalcParamChangeCfgOp(param(m, "P"), newParam(m, kindP, false).get());
        else if (op == "remove")
            operation = new HLProcChModuleCalcParamRemoveOp(param(m, "P"));
        else
            operation = new HLProcChModuleCalcParamAddOp(newParam(m, kindR).get());
        QVERIFY(tracker()->execute(operation));
        if (gone == "module") {
            f.modules()->removeObject(m);
        } else {
            // Whichever of P and R the operation left, it goes.
            m->removeCalcParam(QStringLiteral("P"));
            m->removeCalcParam(QStringLiteral("R"));
        }
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        if (op == "remove" && gone == "parameter") {
            // The removal's undo adds again: what is gone is the place, and the redo finds nothing.
            QVERIFY(tracker()->undo());
            m->removeCalcParam(QStringLiteral("P"));
            QVERIFY(!tracker()->redo());
        } else {
            QVERIFY(!tracker()->undo());
        }
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shownError(shown).code(), -16);
        QCOMPARE(shownError(shown).text(), text);
        QCOMPARE(f.names(), gone == "module" ? QStringList{"Other"} : (QStringList{"Tst", "Other"}));
    }

private:
    std::unique_ptr<KindRegistration> m_kind;
};

AXW_TEST_CLASS(TestCalcParamOps)

#include "tst_calcparamops.moc"
