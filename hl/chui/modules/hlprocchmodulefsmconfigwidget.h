#ifndef HLPROCCHMODULEFSMCONFIGWIDGET_H
#define HLPROCCHMODULEFSMCONFIGWIDGET_H

#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/chui/hlprocchmoduleconfigopsubexec.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/proc/hlprocchmodulefsmconfig.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QPointer>

#include <memory>

class HLInputChannelRefConfigWidget;
class HLProcChModuleFSMConfigWidget;
class HLProcChModuleFSMStateConfigWidget;
class HLProcChModuleFSMTransitionsConfigWidget;
class HLProcChModuleOutputChsWidget;
class HLTextLineValueConfigWidget;
class HLTimeOptionalLenConfigWidget;
class QAction;
class QGroupBox;
class QLabel;
class QSplitter;
class QToolButton;
class TableParamsView;

// The edits of a state machine editor. Adding and removing a state are operations on the module's parameters (a
// state comes back at the place it had, its output channel too); every other edit is an embedded edit of the
// module, found by instance reference, then of the state found by its number, so it outlives the editors.
// After undo and redo the module is shown, the state selected and the edited field focused. GUI thread only.

using HLProcChModuleFSMStateConfigSubOp = HLEmbeddedEdit<HLProcChModuleFSMStateConfig>;
using HLProcChModuleFSMStateConfigSubOpExecutorPtr = HLEmbeddedEditor<HLProcChModuleFSMStateConfig>;
using HLProcChModuleFSMTransitionsConfigSubOp = HLEmbeddedEdit<HLProcChModuleFSMEventsTransitionSelectionConfig>;
using HLProcChModuleFSMTransitionsConfigSubOpExecutorPtr =
    HLEmbeddedEditor<HLProcChModuleFSMEventsTransitionSelectionConfig>;
// The module's host: a state edit as a snapshot edit of the module.
using HLProcChModuleFSMConfigOpStateParam = HLEmbeddedSnapshotOp;
using HLProcChModuleFSMConfigWidgetOpExec = HLProcChModuleEditPage<HLProcChModuleFSMConfig>;
// The field hosts of the state editor: its custom name, its maximum or minimum time, its transitions.
using HLProcChModuleFSMStateConfigOpName = HLEmbeddedSubHost<HLProcChModuleFSMStateConfig, HLConfigTextValue>;
using HLProcChModuleFSMStateConfigOpDuration = HLEmbeddedSubHost<HLProcChModuleFSMStateConfig, HLConfigTimeOptionalLen>;
using HLProcChModuleFSMStateConfigOpTransitions =
    HLEmbeddedSubHost<HLProcChModuleFSMStateConfig, HLProcChModuleFSMEventsTransitionSelectionConfig>;

// "Additon process module '%1' new state": adds a state built for the module (its number and key kept by redo).
class HLProcChModuleFSMStateListConfigSubOpAddState final : public HLProcChModuleCalcParamOp
{
public:
    explicit HLProcChModuleFSMStateListConfigSubOpAddState(HLProcChModuleFSMStateConfig *state);
    QString description() const override;
};

// "Removal process module '%1' state '%2'": undo puts the state back at its place.
class HLProcChModuleFSMStateListConfigSubOpRemState final : public HLProcChModuleCalcParamOp
{
public:
    explicit HLProcChModuleFSMStateListConfigSubOpRemState(HLProcChModuleFSMStateConfig *state);
    QString description() const override;

private:
    QString m_stateName;
};

// The timeout state of a state: the new one by number, -1 to clear (a number without state: "Specified calculated
// parameter is not found in process module"). No effect when the numbers are equal.
struct HLProcChModuleFSMStateConfigSubOpSetToutState : HLProcChModuleFSMStateConfigSubOp
{
    HLProcChModuleFSMStateConfigSubOpSetToutState(const HLProcChModuleFSMStateConfig &state, int newNum,
                                                  const QString &newName);
};

// The target state of the transition of an event channel (found by channel key: "Specified channel not found in
// configuration"), -1 to clear.
struct HLProcChModuleFSMTransitionsConfigOpTargetState : HLProcChModuleFSMTransitionsConfigSubOp
{
    HLProcChModuleFSMTransitionsConfigOpTargetState(const HLProcChModuleFSMEventTransitionConfig &transition,
                                                    int newNum, const QString &newName);
};

