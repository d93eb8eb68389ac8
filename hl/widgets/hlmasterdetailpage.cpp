/*
 * Builds a splitter page with the list on the left and a stack of parameter editors on the right,
 * and looks after what the derived pages share. The constructor makes the widgets and the two
 * actions but follows no items yet. bind() then sets the item object and brings up the tool bar,
 * whose actions call the derived page's addNewItem() and removeCurrentItem(). The destructor first
 * cuts the connections from the list and the items, so that neither calls back into a
 * half-destroyed page, then saves the splitter and releases the editors.
 */
#include "hl/widgets/hlmasterdetailpage.h"

#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/hllisteditor.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

HLMasterDetailPage::HLMasterDetailPage(QWidget *parent, const Form &form,
                                       const std::function<HLListEditorBase *(QWidget *)> &makeList)
    : HLBaseWidget(parent)
    , m_uiStateGroup(form.uiStateGroup)
    , m_actionsOnView(form.actionsOnView)
{
    setObjectName(form.uiStateGroup);
    resize(form.size);
    m_actionAdd = HLActions::make(this, form.addAction, QStringLiteral(":/hlicons/add.png"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WidgetWithChildrenShortcut);
    m_actionRemove = HLActions::make(this, form.removeAction, QStringLiteral(":/hlicons/remove.png"),
                                     QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    if (form.narrowMargins)
        layout->setContentsMargins(3, 3, 3, 3);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);

    m_listBox = new QGroupBox(m_splitter);
    m_listBox->setObjectName(form.listBox);
    auto *listLayout = new QHBoxLayout(m_listBox);
    listLayout->setObjectName(QStringLiteral("horizontalLayout"));
    listLayout->setContentsMargins(3, 3, 3, 3);
    // The factory gets the group box as parent, and its result is used at once, so it must return
    // a list, not null.
    m_list = makeList(m_listBox);
    m_list->setObjectName(form.list);
    listLayout->addWidget(m_list);
    m_splitter->addWidget(m_listBox);

    auto *config = new QWidget(m_splitter);
    config->setObjectName(QStringLiteral("converterConfig"));
    auto *configLayout = new QVBoxLayout(config);
    configLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    configLayout->setContentsMargins(0, 0, 0, 0);
    m_paramsBox = new QGroupBox(config);
    m_paramsBox->setObjectName(form.paramsBox);
    m_paramsBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // configLayout has no margins, so this minimum also holds for the whole right pane: the
    // splitter cannot squeeze it below 300 pixels.
    m_paramsBox->setMinimumWidth(300);
    m_paramsBox->setBaseSize(400, 0);
    auto *paramsLayout = new QVBoxLayout(m_paramsBox);
    paramsLayout->setObjectName(form.paramsLayout);
    QMargins margins = form.paramsMargins;
    // The default bottom margin has to be read before setContentsMargins() replaces it. With
    // paramsMargins of (3, 3, 3, 0) and a default bottom of 9, the layout gets (3, 3, 3, 9).
    if (form.paramsBottomMargin)
        margins.setBottom(paramsLayout->contentsMargins().bottom());
    paramsLayout->setContentsMargins(margins);
    m_stack = new QStackedWidget(m_paramsBox);
    m_stack->setObjectName(QStringLiteral("cfgWgtsStack"));
    paramsLayout->addWidget(m_stack);
    configLayout->addWidget(m_paramsBox);
    m_splitter->addWidget(config);
    layout->addWidget(m_splitter);

    // Nothing to act on before items are bound.
    m_actionAdd->setEnabled(false);
    m_actionRemove->setEnabled(false);
    // Both panes must be in the splitter by now, since the saved state or the default sizes are
    // applied to the panes present. The destructor saves under the same group and key.
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), form.splitterSizes);
}

HLMasterDetailPage::~HLMasterDetailPage()
{
    // The list dies with the children, after this part of the object: it must not call back.
    disconnect(m_list, nullptr, this, nullptr);
    // m_items is a QPointer: it is null if the items were deleted first, and then Qt has already
    // dropped their connections.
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

void HLMasterDetailPage::bind(QObject *items, bool editEnabled)
{
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    m_items = items;
    m_editEnabled = editEnabled;
    // Runs once in the page's life, so a later bind() does not connect the actions a second time
    // and one click does not add two items.
    if (editEnabled && !m_toolBar) {
        // The actions' keys act while the list has the focus.
        m_toolBar = new HLSideToolBarCtl(m_listBox, m_actionsOnView ? static_cast<QWidget *>(m_list->view()) : m_list,
                                         Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLMasterDetailPage::addNewItem);
        connect(m_actionRemove, &QAction::triggered, this, &HLMasterDetailPage::removeCurrentItem);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);
}

QWidget *HLMasterDetailPage::currentEditor() const
{
    return m_editors ? m_editors->currentWidget() : nullptr;
}
