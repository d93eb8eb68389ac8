/*
 * Frames the table of a module's output channels and connects it to its model. The constructor
 * builds the view, attaches the model and restores the header layout, which the destructor saves
 * again. setModuleConfig decides which channels the model shows, and selectChannel searches just
 * those rows, so it has to come after the module is set.
 */
#include "hl/chui/hlprocchmoduleoutputchswidget.h"

#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/hlgroupframe.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {
// Restoring and saving both take the group from here; with different names the saved layout would
// not be found again.
QString uiStateGroup()
{
    return QStringLiteral("HLProcChModuleOutputChsWidget");
}
} // namespace

HLProcChModuleOutputChsWidget::HLProcChModuleOutputChsWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_model(new HLProcChModuleOutputChannelsModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcChModuleOutputChsWidget"));
    resize(384, 164);
    setWindowTitle(QString());
    m_groupBox = new QGroupBox(this);
    auto *boxLayout = hlGroupFrame<QVBoxLayout>(this, m_groupBox, "verticalLayout", "verticalLayout_2");
    m_view = new TableParamsView(m_groupBox);
    m_view->setObjectName(QStringLiteral("channelsView"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setVerticalStretch(4);
    m_view->setSizePolicy(policy);
    m_view->setTableLook();
    boxLayout->addWidget(m_view);
    retranslateUi();

    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(uiStateGroup());
    // Comes after setParamsModel, since the layout applies to columns that the view has only once
    // the model is attached.
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
}

HLProcChModuleOutputChsWidget::~HLProcChModuleOutputChsWidget()
{
    // The view still exists here: Qt deletes child widgets in the QWidget destructor, which runs
    // after this body.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

void HLProcChModuleOutputChsWidget::setModuleConfig(HLConfigProcChModule *module, bool editEnabled)
{
    // Without edit rights no cell takes an edit, so no operation is ever built.
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    HLConfigChannelsSource *source = module ? module->channelsSource() : nullptr;
    // A module without a channel source is treated like no module: the model gets a null
    // reference.
    m_model->setRef(source ? source->allChannelsRef() : nullptr);
}

void HLProcChModuleOutputChsWidget::selectChannel(HLConfigChannel *channel)
{
    // Matches by key and not by pointer, so a channel object other than the row's own still finds
    // the row.
    const int row = channel ? m_model->rowByConfigKey(channel->configKey()) : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->setFocus(Qt::OtherFocusReason);
    m_view->selectRow(row);
}

void HLProcChModuleOutputChsWidget::retranslateUi()
{
    m_groupBox->setTitle(tr("Result Channels"));
}
