#ifndef HLTIMEGRAPHGROUPITEMS_H
#define HLTIMEGRAPHGROUPITEMS_H

#include "acq/core/acqerror.h"
#include "hl/core/hlerrorindication.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What the markers and measurements controls of a trace group share: the default names, the stored list and the
// registration of a new item. GUI thread only.
namespace HLTimeGraphGroupItems {

// base, then "base <n>" from count + 1 on, skipping names in use (compared case-sensitively).
QString defaultName(const QString &base, const QStringList &used);

// Loads one item per entry: make() gives a new item (owned by the caller's list once appended), loaded from the
// entry and registered; append takes it. From the first entry that fails on, the entries are dropped (their items
// deleted) and the error is left in err.
template <typename Item, typename Make, typename Append>
void load(const QJsonArray &entries, Make make, Append append, AcqError &err)
{
    AcqError own;
    for (const QJsonValue &value : entries) {
        Item *item = make();
        if (own.isSuccess())
            item->load(value.toObject(), own);
        if (own.isSuccess())
            item->registerInstance(own);
        if (!own.isSuccess()) {
            delete item;
            continue;
        }
        append(item);
    }
    err.keepFirst(own);
}

// The items whose state is persistent, in order.
template <typename Item> QJsonArray save(const QList<Item *> &items)
{
    QJsonArray entries;
    for (Item *item : items) {
        if (!item->state()->isPersistent())
            continue;
        QJsonObject entry;
        item->save(entry);
        entries.append(entry);
    }
    return entries;
}

// Registers a new item's id; on failure the item is deleted, failure shown with the error, and false returned.
template <typename Item> bool registerNew(Item *item, const QString &failure)
{
    AcqError err;
    item->registerInstance(err);
    if (err.isSuccess())
        return true;
    delete item;
    HLErrorIndication::msgBoxIndication()->showErrorMsg(failure, err);
    return false;
}

} // namespace HLTimeGraphGroupItems

#endif // HLTIMEGRAPHGROUPITEMS_H
