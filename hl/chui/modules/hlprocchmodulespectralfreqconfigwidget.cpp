/*
 * Joins the general settings section of a spectral frequency module to the module editor and gives
 * it an edit host, through which its changes become edits of the module.
 */
#include "hl/chui/modules/hlprocchmodulespectralfreqconfigwidget.h"

HLProcChModuleSpectralFreqConfigWidget::HLProcChModuleSpectralFreqConfigWidget(QWidget *parent,
                                                                               HLConfigProcChModule *module,
                                                                               bool editEnabled)
    : HLProcChModuleGenParamsWidget(parent, module, editEnabled)
    , m_gen(new HLProcChModuleSpectralFreqGenConfigWidget)
    , m_execGen(new HLProcChModuleSpectralFreqConfigWidgetOpExecGen(
          this, QStringLiteral("proc_evtcntr_params_"), [](HLProcessChannelModuleParamWidget &editor) -> QWidget * {
              auto *spectral = dynamic_cast<HLProcChModuleSpectralFreqConfigWidget *>(&editor);
              // An editor of another type gives null, so no widget is shown or focused.
              if (!spectral)
                  return nullptr;
              spectral->gen()->setFocus(Qt::OtherFocusReason);
              return spectral->gen();
          }))
{
    setObjectName(QStringLiteral("HLProcChModuleSpectralFreqConfigWidget"));
    resize(635, 477);
    m_gen->setObjectName(QStringLiteral("gen"));
    build(m_gen, true);
    m_gen->setModuleConfig(qobject_cast<HLProcChModuleSpectralFreqConfig *>(module), editEnabled);
    // The section gets a plain pointer; m_execGen keeps ownership of the host.
    m_gen->setEditHost(m_execGen.get());
}

HLProcChModuleSpectralFreqConfigWidget::~HLProcChModuleSpectralFreqConfigWidget() = default;
