/*
 * Builds the editor of a finite state machine module: the list of its states, the settings of the
 * selected state with its transition table, and the output channels. A selection in the state list
 * is signalled to the state editor, which binds its fields to that state. Edits travel the other
 * way: a field, the timeout box or the transition table submits to its host, the state's edit is
 * rewrapped as an edit of the whole FSM, and the module editor passes that on to its page. States
 * are named by number and transitions by channel key while an edit is carried, so apply, undo and
 * redo look their objects up anew on each run. Adding and removing states goes past this chain,
 * straight to the modification tracker. Hosts are members while the editors are child widgets, so
 * the destructors detach hosts before the members die.
 */
#include "hl/chui/modules/hlprocchmodulefsmconfigwidget.h"

#include "hl/chui/hlconfiglistops.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparameter.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"
#include "hl/widgets/hlgroupframe.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using State = HLProcChModuleFSMStateConfig;
using Selector = HLProcChModuleFSMEventsTransitionSelectionConfig;

// The common subject of the texts below: the name M gives "process module 'M'".
QString moduleText(const QString &name)
{
    return QCoreApplication::translate("HLProcessChannelModuleParamWidget", "process module '%1'").arg(name);
}

// The state of fsm with that number; null with "Specified calculated parameter is not found in process module".
State *stateOf(HLProcChModuleFSMConfig *fsm, int num, AcqError &err)
{
    // A null fsm is handled like an unknown number: both give null and record the error, so
    // callers need only test the result.
    State *state = fsm ? fsm->stateByNum(num) : nullptr;
    if (!state)
        err.keepFirst(HLErrors::calcParamNotFound());
    return state;
}

// Points ref at the state numbered num of fsm, or at none for -1.
void setRef(HLProcChModuleFSMStateRefConfig *ref, HLProcChModuleFSMConfig *fsm, int num, AcqError &err)
{
    // Every negative number clears the reference, and clearing needs no lookup, so it cannot fail.
    if (num < 0) {
        ref->setState(nullptr);
        return;
    }
    // When no state has the number, the reference keeps what it had and only err tells of the
    // failure.
    if (State *state = stateOf(fsm, num, err))
        ref->setState(state);
}

// The part undo and redo restore of a reference: its number, bound again on every run (a number whose state was
// bound then fails as above without it; one whose state was away already stays waiting for it, as loaded).
HLEmbeddedPart refPart(HLProcChModuleFSMStateRefConfig *ref, HLProcChModuleFSMConfig *fsm)
{
    // Both lambdas must use the same two keys: the first writes them into the recorded state, the
    // second reads them back.
    const QString key = QStringLiteral("num");
    const QString bound = QStringLiteral("bound");
    return HLEmbeddedPart(
        [ref, key, bound](QJsonObject &state) {
            state.insert(key, ref->stateNum());
            state.insert(bound, ref->state() != nullptr);
        },
        [ref, fsm, key, bound](const QJsonObject &state, AcqError &err) {
            // A missing number reads as -1 and so restores an empty reference.
            const int num = state.value(key).toInt(-1);
            // Number 3 recorded as bound is looked up again, and fails if state 3 is gone. Number
            // 3 recorded as not bound skips the lookup and is loaded as a bare number below, so
            // restoring it does not fail for want of the state.
            if (num < 0 || state.value(bound).toBool()) {
                setRef(ref, fsm, num, err);
                return;
            }
            ref->load(QJsonObject{{HLConfigKeys::instanceNum(), num}}, err);
            // The direct load goes round setState, so the reference is marked as modified here.
            ref->setModified();
        });
}

// Looks the transition up by its channel's key, so an edit does not depend on a transition object
// staying alive between runs. An unknown key and an entry that is no transition both give null
// with the channel error; callers must test for null.
HLProcChModuleFSMEventTransitionConfig *findTransition(Selector &selector, const QString &chKey, AcqError &err)
{
    auto *found = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(selector.findByChannelKey(chKey));
    if (!found)
        err.keepFirst(HLErrors::channelNotFound());
    return found;
}

// The key by which findTransition finds an entry again; empty for an entry that has no channel
// object.
QString channelKeyOf(const HLConfigChannelMapped &mapped)
{
    return mapped.channel() ? mapped.channel()->configKey() : QString();
}

