#ifndef HLCONFIGLISTOPS_H
#define HLCONFIGLISTOPS_H

#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlobjectinstanceref.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class HLChannelsRefChangeJson;
class HLConfigInput;

// The steps shared by the operations on the items of a script's list (processing modules, frame selectors): an
// item is found by instance reference on every run and travels through undo and redo in its stored form, so it
// comes back with its instance id. GUI thread only.
namespace HLConfigListOps {

// The list's item with that reference; null when none (or no list).
template <class Item> Item *itemByRef(const HLConfigInstanceIDNamedObjectList *list, const HLObjectInstanceRef &ref)
{
    return list ? qobject_cast<Item *>(list->findByInstanceRef(ref)) : nullptr;
}

// The item stored in snapshot, rebuilt by its kind with its stored instance id and inserted at index; null when it
// could not be (the reason in err).
template <class Item>
Item *insertFromSnapshot(HLConfigInstanceIDNamedObjectList *list, const QJsonObject &snapshot, int index, AcqError &err)
{
    AcqError loadErr;
    auto *item = qobject_cast<Item *>(list->createObject(snapshot, loadErr));
    if (!item) {
        err.keepFirst(loadErr.isSuccess() ? HLErrors::invalidConfigFormat() : loadErr);
        return nullptr;
    }
    // An error refuses the item: the list deletes it.
    err.keepFirst(loadErr);
    list->insertObject(item, err, index);
    return err.isSuccess() ? item : nullptr;
}

// An addition's run: a redo (snapshot kept by the undo) puts that item back at index; the first run inserts the
// item make() gives, already named (null: "invalid config format"), at position. ref and name follow the item put
// in; ref stays invalid when none was.
template <class Item>
void insertAdded(HLConfigInstanceIDNamedObjectList *list, const QJsonObject &snapshot, int index, int position,
                 const std::function<Item *()> &make, HLObjectInstanceRef &ref, QString &name, AcqError &err)
{
    ref = HLObjectInstanceRef();
    Item *item = nullptr;
    if (!snapshot.isEmpty()) {
        item = insertFromSnapshot<Item>(list, snapshot, index, err);
    } else {
        item = make();
        if (!item) {
            err.keepFirst(HLErrors::invalidConfigFormat());
            return;
        }
        name = item->customName();
        list->insertObject(item, err, position);
        if (!err.isSuccess())
            item = nullptr;
    }
    if (item) {
        ref = item->instanceRef();
        name = item->customName();
    }
}

// Takes the item with ref out of the list (an addition's undo, a removal's run), keeping its stored form in
// snapshot and its place in index; "Specified object not found in configuration" with name when it is not there.
// Nothing else while err holds an error.
template <class Item>
void takeOut(HLConfigInstanceIDNamedObjectList *list, const HLObjectInstanceRef &ref, const QString &name,
             QJsonObject &snapshot, int &index, AcqError &err)
{
    Item *item = itemByRef<Item>(list, ref);
    if (!item) {
        err.keepFirst(HLErrors::objectNotFound(name));
        return;
    }
    if (!err.isSuccess())
        return;
    index = list->indexOfObject(item);
    snapshot = QJsonObject();
    item->save(snapshot);
    list->removeObject(item);
}

// The stored form of a rename's snapshot edit: the custom name alone.
QJsonObject nameState(const QString &name);
QString stateName(const QJsonObject &state);
// Gives item the name of state through list, which refuses an empty name and another item's name (the list's error
// in err); nothing for the name it has.
void loadName(HLConfigInstanceIDNamedObjectList *list, HLConfigInstanceIDNamedObject *item, const QJsonObject &state,
              AcqError &err);

// The stored form of a value of an item (a window, a length), saved from a copy so the value stays as it is.
template <class Value> QJsonObject storedForm(const Value &value)
{
    Value copy(value);
    QJsonObject json;
    copy.saveConfig(json);
    return json;
}

// A copy of value with state loaded, handed to assign (the item's setter); the load's error in err and nothing
// assigned when it fails.
template <class Value>
void assignStoredForm(const Value &value, const QJsonObject &state, const std::function<void(const Value &)> &assign,
                      AcqError &err)
{
    Value copy(value);
    AcqError loadErr;
    copy.loadConfig(state, loadErr);
    if (loadErr.isSuccess())
        assign(copy);
    else
        err.keepFirst(loadErr);
}

// Sets input's channel reference to one side of change (after or before) and marks the script changed;
// "Specified object not found in configuration" with name when there is no input or no change.
void applyInputRef(HLConfigInput *input, const HLChannelsRefChangeJson *change, bool after, const QString &name,
                   AcqError &err);

} // namespace HLConfigListOps

#endif // HLCONFIGLISTOPS_H
