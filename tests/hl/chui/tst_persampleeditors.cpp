#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulecalcparamsoutchsconfigwidget.h"
#include "hl/chui/modules/hlprocchmoduleinoutchsconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"
#include "tests/hl/chui/moduleeditorstest.h"

#include <QAbstractItemModelTester>

#include <memory>

using namespace ChuiTest;

namespace {
void testModel(QAbstractItemModel *model)
{
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}
} // namespace

// The editors of the per-sample modules without settings of their own.
class TestPerSampleEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void plainEditorsListParamsAndOutputs_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("withParams");
        QTest::newRow("logical not") << "proc_logic_not" << false;
        QTest::newRow("discrete event") << "proc_discr_evt" << true;
        QTest::newRow("total current values") << "TotalCurParams" << true;
    }
    void plainEditorsListParamsAndOutputs()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, withParams);
        Fixture f;
        f.dev->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        HLConfigProcChModuleInstPerCh *m = addKindModule(f, typeId, QStringLiteral("M"));
        if (typeId == HLProcChModulePlugin::discreteEventId()) {
            // Its parameters are all off by default: the first one on.
            AcqError err;
            m->addCalcParam(m->calcParamPlugins().first()->createParam(m), err);
            QVERIFY(err.isSuccess());
        }
        QVERIFY(!m->channelsSource()->channels().isEmpty());
        for (const bool edit : {true, false}) {
            std::unique_ptr<HLProcessChannelModuleParamWidget> editor(
                HLProcessChannelModuleParamWidget::create(m, edit));
            QVERIFY(editor);
            auto *outputs = editor->findChild<HLProcChModuleOutputChsWidget *>(QStringLiteral("outputs"));
            QVERIFY(outputs);
            testModel(outputs->model());
            QCOMPARE(outputs->model()->rowCount(), m->channelsSource()->channels().size());
            auto *params = editor->findChild<HLProcChModuleCalcParamsConfigWidget *>(QStringLiteral("calcParams"));
            QCOMPARE(params != nullptr, withParams);
            if (params) {
                testModel(params->model());
                QCOMPARE(params->model()->rowCount(), m->calcParams().size());
            }
            auto *input = editor->findChild<HLProcChModulePerChInstRefConfigWidget *>(QStringLiteral("input"));
            QVERIFY(input);
            editor->selectOutputChannel(m->channelsSource()->channels().last());
            QCOMPARE(outputs->view()->currentIndex().row(), outputs->model()->rowCount() - 1);
        }
    }
};

AXW_TEST_CLASS(TestPerSampleEditors)
#include "tst_persampleeditors.moc"
