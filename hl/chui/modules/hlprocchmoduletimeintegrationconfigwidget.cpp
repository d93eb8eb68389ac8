#include "hl/chui/modules/hlprocchmoduletimeintegrationconfigwidget.h"

#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/edit/hluistatesettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

HLProcChModuleTimeIntegrationChannelsConfigModel::HLProcChModuleTimeIntegrationChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLChannelsMappedConfigModelParamChannelDataType);
    addParam(new HLChannelsMappedConfigModelParamChannelMaxValue);
    addParam(new HLChannelsMappedConfigModelParamChannelMinValue);
    addParam(new HLChannelsMappedConfigModelParamChannelValueUnit);
    addParam(new HLChannelsMappedConfigModelParamChannelFreq);
}

HLProcChModuleTimeIntegrationChannelsConfigModel::~HLProcChModuleTimeIntegrationChannelsConfigModel() = default;

HLProcChModuleTimeIntegrationChannelsConfigWidget::HLProcChModuleTimeIntegrationChannelsConfigWidget(QWidget *parent)
    : HLProcChModuleMappedChannelsConfigWidget(parent,
                                               QStringLiteral("HLProcChModuleTimeIntegrationChannelsConfigWidget"),
                                               new HLProcChModuleTimeIntegrationChannelsConfigModel,
                                               QStringLiteral("HLProcChModuleTimeIntegrationChannelsConfigWidget"))
{
    retranslateUi();
}

void HLProcChModuleTimeIntegrationChannelsConfigWidget::setModuleConfig(HLConfigProcChModuleInstPerCh *module,
                                                                        bool editEnabled)
{
    auto *typed = qobject_cast<HLProcChModuleTimeIntegrationConfig *>(module);
    bind(module, typed ? typed->channelsConfig() : nullptr, editEnabled);
}

void HLProcChModuleTimeIntegrationChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

void HLProcChModuleTimeIntegrationParamConfigWidgetUpdaterDuration::update(
    HLProcChModuleTimeIntegrationParamConfigWidget &widget, const HLProcChModuleTimeIntegrationParamConfigSubOp &subOp,
    const HLConfigModificationOpAction &action) const
{
    widget.manualRange()->updateManualRange();
    const auto *proxy = dynamic_cast<const HLProcChModuleTimeIntegrationParamConfigOpRange *>(&subOp);
    if (!proxy)
        return;
    HLDataRangeConfigSubOp *child = proxy->childSubOp();
    child->wgtUpdater().update(*widget.manualRange(), *child, action);
}

QString HLProcChModuleTimeIntegrationParamConfigOpRange::childName(const QString &parentName) const
{
    return tr("%1 output channels range").arg(parentName);
}

HLConfigDataManualValueRange &
HLProcChModuleTimeIntegrationParamConfigOpRange::childConfig(HLProcChModuleTimeIntegrationParamConfig &config) const
{
    return *config.manualRange();
}

HLDataRangeConfigWidget *HLProcChModuleTimeIntegrationParamConfigOpRange::childWidget(
    HLProcChModuleTimeIntegrationParamConfigWidget &widget) const
{
    return widget.manualRange();
}

bool HLProcChModuleTimeIntegrationParamConfigOpExecRange::exec(HLConfigDataManualValueRange &,
                                                               HLDataRangeConfigSubOp *subOp)
{
    return m_owner->execSubOp(new HLProcChModuleTimeIntegrationParamConfigOpRange(subOp));
}

