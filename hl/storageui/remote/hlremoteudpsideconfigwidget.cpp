/*
 * Builds the frame common to both remote-control columns and turns a click on its switch into a
 * tracked edit supplied by the subclass.
 */
#include "hl/storageui/remote/hlremoteudpsideconfigwidget.h"

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/hlgroupframe.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

HLRemoteUdpSideConfigWidget::HLRemoteUdpSideConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    m_group = new QGroupBox(this);
    m_groupLayout = hlGroupFrame<QVBoxLayout>(this, m_group, "verticalLayout", "verticalLayout_2");
    m_en = new QCheckBox(m_group);
    m_en->setObjectName(QStringLiteral("en"));
    m_groupLayout->addWidget(m_en);
}

void HLRemoteUdpSideConfigWidget::uiStateUpdate()
{
    const bool edit = config() && isEditEnabled();
    m_en->setEnabled(edit);
    setSideControlsEnabled(edit && isSideEnabled());
}

void HLRemoteUdpSideConfigWidget::setEnabled()
{
    if (modifyAllowed())
        HLConfigModificationTracker::instance()->execute(enabledOp(m_en->isChecked()));
}

void HLRemoteUdpSideConfigWidget::connectEnabledBox()
{
    // Unique, since bindSide comes here on each editable bind and a second connection would run
    // the edit twice per click.
    connect(m_en, &QCheckBox::stateChanged, this, QOverload<>::of(&HLRemoteUdpSideConfigWidget::setEnabled),
            Qt::UniqueConnection);
    // Connected second because Qt calls slots in connection order: the edit has run before
    // isSideEnabled is read for the other controls.
    connect(m_en, &QCheckBox::stateChanged, this, &HLRemoteUdpSideConfigWidget::uiStateUpdate, Qt::UniqueConnection);
}
