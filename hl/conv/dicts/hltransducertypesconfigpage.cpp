#include "hl/conv/dicts/hltransducertypesconfigpage.h"

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypesconfigop.h"
#include "hl/conv/dicts/hltransducertypeslistwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmessagebox.h"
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
    return QStringLiteral("HLTransducerTypesConfigPage");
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

// The transducers listed in the removal question; more are shown as "...".
constexpr int shownTransducers = 10;
} // namespace

HLTransducerTypeParamsWidget *HLTransducerTypeParamWidgetsStack::createWidget(HLConfigTransducerType *type,
                                                                              bool editEnabled)
{
    auto *widget = new HLTransducerTypeParamsWidget;
    widget->setup(type->types(), editEnabled);
    widget->setType(type);
    return widget;
}

HLTransducerTypesConfigPage::HLTransducerTypesConfigPage(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypesConfigPage"));
    resize(800, 500);
    m_actionRemove =
        makeAction(this, "actionRemove", QStringLiteral(":/hlicons/remove.png"), QKeySequence(Qt::Key_Delete));
    m_actionAdd =
        makeAction(this, "actionAdd", QStringLiteral(":/hlicons/add.png"), QKeySequence(Qt::CTRL | Qt::Key_A));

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
    m_list = new HLTransducerTypesListWidget(m_modulesBox);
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
    paramsLayout->setContentsMargins(0, 0, 0, paramsLayout->contentsMargins().bottom());
    m_cfgStack = new QStackedWidget(m_paramsBox);
    m_cfgStack->setObjectName(QStringLiteral("cfgWgtsStack"));
    paramsLayout->addWidget(m_cfgStack);
    configLayout->addWidget(m_paramsBox);
    m_splitter->addWidget(m_converterConfig);
    retranslateUi();

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), QList<int>{300, 700});
}

HLTransducerTypesConfigPage::~HLTransducerTypesConfigPage()
{
    // The list dies with the children, after this part of the object: it must not call back.
    disconnect(m_list, nullptr, this, nullptr);
    if (m_types)
        disconnect(m_types, nullptr, this, nullptr);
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

void HLTransducerTypesConfigPage::retranslateUi()
{
    m_actionRemove->setText(tr("Remove transducer type"));
    m_actionRemove->setToolTip(tr("Remove transducer type"));
    m_actionAdd->setText(tr("Add new transducer type"));
    m_actionAdd->setToolTip(tr("Add new transducer type"));
    m_modulesBox->setTitle(tr("Transducer types"));
    updateParamsTitle();
}

void HLTransducerTypesConfigPage::dropStack()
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

void HLTransducerTypesConfigPage::setConfig(HLConfigTransducerTypes *types, bool editEnabled)
{
    // A second binding (a reloaded script) starts from scratch.
    if (m_types)
        disconnect(m_types, nullptr, this, nullptr);
    disconnect(m_list, nullptr, this, nullptr);
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    m_shown = nullptr;
    dropStack();

    m_types = types;
    m_editEnabled = editEnabled;
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_modulesBox, m_list, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLTransducerTypesConfigPage::addNew);
        connect(m_actionRemove, &QAction::triggered, this, &HLTransducerTypesConfigPage::removeCurrent);
    }
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);
    m_actionAdd->setEnabled(editEnabled && types);
    m_actionRemove->setEnabled(false);

    m_list->setConfig(types, editEnabled, nullptr, nullptr);
    m_stack.reset(new HLTransducerTypeParamWidgetsStack(m_cfgStack));
    m_stack->setEditEnabled(editEnabled);
    if (types)
        connect(types, &HLConfigTransducerTypes::typeRemoved, this, &HLTransducerTypesConfigPage::onTypeRemoved);
    updateCurrent();
    connect(m_list, &HLTransducerTypesListWidget::currentTypeChanged, this,
            &HLTransducerTypesConfigPage::updateCurrent);
}

void HLTransducerTypesConfigPage::onTypeRemoved(HLConfigTransducerType &type)
{
    if (!m_stack)
        return;
    const bool shown = m_stack->currentObject() == &type || m_shown == &type;
    m_stack->releaseObject(&type);
    if (shown) {
        disconnect(&type, nullptr, this, nullptr);
        m_shown = nullptr;
        updateCurrent();
        updateParamsTitle();
        updateActionsState();
    }
}

void HLTransducerTypesConfigPage::selectTypeByRef(const HLObjectInstanceRef &ref)
{
    if (m_types)
        m_list->selectType(static_cast<HLConfigTransducerType *>(m_types->findByInstanceRef(ref)));
}

HLTransducerTypeParamsWidget *HLTransducerTypesConfigPage::shownParamsWidget() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void HLTransducerTypesConfigPage::updateCurrent()
{
    if (!m_stack)
        return;
    HLConfigTransducerType *type = m_list->currentType();
    if (type == m_shown && m_stack->currentObject() == type)
        return;
    if (m_shown)
        disconnect(m_shown, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                   &HLTransducerTypesConfigPage::updateParamsTitle);
    m_stack->setCurrentObject(type);
    m_shown = type;
    if (type)
        connect(type, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                &HLTransducerTypesConfigPage::updateParamsTitle);
    updateParamsTitle();
    updateActionsState();
}

void HLTransducerTypesConfigPage::updateActionsState()
{
    m_actionRemove->setEnabled(m_editEnabled && m_list->currentType());
}

void HLTransducerTypesConfigPage::updateParamsTitle()
{
    m_paramsBox->setTitle(m_shown ? tr("Transducer type '%1' parameters").arg(m_shown->displayName()) : QString());
}

void HLTransducerTypesConfigPage::addNew()
{
    if (!m_types || !m_editEnabled)
        return;
    const int row = m_list->currentRow();
    HLConfigModificationTracker::instance()->execute(new HLTransducerTypesConfigOpAdd(m_types, row < 0 ? -1 : row + 1));
}

void HLTransducerTypesConfigPage::removeCurrent()
{
    HLConfigTransducerType *type = m_editEnabled ? m_list->currentType() : nullptr;
    if (!type || !m_types)
        return;
    const QPointer<HLConfigTransducerType> guard(type);
    const QList<HLConfigTransducer *> transducers = type->transducers();
    if (!transducers.isEmpty()) {
        QString names;
        for (int i = 0; i < transducers.size() && i < shownTransducers; ++i)
            names += QStringLiteral("    ") + transducers.at(i)->displayName() + QLatin1Char('\n');
        if (transducers.size() > shownTransducers)
            names += QStringLiteral("    ...\n");
        const QString text =
            QStringLiteral("%1\n\n%2\n%3")
                .arg(tr("Removal of transducer type '%1' lead to removal of all transducers of this type (total %2):")
                         .arg(type->displayName(), QString::number(transducers.size())),
                     names, tr("Remove all this object from script?"));
        if (HLMessageBox::warning(this, tr("Transducer type removal"), text, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return;
        // The dictionary may have changed while the question was open.
        if (!guard || !m_types)
            return;
    }
    const int index = m_types->indexOfObject(type);
    if (index >= 0)
        HLConfigModificationTracker::instance()->execute(new HLTransducerTypesConfigOpRemove(m_types, index));
}
