/*
 * Edits the execution control settings: the input that requests a stop and the switch for the
 * session-running event. setConfig binds the module to the controls, and updateFromConfig copies
 * its state into them. A click on the check box becomes an operation run by the modification
 * tracker, after which the controls are refreshed from the configuration. Edits in the picker take
 * another way, through the edit host this panel owns.
 */
#include "hl/widgets/panels/hlexecctlconfigpanel.h"

#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/panels/hlexecctlconfigop.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>

namespace {
// Focus function handed to the check box's operation; it does nothing if the page holds no panel.
void focusSessionRun(HLConfigExecCtl *, QWidget *page, HLConfigModificationOp *, const HLConfigModificationOpAction &)
{
    if (HLExecCtlConfigPanel *panel = HLExecCtlConfigPanel::ofPage(page))
        panel->sessionRunCheckBox()->setFocus(Qt::OtherFocusReason);
}
} // namespace

// Accepts the panel itself or a page that contains it at any depth. Null gives null, as
// qobject_cast lets a null pointer through.
HLExecCtlConfigPanel *HLExecCtlConfigPanel::ofPage(QWidget *page)
{
    if (auto *panel = qobject_cast<HLExecCtlConfigPanel *>(page))
        return panel;
    return page ? page->findChild<HLExecCtlConfigPanel *>() : nullptr;
}

HLExecCtlConfigPanel::HLExecCtlConfigPanel(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_stopReqExecutor(new HLExecCtlConfigOpExecStopReqChRef)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLExecCtlConfigPanel"));
    resize(400, 345);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_stopGroup = new QGroupBox(this);
    m_stopGroup->setObjectName(QStringLiteral("groupBox"));
    auto *stopForm = new QFormLayout(m_stopGroup);
    stopForm->setObjectName(QStringLiteral("formLayout"));
    m_stopReqLabel = new QLabel(m_stopGroup);
    m_stopReqLabel->setObjectName(QStringLiteral("label"));
    m_stopReqPicker = new HLInputSingleChRefConfigWidget(m_stopGroup);
    m_stopReqPicker->setObjectName(QStringLiteral("stopReqEvent"));
    m_stopReqPicker->setEditHost(m_stopReqExecutor.get());
    stopForm->addRow(m_stopReqLabel, m_stopReqPicker);
    grid->addWidget(m_stopGroup, 0, 0);

    m_eventsGroup = new QGroupBox(this);
    m_eventsGroup->setObjectName(QStringLiteral("groupBox_2"));
    m_eventsGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *eventsForm = new QFormLayout(m_eventsGroup);
    eventsForm->setObjectName(QStringLiteral("formLayout_2"));
    eventsForm->setLabelAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    m_sysRunLabel = new QLabel(m_eventsGroup);
    m_sysRunLabel->setObjectName(QStringLiteral("label_2"));
    m_sysRunEn = new QCheckBox(m_eventsGroup);
    m_sysRunEn->setObjectName(QStringLiteral("evtSysRunEn"));
    eventsForm->addRow(m_sysRunLabel, m_sysRunEn);
    grid->addWidget(m_eventsGroup, 1, 0);

    // The two spacers take up the spare room: this one the height below the groups in row 2, the
    // next the width in column 1 across all three rows. The groups thus stay at the top left.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1, 3, 1);
    retranslateUi();
}

HLExecCtlConfigPanel::~HLExecCtlConfigPanel() = default;

// May be called again to bind another module or change the edit mode. A null module clears the
// picker's input and the box.
void HLExecCtlConfigPanel::setConfig(HLConfigExecCtl *execCtl, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(execCtl, editEnabled, false);
    m_stopReqPicker->setInputConfig(execCtl ? execCtl->stopRequestInput() : nullptr, editEnabled);
    uiUpdate();
    m_sysRunEn->setEnabled(editEnabled);
    // The old connection goes first, otherwise a second call would leave two and each click would
    // run the slot twice. Without editing none is made.
    disconnect(m_sysRunConnection);
    if (editEnabled)
        m_sysRunConnection =
            connect(m_sysRunEn, &QCheckBox::stateChanged, this, &HLExecCtlConfigPanel::setSysEventSessionRunEn);
}

// The unchecked cast relies on setConfig being the way a module gets in, since it accepts only
// this type.
HLConfigExecCtl *HLExecCtlConfigPanel::execCtlConfig() const
{
    return static_cast<HLConfigExecCtl *>(config());
}

void HLExecCtlConfigPanel::updateFromConfig()
{
    HLConfigExecCtl *execCtl = execCtlConfig();
    // No module shows as unchecked. An existing module must have a system events object, as it is
    // used without a test.
    m_sysRunEn->setChecked(execCtl && execCtl->sysEvents()->sessionRunEventEnabled());
    m_stopReqPicker->uiStateUpdate();
}

void HLExecCtlConfigPanel::retranslateUi()
{
    m_stopGroup->setTitle(tr("Stop experiment"));
    m_stopReqLabel->setText(tr("Stop request event"));
    m_eventsGroup->setTitle(tr("System Events"));
    m_sysRunLabel->setText(tr("Experiment session is running"));
}

// Changes of the box made during a refresh also raise stateChanged; the isUpdating test keeps them
// from becoming operations. Example: the user ticks the box and the change is refused; the final
// uiUpdate unticks it, and the signal from that ends at this test.
void HLExecCtlConfigPanel::setSysEventSessionRunEn()
{
    if (isUpdating() || !modifyAllowed())
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLExecCtlConfigOpSysEvtRunEnable(execCtlConfig(), m_sysRunEn->isChecked(), focusSessionRun));
    // A refused change leaves the box as the configuration has it.
    uiUpdate();
}