// Accepts null, so the show and finder callbacks can pass on whatever field they were given.
void giveFocus(QWidget *w)
{
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// The name column of the state selection model. Display and edit role give the same display name,
// other roles an invalid value.
class HLProcChModuleFSMStateSelectionModelParamName final : public TableParameter<HLConfigProcChModuleCalcParam *>
{
public:
    QString name() const override { return QCoreApplication::translate("HLProcChModuleCalcParamsModel", "Name"); }
    QVariant value(HLConfigProcChModuleCalcParam *item, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return item->displayName();
        return QVariant();
    }
};

// The event column: the channel name under the heading "Event". It is read-only for every row
// because the events are chosen through the input reference above the table, not in its cells.
class HLProcChModuleFSMTransitionsConfigModelParamEventName final : public HLChannelsMappedConfigModelParamOrig
{
public:
    HLProcChModuleFSMTransitionsConfigModelParamEventName()
        : HLChannelsMappedConfigModelParamOrig(new HLChannelModelParamName)
    {}
    QString name() const override
    {
        return QCoreApplication::translate("HLProcChModuleFSMTransitionsConfigModel", "Event");
    }
    bool isReadOnly(HLConfigChannelMapped *) const override { return true; }
};

// The states a transition may lead to: "<Not set>" (no value), then every other state of its module with its
// number as the value; names need not be unique, so a choice is read by its number.
class HLProcChModuleFSMTransitionsConfigModelParamTargetState final : public TableParameter<HLConfigChannelMapped *>
{
public:
    using Item = ComboBoxValsEditorDelegate::Item;

    // The model is kept to reach its editor when a value is set; the column itself has no way to
    // submit an edit.
    explicit HLProcChModuleFSMTransitionsConfigModelParamTargetState(HLProcChModuleFSMTransitionsConfigModel *model)
        : m_model(model)
    {}
    QString name() const override
    {
        return QCoreApplication::translate("HLProcChModuleFSMTransitionsConfigModel", "Target State");
    }
    int defaultWidth() const override { return 240; }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        // Display gives the current text and edit the current choice with its number. The user
        // roles give the whole list: first the bare texts, then the same entries with their
        // numbers, in the same order.
        switch (role) {
        case Qt::DisplayRole:
            return current(item).text;
        case Qt::EditRole:
            return QVariant::fromValue(current(item));
        case Qt::UserRole: {
            QStringList texts;
            for (const Item &choice : choices(item))
                texts << choice.text;
            return texts;
        }
        case Qt::UserRole + 1:
            return QVariant::fromValue(choices(item));
        default:
            return QVariant();
        }
    }
    // Only the edit role carries a choice; a value that is no state's number clears the target.
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        auto *t = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(item);
        auto *editor = m_model->editor();
        // The target can be changed only when the row is a transition whose owner state belongs to
        // an FSM, since the number is resolved among that FSM's states.
        const State *owner = t ? t->transition()->ownerState() : nullptr;
        if (role != Qt::EditRole || !owner || !owner->fsm() || !editor || !val.canConvert<Item>())
            return false;
        // A choice with value 3 converts and is looked up as state 3. "<Not set>" carries an
        // invalid value, so toInt leaves ok false, chosen stays null and the edit is submitted
        // with -1, which clears the target.
        bool ok = false;
        const int num = val.value<Item>().value.toInt(&ok);
        const State *chosen = ok && num >= 0 ? owner->fsm()->stateByNum(num) : nullptr;
        // Nothing is written to the transition here: the change goes through the editor's host
        // like any other edit, and its result is the cell's result.
        return editor->submitEdit(HLProcChModuleFSMTransitionsConfigOpTargetState(
            *t, chosen ? chosen->number() : -1, chosen ? chosen->displayName() : QString()));
    }
    // "<Not set>" is in the list even when there is no other state, so the list of a single-state
    // FSM has size 1 and the cell is read-only; with two states it has size 2 and can be edited.
    bool isReadOnly(HLConfigChannelMapped *item) const override { return choices(item).size() < 2; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new ComboBoxValsEditorDelegate(parent);
    }

private:
    static QString notSet()
    {
        return QCoreApplication::translate("HLProcChModuleFSMTransitionsConfigModel", "<Not set>");
    }
    // Only a bound target counts: a reference that holds a number but has no state yet is shown as
    // "<Not set>".
    static Item current(HLConfigChannelMapped *item)
    {
        auto *t = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(item);
        const State *target = t ? t->transition()->targetState()->state() : nullptr;
        return target ? Item{target->displayName(), target->number()} : Item{notSet(), QVariant()};
    }
    static QList<Item> choices(HLConfigChannelMapped *item)
    {
        QList<Item> list{{notSet(), QVariant()}};
        for (const State *state : targets(item))
            list.append({state->displayName(), state->number()});
        return list;
    }
    // The FSM's states in their own order without the owner, so a transition back to the same
    // state is not offered. Empty for a row that is no transition or whose owner has no FSM.
    static QList<State *> targets(HLConfigChannelMapped *item)
    {
        auto *t = qobject_cast<HLProcChModuleFSMEventTransitionConfig *>(item);
        const State *owner = t ? t->transition()->ownerState() : nullptr;
        QList<State *> list;
        if (!owner || !owner->fsm())
            return list;
        for (State *state : owner->fsm()->states()) {
            if (state != owner)
                list << state;
        }
        return list;
    }

    HLProcChModuleFSMTransitionsConfigModel *m_model;
};

// Group and key together name the stored table layout. saveView writes and showSelector reads
// under the same pair; with a changed name, layouts stored earlier are no longer found.
QString viewGroup()
{
    return QStringLiteral("HLProcChModuleFSMTransitionsConfigWidget");
}
QString viewKey()
{
    return QStringLiteral("ChannelsView");
}
} // namespace

// The state list operations

HLProcChModuleFSMStateListConfigSubOpAddState::HLProcChModuleFSMStateListConfigSubOpAddState(State *state)
    : HLProcChModuleCalcParamOp(state, false)
{}

QString HLProcChModuleFSMStateListConfigSubOpAddState::description() const
{
    return QCoreApplication::translate("HLProcChModuleFSMStateListConfigWidget", "Additon %1 new state")
        .arg(moduleText(specTracker().moduleName()));
}

// The name is copied now because the description may be asked for after the state has been
// removed.
HLProcChModuleFSMStateListConfigSubOpRemState::HLProcChModuleFSMStateListConfigSubOpRemState(State *state)
    : HLProcChModuleCalcParamOp(state, true)
    , m_stateName(state->displayName())
{}

