#ifndef HLDATAVIEWEXECUISTATE_H
#define HLDATAVIEWEXECUISTATE_H

#include "hl/core/hlobjectinstance.h"
#include "hl/core/hlobjectinstanceidtracker.h"
#include "hl/core/hlstoreditem.h"

#include <QList>
#include <QPointer>

class HLConfigDataview;
class HLConfigInstanceIDObject;
class HLDataviewExecUI;
class HLDataviewExecUIState;
class HLExecScheme;
class HLExecSessionInfo;

// The state one run-time item keeps for the user between runs of its data view (a marker, a measurement, a
// trace group), stored as {"TypeKey", the item's own keys}. Sub-states (not owned) are watched with it. GUI
// thread only.
class HLDataviewItemState : public HLStoredObject
{
    Q_OBJECT
public:
    explicit HLDataviewItemState(QObject *parent = nullptr);
    ~HLDataviewItemState() override;

    const QList<HLDataviewItemState *> &subStates() const { return m_subStates; }
    // Appends sub and announces it.
    void appendSubStateItem(HLDataviewItemState *sub);
    // Removes the first occurrence of sub and announces it; nothing when it is not there.
    void removeSubStateItem(HLDataviewItemState *sub);

    // The type written as "TypeKey"; a constant of the kind.
    virtual QString typeKey() const = 0;
    // Whether a change of this state is worth storing (announced by persistentFlagChanged when it changes).
    virtual bool isPersistent() const = 0;
    // The item's own keys, called from load / save in the GUI thread; contract of HLStoredItem::protLoad /
    // protSave.
    virtual void loadState(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveState(QJsonObject &json) = 0;

signals:
    void subStateItemAppend(HLDataviewItemState &sub);
    void subStateItemRemoved(HLDataviewItemState &sub);
    void persistentFlagChanged();

protected:
    void protLoad(const QJsonObject &json, AcqError &err) override;
    void protSave(QJsonObject &json) override;

private:
    QList<HLDataviewItemState *> m_subStates;
};

// Names one item state inside its data view's run-time state: a reference {ObjType, InstanceID, "dataview_state"}
// registered in the UI state's tracker. Made from a configuration object, the reference is the same in every
// run, so the state saved in one run reaches the item of the next. The item that makes it owns it; destroying
// it takes it out of the UI state.
class HLDataviewItemStateObject : public HLObjectInstance
{
public:
    // The object type and id as given (id 0: the next free one at registration).
    HLDataviewItemStateObject(HLDataviewExecUI *owner, const QString &objType, HLObjectInstanceId id = {});
    // ObjType stateType + "_cfg_" + config's type key, the id of config.
    HLDataviewItemStateObject(HLDataviewExecUI *owner, const QString &stateType,
                              const HLConfigInstanceIDObject *config);
    ~HLDataviewItemStateObject() override;

    HLDataviewExecUI *owner() const { return m_owner; }

    // The state loaded into and watched.
    virtual HLDataviewItemState *loadTarget() = 0;
    // The state saved.
    virtual HLDataviewItemState *saveSource() = 0;
    // A transient object takes an id but is neither saved nor loaded.
    virtual bool isTransient() const { return false; }

    static QString scope();

protected:
    // "InstanceRef" (read only while not registered), then the target from "State".
    void protLoad(const QJsonObject &json, AcqError &err) override;
    // "InstanceRef" when valid, then "State".
    void protSave(QJsonObject &json) override;

private:
    HLDataviewExecUI *m_owner;
    QPointer<HLDataviewExecUIState> m_uiState;
};

// The run-time state of one data view: every registered item state object, saved as {"Objects": [...]} into
// the session of a run under the data view's reference and restored at every session start. Made by the
// controller's buildUi; GUI thread only.
class HLDataviewExecUIState : public HLStoredObject
{
    Q_OBJECT
public:
    HLDataviewExecUIState(QObject *parent, const HLConfigDataview *dataview);
    ~HLDataviewExecUIState() override;

    const HLObjectInstanceRef &viewRef() const { return m_viewRef; }
    HLObjectInstanceIDTracker *tracker() { return &m_tracker; }
    const QList<HLDataviewItemStateObject *> &objects() const { return m_objects; }

    // Registers obj in the tracker (an error from there goes to err, first wins); a registered object that is not
    // transient joins the list and its state is watched.
    void addStateObject(HLDataviewItemStateObject *obj, AcqError &err);
    // Called by a state object that goes away.
    void removeStateObject(HLDataviewItemStateObject *obj);
    // Loads the state the session keeps for this data view (none: an empty one); errors are dropped.
    void restoreFromSession(HLExecScheme *scheme, const HLExecSessionInfo *session);
    // Saves into the session under the data view's reference, replacing an earlier state.
    void storeToSession(HLExecSessionInfo *session);

public slots:
    void addSubStateItem(HLDataviewItemState &item);
    void removeSubStateItem(HLDataviewItemState &item);
    void onStateSubItemPersitentChange();

protected:
    // Each element loads on its own: one that fails is reported in the log and the others still load.
    void protLoad(const QJsonObject &json, AcqError &err) override;
    void protSave(QJsonObject &json) override;

private:
    HLObjectInstanceRef m_viewRef;
    HLObjectInstanceIDTracker m_tracker;
    QList<HLDataviewItemStateObject *> m_objects;
};

#endif // HLDATAVIEWEXECUISTATE_H
