#include "hl/chui/hlprocesschannelspanel.h"

#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"
#include "hl/chui/hlprocchmodulesops.h"
#include "hl/chui/hlprocesschannelmoduleparamwidgetsstack.h"
#include "hl/chui/hlprocesschannelsmodulelistmodel.h"
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLProcessChannelsPanel");
}

QAction *makeAction(QObject *parent, const char *name, const QString &icon, const QKeySequence &shortcut)
{
    auto *action = new QAction(QIcon(icon), QString(), parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The module and frame selector lists share the page: only the one holding the focus reacts.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}
} // namespace

HLProcessChannelsPanel::HLProcessChannelsPanel(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcessChannelsPanel"));
    resize(471, 300);
    setWindowTitle(QString());
    m_actionAdd =
        makeAction(this, "actionAddModule", QStringLiteral(":/hlicons/add.png"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m_actionRemove =
        makeAction(this, "actionRemoveModule", QStringLiteral(":/hlicons/remove.png"), QKeySequence(Qt::Key_Delete));

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);

    m_modulesBox = new QGroupBox(m_splitter);
    m_modulesBox->setObjectName(QStringLiteral("modulesBox"));
    auto *modulesLayout = new QHBoxLayout(m_modulesBox);
    modulesLayout->setObjectName(QStringLiteral("horizontalLayout"));
    modulesLayout->setContentsMargins(3, 3, 3, 3);
    m_modulesList = new HLProcessChannelsModuleListWidget(m_modulesBox);
    m_modulesList->setObjectName(QStringLiteral("modulesList"));
    modulesLayout->addWidget(m_modulesList);
    m_splitter->addWidget(m_modulesBox);

    auto *config = new QWidget(m_splitter);
    config->setObjectName(QStringLiteral("converterConfig"));
    auto *configLayout = new QVBoxLayout(config);
    configLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    configLayout->setContentsMargins(0, 0, 0, 0);
    m_paramsBox = new QGroupBox(config);
    m_paramsBox->setObjectName(QStringLiteral("groupBox"));
    m_paramsBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_paramsBox->setMinimumWidth(300);
    m_paramsBox->setBaseSize(400, 0);
    auto *paramsLayout = new QVBoxLayout(m_paramsBox);
    paramsLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    paramsLayout->setContentsMargins(3, 3, 3, 3);
    m_cfgWgtsStack = new QStackedWidget(m_paramsBox);
    m_cfgWgtsStack->setObjectName(QStringLiteral("cfgWgtsStack"));
    paramsLayout->addWidget(m_cfgWgtsStack);
    configLayout->addWidget(m_paramsBox);
    m_splitter->addWidget(config);
    layout->addWidget(m_splitter);
    retranslateUi();

    // Nothing to act on before a configuration is bound.
    m_actionAdd->setEnabled(false);
    m_actionRemove->setEnabled(false);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {300, 500});
}

HLProcessChannelsPanel::~HLProcessChannelsPanel()
{
    disconnect(m_modulesList, nullptr, this, nullptr);
    if (m_modules)
        disconnect(m_modules, nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    if (m_stack) {
        // The shown editor keeps its view state; the editors themselves go with the stacked widget.
        m_stack->setCurrentObject(nullptr);
        m_stack.reset();
    }
}

void HLProcessChannelsPanel::retranslateUi()
{
    m_actionAdd->setText(tr("Add new process module..."));
    m_actionAdd->setToolTip(tr("Add new process module"));
    m_actionRemove->setText(tr("Remove Module"));
    m_actionRemove->setToolTip(tr("Remove Module"));
    m_modulesBox->setTitle(tr("Process Modules"));
    m_paramsBox->setTitle(tr("Parameters"));
}

void HLProcessChannelsPanel::setPanelConfig(HLConfig *config, bool editEnabled)
{
    // A new binding: nothing of the previous one stays.
    if (m_modules)
        disconnect(m_modules, nullptr, this, nullptr);
    releaseEditors();
    m_config = config;
    m_modules = HLConfigProcChModuleCtl::fromRoot(config);
    m_editEnabled = editEnabled;

    if (editEnabled && !m_toolBar) {
        // The view gets the actions too: they form its context menu and their keys act while it has the focus.
        m_toolBar = new HLSideToolBarCtl(m_modulesBox, m_modulesList->view(), Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLProcessChannelsPanel::addNewModule);
        connect(m_actionRemove, &QAction::triggered, this, &HLProcessChannelsPanel::removeModule);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);

    if (!m_stack)
        m_stack = std::make_unique<HLProcessChannelModuleParamWidgetsStack>(m_cfgWgtsStack);
    m_stack->setEditEnabled(editEnabled);
    m_modulesList->setModuleList(m_modules, editEnabled);

    if (m_modules) {
        // Also without edit rights: a cached editor must never outlive its module.
        connect(m_modules, &HLConfigProcChModuleCtl::moduleRemoved, this, [this](HLConfigProcChModule &module) {
            if (m_stack)
                m_stack->releaseObject(&module);
            updateActionsState();
        });
        connect(m_modules, &QObject::destroyed, this, [this] {
            releaseEditors();
            updateActionsState();
        });
    }
    connect(m_modulesList, &HLProcessChannelsModuleListWidget::currentItemChanged, this,
            &HLProcessChannelsPanel::currentModuleUpdate, Qt::UniqueConnection);
    currentModuleUpdate();
}

HLConfigProcChModuleCtl *HLProcessChannelsPanel::moduleList() const
{
    return m_modules;
}

void HLProcessChannelsPanel::selectModule(const HLObjectInstanceRef &ref)
{
    const int row = m_modulesList->model()->rowByInstanceRef(ref);
    if (row >= 0)
        m_modulesList->selectRow(row);
}

void HLProcessChannelsPanel::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    if (!param || !param->module())
        return;
    m_modulesList->selectModule(param->module());
    HLProcessChannelModuleParamWidget *widget = currentParamWidget();
    if (widget && widget->module() == param->module())
        widget->selectCalcParam(param);
}

HLProcessChannelModuleParamWidget *HLProcessChannelsPanel::currentParamWidget() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void HLProcessChannelsPanel::addNewModule()
{
    if (!m_editEnabled || !m_modules)
        return;
    const HLProcChModulePlugin *plugin = nullptr;
    {
        HLAddNewProcessChannelsModuleDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        plugin = dialog.selectedPlugin();
    }
    // The configuration may have gone while the dialog was open.
    if (!plugin || !m_modules)
        return;
    const int row = m_modulesList->currentRow();
    HLConfigModificationTracker::instance()->execute(new HLProcChModuleAddOp(plugin, row < 0 ? -1 : row + 1));
}

void HLProcessChannelsPanel::removeModule()
{
    HLConfigProcChModule *module = m_modulesList->currentModule();
    if (m_editEnabled && module)
        HLConfigModificationTracker::instance()->execute(new HLProcChModuleRemoveOp(module));
}

void HLProcessChannelsPanel::currentModuleUpdate()
{
    if (m_stack)
        m_stack->setCurrentObject(m_modulesList->currentModule());
    updateActionsState();
}

void HLProcessChannelsPanel::updateActionsState()
{
    m_actionAdd->setEnabled(m_editEnabled && m_modules);
    m_actionRemove->setEnabled(m_editEnabled && m_modulesList->currentModule());
}

void HLProcessChannelsPanel::releaseEditors()
{
    if (!m_stack)
        return;
    m_stack->setCurrentObject(nullptr);
    m_stack->releaseAll();
}