QString HLProcChModuleFSMStateListConfigSubOpRemState::description() const
{
    return QCoreApplication::translate("HLProcChModuleFSMStateListConfigWidget", "Removal %1 state '%2'")
        .arg(moduleText(specTracker().moduleName()), m_stateName);
}

// HLProcChModuleFSMStateConfigSubOpSetToutState

HLProcChModuleFSMStateConfigSubOpSetToutState::HLProcChModuleFSMStateConfigSubOpSetToutState(const State &state,
                                                                                             int newNum,
                                                                                             const QString &newName)
{
    // The number is read before the edit runs and serves only to decide whether the edit changes
    // anything.
    const int oldNum = state.timeoutState()->stateNum();
    key = QStringLiteral("tout_state");
    // The new state's name is captured as text, so the description needs no lookup and stays as it
    // was when the edit was made, even if that state is later renamed or removed.
    describe = [newNum, newName](const QString &name, const std::any &) {
        return newNum < 0 ? QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "Clear %1 timeout state")
                                .arg(name)
                          : QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget",
                                                        "Change %1 timeout state to '%2'")
                                .arg(name, newName);
    };
    // Carries the number, not a state pointer: each run resolves it in the FSM of the state it is
    // handed.
    apply = [newNum](State &s, AcqError &err) { setRef(s.timeoutState(), s.fsm(), newNum, err); };
    // Records just the timeout reference. Without a record function the FSM level would take the
    // whole state as the part to restore, see HLProcChModuleFSMConfigOpStateParamExec::submit.
    record = [](State &s, AcqError &) { return refPart(s.timeoutState(), s.fsm()); };
    // The cast relies on submit below, which calls show with the state editor itself.
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        giveFocus(static_cast<HLProcChModuleFSMStateConfigWidget &>(w).timeoutState());
    };
    // Numbers are compared, not names: choosing the state already set, or clearing an empty
    // reference numbered -1, is no change.
    changes = oldNum != newNum;
}

// HLProcChModuleFSMTransitionsConfigOpTargetState

HLProcChModuleFSMTransitionsConfigOpTargetState::HLProcChModuleFSMTransitionsConfigOpTargetState(
    const HLProcChModuleFSMEventTransitionConfig &transition, int newNum, const QString &newName)
{
    const HLProcChModuleFSMStateRefConfig *ref = transition.transition()->targetState();
    const int oldNum = ref->stateNum();
    // The transition is remembered by its channel key, which apply and record use to find it
    // again; the reference above is used only inside this constructor.
    const QString chKey = channelKeyOf(transition);
    key = QStringLiteral("target_state");
    describe = [newNum, newName, channel = transition.displayName()](const QString &name, const std::any &) {
        return newNum < 0 ? QCoreApplication::translate("HLProcChModuleFSMTransitionsConfigWidget",
                                                        "Clear %1 transition '%2' target state")
                                .arg(name, channel)
                          : QCoreApplication::translate("HLProcChModuleFSMTransitionsConfigWidget",
                                                        "Change %1 transition '%2' target state to '%3'")
                                .arg(name, channel, newName);
    };
    // The transition is found first, then the number is resolved in the FSM of the state that owns
    // the selector. If either is missing, err is set and the target stays as it was.
    apply = [chKey, newNum](Selector &selector, AcqError &err) {
        if (HLProcChModuleFSMEventTransitionConfig *t = findTransition(selector, chKey, err))
            setRef(t->transition()->targetState(), selector.ownerState()->fsm(), newNum, err);
    };
    record = [chKey](Selector &selector, AcqError &err) {
        // An empty part goes back when the transition is gone; the error set by findTransition
        // tells the caller why.
        HLProcChModuleFSMEventTransitionConfig *t = findTransition(selector, chKey, err);
        return t ? refPart(t->transition()->targetState(), selector.ownerState()->fsm()) : HLEmbeddedPart();
    };
    changes = oldNum != newNum;
}

// HLProcChModuleFSMTransitionsConfigOpChangeInputEvtsRef

HLProcChModuleFSMTransitionsConfigOpChangeInputEvtsRef::HLProcChModuleFSMTransitionsConfigOpChangeInputEvtsRef(
    std::shared_ptr<HLChannelsRefChangeJson> change)
{
    key = QStringLiteral("evtsref");
    describe = [](const QString &name, const std::any &) {
        return QCoreApplication::translate("HLProcChModuleFSMTransitionsConfigWidget",
                                           "Change %1 transitions input events reference config")
            .arg(name);
    };
    // The lambda shares ownership of the change, so it lives as long as the edit does and can be
    // applied again on redo.
    apply = [change](Selector &selector, AcqError &err) {
        HLConfigListOps::applyInputRef(selector.selectorInput(), change.get(), true, QString(), err);
    };
}

// HLProcChModuleFSMStateSelectionModel

HLProcChModuleFSMStateSelectionModel::HLProcChModuleFSMStateSelectionModel(QObject *parent)
    : HLProcChModuleCalcParamsModel(parent, false)
{
    addColumn(new HLProcChModuleFSMStateSelectionModelParamName);
}

// HLProcChModuleFSMStateSelectionBox

HLProcChModuleFSMStateSelectionBox::HLProcChModuleFSMStateSelectionBox(QWidget *parent)
    : HLComboBox(parent)
    , m_model(new HLProcChModuleFSMStateSelectionModel(this))
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setModel(m_model);
}

void HLProcChModuleFSMStateSelectionBox::setModule(HLProcChModuleFSMConfig *module)
{
    // Showing another state of the same FSM comes through here too; the model is then left as it
    // is.
    if (m_model->module() != module)
        m_model->setModuleConfig(module);
}

