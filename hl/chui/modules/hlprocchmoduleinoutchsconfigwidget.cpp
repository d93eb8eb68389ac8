#include "hl/chui/modules/hlprocchmoduleinoutchsconfigwidget.h"

#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatesettings.h"

#include <QSplitter>
#include <QVBoxLayout>

HLProcChModuleInOutChsConfigWidget::HLProcChModuleInOutChsConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                                       bool editEnabled, const QString &name,
                                                                       const QString &splitterName)
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
{
    setObjectName(name);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(splitterName);
    m_splitter->setChildrenCollapsible(false);
    m_input = new HLProcChModulePerChInstRefConfigWidget(m_splitter);
    m_input->setObjectName(QStringLiteral("input"));
    QSizePolicy inPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    inPolicy.setVerticalStretch(2);
    m_input->setSizePolicy(inPolicy);
    m_outputs = new HLProcChModuleOutputChsWidget(m_splitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    QSizePolicy outPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    outPolicy.setVerticalStretch(6);
    m_outputs->setSizePolicy(outPolicy);
    m_splitter->addWidget(m_input);
    m_splitter->addWidget(m_outputs);
    layout->addWidget(m_splitter);

    m_input->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
    m_outputs->setModuleConfig(module, editEnabled);
    HLProcModuleConfigWidgetStateSettings().restoreInChSplitter(m_splitter);
}

HLProcChModuleInOutChsConfigWidget::~HLProcChModuleInOutChsConfigWidget()
{
    HLProcModuleConfigWidgetStateSettings().saveInChSplitter(m_splitter);
}

void HLProcChModuleInOutChsConfigWidget::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

HLProcChModuleAvgConfigWidget::HLProcChModuleAvgConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                             bool editEnabled)
    : HLProcChModuleInOutChsConfigWidget(parent, module, editEnabled, QStringLiteral("HLProcChModuleAvgConfigWidget"),
                                         QStringLiteral("splitter"))
{}

HLProcChModuleValueChangeParamsConfigWidget::HLProcChModuleValueChangeParamsConfigWidget(QWidget *parent,
                                                                                         HLConfigProcChModule *module,
                                                                                         bool editEnabled)
    : HLProcChModuleInOutChsConfigWidget(parent, module, editEnabled,
                                         QStringLiteral("HLProcChModuleValueChangeParamsConfigWidget"),
                                         QStringLiteral("chSplitter"))
{}

HLProcChModuleLogicalNotConfigWidget::HLProcChModuleLogicalNotConfigWidget(QWidget *parent,
                                                                           HLConfigProcChModule *module,
                                                                           bool editEnabled)
    : HLProcChModuleInOutChsConfigWidget(parent, module, editEnabled,
                                         QStringLiteral("HLProcChModuleLogicalNotConfigWidget"),
                                         QStringLiteral("splitter"))
{
    resize(514, 329);
}