// The input events reference of a state's transitions.
struct HLProcChModuleFSMTransitionsConfigOpChangeInputEvtsRef : HLProcChModuleFSMTransitionsConfigSubOp
{
    explicit HLProcChModuleFSMTransitionsConfigOpChangeInputEvtsRef(std::shared_ptr<HLChannelsRefChangeJson> change);
};

// The states of a module in their order, one "Name" column.
class HLProcChModuleFSMStateSelectionModel final : public HLProcChModuleCalcParamsModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMStateSelectionModel(QObject *parent = nullptr);
};

// A choice of one state of a module.
class HLProcChModuleFSMStateSelectionBox final : public HLComboBox
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMStateSelectionBox(QWidget *parent = nullptr);

    // Null empties the box.
    void setModule(HLProcChModuleFSMConfig *module);
    HLProcChModuleFSMStateConfig *currentState() const;
    // No entry when the state is not listed.
    void selectState(const HLProcChModuleFSMStateConfig *state);
    void selectStateByKey(const QString &key);
    HLProcChModuleFSMStateSelectionModel *stateModel() const { return m_model; }

private:
    HLProcChModuleFSMStateSelectionModel *m_model;
};

// "FSM States": the choice of the shown state with "Add State" and "Remove state".
class HLProcChModuleFSMStateListConfigWidget final : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMStateListConfigWidget(QWidget *parent = nullptr);

    void setModuleConfig(HLProcChModuleFSMConfig *module, bool editEnabled);
    HLProcChModuleFSMConfig *moduleConfig() const;
    HLProcChModuleFSMStateSelectionBox *stateSelection() const { return m_box; }
    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }

    void updateFromConfig() override;
    void retranslateUi() override;

signals:
    void currentStateChanged(HLProcChModuleFSMStateConfig *state);

public slots:
    void onStateSelChaned();
    void addNewState();
    void removeState();

private:
    QLabel *m_label;
    HLProcChModuleFSMStateSelectionBox *m_box;
    QWidget *m_actions;
    QAction *m_add;
    QAction *m_remove;
};

// The transitions of one state: the event channels and the state each leads to ("Event", "Target State").
class HLProcChModuleFSMTransitionsConfigModel final : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    // A target choice goes to editor's host.
    explicit HLProcChModuleFSMTransitionsConfigModel(HLProcChModuleFSMTransitionsConfigWidget *editor);
    HLProcChModuleFSMTransitionsConfigWidget *editor() const { return m_editor; }

private:
    HLProcChModuleFSMTransitionsConfigWidget *m_editor;
};

class HLProcChModuleFSMTransitionsConfigWidget final : public HLBaseConfigWidget,
                                                       public HLInputConfigRefChangeOpExecutor,
                                                       public HLProcChModuleFSMTransitionsConfigSubOpExecutorPtr
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMTransitionsConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleFSMTransitionsConfigWidget() override;

    // Null clears the editor (its view layout kept).
    void showSelector(HLProcChModuleFSMEventsTransitionSelectionConfig *selector, bool editEnabled);
    HLProcChModuleFSMEventsTransitionSelectionConfig *selector() const;

    HLProcChModuleFSMTransitionsConfigModel *model() const { return m_model; }
    TableParamsView *channelsView() const { return m_view; }
    HLInputChannelRefConfigWidget *inputRefCfg() const { return m_inputRef; }

    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;
    void retranslateUi() override;

protected:
    HLProcChModuleFSMEventsTransitionSelectionConfig *editedValue() const override { return selector(); }

private:
    void saveView();

    QGroupBox *m_group;
    QLabel *m_label;
    HLInputChannelRefConfigWidget *m_inputRef;
    TableParamsView *m_view;
    HLProcChModuleFSMTransitionsConfigModel *m_model;
    bool m_viewBound = false;
};