// Null when nothing is selected or the row holds no FSM state; callers take null as "no state".
HLProcChModuleFSMStateConfig *HLProcChModuleFSMStateSelectionBox::currentState() const
{
    return qobject_cast<State *>(m_model->paramAt(currentIndex()));
}

// Selects the row that holds this very object. Null, or a state that is not in the list, clears
// the selection, so the box never keeps showing a state other than the one asked for.
void HLProcChModuleFSMStateSelectionBox::selectState(const HLProcChModuleFSMStateConfig *state)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (state && m_model->paramAt(row) == state) {
            setCurrentIndex(row);
            return;
        }
    }
    setCurrentIndex(-1);
}

// Selects by key where the object itself cannot be compared, as after adding a state: the listed
// object need not be the one the edit was built from. An unknown key clears the selection.
void HLProcChModuleFSMStateSelectionBox::selectStateByKey(const QString &key)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->paramAt(row)->key() == key) {
            setCurrentIndex(row);
            return;
        }
    }
    setCurrentIndex(-1);
}

// HLProcChModuleFSMStateListConfigWidget

HLProcChModuleFSMStateListConfigWidget::HLProcChModuleFSMStateListConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
    , m_label(new QLabel(this))
    , m_box(new HLProcChModuleFSMStateSelectionBox(this))
    , m_actions(new QWidget(this))
    , m_add(new QAction(QIcon(QStringLiteral(":/hlicons/add.png")), QString(), this))
    , m_remove(new QAction(QIcon(QStringLiteral(":/hlicons/remove.png")), QString(), this))
{
    setObjectName(QStringLiteral("HLProcChModuleFSMStateListConfigWidget"));
    resize(400, 25);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_label->setObjectName(QStringLiteral("label"));
    m_box->setObjectName(QStringLiteral("stateSelection"));
    m_actions->setObjectName(QStringLiteral("actionsWidget"));
    auto *actionsLayout = new QHBoxLayout(m_actions);
    actionsLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_add->setObjectName(QStringLiteral("actionAddState"));
    m_remove->setObjectName(QStringLiteral("actionRemoveState"));
    layout->addWidget(m_label);
    layout->addWidget(m_box);
    layout->addWidget(m_actions);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_box, &HLComboBox::currentItemChanged, this, &HLProcChModuleFSMStateListConfigWidget::onStateSelChaned);
    retranslateUi();
}

HLProcChModuleFSMConfig *HLProcChModuleFSMStateListConfigWidget::moduleConfig() const
{
    return qobject_cast<HLProcChModuleFSMConfig *>(config());
}

void HLProcChModuleFSMStateListConfigWidget::setModuleConfig(HLProcChModuleFSMConfig *module, bool editEnabled)
{
    // The configuration is set before the box is filled, because filling may change the selection,
    // and its handler reads moduleConfig to update the actions.
    setConfig(module, editEnabled, false);
    m_box->setModule(module);
    // Without editing there is no tool bar, so the two actions have no button and no connected
    // slot.
    if (editEnabled) {
        auto *bar = new QToolBar(m_actions);
        bar->setIconSize(QSize(16, 16));
        bar->addAction(m_add);
        bar->addAction(m_remove);
        m_actions->layout()->addWidget(bar);
        connect(m_add, &QAction::triggered, this, &HLProcChModuleFSMStateListConfigWidget::addNewState);
        connect(m_remove, &QAction::triggered, this, &HLProcChModuleFSMStateListConfigWidget::removeState);
    }
    uiUpdate();
}

void HLProcChModuleFSMStateListConfigWidget::updateFromConfig()
{
    HLProcChModuleFSMConfig *fsm = moduleConfig();
    const bool edit = isEditEnabled() && fsm;
    // The limit is compared only when edit is true, which implies a non-null fsm. With a maximum
    // of N states the action is enabled up to N - 1 and disabled at N.
    m_add->setEnabled(edit && fsm->states().size() < HLProcChModuleFSMConfig::statePlugin().maxParamCount());
    m_remove->setEnabled(edit && m_box->currentState());
}

void HLProcChModuleFSMStateListConfigWidget::retranslateUi()
{
    m_label->setText(tr("FSM States"));
    m_add->setText(tr("Add State"));
    m_add->setToolTip(tr("Add State"));
    m_remove->setText(tr("Remove state"));
    m_remove->setToolTip(tr("Remove state"));
}

// During an update the refresh of the actions is left to the update already running. The signal is
// sent in either case, so the state editor follows each change of the selection.
void HLProcChModuleFSMStateListConfigWidget::onStateSelChaned()
{
    if (!isUpdating())
        updateFromConfig();
    emit currentStateChanged(m_box->currentState());
}

void HLProcChModuleFSMStateListConfigWidget::addNewState()
{
    HLProcChModuleFSMConfig *fsm = moduleConfig();
    // The limit is tested here as well as in updateFromConfig, so the slot holds it even when the
    // action's enabled state is out of date.
    if (!modifyAllowed() || !fsm || fsm->states().size() >= HLProcChModuleFSMConfig::statePlugin().maxParamCount())
        return;
    // This object serves as the source for the edit and is destroyed on return. Its key is
    // therefore taken beforehand, and the new state is selected by that key once the edit has
    // succeeded.
    std::unique_ptr<State> state(new State(fsm));
    const QString key = state->key();
    if (HLConfigModificationTracker::instance()->execute(
            new HLProcChModuleFSMStateListConfigSubOpAddState(state.get())))
        m_box->selectStateByKey(key);
}

