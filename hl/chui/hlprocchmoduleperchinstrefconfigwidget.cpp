#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"

#include "hl/chui/hlprocchmodulesops.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlinputconnectionconfigwidget.h"

#include <QVBoxLayout>

#include <memory>

HLProcChModulePerChInstRefConfigWidget::HLProcChModulePerChInstRefConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcChModulePerChInstRefConfigWidget"));
    resize(345, 30);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_input = new HLInputConnectionConfigWidget(this);
    m_input->setObjectName(QStringLiteral("input"));
    layout->addWidget(m_input);
}

HLProcChModulePerChInstRefConfigWidget::~HLProcChModulePerChInstRefConfigWidget() = default;

void HLProcChModulePerChInstRefConfigWidget::setModuleConfig(HLConfigProcChModuleInstPerCh *module, bool editEnabled)
{
    m_module = module;
    m_editEnabled = editEnabled;
    m_input->setInputConfig(module ? module->input() : nullptr, this, editEnabled);
}

bool HLProcChModulePerChInstRefConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    if (!m_module || !m_editEnabled || !input || input != m_module->input() || !owned)
        return false;
    return HLConfigModificationTracker::instance()->execute(
        new HLProcChModuleInstPerChOpChangeInputRef(m_module, owned.release()));
}
