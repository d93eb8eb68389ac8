#ifndef HLTRANSDUCERSCONFIGPAGE_H
#define HLTRANSDUCERSCONFIGPAGE_H

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/conv/dicts/hltransducerparamswidget.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

#include <QPointer>

#include <memory>

class HLObjectInstanceRef;
class HLSideToolBarCtl;
class HLTransducersListWidget;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// The parameters widgets of the transducers page, one per transducer shown, made on first display.
class HLTransducerParamWidgetsStack
    : public StoredStateWidgetsStackTemplate<HLConfigTransducer, HLTransducerParamsWidget>
{
public:
    using StoredStateWidgetsStackTemplate::StoredStateWidgetsStackTemplate;

protected:
    HLTransducerParamsWidget *createWidget(HLConfigTransducer *transducer, bool editEnabled) override;
};

// The "Transducers" tab of the dictionaries panel: the transducers on the left with adding (of a type chosen in a
// dialog) and removing, the selected transducer's parameters on the right. The add and remove shortcuts act only
// where the focus is in the list. GUI thread only.
class HLTransducersConfigPage : public HLBaseWidget, public HLTransducersConfigPageIface
{
    Q_OBJECT
public:
    explicit HLTransducersConfigPage(QWidget *parent = nullptr);
    ~HLTransducersConfigPage() override;

    QWidget *pageWidget() override { return this; }
    // Binds the page to transducers (not owned, outlives the page); binding again drops every parameters widget.
    void setConfig(HLConfigTransducers *transducers, bool editEnabled) override;
    HLConfigTransducers *transducers() const { return m_transducers; }

    // Selects the transducer with that reference when the list has it.
    void selectTransducerByRef(const HLObjectInstanceRef &ref);

    HLTransducersListWidget *list() const { return m_list; }
    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }
    QGroupBox *paramsBox() const { return m_paramsBox; }
    QStackedWidget *paramsStack() const { return m_cfgStack; }
    // The parameters widget shown, or null.
    HLTransducerParamsWidget *shownParamsWidget() const;
    HLConfigTransducer *shownTransducer() const { return m_shown; }

    void retranslateUi() override;

public slots:
    void addNew();
    void removeCurrent();
    void updateCurrent();
    void updateActionsState();
    void updateParamsTitle();

private:
    void onTransducerRemoved(HLConfigTransducer &transducer);
    void dropStack();

    QPointer<HLConfigTransducers> m_transducers;
    bool m_editEnabled = false;
    std::unique_ptr<HLTransducerParamWidgetsStack> m_stack;
    QPointer<HLConfigTransducer> m_shown;
    HLSideToolBarCtl *m_toolBar = nullptr;

    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_modulesBox;
    HLTransducersListWidget *m_list;
    QWidget *m_converterConfig;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgStack;
};

#endif // HLTRANSDUCERSCONFIGPAGE_H