void HLProcChModuleFSMStateListConfigWidget::removeState()
{
    // The edit copies the state's name in its constructor, so it must be created while the state
    // still exists.
    if (State *state = modifyAllowed() ? m_box->currentState() : nullptr)
        HLConfigModificationTracker::instance()->execute(new HLProcChModuleFSMStateListConfigSubOpRemState(state));
}

// HLProcChModuleFSMTransitionsConfigModel

HLProcChModuleFSMTransitionsConfigModel::HLProcChModuleFSMTransitionsConfigModel(
    HLProcChModuleFSMTransitionsConfigWidget *editor)
    : HLChannelsMappedConfigModel(editor)
    , m_editor(editor)
{
    // The event column comes before the target column. The target column gets the model because it
    // submits its edits through the model's editor.
    addParam(new HLProcChModuleFSMTransitionsConfigModelParamEventName);
    addParam(new HLProcChModuleFSMTransitionsConfigModelParamTargetState(this));
}

// HLProcChModuleFSMTransitionsConfigWidget

HLProcChModuleFSMTransitionsConfigWidget::HLProcChModuleFSMTransitionsConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
    , m_group(new QGroupBox(this))
    , m_label(new QLabel)
    , m_inputRef(new HLInputChannelRefConfigWidget)
    , m_view(new TableParamsView(m_group))
    , m_model(new HLProcChModuleFSMTransitionsConfigModel(this))
{
    setObjectName(QStringLiteral("HLProcChModuleFSMTransitionsConfigWidget"));
    resize(400, 300);
    auto *groupLayout = hlGroupFrame<QVBoxLayout>(this, m_group, "verticalLayout", "verticalLayout_2");
    auto *top = new QWidget(m_group);
    top->setObjectName(QStringLiteral("widget"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_label->setObjectName(QStringLiteral("label"));
    m_inputRef->setObjectName(QStringLiteral("inputRefCfg"));
    // The label and the reference editor were created without a parent; adding them to this layout
    // makes them children of the top widget, which then owns them.
    topLayout->addWidget(m_label);
    topLayout->addWidget(m_inputRef);
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setTableLook();
    groupLayout->addWidget(top);
    groupLayout->addWidget(m_view);
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    retranslateUi();
}

// Saves here because the view is a child widget and still exists in this body.
HLProcChModuleFSMTransitionsConfigWidget::~HLProcChModuleFSMTransitionsConfigWidget()
{
    saveView();
}

HLProcChModuleFSMEventsTransitionSelectionConfig *HLProcChModuleFSMTransitionsConfigWidget::selector() const
{
    return qobject_cast<Selector *>(config());
}

void HLProcChModuleFSMTransitionsConfigWidget::saveView()
{
    // Nothing is saved until showSelector has restored a layout once; otherwise an editor that
    // never showed a state would overwrite the stored layout with its default one.
    if (!m_viewBound)
        return;
    HLUiStateWidgetSettings settings(viewGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, viewKey());
}

void HLProcChModuleFSMTransitionsConfigWidget::showSelector(HLProcChModuleFSMEventsTransitionSelectionConfig *sel,
                                                            bool editEnabled)
{
    // With no selector the layout is saved first, while the table is still filled; then the
    // reference editor, the model and this widget let go of the configuration.
    if (!sel) {
        saveView();
        m_inputRef->setInputConfig(nullptr, this, false);
        m_model->clearMappedConfig();
        resetConfig();
        return;
    }
    m_inputRef->setInputConfig(sel->selectorInput(), this, editEnabled);
    setConfig(sel, editEnabled, false);
    // Set before the model gets its rows, so they appear with the right editability.
    m_model->readOnly = !editEnabled;
    m_model->setMappedConfig(sel);
    // The stored layout is applied after the model has its rows, and from then on saveView may
    // write.
    HLUiStateWidgetSettings settings(viewGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, viewKey());
    m_viewBound = true;
}

bool HLProcChModuleFSMTransitionsConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    // Takes ownership of the change at once, so it is also freed on the refusals below.
    std::shared_ptr<HLChannelsRefChangeJson> owned(change);
    Selector *sel = selector();
    // The change is accepted only for the input of the selector now shown; one that comes from an
    // earlier selector's input is refused.
    if (!owned || !sel || !isEditEnabled() || input != sel->selectorInput())
        return false;
    return submitEdit(HLProcChModuleFSMTransitionsConfigOpChangeInputEvtsRef(owned));
}

void HLProcChModuleFSMTransitionsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Transitions"));
    m_label->setText(tr("Transition events"));
}

// HLProcChModuleFSMStateConfigWidget

