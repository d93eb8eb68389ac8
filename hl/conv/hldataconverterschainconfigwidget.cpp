/*
 * Shows a converter chain as a list with the selected converter's parameter page beside it, and
 * turns adding and removing into chain edits. A selection change in the list runs
 * currentConverterUpdate(), which switches the page stack and the remove action. Edits go through
 * execSubOp() to the executor, or straight to the chain when there is none. The chain's signals
 * come back to drop pages of converters that are gone. Pages hold plain pointers to their
 * converter and get mode and executor when created, so a change of chain, mode or executor
 * discards them.
 */
#include "hl/conv/hldataconverterschainconfigwidget.h"

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/conv/hladdnewdataconverterdialog.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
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

namespace {
QString uiStateGroup()
{
    // One group serves all chain editors, so a new editor starts with the splitter position saved
    // last.
    return QStringLiteral("HLDataConvertersChainConfigWidget");
}

} // namespace

HLDataConverterParamsWidget *HLDataConverterParamWidgetsStack::createWidget(HLConfigChannelDataConverter *conv,
                                                                            bool editEnabled)
{
    // A kind without a page gives null, which is passed on to the stack.
    HLDataConverterParamsWidget *widget = HLDataConverterParamsWidget::create(conv, editEnabled);
    if (!widget)
        return nullptr;
    widget->uiUpdate();
    // A page made before an executor is known gets none here; the editor's setExecutor() therefore
    // drops existing pages.
    if (m_executor)
        widget->setExecutor(m_executor);
    return widget;
}

HLDataConvertersChainConfigWidget::HLDataConvertersChainConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataConvertersChainConfigWidget"));
    resize(753, 344);
    // Two chain editors on screen: only the one holding the focus reacts.
    m_actionAdd = HLActions::make(this, "actionAddConverter", QStringLiteral(":/hlicons/add.png"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WidgetWithChildrenShortcut);
    m_actionRemove = HLActions::make(this, "actionRemoveConverter", QStringLiteral(":/hlicons/remove.png"),
                                     QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);

    m_convertersBox = new QGroupBox(m_splitter);
    m_convertersBox->setObjectName(QStringLiteral("convertersBox"));
    auto *listLayout = new QHBoxLayout(m_convertersBox);
    listLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_list = new HLDataConvertersChainListWidget(m_convertersBox);
    m_list->setObjectName(QStringLiteral("convertersList"));
    listLayout->addWidget(m_list);
    m_splitter->addWidget(m_convertersBox);

    auto *config = new QWidget(m_splitter);
    config->setObjectName(QStringLiteral("converterConfig"));
    auto *configLayout = new QVBoxLayout(config);
    configLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    configLayout->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(config);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_groupBox->setSizePolicy(policy);
    m_groupBox->setMinimumWidth(500);
    m_groupBox->setBaseSize(400, 0);
    auto *groupLayout = new QVBoxLayout(m_groupBox);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    groupLayout->setContentsMargins(3, 3, 3, 3);
    m_cfgStack = new QStackedWidget(m_groupBox);
    m_cfgStack->setObjectName(QStringLiteral("cfgWgtsStack"));
    groupLayout->addWidget(m_cfgStack);
    configLayout->addWidget(m_groupBox);
    m_splitter->addWidget(config);
    retranslateUi();

    // The stack needs m_cfgStack to exist, and the slot connected below needs the stack, so this
    // order must stay.
    m_stack.reset(new HLDataConverterParamWidgetsStack(m_cfgStack));
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        // Comes after both panes were added, because the saved sizes are applied to the panes
        // present.
        HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), QList<int>());
    }
    connect(m_list, &HLDataConvertersChainListWidget::currentItemChanged, this,
            &HLDataConvertersChainConfigWidget::currentConverterUpdate);
}

HLDataConvertersChainConfigWidget::~HLDataConvertersChainConfigWidget()
{
    // The list dies with the children, after this part of the object: it must not call back.
    disconnect(m_list, nullptr, this, nullptr);
    if (m_chain)
        disconnect(m_chain, nullptr, this, nullptr);
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    }
    // Pages and list let go of the converters while the child widgets still exist; QWidget deletes
    // those only after this destructor body.
    m_stack->setCurrentObject(nullptr);
    m_stack.reset();
    m_list->setChain(nullptr);
}

void HLDataConvertersChainConfigWidget::retranslateUi()
{
    for (QAction *action : {m_actionAdd, m_actionRemove}) {
        action->setText(action == m_actionAdd ? tr("Add new conversion function...")
                                              : tr("Remove conversion function"));
        action->setToolTip(action->text());
    }
    m_convertersBox->setTitle(tr("Conversion functions"));
    m_groupBox->setTitle(tr("Conversion function parameters"));
}

