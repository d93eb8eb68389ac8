/*
 * Shows a module's input reference editor above the table of its per-channel settings. A derived
 * class passes the table's model to the constructor and then calls bind, which connects editor,
 * model and view to the module. A changed reference comes back through execRefChange and goes to
 * the global tracker as an operation. The table's view state is read in bind and written in the
 * destructor.
 */
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"

#include "hl/chui/hlprocchmodulesops.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/hlgroupframe.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {
// Saving and restoring must use the same key, or the stored table state is not found again.
QString viewKey()
{
    return QStringLiteral("ChannelsView");
}
} // namespace

HLProcChModuleMappedChannelsConfigWidget::HLProcChModuleMappedChannelsConfigWidget(QWidget *parent, const QString &name,
                                                                                   HLChannelsMappedConfigModel *model,
                                                                                   const QString &stateGroup)
    : HLBaseConfigWidget(parent)
    , m_group(new QGroupBox(this))
    , m_label(new QLabel(m_group))
    , m_stateGroup(stateGroup)
    , m_model(model)
    , m_inputRef(new HLInputChannelRefConfigWidget(m_group))
    , m_view(new TableParamsView(m_group))
{
    setObjectName(name);
    resize(400, 300);
    // The derived class creates the model without a parent; from here on it lives as long as this
    // widget.
    m_model->setParent(this);
    auto *groupLayout = hlGroupFrame<QVBoxLayout>(this, m_group, "verticalLayout", "verticalLayout_2");
    m_inputRef->setObjectName(QStringLiteral("inputRefCfg"));
    m_label->setObjectName(QStringLiteral("label"));
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setTableLook();
    groupLayout->addWidget(m_inputRef);
    groupLayout->addWidget(m_label);
    groupLayout->addWidget(m_view);
}

HLProcChModuleMappedChannelsConfigWidget::~HLProcChModuleMappedChannelsConfigWidget()
{
    // The view gets its model only in bind, so an editor that was never bound has no columns to
    // store. The view still exists here, because QWidget deletes its children after this body.
    if (m_view->model()) {
        HLUiStateWidgetSettings settings(m_stateGroup);
        HLUiStateHelpers::saveTableView(m_view, settings, viewKey());
    }
}

void HLProcChModuleMappedChannelsConfigWidget::bind(HLConfigProcChModuleInstPerCh *module,
                                                    HLConfigChannelsMappedCachedInstConfig *channels, bool editEnabled)
{
    m_module = module;
    // Passing this as the executor routes a changed reference to execRefChange.
    m_inputRef->setInputConfig(module ? module->input() : nullptr, this, editEnabled);
    setConfig(module, editEnabled, false);
    if (channels)
        m_model->setMappedConfig(channels);
    m_model->readOnly = !editEnabled;
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(m_stateGroup);
    // The columns come from the model, so their state is restored only after the view has it.
    HLUiStateHelpers::restoreTableView(m_view, settings, viewKey());
    m_view->enableRowChangeSelect();
    // Only the first parameter is watched; a module without parameters gets no refresh connection.
    if (module && !module->calcParams().isEmpty()) {
        connect(module->calcParams().first(), &HLStoredObject::modified, this,
                &HLProcChModuleMappedChannelsConfigWidget::allDataUpdate);
    }
}

bool HLProcChModuleMappedChannelsConfigWidget::selectChannel(const HLConfigChannel *ch)
{
    if (!ch)
        return false;
    const QString key = ch->configKey();
    // Channels are matched by key, not by pointer, so another object with the same key also finds
    // its row. Rows without a channel are skipped and the first match wins.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const HLConfigChannel *rowCh = m_model->rowChannel(row);
        if (rowCh && rowCh->configKey() == key) {
            m_view->selectRow(row);
            m_view->setFocus();
            return true;
        }
    }
    return false;
}

void HLProcChModuleMappedChannelsConfigWidget::allDataUpdate()
{
    // With 3 rows this reports 0 to 2; an empty table would give the invalid range 0 to -1.
    if (m_model->rowCount() > 0)
        m_model->rowsChanged(0, m_model->rowCount() - 1);
}

bool HLProcChModuleMappedChannelsConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    // Takes ownership at once, so a refused change is deleted on return. An accepted one is
    // released to the operation.
    std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    if (!m_module || !isEditEnabled() || !input || input != m_module->input() || !owned)
        return false;
    return HLConfigModificationTracker::instance()->execute(
        new HLProcChModuleInstPerChOpChangeInputRef(m_module, owned.release()));
}