HLProcChModuleFSMStateConfigWidget::HLProcChModuleFSMStateConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
    , m_name(new HLTextLineValueConfigWidget)
    , m_durationMin(new HLTimeOptionalLenConfigWidget)
    , m_durationMax(new HLTimeOptionalLenConfigWidget)
    , m_timeout(new HLProcChModuleFSMStateSelectionBox)
    , m_clearBtn(new QToolButton)
    , m_clearTimeout(new QAction(QIcon(QStringLiteral(":/hlicons/clear.png")), QString(), this))
    , m_transitions(new HLProcChModuleFSMTransitionsConfigWidget(this))
{
    setObjectName(QStringLiteral("HLProcChModuleFSMStateConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *formPart = new QWidget(this);
    formPart->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formPart);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    const char *labelNames[] = {"label", "label_2", "label_3", "label_4"};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(formPart);
        m_labels[i]->setObjectName(QLatin1String(labelNames[i]));
    }
    m_name->setObjectName(QStringLiteral("name"));
    m_durationMin->setObjectName(QStringLiteral("durationMin"));
    m_durationMax->setObjectName(QStringLiteral("durationMax"));
    auto *timeoutPart = new QWidget(formPart);
    timeoutPart->setObjectName(QStringLiteral("widget_2"));
    auto *timeoutLayout = new QHBoxLayout(timeoutPart);
    timeoutLayout->setObjectName(QStringLiteral("horizontalLayout"));
    timeoutLayout->setContentsMargins(0, 0, 0, 0);
    m_timeout->setObjectName(QStringLiteral("timeoutState"));
    m_clearBtn->setObjectName(QStringLiteral("clearToutStateBtn"));
    m_clearTimeout->setObjectName(QStringLiteral("actionClearTimeoutState"));
    // The button takes its icon, text and enabled state from the action, so updateActionsState
    // only has to switch the action.
    m_clearBtn->setDefaultAction(m_clearTimeout);
    timeoutLayout->addWidget(m_timeout);
    timeoutLayout->addWidget(m_clearBtn);
    form->addRow(m_labels[0], m_name);
    form->addRow(m_labels[1], m_durationMin);
    form->addRow(m_labels[2], m_durationMax);
    form->addRow(m_labels[3], timeoutPart);
    layout->addWidget(formPart);
    m_transitions->setObjectName(QStringLiteral("transitions"));
    m_transitions->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(m_transitions);

    // The transition edits already say "transition" or "transitions" in their own texts, so the
    // state's name is passed on unchanged.
    const auto stateName = [](const QString &owner) { return owner; };
    // The host between the name field and this editor: it tells how to find the custom name in a
    // state and which widget to focus. submit tests for the key prefix "fsm_state_name", so both
    // places must be changed together.
    m_execName.reset(new HLProcChModuleFSMStateConfigOpName(
        this, QStringLiteral("fsm_state_name"),
        [](const QString &owner) {
            return QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "%1 custom name").arg(owner);
        },
        [](State &s, AcqError &) { return s.customName(); },
        [](QWidget &w) -> QWidget * {
            auto *name = static_cast<HLProcChModuleFSMStateConfigWidget &>(w).nameWidget();
            giveFocus(name);
            return name;
        }));
    // Builds the host for either limit, so the two differ only by the flag. With max true the
    // prefix is "state_duration_max_", the subject "<owner> maximum state time", and both the
    // value and the focused field are the maximum ones.
    const auto duration = [this](bool max) {
        return new HLProcChModuleFSMStateConfigOpDuration(
            this, max ? QStringLiteral("state_duration_max_") : QStringLiteral("state_duration_min_"),
            [max](const QString &owner) {
                return QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "%1 %2 state time")
                    .arg(owner, max ? QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "maximum")
                                    : QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "minimum"));
            },
            [max](State &s, AcqError &) { return max ? s.maxTime() : s.minTime(); },
            [max](QWidget &w) -> QWidget * {
                auto &editor = static_cast<HLProcChModuleFSMStateConfigWidget &>(w);
                QWidget *field = max ? editor.durationMax() : editor.durationMin();
                giveFocus(field);
                return field;
            });
    };
    m_execMax.reset(duration(true));
    m_execMin.reset(duration(false));
    m_execTransitions.reset(new HLProcChModuleFSMStateConfigOpTransitions(
        this, QStringLiteral("fsm_state_transitions"), stateName, [](State &s, AcqError &) { return s.transitions(); },
        [](QWidget &w) -> QWidget * {
            auto *transitions = static_cast<HLProcChModuleFSMStateConfigWidget &>(w).transitions();
            giveFocus(transitions);
            return transitions;
        }));
    // From here on the fields submit to these hosts, which pass their edits on through this
    // editor.
    m_name->setEditHost(m_execName.get());
    m_durationMax->setEditHost(m_execMax.get());
    m_durationMin->setEditHost(m_execMin.get());
    m_transitions->setEditHost(m_execTransitions.get());

    connect(m_timeout, &HLComboBox::currentItemChanged, this, &HLProcChModuleFSMStateConfigWidget::setTimeoutState);
    connect(m_clearTimeout, &QAction::triggered, this, &HLProcChModuleFSMStateConfigWidget::clearTimeoutState);
    retranslateUi();
    // No state is shown yet, so this disables the timeout box and its clear action.
    updateActionsState();
}

// The hosts are members and die right after this body, while the fields are child widgets deleted
// later by the QWidget destructor. Detaching them keeps the fields from pointing at destroyed
// hosts in between.
HLProcChModuleFSMStateConfigWidget::~HLProcChModuleFSMStateConfigWidget()
{
    m_name->setEditHost(nullptr);
    m_durationMax->setEditHost(nullptr);
    m_durationMin->setEditHost(nullptr);
    m_transitions->setEditHost(nullptr);
}

HLProcChModuleFSMStateConfig *HLProcChModuleFSMStateConfigWidget::state() const
{
    return qobject_cast<State *>(config());
}

