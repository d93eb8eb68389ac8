#include "hl/chui/hlconfiglistpanel.h"

#include "hl/chui/hlconfiglistwidget.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

HLConfigListPanel::HLConfigListPanel(QWidget *parent, const Names &names,
                                     const std::function<HLConfigListWidget *(QWidget *)> &makeList)
    : HLBaseWidget(parent)
    , m_uiStateGroup(names.uiStateGroup)
{
    if (objectName().isEmpty())
        setObjectName(names.uiStateGroup);
    resize(names.width, 300);
    setWindowTitle(QString());
    // The module and frame selector lists share the page: only the one holding the focus reacts.
    m_actionAdd = HLActions::make(this, names.addAction, QStringLiteral(":/hlicons/add.png"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WidgetWithChildrenShortcut);
    m_actionRemove = HLActions::make(this, names.removeAction, QStringLiteral(":/hlicons/remove.png"),
                                     QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    if (names.narrowMargins)
        layout->setContentsMargins(3, 3, 3, 3);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);

    m_listBox = new QGroupBox(m_splitter);
    m_listBox->setObjectName(names.listBox);
    auto *listLayout = new QHBoxLayout(m_listBox);
    listLayout->setObjectName(QStringLiteral("horizontalLayout"));
    listLayout->setContentsMargins(3, 3, 3, 3);
    m_list = makeList(m_listBox);
    m_list->setObjectName(names.list);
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

    // Nothing to act on before a configuration is bound.
    m_actionAdd->setEnabled(false);
    m_actionRemove->setEnabled(false);
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {300, 500});
}

HLConfigListPanel::~HLConfigListPanel()
{
    disconnect(m_list, nullptr, this, nullptr);
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    if (m_editors) {
        // The shown editor keeps its view state; the editors themselves go with the stacked widget.
        m_editors->setCurrentObject(nullptr);
        m_editors.reset();
    }
}

void HLConfigListPanel::setPanelConfig(HLConfig *config, bool editEnabled)
{
    // A new binding: nothing of the previous one stays.
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    releaseEditors();
    m_config = config;
    m_items = itemsOf(config);
    m_editEnabled = editEnabled;

    if (editEnabled && !m_toolBar) {
        // The view gets the actions too: they form its context menu and their keys act while it has the focus.
        m_toolBar = new HLSideToolBarCtl(m_listBox, m_list->view(), Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLConfigListPanel::addNewItem);
        connect(m_actionRemove, &QAction::triggered, this, &HLConfigListPanel::removeCurrentItem);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);

    if (!m_editors)
        m_editors = makeEditors(m_cfgWgtsStack);
    m_editors->setEditEnabled(editEnabled);
    // Also without edit rights: a cached editor must never outlive its item.
    showItems(m_items, editEnabled);

    if (m_items) {
        connect(m_items, &QObject::destroyed, this, [this] {
            releaseEditors();
            updateActionsState();
        });
    }
    connect(m_list, &HLConfigListWidget::currentItemChanged, this, &HLConfigListPanel::currentItemUpdate,
            Qt::UniqueConnection);
    currentItemUpdate();
}

QWidget *HLConfigListPanel::currentEditor() const
{
    return m_editors ? m_editors->currentWidget() : nullptr;
}

void HLConfigListPanel::addNewItem()
{
    if (!m_editEnabled || !m_items)
        return;
    std::unique_ptr<HLConfigModificationOp> op(chooseAddOp());
    // The configuration may have gone while the dialog was open.
    if (!op || !m_items)
        return;
    HLConfigModificationTracker::instance()->execute(op.release());
}

int HLConfigListPanel::addPosition() const
{
    const int row = m_list->currentRow();
    return row < 0 ? -1 : row + 1;
}

void HLConfigListPanel::removeCurrentItem()
{
    QObject *item = m_list->currentItem();
    if (m_editEnabled && item)
        HLConfigModificationTracker::instance()->execute(makeRemoveOp(item));
}

void HLConfigListPanel::currentItemUpdate()
{
    if (m_editors)
        m_editors->setCurrentObject(m_list->currentItem());
    updateActionsState();
}

void HLConfigListPanel::updateActionsState()
{
    m_actionAdd->setEnabled(m_editEnabled && m_items);
    m_actionRemove->setEnabled(m_editEnabled && m_list->currentItem());
}

void HLConfigListPanel::itemRemoved(QObject *item)
{
    if (m_editors)
        m_editors->releaseObject(item);
    updateActionsState();
}

void HLConfigListPanel::releaseEditors()
{
    if (!m_editors)
        return;
    m_editors->setCurrentObject(nullptr);
    m_editors->releaseAll();
}
