/*
 * Carries the state of a data view's run-time items from one run to the next and notes when there
 * is something new to store. State objects are registered first; a restore then finds the object
 * for a saved element by its reference, so an object added later gets nothing from that restore.
 * Saving walks the same list and writes one array under the view's reference. Alongside, signals
 * from the states and their sub-states lead to the one UI state, which marks itself modified when
 * a persistent one changes.
 */
#include "hl/dataview/runtime/hldataviewexecuistate.h"

#include "acq/core/acqlog.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/hldataviewlog.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QJsonArray>

namespace {
// Needed while the base class is being constructed, before m_uiState is set, so it asks the owner
// itself. Without an owner or a UI state the tracker is null.
HLObjectInstanceIDTracker *uiStateTracker(HLDataviewExecUI *owner)
{
    HLDataviewExecUIState *state = owner ? owner->uiState() : nullptr;
    return state ? state->tracker() : nullptr;
}
} // namespace

// HLDataviewItemState

HLDataviewItemState::HLDataviewItemState(QObject *parent)
    : HLStoredObject(parent)
{}

HLDataviewItemState::~HLDataviewItemState() = default;

void HLDataviewItemState::appendSubStateItem(HLDataviewItemState *sub)
{
    // The list is changed before the signal goes out, so a receiver that reads subStates() already
    // finds sub in it.
    m_subStates.append(sub);
    emit subStateItemAppend(*sub);
}

void HLDataviewItemState::removeSubStateItem(HLDataviewItemState *sub)
{
    if (m_subStates.removeOne(sub))
        emit subStateItemRemoved(*sub);
}

void HLDataviewItemState::protLoad(const QJsonObject &json, AcqError &err)
{
    loadState(json, err);
}

void HLDataviewItemState::protSave(QJsonObject &json)
{
    // Written first into the object that saveState then fills, so an item key of the same name
    // would replace the type.
    json.insert(HLConfigKeys::typeKey(), typeKey());
    saveState(json);
}

// HLDataviewItemStateObject

HLDataviewItemStateObject::HLDataviewItemStateObject(HLDataviewExecUI *owner, const QString &objType,
                                                     HLObjectInstanceId id)
    : HLObjectInstance(uiStateTracker(owner), HLObjectInstanceRef(objType, scope(), true, id))
    , m_owner(owner)
    , m_uiState(owner ? owner->uiState() : nullptr)
{}

// The type key keeps configurations of different kinds apart even when their ids are equal: state
// type "zoom" with type key "Plot" and id 3 gives "zoom_cfg_Plot" with id 3.
HLDataviewItemStateObject::HLDataviewItemStateObject(HLDataviewExecUI *owner, const QString &stateType,
                                                     const HLConfigInstanceIDObject *config)
    : HLDataviewItemStateObject(owner, stateType + QStringLiteral("_cfg_") + config->typeKey(), config->instanceId())
{}

HLDataviewItemStateObject::~HLDataviewItemStateObject()
{
    // The tracker belongs to the UI state: without it there is nothing to release.
    if (m_uiState) {
        m_uiState->removeStateObject(this);
        unregisterInstance();
    }
}

QString HLDataviewItemStateObject::scope()
{
    // Both the tracker and the references take their scope from here, which keeps the two equal.
    return QStringLiteral("dataview_state");
}

void HLDataviewItemStateObject::protLoad(const QJsonObject &json, AcqError &err)
{
    HLObjectInstance::protLoad(json, err);
    // A null target skips the state; the reference has been handled by then.
    if (HLDataviewItemState *target = loadTarget())
        loadChild(json, target, HLConfigKeys::state(), err);
}

void HLDataviewItemStateObject::protSave(QJsonObject &json)
{
    HLObjectInstance::protSave(json);
    if (HLDataviewItemState *source = saveSource())
        saveChild(json, source, HLConfigKeys::state());
}

// HLDataviewExecUIState

HLDataviewExecUIState::HLDataviewExecUIState(QObject *parent, const HLConfigDataview *dataview)
    : HLStoredObject(parent)
    , m_viewRef(dataview ? dataview->instanceRef() : HLObjectInstanceRef())
    , m_tracker(HLDataviewItemStateObject::scope())
{}

HLDataviewExecUIState::~HLDataviewExecUIState() = default;

void HLDataviewExecUIState::addStateObject(HLDataviewItemStateObject *obj, AcqError &err)
{
    if (!obj)
        return;
    // An error the caller already holds does not keep this object out.
    AcqError regErr;
    obj->registerInstance(regErr);
    // A second call with the same object does not list it twice, which would save it twice.
    if (regErr.isSuccess() && !obj->isTransient() && !m_objects.contains(obj)) {
        m_objects.append(obj);
        // Watching a persistent state also marks the UI state modified, so registration alone can
        // do that.
        if (HLDataviewItemState *target = obj->loadTarget())
            addSubStateItem(*target);
    }
    err.keepFirst(regErr);
}

