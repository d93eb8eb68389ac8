#include "hl/chui/modules/hlprocchmodulecalcparamsoutchsconfigwidget.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatesettings.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {
QSizePolicy policy(QSizePolicy::Policy vertical, int stretch)
{
    QSizePolicy p(QSizePolicy::Preferred, vertical);
    p.setVerticalStretch(stretch);
    return p;
}
} // namespace

HLProcChModuleCalcParamsOutChsConfigWidget::HLProcChModuleCalcParamsOutChsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled, const QString &name, const QSize &size)
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
{
    setObjectName(name);
    resize(size);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setContentsMargins(0, 0, 0, layout->contentsMargins().bottom());
    m_inChSplitter = new QSplitter(Qt::Vertical, this);
    m_inChSplitter->setObjectName(QStringLiteral("inChSplitter"));
    m_inChSplitter->setChildrenCollapsible(false);
    m_input = new HLProcChModulePerChInstRefConfigWidget(m_inChSplitter);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setSizePolicy(policy(QSizePolicy::Expanding, 2));
    m_inChSplitter->addWidget(m_input);

    auto *lower = new QWidget(m_inChSplitter);
    lower->setObjectName(QStringLiteral("widget"));
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setObjectName(QStringLiteral("verticalLayout"));
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_outChSplitter = new QSplitter(Qt::Vertical, lower);
    m_outChSplitter->setObjectName(QStringLiteral("outChSplitter"));
    m_outChSplitter->setChildrenCollapsible(false);
    m_calcParams = new HLProcChModuleCalcParamsConfigWidget(m_outChSplitter);
    m_calcParams->setObjectName(QStringLiteral("calcParams"));
    m_calcParams->setSizePolicy(policy(QSizePolicy::Preferred, 0));
    m_outputs = new HLProcChModuleOutputChsWidget(m_outChSplitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    m_outputs->setSizePolicy(policy(QSizePolicy::Expanding, 6));
    m_outChSplitter->addWidget(m_calcParams);
    m_outChSplitter->addWidget(m_outputs);
    lowerLayout->addWidget(m_outChSplitter);
    m_inChSplitter->addWidget(lower);
    layout->addWidget(m_inChSplitter);

    m_input->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
    m_calcParams->setModuleConfig(module, editEnabled);
    m_outputs->setModuleConfig(module, editEnabled);
    HLProcModuleConfigWidgetStateSettings settings;
    settings.restoreInChSplitter(m_inChSplitter);
    settings.restoreOutChSplitter(m_outChSplitter);
}

HLProcChModuleCalcParamsOutChsConfigWidget::~HLProcChModuleCalcParamsOutChsConfigWidget()
{
    HLProcModuleConfigWidgetStateSettings settings;
    settings.saveInChSplitter(m_inChSplitter);
    settings.saveOutChSplitter(m_outChSplitter);
}

void HLProcChModuleCalcParamsOutChsConfigWidget::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    m_calcParams->selectParam(param);
}

void HLProcChModuleCalcParamsOutChsConfigWidget::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

HLProcChModuleDiscreteEventConfigWidget::HLProcChModuleDiscreteEventConfigWidget(QWidget *parent,
                                                                                 HLConfigProcChModule *module,
                                                                                 bool editEnabled)
    : HLProcChModuleCalcParamsOutChsConfigWidget(
          parent, module, editEnabled, QStringLiteral("HLProcChModuleDiscreteEventConfigWidget"), QSize(400, 543))
{}

HLProcChModuleTotalCurParamsConfigWidget::HLProcChModuleTotalCurParamsConfigWidget(QWidget *parent,
                                                                                   HLConfigProcChModule *module,
                                                                                   bool editEnabled)
    : HLProcChModuleCalcParamsOutChsConfigWidget(
          parent, module, editEnabled, QStringLiteral("HLProcChModuleTotalCurParamsConfigWidget"), QSize(400, 300))
{
    layout()->setContentsMargins(0, 0, 0, 0);
}
