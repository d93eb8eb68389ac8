#include "hl/conv/dicts/hltransducersconfigpage.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducersconfigop.h"
#include "hl/conv/dicts/hltransducerslistwidget.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLTransducersConfigPage");
}

QAction *makeAction(QObject *parent, const char *name, const QString &icon, const QKeySequence &shortcut)
{
    auto *action = new QAction(QIcon(icon), QString(), parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The chain editor on the same page has the same shortcuts: only the list holding the focus reacts.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}
} // namespace

HLTransducerParamsWidget *HLTransducerParamWidgetsStack::createWidget(HLConfigTransducer *transducer,
                                                                      bool editEnabled)
{
    auto *widget = new HLTransducerParamsWidget;
    widget->setEditEnabled(editEnabled);
    widget->setTransducer(transducer);
    return widget;
}

HLTransducersConfigPage::HLTransducersConfigPage(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducersConfigPage"));
    resize(437, 300);
    m_actionAdd =
        makeAction(this, "actionAdd", QStringLiteral(":/hlicons/add.png"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m_actionRemove =
        makeAction(this, "actionRemove", QStringLiteral(":/hlicons/remove.png"), QKeySequence(Qt::Key_Delete));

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
    m_list = new HLTransducersListWidget(m_modulesBox);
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
    paramsLayout->setContentsMargins(0, 0, 0, 0);
    m_cfgStack = new QStackedWidget(m_paramsBox);
    m_cfgStack->setObjectName(QStringLiteral("cfgWgtsStack"));
    paramsLayout->addWidget(m_cfgStack);
    configLayout->addWidget(m_paramsBox);
    m_splitter->addWidget(m_converterConfig);
    retranslateUi();

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), QList<int>{300, 700});
}

HLTransducersConfigPage::~HLTransducersConfigPage()
{
    // The list dies with the children, after this part of the object: it must not call back.
    disconnect(m_list, nullptr, this, nullptr);
    if (m_transducers)
        disconnect(m_transducers, nullptr, this, nullptr);
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    }
    if (m_stack) {
        // The shown widget saves its view state; the cached widgets go with the stacked widget.
        m_stack->setCurrentObject(nullptr);
        m_stack.reset();
    }
}

void HLTransducersConfigPage::retranslateUi()
{
    m_actionAdd->setText(tr("Add new transducer"));
    m_actionAdd->setToolTip(tr("Add new transducer"));
    m_actionRemove->setText(tr("Remove transducer"));
    m_actionRemove->setToolTip(tr("Remove transducer"));
    m_modulesBox->setTitle(tr("Transducers"));
    updateParamsTitle();
}

void HLTransducersConfigPage::dropStack()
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

void HLTransducersConfigPage::setConfig(HLConfigTransducers *transducers, bool editEnabled)
{
    // A second binding (a reloaded script) starts from scratch.
    if (m_transducers)
        disconnect(m_transducers, nullptr, this, nullptr);
    disconnect(m_list, nullptr, this, nullptr);
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    m_shown = nullptr;
    dropStack();

    m_transducers = transducers;
    m_editEnabled = editEnabled;
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_modulesBox, m_list, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLTransducersConfigPage::addNew);
        connect(m_actionRemove, &QAction::triggered, this, &HLTransducersConfigPage::removeCurrent);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);
    m_actionAdd->setEnabled(editEnabled && transducers);
    m_actionRemove->setEnabled(false);

    m_list->setConfig(transducers, editEnabled, nullptr, nullptr, nullptr);
    m_stack.reset(new HLTransducerParamWidgetsStack(m_cfgStack));
    m_stack->setEditEnabled(editEnabled);
    if (transducers)
        connect(transducers, &HLConfigTransducers::transducerRemoved, this,
                &HLTransducersConfigPage::onTransducerRemoved);
    updateCurrent();
    connect(m_list, &HLTransducersListWidget::currentTransducerChanged, this, &HLTransducersConfigPage::updateCurrent);
}

void HLTransducersConfigPage::onTransducerRemoved(HLConfigTransducer &transducer)
{
    if (!m_stack)
        return;
    const bool shown = m_stack->currentObject() == &transducer || m_shown == &transducer;
    m_stack->releaseObject(&transducer);
    if (shown) {
        disconnect(&transducer, nullptr, this, nullptr);
        m_shown = nullptr;
        updateCurrent();
        updateParamsTitle();
        updateActionsState();
    }
}

void HLTransducersConfigPage::selectTransducerByRef(const HLObjectInstanceRef &ref)
{
    if (m_transducers)
        m_list->selectTransducer(static_cast<HLConfigTransducer *>(m_transducers->findByInstanceRef(ref)));
}

HLTransducerParamsWidget *HLTransducersConfigPage::shownParamsWidget() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void HLTransducersConfigPage::updateCurrent()
{
    if (!m_stack)
        return;
    HLConfigTransducer *transducer = m_list->currentTransducer();
    if (transducer != m_shown || m_stack->currentObject() != transducer) {
        if (m_shown)
            disconnect(m_shown, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                       &HLTransducersConfigPage::updateParamsTitle);
        m_stack->setCurrentObject(transducer);
        m_shown = transducer;
        if (transducer)
            connect(transducer, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                    &HLTransducersConfigPage::updateParamsTitle);
        updateParamsTitle();
    }
    updateActionsState();
}

void HLTransducersConfigPage::updateActionsState()
{
    m_actionRemove->setEnabled(m_editEnabled && m_list->currentTransducer());
}

void HLTransducersConfigPage::updateParamsTitle()
{
    m_paramsBox->setTitle(m_shown ? tr("Transducer '%1' parameters").arg(m_shown->displayName()) : QString());
}

void HLTransducersConfigPage::addNew()
{
    if (!m_transducers || !m_editEnabled)
        return;
    QPointer<HLConfigTransducerType> type;
    {
        HLTransducerTypeSelectionDialog dialog(this, m_transducers->dictionaries()->transducerTypes(), nullptr,
                                               nullptr, nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return;
        type = dialog.selectedType();
    }
    // The dictionary may have changed while the dialog was open.
    if (!type || !m_transducers)
        return;
    const int row = m_list->currentRow();
    HLConfigModificationTracker::instance()->execute(new HLTransducersConfigOpAdd(*type, row < 0 ? -1 : row + 1));
}

void HLTransducersConfigPage::removeCurrent()
{
    HLConfigTransducer *transducer = m_editEnabled ? m_list->currentTransducer() : nullptr;
    if (!transducer || !m_transducers)
        return;
    const int index = m_transducers->indexOfObject(transducer);
    if (index >= 0)
        HLConfigModificationTracker::instance()->execute(new HLTransducersConfigOpRemove(m_transducers, index));
}
