#include "hl/chui/modules/hlprocchmodulespectralfreqconfigwidget.h"

HLProcChModuleSpectralFreqGenConfigWidget *
HLProcChModuleSpectralFreqConfigOpTrackerParams::childWidget(HLProcChModuleSpectralFreqConfigWidget &widget) const
{
    HLProcChModuleSpectralFreqGenConfigWidget *gen = widget.gen();
    gen->setFocus(Qt::OtherFocusReason);
    return gen;
}

HLProcChModuleSpectralFreqConfigWidget::HLProcChModuleSpectralFreqConfigWidget(QWidget *parent,
                                                                               HLConfigProcChModule *module,
                                                                               bool editEnabled)
    : HLProcChModuleGenParamsWidget(parent, module, editEnabled)
    , m_gen(new HLProcChModuleSpectralFreqGenConfigWidget)
    , m_execGen(new HLProcChModuleSpectralFreqConfigWidgetOpExecGen(this))
{
    setObjectName(QStringLiteral("HLProcChModuleSpectralFreqConfigWidget"));
    resize(635, 477);
    m_gen->setObjectName(QStringLiteral("gen"));
    build(m_gen, true);
    m_gen->setModuleConfig(qobject_cast<HLProcChModuleSpectralFreqConfig *>(module), editEnabled);
    m_gen->setSubOpExecutor(m_execGen.get());
}

HLProcChModuleSpectralFreqConfigWidget::~HLProcChModuleSpectralFreqConfigWidget() = default;