void HLDataviewExecUIState::removeStateObject(HLDataviewItemStateObject *obj)
{
    // Compares pointers without using obj: the call comes from the base destructor, when the
    // derived loadTarget() and saveSource() can no longer be reached.
    m_objects.removeAll(obj);
}

void HLDataviewExecUIState::restoreFromSession(HLExecScheme *, const HLExecSessionInfo *session)
{
    if (!session)
        return;
    AcqError err;
    load(session->state().itemState(m_viewRef), err);
}

void HLDataviewExecUIState::storeToSession(HLExecSessionInfo *session)
{
    if (!session)
        return;
    QJsonObject json;
    save(json);
    session->state().setItemState(m_viewRef, json);
}

void HLDataviewExecUIState::protLoad(const QJsonObject &json, AcqError &err)
{
    // A missing key or a value of another type gives an empty array, so the loop does not run and
    // the items keep the state they have.
    const QJsonArray objects = json.value(HLConfigKeys::objects()).toArray();
    for (const QJsonValue &value : objects) {
        const QJsonObject element = value.toObject();
        AcqError own;
        HLObjectInstanceRef ref;
        HLObjectInstance::loadInstanceRef(element, ref, own);
        // Without a readable, valid reference the element cannot be matched to an object.
        if (!own.isSuccess() || !ref.isValid())
            continue;
        // The reference decides, not the position, so items may register in another order than
        // when they were saved. An element that matches no object is ignored.
        for (HLDataviewItemStateObject *obj : qAsConst(m_objects)) {
            if (obj->ref() == ref) {
                obj->load(element, own);
                break;
            }
        }
        if (!own.isSuccess()) {
            qCWarning(lcHlDataview) << "view state of" << ref.objType() << ref.id().value() << "not restored";
            Acq::Log::instance()->error(tr("The saved view state of an item could not be restored"), own);
            err.keepFirst(own);
        }
    }
}

void HLDataviewExecUIState::protSave(QJsonObject &json)
{
    QJsonArray objects;
    for (HLDataviewItemStateObject *obj : qAsConst(m_objects)) {
        QJsonObject element;
        obj->save(element);
        objects.append(element);
    }
    json.insert(HLConfigKeys::objects(), objects);
}

void HLDataviewExecUIState::addSubStateItem(HLDataviewItemState &item)
{
    // Connected even for a state that is not persistent, so that a later change of the flag is
    // noticed. The unique connections let the same item be added again without doubling its
    // signals.
    connect(&item, &HLDataviewItemState::persistentFlagChanged, this,
            &HLDataviewExecUIState::onStateSubItemPersitentChange, Qt::UniqueConnection);
    connect(&item, &HLDataviewItemState::subStateItemAppend, this, &HLDataviewExecUIState::addSubStateItem,
            Qt::UniqueConnection);
    connect(&item, &HLDataviewItemState::subStateItemRemoved, this, &HLDataviewExecUIState::removeSubStateItem,
            Qt::UniqueConnection);
    if (item.isPersistent()) {
        connect(&item, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified, Qt::UniqueConnection);
        setObjectModified();
    }
    // Descends through all levels, so sub-states must form a tree; a cycle would never end. A
    // non-persistent item with two persistent, childless sub-states marks the UI state modified
    // twice.
    for (HLDataviewItemState *sub : item.subStates())
        addSubStateItem(*sub);
}

void HLDataviewExecUIState::removeSubStateItem(HLDataviewItemState &item)
{
    disconnect(&item, &HLDataviewItemState::persistentFlagChanged, this,
               &HLDataviewExecUIState::onStateSubItemPersitentChange);
    disconnect(&item, &HLDataviewItemState::subStateItemAppend, this, &HLDataviewExecUIState::addSubStateItem);
    disconnect(&item, &HLDataviewItemState::subStateItemRemoved, this, &HLDataviewExecUIState::removeSubStateItem);
    // Mirrors addSubStateItem: only a persistent item has its modified signal connected, and
    // losing one counts as a change to the stored state.
    if (item.isPersistent()) {
        disconnect(&item, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
        setObjectModified();
    }
    for (HLDataviewItemState *sub : item.subStates())
        removeSubStateItem(*sub);
}

void HLDataviewExecUIState::onStateSubItemPersitentChange()
{
    setObjectModified();
    // sender() is null when the slot is called directly; the UI state is then marked modified but
    // no connection changes.
    auto *item = qobject_cast<HLDataviewItemState *>(sender());
    if (!item)
        return;
    if (item->isPersistent())
        connect(item, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified, Qt::UniqueConnection);
    else
        disconnect(item, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}
