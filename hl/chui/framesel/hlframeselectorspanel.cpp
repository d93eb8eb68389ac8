#include "hl/chui/framesel/hlframeselectorspanel.h"

#include "hl/chui/framesel/hladdnewframeselectordialog.h"
#include "hl/chui/framesel/hlframeselectorops.h"
#include "hl/chui/framesel/hlframeselectorparamwidgetsstack.h"
#include "hl/chui/framesel/hlframeselectorslistmodel.h"
#include "hl/chui/framesel/hlframeselectorslistwidget.h"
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
    return QStringLiteral("HLFrameSelectorsPanel");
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

HLFrameSelectorsPanel::HLFrameSelectorsPanel(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLFrameSelectorsPanel"));
    resize(423, 300);
    setWindowTitle(QString());
    m_actionAdd =
        makeAction(this, "actionAddFs", QStringLiteral(":/hlicons/add.png"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m_actionRemove =
        makeAction(this, "actionRemoveFs", QStringLiteral(":/hlicons/remove.png"), QKeySequence(Qt::Key_Delete));

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(3, 3, 3, 3);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);

    m_listBox = new QGroupBox(m_splitter);
    m_listBox->setObjectName(QStringLiteral("listBox"));
    auto *listLayout = new QHBoxLayout(m_listBox);
    listLayout->setObjectName(QStringLiteral("horizontalLayout"));
    listLayout->setContentsMargins(3, 3, 3, 3);
    m_list = new HLFrameSelectorsListWidget(m_listBox);
    m_list->setObjectName(QStringLiteral("list"));
    listLayout->addWidget(m_list);
    m_splitter->addWidget(m_listBox);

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

HLFrameSelectorsPanel::~HLFrameSelectorsPanel()
{
    disconnect(m_list, nullptr, this, nullptr);
    if (m_selectors)
        disconnect(m_selectors, nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    if (m_stack) {
        // The shown editor keeps its view state; the editors themselves go with the stacked widget.
        m_stack->setCurrentObject(nullptr);
        m_stack.reset();
    }
}

void HLFrameSelectorsPanel::retranslateUi()
{
    m_actionAdd->setText(tr("Add New Frame Selector..."));
    m_actionRemove->setText(tr("Remove Frame Selector"));
    m_listBox->setTitle(tr("Frame selectors"));
    m_paramsBox->setTitle(tr("Parameters"));
}

void HLFrameSelectorsPanel::setPanelConfig(HLConfig *config, bool editEnabled)
{
    // A new binding: nothing of the previous one stays.
    if (m_selectors)
        disconnect(m_selectors, nullptr, this, nullptr);
    releaseEditors();
    m_config = config;
    m_selectors = HLConfigFrameSelectorsCtl::fromRoot(config);
    m_editEnabled = editEnabled;

    if (editEnabled && !m_toolBar) {
        // The view gets the actions too: they form its context menu and their keys act while it has the focus.
        m_toolBar = new HLSideToolBarCtl(m_listBox, m_list->view(), Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLFrameSelectorsPanel::addNewFs);
        connect(m_actionRemove, &QAction::triggered, this, &HLFrameSelectorsPanel::removeFs);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);

    if (!m_stack)
        m_stack = std::make_unique<HLFrameSelectorParamWidgetsStack>(m_cfgWgtsStack);
    m_stack->setEditEnabled(editEnabled);
    m_list->setSelectorList(m_selectors, editEnabled);

    if (m_selectors) {
        // Also without edit rights: a cached editor must never outlive its selector.
        connect(m_selectors, &HLConfigFrameSelectorsCtl::removed, this, [this](HLConfigFrameSelector &selector) {
            if (m_stack)
                m_stack->releaseObject(&selector);
            updateActionsState();
        });
        connect(m_selectors, &QObject::destroyed, this, [this] {
            releaseEditors();
            updateActionsState();
        });
    }
    connect(m_list, &HLFrameSelectorsListWidget::currentItemChanged, this, &HLFrameSelectorsPanel::currentFsUpdate,
            Qt::UniqueConnection);
    currentFsUpdate();
}

HLConfigFrameSelectorsCtl *HLFrameSelectorsPanel::selectorList() const
{
    return m_selectors;
}

void HLFrameSelectorsPanel::selectSelector(const HLObjectInstanceRef &ref)
{
    const int row = m_list->model()->rowByInstanceRef(ref);
    if (row >= 0)
        m_list->selectRow(row);
}

HLFrameSelectorParamWidget *HLFrameSelectorsPanel::currentParamWidget() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void HLFrameSelectorsPanel::addNewFs()
{
    if (!m_editEnabled || !m_selectors)
        return;
    const HLFrameSelectorPlugin *plugin = nullptr;
    {
        HLAddNewFrameSelectorDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        plugin = dialog.selectedPlugin();
    }
    // The configuration may have gone while the dialog was open.
    if (!plugin || !m_selectors)
        return;
    const int row = m_list->currentRow();
    HLConfigModificationTracker::instance()->execute(new HLFrameSelectorAddOp(plugin, row < 0 ? -1 : row + 1));
}

void HLFrameSelectorsPanel::removeFs()
{
    HLConfigFrameSelector *selector = m_list->currentSelector();
    if (m_editEnabled && selector)
        HLConfigModificationTracker::instance()->execute(new HLFrameSelectorRemoveOp(selector));
}

void HLFrameSelectorsPanel::currentFsUpdate()
{
    if (m_stack)
        m_stack->setCurrentObject(m_list->currentSelector());
    updateActionsState();
}

void HLFrameSelectorsPanel::updateActionsState()
{
    m_actionAdd->setEnabled(m_editEnabled && m_selectors);
    m_actionRemove->setEnabled(m_editEnabled && m_list->currentSelector());
}

void HLFrameSelectorsPanel::releaseEditors()
{
    if (!m_stack)
        return;
    m_stack->setCurrentObject(nullptr);
    m_stack->releaseAll();
}