void HLProcChModuleFSMStateConfigWidget::showState(HLProcChModuleFSMStateConfig *state)
{
    // Without a state all parts release the old one before this widget's own configuration is
    // reset, so no field stays bound to a state that is no longer shown.
    if (!state) {
        m_transitions->showSelector(nullptr, false);
        m_name->resetConfig();
        m_durationMax->resetConfig();
        m_durationMin->resetConfig();
        m_timeout->setModule(nullptr);
        resetConfig();
        updateActionsState();
        return;
    }
    // The edit permission is the one set on this widget beforehand; the module editor sets it
    // before it shows the first state.
    const bool edit = isEditEnabled();
    setConfig(state, edit, false);
    {
        // Filling the fields makes no edits.
        const QSignalBlocker blocker(m_timeout);
        m_name->setConfig(state->customName(), edit);
        m_transitions->showSelector(state->transitions(), edit);
        m_durationMax->setConfig(state->maxTime(), edit);
        m_durationMin->setConfig(state->minTime(), edit);
        m_timeout->setModule(state->fsm());
        // Drops the row left from the previous state; updateFromConfig then selects this state's
        // timeout state, or none.
        m_timeout->setCurrentIndex(-1);
    }
    uiUpdate();
}

void HLProcChModuleFSMStateConfigWidget::updateFromConfig()
{
    if (State *s = state()) {
        // Selecting the row sends the box's change signal, which would call setTimeoutState and
        // turn a mere refresh into an edit.
        const QSignalBlocker blocker(m_timeout);
        m_timeout->selectState(s->timeoutState()->state());
    }
    updateActionsState();
}

void HLProcChModuleFSMStateConfigWidget::updateActionsState()
{
    State *s = state();
    const bool edit = isEditEnabled() && s;
    // Clearing needs a bound timeout state but not an enabled maximum time, so a timeout state can
    // still be removed after the maximum time has been switched off. Choosing one requires the
    // maximum time.
    m_clearTimeout->setEnabled(edit && s->timeoutState()->state());
    m_timeout->setEnabled(edit && s->maxTime()->isEnabled());
}

void HLProcChModuleFSMStateConfigWidget::setTimeoutState()
{
    State *s = state();
    State *chosen = m_timeout->currentState();
    // An empty selection makes no edit; the reference is emptied only through clearTimeoutState.
    if (!modifyAllowed() || !s || !chosen)
        return;
    // If the edit is not carried out, the box still shows the rejected choice, so it is set back
    // from the configuration.
    if (!submitEdit(HLProcChModuleFSMStateConfigSubOpSetToutState(*s, chosen->number(), chosen->displayName())))
        uiUpdate();
}

void HLProcChModuleFSMStateConfigWidget::clearTimeoutState()
{
    State *s = state();
    if (!modifyAllowed() || !s || !s->timeoutState()->state())
        return;
    submitEdit(HLProcChModuleFSMStateConfigSubOpSetToutState(*s, -1, QString()));
}

void HLProcChModuleFSMStateConfigWidget::retranslateUi()
{
    m_labels[0]->setText(tr("State Name"));
    m_labels[1]->setText(tr("Minimum state time"));
    m_labels[2]->setText(tr("Maximum state time"));
    m_labels[3]->setText(tr("Timeout state"));
    m_clearTimeout->setText(tr("Clear Timeout  State"));
    m_clearTimeout->setToolTip(tr("Clear Timeout  State"));
}

// HLProcChModuleFSMConfigOpStateParamExec

HLProcChModuleFSMConfigOpStateParamExec::HLProcChModuleFSMConfigOpStateParamExec(HLProcChModuleFSMConfigWidget *owner)
    : m_owner(owner)
{}

// Turns an edit of the shown state into one of the whole FSM. Each callback is wrapped so that it
// first finds the state by the number captured here, then runs the original on it. Returns false
// when no state is shown.
bool HLProcChModuleFSMConfigOpStateParamExec::submit(HLEmbeddedEdit<HLProcChModuleFSMStateConfig> edit)
{
    State *state = m_owner->stateCfg()->state();
    if (!state)
        return false;
    const int num = state->number();
    // Every field but the name says which state it belongs to.
    const bool namesState = !edit.key.startsWith(QLatin1String("fsm_state_name"));
    HLEmbeddedEdit<HLProcChModuleFSMConfig> up;
    // The number keeps the same field of two states apart: "tout_state" becomes
    // "proc_fsm_state_1_tout_state" for state 1 and "proc_fsm_state_2_tout_state" for state 2.
    up.key = QStringLiteral("proc_fsm_state_%1_").arg(num) + edit.key;
    // For module M, state Idle and a timeout edit to Run, name becomes "process module 'M' state
    // 'Idle'" and the inner text makes of it "Change process module 'M' state 'Idle' timeout state
    // to 'Run'". The state's name is the one it had when the edit was submitted.
    up.describe = [describe = std::move(edit.describe), namesState,
                   stateName = state->displayName()](const QString &parentName, const std::any &from) {
        const QString module = moduleText(parentName);
        const QString name =
            namesState ? QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "%1 state '%2'")
                             .arg(module, stateName)
                       : QCoreApplication::translate("HLProcChModuleFSMStateConfigWidget", "%1 state").arg(module);
        return describe(name, from);
    };
    up.from = std::move(edit.from);
    // If the state is missing, the inner apply does not run and err carries the reason.
    up.apply = [apply = std::move(edit.apply), num](HLProcChModuleFSMConfig &fsm, AcqError &err) {
        if (State *s = stateOf(&fsm, num, err))
            apply(*s, err);
    };
    up.record = [record = std::move(edit.record), num](HLProcChModuleFSMConfig &fsm, AcqError &err) -> HLEmbeddedPart {
        State *s = stateOf(&fsm, num, err);
        if (!s)
            return HLEmbeddedPart();
        // An edit without its own record function has the whole state recorded, which also covers
        // everything the edit can touch inside it.
        return record ? record(*s, err) : HLEmbeddedPart(s);
    };
    up.show = [show = std::move(edit.show), num](QWidget &editor, const HLConfigModificationOpAction &action) {
        auto *fsmEditor = dynamic_cast<HLProcChModuleFSMConfigWidget *>(&editor);
        if (!fsmEditor || !fsmEditor->fsm())
            return;
        // Selecting comes first: it makes the state editor show that state, so the inner show
        // finds the right fields. If the state no longer exists, the selection is cleared, the
        // state editor holds none and the inner show is skipped.
        fsmEditor->stateSel()->stateSelection()->selectState(fsmEditor->fsm()->stateByNum(num));
        if (show && fsmEditor->stateCfg()->state())
            show(*fsmEditor->stateCfg(), action);
    };
    up.mergeable = edit.mergeable;
    up.changes = edit.changes;
    return m_owner->submitEdit(std::move(up));
}

