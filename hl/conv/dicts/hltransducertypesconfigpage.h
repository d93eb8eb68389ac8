#ifndef HLTRANSDUCERTYPESCONFIGPAGE_H
#define HLTRANSDUCERTYPESCONFIGPAGE_H

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypeparamswidget.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

#include <QPointer>

#include <memory>

class HLObjectInstanceRef;
class HLSideToolBarCtl;
class HLTransducerTypesListWidget;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// The parameters widgets of the types page, one per type shown, made on first display.
class HLTransducerTypeParamWidgetsStack
    : public StoredStateWidgetsStackTemplate<HLConfigTransducerType, HLTransducerTypeParamsWidget>
{
public:
    using StoredStateWidgetsStackTemplate::StoredStateWidgetsStackTemplate;

protected:
    HLTransducerTypeParamsWidget *createWidget(HLConfigTransducerType *type, bool editEnabled) override;
};

// The "Transducer types" tab of the dictionaries panel: the types on the left with adding and removing (a type goes
// with its transducers, after a question), the selected type's parameters on the right. The add and remove
// shortcuts act only where the focus is in the list. GUI thread only.
class HLTransducerTypesConfigPage : public HLBaseWidget, public HLTransducerTypesConfigPageIface
{
    Q_OBJECT
public:
    explicit HLTransducerTypesConfigPage(QWidget *parent = nullptr);
    ~HLTransducerTypesConfigPage() override;

    QWidget *pageWidget() override { return this; }
    // Binds the page to types (not owned, outlives the page); binding again drops every parameters widget.
    void setConfig(HLConfigTransducerTypes *types, bool editEnabled) override;
    HLConfigTransducerTypes *types() const { return m_types; }

    // Selects the type with that reference when the list has it.
    void selectTypeByRef(const HLObjectInstanceRef &ref);

    HLTransducerTypesListWidget *list() const { return m_list; }
    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }
    QGroupBox *paramsBox() const { return m_paramsBox; }
    QStackedWidget *paramsStack() const { return m_cfgStack; }
    // The parameters widget shown, or null.
    HLTransducerTypeParamsWidget *shownParamsWidget() const;
    HLConfigTransducerType *shownType() const { return m_shown; }

    void retranslateUi() override;

public slots:
    void addNew();
    void removeCurrent();
    void updateCurrent();
    void updateActionsState();
    void updateParamsTitle();

private:
    void onTypeRemoved(HLConfigTransducerType &type);
    void dropStack();

    QPointer<HLConfigTransducerTypes> m_types;
    bool m_editEnabled = false;
    std::unique_ptr<HLTransducerTypeParamWidgetsStack> m_stack;
    QPointer<HLConfigTransducerType> m_shown;
    HLSideToolBarCtl *m_toolBar = nullptr;

    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_modulesBox;
    HLTransducerTypesListWidget *m_list;
    QWidget *m_converterConfig;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgStack;
};

#endif // HLTRANSDUCERTYPESCONFIGPAGE_H