void HLDataConvertersChainConfigWidget::setChain(HLConfigChannelDataConvertersChain *chain)
{
    // The old chain is taken down completely before the new one is set, also when both are the
    // same object, so passing the current chain again rebuilds the view.
    HLDataConvertersChainConfigExecutor *executor = m_executor;
    if (m_chain) {
        disconnect(m_chain, nullptr, this, nullptr);
        m_stack->setCurrentObject(nullptr);
        // Cleared here and in the executor before the pages are released, so an edit a page
        // submits while going away is dropped instead of reaching the old chain.
        m_chain = nullptr;
        if (executor)
            executor->setChain(nullptr);
        m_stack->releaseAll();
        m_list->setChain(nullptr);
    }
    m_chain = chain;
    if (executor)
        executor->setChain(chain);
    m_list->setChain(chain);
    if (m_chain) {
        connect(m_chain, &HLConfigChannelDataConvertersChain::converterRemoved, this,
                &HLDataConvertersChainConfigWidget::onConverterRemoved);
        connect(m_chain, &HLConfigChannelDataConvertersChain::converterListRecreated, this,
                &HLDataConvertersChainConfigWidget::onConverterListRecreated);
    }
    // Brings page and remove action into line even if the list reported no change of its current
    // item, for example when the chain is null.
    currentConverterUpdate();
}

void HLDataConvertersChainConfigWidget::setEditEnabled(bool enabled)
{
    // Runs once at most. The connections belong inside this branch: made again on a later call,
    // they would run each slot twice for one click.
    if (enabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_convertersBox, m_list, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
        connect(m_actionAdd, &QAction::triggered, this, &HLDataConvertersChainConfigWidget::addNewConverter);
        connect(m_actionRemove, &QAction::triggered, this, &HLDataConvertersChainConfigWidget::removeConverter);
    }
    if (m_toolBar)
        m_toolBar->setVisible(enabled);
    // Edit mode is an argument of page creation, so pages made for the other mode cannot be
    // reused. The check keeps the pages when the mode stays the same.
    if (m_stack->isEditEnabled() != enabled) {
        m_stack->setEditEnabled(enabled);
        m_stack->releaseAll();
    }
    // Adding needs only edit mode, while removing also needs a selected converter, which
    // updateActionsState() checks.
    m_actionAdd->setEnabled(enabled);
    updateActionsState();
}

void HLDataConvertersChainConfigWidget::setExecutor(HLDataConvertersChainConfigExecutor *executor)
{
    m_executor = executor;
    // Hands over the chain already shown, so setChain() and setExecutor() may be called in either
    // order.
    if (executor)
        executor->setChain(m_chain);
    m_stack->setConverterExecutor(executor);
    m_stack->releaseAll();
}

void HLDataConvertersChainConfigWidget::addNewConverter()
{
    HLConfigChannelDataConvertersChain *chain = m_chain;
    if (!chain || !isEditEnabled())
        return;
    const int row = m_list->selectedRow();
    const HLConfigChannelDataConverter *selected = m_list->currentConverter();
    // The dialog is given the data the new converter would receive: the selected converter's
    // output, or the chain's input when nothing is selected. The cast gives both branches one
    // type.
    const HLConfigChannelDataDescr *input =
        selected ? selected->outDataDescr() : static_cast<const HLConfigChannelDataDescr *>(chain->input());
    const HLDataConverterPlugin *plugin = nullptr;
    {
        // The block ends the dialog's life before the edit runs; only the chosen plugin is carried
        // out of it.
        HLAddNewDataConverterDialog dialog(this, input, chain->context());
        if (dialog.exec() != QDialog::Accepted)
            return;
        plugin = dialog.selectedPlugin();
    }
    // The chain shown may have changed while the dialog was open.
    if (!plugin || chain != m_chain || !isEditEnabled())
        return;
    // Inserts right after the selection: row 1 gives position 2, and no selection (-1) gives 0,
    // matching the input chosen above. The edit may still move a kind with a place rule.
    execSubOp(HLDataConvertersChainConfigSubOpAddConv(plugin, row < 0 ? 0 : row + 1));
}

void HLDataConvertersChainConfigWidget::removeConverter()
{
    if (!m_chain || !isEditEnabled())
        return;
    // Without a selection or with a row beyond the chain nothing is submitted.
    const int row = m_list->selectedRow();
    if (row < 0 || row >= m_chain->converters().size())
        return;
    execSubOp(HLDataConvertersChainConfigSubOpRemoveConv(*m_chain, row));
}

void HLDataConvertersChainConfigWidget::currentConverterUpdate()
{
    // Without a current converter the stack gets null and shows its blank page.
    m_stack->setCurrentObject(m_list->currentConverter());
    updateActionsState();
}

void HLDataConvertersChainConfigWidget::updateActionsState()
{
    m_actionRemove->setEnabled(isEditEnabled() && m_list->currentConverter());
}

void HLDataConvertersChainConfigWidget::onConverterRemoved(HLConfigChannelDataConverter &conv)
{
    // The page points to this converter, so it has to go together with it.
    m_stack->releaseObject(&conv);
    updateActionsState();
}

void HLDataConvertersChainConfigWidget::onConverterListRecreated()
{
    // The old converters are deleted once the chain is done: no page of theirs may stay.
    m_stack->releaseObject(m_stack->currentObject());
    m_stack->releaseAll();
    // The page is chosen anew from the list's current converter, not from the one shown before.
    currentConverterUpdate();
}

void HLDataConvertersChainConfigWidget::execSubOp(HLDataConvertersChainConfigSubOp edit)
{
    // m_chain must not be null here; both callers check it first. The executor's result is not
    // used.
    if (m_executor) {
        m_executor->exec(*m_chain, std::move(edit));
        return;
    }
    // Without an executor only the apply step runs; record and show are left unused, so there is
    // nothing to undo.
    hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(*m_chain, err); });
}
