/*
 * Hosts one input reference editor and turns the changes it reports into operations. showInput
 * gives the editor this widget as its executor, so an edit comes back through execRefChange, which
 * checks it against the bound input and the edit right before the tracker runs it.
 */
#include "hl/chui/hlinputrefconfigwidget.h"

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlinputconnectionconfigwidget.h"

#include <QVBoxLayout>

#include <memory>

HLInputRefConfigWidget::HLInputRefConfigWidget(QWidget *parent, const QString &objectName, const QSize &size)
    : QWidget(parent)
{
    if (this->objectName().isEmpty())
        setObjectName(objectName);
    resize(size);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_input = new HLInputConnectionConfigWidget(this);
    m_input->setObjectName(QStringLiteral("input"));
    layout->addWidget(m_input);
}

HLInputRefConfigWidget::~HLInputRefConfigWidget() = default;

void HLInputRefConfigWidget::showInput(HLConfigInput *input, bool editEnabled)
{
    m_editEnabled = editEnabled;
    m_input->setInputConfig(input, this, editEnabled);
}

bool HLInputRefConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    // Takes ownership before any check, so a dropped change is freed on the early return; an
    // accepted one passes on to makeChangeOp.
    std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    HLConfigInput *bound = boundInput();
    if (!bound || !m_editEnabled || !input || input != bound || !owned)
        return false;
    return HLConfigModificationTracker::instance()->execute(makeChangeOp(owned.release()));
}
