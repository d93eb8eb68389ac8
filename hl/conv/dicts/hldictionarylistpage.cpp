#include "hl/conv/dicts/hldictionarylistpage.h"

#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/conv/dicts/hldictionarylistwidget.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

HLDictionaryListPage::HLDictionaryListPage(QWidget *parent, const QString &uiStateGroup, const QSize &size,
                                           bool paramsBottomMargin,
                                           const std::function<HLDictionaryListWidget *(QWidget *)> &makeList)
    : HLBaseWidget(parent)
    , m_uiStateGroup(uiStateGroup)
{
    if (objectName().isEmpty())
        setObjectName(uiStateGroup);
    resize(size);
    // The chain editor on the same page has the same shortcuts: only the list holding the focus reacts.
    m_actionAdd = HLActions::make(this, "actionAdd", QStringLiteral(":/hlicons/add.png"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WidgetWithChildrenShortcut);
    m_actionRemove = HLActions::make(this, "actionRemove", QStringLiteral(":/hlicons/remove.png"),
                                     QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_modulesBox = new QGroupBox(m_splitter);
    m_modulesBox->setObjectName(QStringLiteral("modulesBox"));
    auto *listLayout = new QHBoxLayout(m_modulesBox);
    listLayout->setObjectName(QStringLiteral("horizontalLayout"));
    listLayout->setContentsMargins(3, 3, 3, 3);
    m_list = makeList(m_modulesBox);
    m_list->setObjectName(QStringLiteral("list"));
    listLayout->addWidget(m_list);
    m_splitter->addWidget(m_modulesBox);

    m_converterConfig = new QWidget(m_splitter);
    m_converterConfig->setObjectName(QStringLiteral("converterConfig"));
    auto *configLayout = new QVBoxLayout(m_converterConfig);
    configLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    configLayout->setContentsMargins(0, 0, 0, 0);
    m_paramsBox = new QGroupBox(m_converterConfig);
    m_paramsBox->setObjectName(QStringLiteral("paramsBox"));
    m_paramsBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_paramsBox->setMinimumSize(300, 0);
    m_paramsBox->setBaseSize(400, 0);
    auto *paramsLayout = new QVBoxLayout(m_paramsBox);
    paramsLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    paramsLayout->setContentsMargins(0, 0, 0, paramsBottomMargin ? paramsLayout->contentsMargins().bottom() : 0);
    m_cfgStack = new QStackedWidget(m_paramsBox);
    m_cfgStack->setObjectName(QStringLiteral("cfgWgtsStack"));
    paramsLayout->addWidget(m_cfgStack);
    configLayout->addWidget(m_paramsBox);
    m_splitter->addWidget(m_converterConfig);

    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), QList<int>{300, 700});
}

HLDictionaryListPage::~HLDictionaryListPage()
{
    // The list dies with the children, after this part of the object: it must not call back.
    disconnect(m_list, nullptr, this, nullptr);
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    {
        HLUiStateWidgetSettings settings(m_uiStateGroup);
        HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    }
    if (m_stack) {
        // The shown widget saves its view state; the cached widgets go with the stacked widget.
        m_stack->setCurrentObject(nullptr);
        m_stack.reset();
    }
}

void HLDictionaryListPage::dropStack()
{
    if (!m_stack)
        return;
    m_stack->setCurrentObject(nullptr);
    QWidget *blank = m_stack->blankPage();
    m_stack->releaseAll();
    m_stack.reset();
    m_cfgStack->removeWidget(blank);
    delete blank;
}

void HLDictionaryListPage::setItems(QObject *items, bool editEnabled)
{
    // A second binding (a reloaded script) starts from scratch.
    if (m_items)
        disconnect(m_items, nullptr, this, nullptr);
    disconnect(m_list, nullptr, this, nullptr);
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    m_shown = nullptr;
    dropStack();

    m_items = items;
    m_editEnabled = editEnabled;
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_modulesBox, m_list, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLDictionaryListPage::addNew);
        connect(m_actionRemove, &QAction::triggered, this, &HLDictionaryListPage::removeCurrent);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);
    m_actionAdd->setEnabled(editEnabled && items);
    m_actionRemove->setEnabled(false);

    m_stack = makeStack(m_cfgStack);
    m_stack->setEditEnabled(editEnabled);
    bindItems(items, editEnabled);
    updateCurrent();
}

void HLDictionaryListPage::itemRemoved(QObject *item)
{
    if (!m_stack)
        return;
    const bool shown = m_stack->currentObject() == item || m_shown.data() == item;
    m_stack->releaseObject(item);
    if (shown) {
        disconnect(item, nullptr, this, nullptr);
        m_shown = nullptr;
        updateCurrent();
        updateParamsTitle();
        updateActionsState();
    }
}

QWidget *HLDictionaryListPage::shownWidget() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void HLDictionaryListPage::updateCurrent()
{
    if (!m_stack)
        return;
    HLConfigInstanceIDNamedObject *item = m_list->currentItem();
    if (item != m_shown || m_stack->currentObject() != item) {
        if (m_shown)
            disconnect(m_shown, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                       &HLDictionaryListPage::updateParamsTitle);
        m_stack->setCurrentObject(item);
        m_shown = item;
        if (item)
            connect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                    &HLDictionaryListPage::updateParamsTitle);
        updateParamsTitle();
    }
    updateActionsState();
}

void HLDictionaryListPage::updateActionsState()
{
    m_actionRemove->setEnabled(m_editEnabled && m_list->currentItem());
}

void HLDictionaryListPage::updateParamsTitle()
{
    m_paramsBox->setTitle(m_shown ? paramsTitle(m_shown) : QString());
}