// HLProcChModuleFSMConfigWidget

HLProcChModuleFSMConfigWidget::HLProcChModuleFSMConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                             bool editEnabled)
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
    , m_page(new HLProcChModuleFSMConfigWidgetOpExec(this, QStringLiteral("proc_fsm_"),
                                                     [](HLProcessChannelModuleParamWidget &editor) { return &editor; }))
    , m_stateExec(this)
{
    setObjectName(QStringLiteral("HLProcChModuleFSMConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("outChSplitter"));
    m_splitter->setChildrenCollapsible(false);
    auto *states = new QWidget(m_splitter);
    states->setObjectName(QStringLiteral("states"));
    auto *statesLayout = new QVBoxLayout(states);
    statesLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    statesLayout->setContentsMargins(0, 0, 0, 0);
    m_stateSel = new HLProcChModuleFSMStateListConfigWidget(states);
    m_stateSel->setObjectName(QStringLiteral("stateSel"));
    m_group = new QGroupBox(states);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    groupLayout->setContentsMargins(5, 5, 5, 5);
    m_stateCfg = new HLProcChModuleFSMStateConfigWidget(m_group);
    m_stateCfg->setObjectName(QStringLiteral("stateCfg"));
    // Must come before the first showState, which reads the permission from the widget.
    m_stateCfg->setEditEnabled(editEnabled);
    groupLayout->addWidget(m_stateCfg);
    statesLayout->addWidget(m_stateSel);
    statesLayout->addWidget(m_group);
    m_outputs = new HLProcChModuleOutputChsWidget(m_splitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    QSizePolicy outPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // A splitter takes stretch factors from the size policies, so additional height goes to the
    // output channels rather than to the states.
    outPolicy.setVerticalStretch(6);
    m_outputs->setSizePolicy(outPolicy);
    m_splitter->addWidget(states);
    m_splitter->addWidget(m_outputs);
    layout->addWidget(m_splitter);

    // The upper two links of the edit chain: the state editor submits to m_stateExec, which
    // submits through this editor to m_page.
    setEditHost(m_page.get());
    m_stateCfg->setEditHost(&m_stateExec);
    // Connected before the list is filled, so a selection made while filling already reaches the
    // state editor.
    connect(m_stateSel, &HLProcChModuleFSMStateListConfigWidget::currentStateChanged, m_stateCfg,
            &HLProcChModuleFSMStateConfigWidget::showState);
    m_stateSel->setModuleConfig(fsm(), editEnabled);
    // Shows the first selection explicitly, which also covers an FSM without states: null puts the
    // state editor into its empty form.
    m_stateCfg->showState(m_stateSel->stateSelection()->currentState());
    m_outputs->setModuleConfig(module, editEnabled);
    // The stored position is applied once both halves are in the splitter.
    HLProcModuleConfigWidgetStateSettings().restoreOutChSplitter(m_splitter);
    retranslateUi();
}

HLProcChModuleFSMConfigWidget::~HLProcChModuleFSMConfigWidget()
{
    // The splitter and the editors are child widgets and still exist here; they are deleted after
    // this body.
    HLProcModuleConfigWidgetStateSettings().saveOutChSplitter(m_splitter);
    // Stops selection changes during the teardown of the list from calling showState on the state
    // editor.
    disconnect(m_stateSel, nullptr, m_stateCfg, nullptr);
    // m_stateExec is a member and is destroyed before the child widgets, so the state editor must
    // not keep pointing to it.
    m_stateCfg->setEditHost(nullptr);
}

// Null when the module is not an FSM; the state list and the show callback both handle that.
HLProcChModuleFSMConfig *HLProcChModuleFSMConfigWidget::fsm() const
{
    return qobject_cast<HLProcChModuleFSMConfig *>(module());
}

void HLProcChModuleFSMConfigWidget::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    // Parameters that are not FSM states are ignored and leave the selection alone. For a state,
    // selecting its row is enough, since the signal brings it into the state editor.
    if (auto *state = qobject_cast<State *>(param)) {
        m_stateSel->stateSelection()->selectState(state);
        m_stateSel->stateSelection()->setFocus(Qt::OtherFocusReason);
    }
}

void HLProcChModuleFSMConfigWidget::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

void HLProcChModuleFSMConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("FSM State configuration"));
}
