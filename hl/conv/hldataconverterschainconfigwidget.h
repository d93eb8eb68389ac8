#ifndef HLDATACONVERTERSCHAINCONFIGWIDGET_H
#define HLDATACONVERTERSCHAINCONFIGWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

#include <memory>

class HLDataConvertersChainListWidget;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// The parameter pages of a chain editor, one per converter, made on first display through the kind's page hook.
class HLDataConverterParamWidgetsStack
    : public StoredStateWidgetsStackTemplate<HLConfigChannelDataConverter, HLDataConverterParamsWidget>
{
public:
    using StoredStateWidgetsStackTemplate::StoredStateWidgetsStackTemplate;

    // Given to pages made from now on; not owned.
    void setConverterExecutor(HLDataConverterConfigSubOpExecutor *executor) { m_executor = executor; }

protected:
    HLDataConverterParamsWidget *createWidget(HLConfigChannelDataConverter *conv, bool editEnabled) override;

private:
    HLDataConverterConfigSubOpExecutor *m_executor = nullptr;
};

// The one editor of a converter chain: the converters as a list, adding (only kinds applicable after the selected
// converter) and removing, and the selected converter's parameter page beside the list. It never changes the chain
// itself: every change, page edits included, is a chain edit handed to the executor the owner installs. The add
// and remove shortcuts act only where the focus is in this editor's list. GUI thread only.
class HLDataConvertersChainConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataConvertersChainConfigWidget(QWidget *parent = nullptr);
    ~HLDataConvertersChainConfigWidget() override;

    // Not owned; null shows none. Drops every page.
    void setChain(HLConfigChannelDataConvertersChain *chain);
    HLConfigChannelDataConvertersChain *chain() const { return m_chain; }
    // Drops every page when the mode changes; the tool bar appears the first time editing is enabled.
    void setEditEnabled(bool enabled);
    bool isEditEnabled() const { return m_stack->isEditEnabled(); }
    // Not owned; the owner calls it once after construction. Drops every page.
    void setExecutor(HLDataConvertersChainConfigExecutor *executor);

    HLDataConvertersChainListWidget *convertersList() const { return m_list; }
    // The page shown, or null for the blank page.
    HLDataConverterParamsWidget *shownParamsWidget() const { return m_stack->currentWidget(); }
    QStackedWidget *paramsStack() const { return m_cfgStack; }
    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }

    void retranslateUi() override;

public slots:
    void addNewConverter();
    void removeConverter();
    void currentConverterUpdate();
    void updateActionsState();
    void onConverterRemoved(HLConfigChannelDataConverter &conv);
    // The chain reloaded its converters: every page goes.
    void onConverterListRecreated();

private:
    void execSubOp(HLDataConvertersChainConfigSubOp edit);

    HLConfigChannelDataConvertersChain *m_chain = nullptr;
    // Not owned; none: changes are applied at once, unrecorded.
    HLDataConvertersChainConfigExecutor *m_executor = nullptr;
    HLSideToolBarCtl *m_toolBar = nullptr;

    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_convertersBox;
    HLDataConvertersChainListWidget *m_list;
    QGroupBox *m_groupBox;
    QStackedWidget *m_cfgStack;
    std::unique_ptr<HLDataConverterParamWidgetsStack> m_stack;
};

#endif // HLDATACONVERTERSCHAINCONFIGWIDGET_H
