#include "hl/chui/framesel/hlframeselectorinputrefconfigwidget.h"

#include "hl/chui/framesel/hlframeselectorops.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlinputconnectionconfigwidget.h"

#include <QVBoxLayout>

#include <memory>

HLFrameSelectorInputRefConfigWidget::HLFrameSelectorInputRefConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLFrameSelectorInputRefConfigWidget"));
    resize(268, 35);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_input = new HLInputConnectionConfigWidget(this);
    m_input->setObjectName(QStringLiteral("input"));
    layout->addWidget(m_input);
}

HLFrameSelectorInputRefConfigWidget::~HLFrameSelectorInputRefConfigWidget() = default;

void HLFrameSelectorInputRefConfigWidget::setSelectorConfig(HLConfigFrameSelector *selector, bool editEnabled)
{
    m_selector = selector;
    m_editEnabled = editEnabled;
    m_input->setInputConfig(selector ? selector->input() : nullptr, this, editEnabled);
}

bool HLFrameSelectorInputRefConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    if (!m_selector || !m_editEnabled || !input || input != m_selector->input() || !owned)
        return false;
    return HLConfigModificationTracker::instance()->execute(
        new HLFrameSelectorChangeInputRefOp(m_selector, owned.release()));
}