// "FSM State configuration": the shown state's name, times, timeout state and transitions.
class HLProcChModuleFSMStateConfigWidget final : public HLBaseConfigWidget,
                                                 public HLProcChModuleFSMStateConfigSubOpExecutorPtr
{
    Q_OBJECT
public:
    explicit HLProcChModuleFSMStateConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleFSMStateConfigWidget() override;

    HLProcChModuleFSMStateConfig *state() const;
    HLTextLineValueConfigWidget *nameWidget() const { return m_name; }
    HLTimeOptionalLenConfigWidget *durationMin() const { return m_durationMin; }
    HLTimeOptionalLenConfigWidget *durationMax() const { return m_durationMax; }
    HLProcChModuleFSMStateSelectionBox *timeoutState() const { return m_timeout; }
    QAction *clearTimeoutAction() const { return m_clearTimeout; }
    HLProcChModuleFSMTransitionsConfigWidget *transitions() const { return m_transitions; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // Null clears the editor; edit: whether the state may be changed here.
    void showState(HLProcChModuleFSMStateConfig *state);
    void updateActionsState();
    void setTimeoutState();
    void clearTimeoutState();

protected:
    HLProcChModuleFSMStateConfig *editedValue() const override { return state(); }

private:
    QLabel *m_labels[4];
    HLTextLineValueConfigWidget *m_name;
    HLTimeOptionalLenConfigWidget *m_durationMin;
    HLTimeOptionalLenConfigWidget *m_durationMax;
    HLProcChModuleFSMStateSelectionBox *m_timeout;
    QToolButton *m_clearBtn;
    QAction *m_clearTimeout;
    HLProcChModuleFSMTransitionsConfigWidget *m_transitions;
    std::unique_ptr<HLProcChModuleFSMStateConfigOpName> m_execName;
    std::unique_ptr<HLProcChModuleFSMStateConfigOpDuration> m_execMax;
    std::unique_ptr<HLProcChModuleFSMStateConfigOpDuration> m_execMin;
    std::unique_ptr<HLProcChModuleFSMStateConfigOpTransitions> m_execTransitions;
};

// The host of the state editor: an edit of the shown state becomes an edit of the module, the state found by
// its number ("Specified calculated parameter is not found in process module" when it is gone).
class HLProcChModuleFSMConfigOpStateParamExec final : public HLEmbeddedEditHost<HLProcChModuleFSMStateConfig>
{
public:
    explicit HLProcChModuleFSMConfigOpStateParamExec(HLProcChModuleFSMConfigWidget *owner);
    bool submit(HLEmbeddedEdit<HLProcChModuleFSMStateConfig> edit) override;

private:
    HLProcChModuleFSMConfigWidget *m_owner;
};

// "proc_state_machine": the states with the shown state's editor above the result channels.
class HLProcChModuleFSMConfigWidget final : public HLProcessChannelModuleParamWidget,
                                            public HLEmbeddedEditor<HLProcChModuleFSMConfig>
{
    Q_OBJECT
public:
    HLProcChModuleFSMConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    ~HLProcChModuleFSMConfigWidget() override;

    // A state: selected in the state list.
    void selectCalcParam(HLConfigProcChModuleCalcParam *param) override;
    void selectOutputChannel(HLConfigChannel *channel) override;
    void retranslateUi() override;

    HLProcChModuleFSMConfig *fsm() const;
    QSplitter *splitter() const { return m_splitter; }
    HLProcChModuleFSMStateListConfigWidget *stateSel() const { return m_stateSel; }
    HLProcChModuleFSMStateConfigWidget *stateCfg() const { return m_stateCfg; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

protected:
    HLProcChModuleFSMConfig *editedValue() const override { return fsm(); }

private:
    QSplitter *m_splitter;
    HLProcChModuleFSMStateListConfigWidget *m_stateSel;
    QGroupBox *m_group;
    HLProcChModuleFSMStateConfigWidget *m_stateCfg;
    HLProcChModuleOutputChsWidget *m_outputs;
    std::unique_ptr<HLProcChModuleFSMConfigWidgetOpExec> m_page;
    HLProcChModuleFSMConfigOpStateParamExec m_stateExec;
};

#endif // HLPROCCHMODULEFSMCONFIGWIDGET_H