HLProcChModuleTimeIntegrationParamConfigWidget::HLProcChModuleTimeIntegrationParamConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
    , m_range(new HLDataRangeConfigWidget)
    , m_execRange(this)
{
    setObjectName(QStringLiteral("HLProcChModuleTimeIntegrationParamConfigWidget"));
    resize(640, 407);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(box);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    m_range->setObjectName(QStringLiteral("manualRange"));
    row->addWidget(m_range);
    grid->addWidget(box, 0, 0);
    grid->addItem(new QSpacerItem(452, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 340, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

HLProcChModuleTimeIntegrationParamConfigWidget::~HLProcChModuleTimeIntegrationParamConfigWidget() = default;

void HLProcChModuleTimeIntegrationParamConfigWidget::setConfig(HLProcChModuleTimeIntegrationParamConfig *param,
                                                               bool editEnabled)
{
    m_param = param;
    HLBaseConfigWidget::setConfig(param, editEnabled, false);
    if (param) {
        m_range->setRange(param->manualRange());
        m_range->setExecutor(&m_execRange);
    }
    m_range->setReadOnly(!editEnabled);
    m_range->updateManualRange();
}

HLProcChModuleTimeIntegrationParamConfig *HLProcChModuleTimeIntegrationParamConfigWidget::subOpConfig() const
{
    return m_param;
}

HLProcChModuleTimeIntegrationParamConfigWidget *HLProcChModuleTimeIntegrationConfigOpTrackerParams::childWidget(
    HLProcChModuleTimeIntegrationParamsConfigWidget &widget) const
{
    HLProcChModuleTimeIntegrationParamConfigWidget *child = widget.calcParams();
    child->setFocus(Qt::OtherFocusReason);
    return child;
}

HLProcChModuleTimeIntegrationParamConfig *
HLProcChModuleTimeIntegrationParamsConfigOpParam::childConfig(HLProcChModuleTimeIntegrationConfig &module) const
{
    return module.calcParams().isEmpty()
               ? nullptr
               : qobject_cast<HLProcChModuleTimeIntegrationParamConfig *>(module.calcParams().first());
}

HLProcChModuleTimeIntegrationParamsConfigWidget::HLProcChModuleTimeIntegrationParamsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled)
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
    , m_execParam(new HLProcChModuleTimeIntegrationParamsConfigOpParamExec(this))
{
    setObjectName(QStringLiteral("HLProcChModuleTimeIntegrationParamsConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_inChSplitter = new QSplitter(Qt::Vertical, this);
    m_inChSplitter->setObjectName(QStringLiteral("inChSplitter"));
    m_inChSplitter->setChildrenCollapsible(false);
    m_input = new HLProcChModuleTimeIntegrationChannelsConfigWidget(m_inChSplitter);
    m_input->setObjectName(QStringLiteral("input"));
    QSizePolicy inPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    inPolicy.setVerticalStretch(2);
    m_input->setSizePolicy(inPolicy);
    auto *lower = new QWidget(m_inChSplitter);
    lower->setObjectName(QStringLiteral("widget"));
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setObjectName(QStringLiteral("verticalLayout"));
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_outChSplitter = new QSplitter(Qt::Vertical, lower);
    m_outChSplitter->setObjectName(QStringLiteral("outChSplitter"));
    m_calcParams = new HLProcChModuleTimeIntegrationParamConfigWidget(m_outChSplitter);
    m_calcParams->setObjectName(QStringLiteral("calcParams"));
    m_outputs = new HLProcChModuleOutputChsWidget(m_outChSplitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    QSizePolicy outPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    outPolicy.setVerticalStretch(6);
    m_outputs->setSizePolicy(outPolicy);
    m_outChSplitter->addWidget(m_calcParams);
    m_outChSplitter->addWidget(m_outputs);
    lowerLayout->addWidget(m_outChSplitter);
    m_inChSplitter->addWidget(m_input);
    m_inChSplitter->addWidget(lower);
    layout->addWidget(m_inChSplitter);

    auto *typed = qobject_cast<HLProcChModuleTimeIntegrationConfig *>(module);
    m_input->setModuleConfig(typed, editEnabled);
    m_calcParams->setSubOpExecutor(m_execParam.get());
    m_calcParams->setConfig(typed && !typed->calcParams().isEmpty()
                                ? qobject_cast<HLProcChModuleTimeIntegrationParamConfig *>(typed->calcParams().first())
                                : nullptr,
                            editEnabled);
    m_outputs->setModuleConfig(module, editEnabled);
    HLProcModuleConfigWidgetStateSettings settings;
    settings.restoreInChSplitter(m_inChSplitter);
    settings.restoreOutChSplitter(m_outChSplitter);
}

HLProcChModuleTimeIntegrationParamsConfigWidget::~HLProcChModuleTimeIntegrationParamsConfigWidget()
{
    HLProcModuleConfigWidgetStateSettings settings;
    settings.saveInChSplitter(m_inChSplitter);
    settings.saveOutChSplitter(m_outChSplitter);
}

void HLProcChModuleTimeIntegrationParamsConfigWidget::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

void HLProcChModuleTimeIntegrationParamsConfigWidget::selectInputChannel(HLConfigChannel *channel)
{
    m_input->selectChannel(channel);
}
