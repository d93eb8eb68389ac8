#ifndef HLDICTIONARYITEMOP_H
#define HLDICTIONARYITEMOP_H

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/conv/dicts/hldictionaryitemrecord.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/edit/hllistitemop.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/panels/hldictionariesconfigop.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

// The operations on the items of one dictionary, shown on the dictionaries panel's Page (an HLDictionaryListPageOf):
// the dictionary is list of the dictionaries, the page comes up with showPage and is pageOf of the panel, select
// selects an item by reference on it, notFound is the error of an item that is gone. GUI thread only.
// The dictionary is also the owned list of hl/edit's list item edits (hllistitemop.h).
template <class PageT, auto items_, auto showPage, auto pageOf, auto select, AcqError (*notFoundItem)(const QString &)>
struct HLDictionaryKind : HLListItemKind<typename PageT::ItemsType, typename PageT::ItemType>
{
    using Page = PageT;
    using Items = typename Page::ItemsType;
    using Item = typename Page::ItemType;
    using Params = typename Page::ParamsWidgetType;

    static Items *items(HLConfigDictionariesCtl *dicts) { return (dicts->*items_)(); }
    // The configuration's dictionary; null with "Specified object not found in configuration" without dictionaries.
    static Items *list(HLConfig *root, AcqError &err)
    {
        HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(root);
        if (!dicts)
            err.keepFirst(HLErrors::objectNotFound());
        return dicts ? items(dicts) : nullptr;
    }
    static AcqError notFound(const QString &name) { return notFoundItem(name); }
    // The focus key's page of the item's edits: the page's class name.
    static QString page() { return QString::fromLatin1(Page::staticMetaObject.className()); }
    // Brings the page up and, for a valid ref, selects the item: its parameters widget when that shows it.
    static Params *show(QWidget *panel, const HLObjectInstanceRef &ref)
    {
        auto *dicts = qobject_cast<HLDictionariesConfigPanel *>(panel);
        if (dicts)
            (dicts->*showPage)();
        auto *shown = dicts ? dynamic_cast<Page *>((dicts->*pageOf)()) : nullptr;
        if (!shown || !ref.isValid())
            return nullptr;
        (shown->*select)(ref);
        Params *widget = shown->shownParamsWidget();
        auto *item = widget ? qobject_cast<HLConfigInstanceIDNamedObject *>(widget->config()) : nullptr;
        return item && item->instanceRef() == ref ? widget : nullptr;
    }
};

// After an undo or a redo: the dictionary's page comes up; with a valid ref the item is selected and focus runs on
// its parameters widget when that shows it.
template <class Kind> struct HLDictionaryOpWgtUpdater
{
    using Focus = std::function<void(typename Kind::Params &widget, HLConfigModificationOp *op,
                                     const HLConfigModificationOpAction &action)>;

    static HLDictionariesBgFinishTracker::FocusFunction show(const HLObjectInstanceRef &ref = HLObjectInstanceRef(),
                                                             Focus focus = Focus())
    {
        return [ref, focus](HLConfigDictionariesCtl *, QWidget *panel, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) {
            typename Kind::Params *widget = Kind::show(panel, ref);
            if (widget && focus)
                focus(*widget, op, action);
        };
    }
    // The focus to the control get returns (none for null).
    template <class Get> static Focus focusOn(Get get)
    {
        return [get](typename Kind::Params &widget, HLConfigModificationOp *, const HLConfigModificationOpAction &) {
            if (QWidget *control = get(widget))
                control->setFocus(Qt::OtherFocusReason);
        };
    }
};

// Base of the typed operations on the dictionary: execItems and undoItems get the configuration's dictionary.
template <class Kind> class HLDictionaryOp : public HLDictionariesConfigOp
{
public:
    using Items = typename Kind::Items;
    using Item = typename Kind::Item;

    explicit HLDictionaryOp(
        const HLDictionariesBgFinishTracker::FocusFunction &show = HLDictionaryOpWgtUpdater<Kind>::show())
        : HLDictionariesConfigOp(show)
    {}

protected:
    void execDicts(HLConfigDictionariesCtl *dicts, AcqError &err) final { execItems(*Kind::items(dicts), err); }
    void undoDicts(HLConfigDictionariesCtl *dicts, AcqError &err) final { undoItems(*Kind::items(dicts), err); }
    virtual void execItems(Items &items, AcqError &err) = 0;
    virtual void undoItems(Items &items, AcqError &err) = 0;
};

// Base of the dictionary's list edits: the page comes up after an undo or a redo.
class HLDictionaryListEditBase : public HLConfigModificationOp
{
public:
    explicit HLDictionaryListEditBase(const HLDictionariesBgFinishTracker::FocusFunction &show)
    {
        addFinishTracker(HLDictionariesBgFinishTracker(show));
    }
};

// Adds an item made by makeItem (with name until it is made) at a position or at the end (-1). Its redo makes the
// item again with the instance id it got the first time, so that later operations on it replay.
template <class Kind> class HLDictionaryAddOp : public HLListItemAddOp<Kind, HLDictionaryListEditBase>
{
public:
    using Items = typename Kind::Items;
    using Item = typename Kind::Item;

protected:
    HLDictionaryAddOp(QString name, int position)
        : HLListItemAddOp<Kind, HLDictionaryListEditBase>(std::move(name), position,
                                                          HLDictionaryOpWgtUpdater<Kind>::show())
    {}
    // A new item with that id (invalid: the next free one), not yet listed; null fails with the reason in err.
    virtual Item *makeItem(Items &items, HLObjectInstanceId id, AcqError &err) = 0;

    Item *make(HLConfig *, Items &items, AcqError &err) final { return makeItem(items, HLObjectInstanceId(), err); }
    Item *restore(Items &items, AcqError &err) final { return makeItem(items, this->itemRef().id(), err); }
};

// Removes the item at an index; undo brings it back with its instance id and settings at its index. What goes with
// it goes before it (leaving) and comes back after it (returned).
template <class Kind> class HLDictionaryRemoveOp : public HLListItemRemoveOp<Kind, HLDictionaryListEditBase>
{
protected:
    HLDictionaryRemoveOp(const typename Kind::Items *items, int index)
        : HLListItemRemoveOp<Kind, HLDictionaryListEditBase>(
              static_cast<const typename Kind::Item *>(items->objects().value(index)), items,
              HLDictionaryOpWgtUpdater<Kind>::show())
    {}
};

// Base of the typed operations on one item, addressed by its instance reference so that they replay after the
// item's widgets were rebuilt; after undo and redo the item is selected and focus runs on its parameters widget.
// Never merged unless a subclass says so, and then only with an edit of the same item.
template <class Kind> class HLDictionaryItemOp : public HLDictionaryOp<Kind>
{
public:
    using typename HLDictionaryOp<Kind>::Items;
    using typename HLDictionaryOp<Kind>::Item;
    using Focus = typename HLDictionaryOpWgtUpdater<Kind>::Focus;

    explicit HLDictionaryItemOp(const Item &item, Focus focus = Focus())
        : HLDictionaryOp<Kind>(HLDictionaryOpWgtUpdater<Kind>::show(item.instanceRef(), std::move(focus)))
        , m_record(item)
    {}

    bool isMergeable() const override { return false; }
    bool canMergeWith(const HLConfigModificationOp *previous) const override
    {
        const auto *prev = dynamic_cast<const HLDictionaryItemOp *>(previous);
        return prev && HLDictionaryOp<Kind>::canMergeWith(previous) && itemRef() == prev->itemRef();
    }

    const HLObjectInstanceRef &itemRef() const { return m_record.ref(); }
    // The item's display name at construction.
    const QString &itemName() const { return m_record.name(); }

protected:
    void execItems(Items &items, AcqError &err) final
    {
        if (auto *item = static_cast<Item *>(m_record.find(&items, err, &Kind::notFound)))
            execItem(items, *item, err);
    }
    void undoItems(Items &items, AcqError &err) final
    {
        if (auto *item = static_cast<Item *>(m_record.find(&items, err, &Kind::notFound)))
            undoItem(items, *item, err);
    }
    virtual void execItem(Items &items, Item &item, AcqError &err) = 0;
    virtual void undoItem(Items &items, Item &item, AcqError &err) = 0;

private:
    HLDictionaryItemRecord m_record;
};

// A new custom name given through the dictionary (a refused one fails); undo gives the old one back. text, translated
// in context, has %1 the old name and %2 the new one. After undo and redo the item is selected.
template <class Kind> class HLDictionaryItemRename : public HLListItemRenameOp<Kind>
{
public:
    HLDictionaryItemRename(const typename Kind::Item &item, const QString &newName, const char *context,
                           const char *text, QString mergeKey)
        : HLListItemRenameOp<Kind>(item, newName, item.displayName(),
                                   [context, text, from = item.customName(), newName] {
                                       return QCoreApplication::translate(context, text).arg(from, newName);
                                   })
        , m_key(std::move(mergeKey))
    {
        this->addFinishTracker(HLDictionariesBgFinishTracker(HLDictionaryOpWgtUpdater<Kind>::show(item.instanceRef())));
    }

    QString mergeKey() const override { return m_key; }

private:
    QString m_key;
};

// An item's edit made in an embedded editor of a Value (an HLEmbeddedEdit run inside the item's operation,
// HLEmbeddedEditRun), on the part of the item that value finds (null: gone, with the reason in err). Its text is the
// edit's with name() for the part, its merge key keyPrefix and the edit's; it merges (when mergeable) with the same
// kind of edit of the same item (and of the same list item inside it, HLEmbeddedEdit::item). After undo and redo the
// edit's show runs on the embedded editor (editor; null while not shown).
template <class Kind, class Value> class HLDictionaryItemEmbeddedEdit : public HLDictionaryItemOp<Kind>
{
public:
    using typename HLDictionaryOp<Kind>::Items;
    using typename HLDictionaryOp<Kind>::Item;
    using EditorOf = QWidget *(*)(typename Kind::Params &widget);

    struct Part
    {
        QString keyPrefix;
        std::function<QString()> name;
        std::function<Value *(Item &item, AcqError &err)> value;
        EditorOf editor;
        bool mergeable;
    };

    HLDictionaryItemEmbeddedEdit(const Item &item, HLEmbeddedEdit<Value> edit, Part part)
        : HLDictionaryItemOp<Kind>(item,
                                   [editor = part.editor](typename Kind::Params &widget, HLConfigModificationOp *op,
                                                          const HLConfigModificationOpAction &action) {
                                       auto *self = dynamic_cast<HLDictionaryItemEmbeddedEdit *>(op);
                                       if (QWidget *e = self ? editor(widget) : nullptr)
                                           self->m_run.show(*e, action);
                                   })
        , m_run(std::move(edit))
        , m_part(std::move(part))
    {}

    QString mergeKey() const override { return m_part.keyPrefix + m_run.edit().key; }
    QString description() const override { return m_run.description(m_part.name()); }
    bool hasEffect() const override { return m_run.edit().changes; }
    bool isMergeable() const override { return m_part.mergeable && m_run.edit().mergeable; }
    bool canMergeWith(const HLConfigModificationOp *previous) const override
    {
        const auto *prev = dynamic_cast<const HLDictionaryItemEmbeddedEdit *>(previous);
        return prev && typeid(*prev) == typeid(*this) && HLDictionaryItemOp<Kind>::canMergeWith(previous) &&
               m_run.canMergeWith(prev->m_run);
    }
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *prev = dynamic_cast<HLDictionaryItemEmbeddedEdit *>(previous);
        if (prev)
            m_run.mergeFrom(prev->m_run);
        return prev;
    }

protected:
    void execItem(Items &, Item &item, AcqError &err) override
    {
        if (Value *value = m_part.value(item, err))
            m_run.exec(*value, err);
    }
    void undoItem(Items &, Item &item, AcqError &err) override
    {
        if (Value *value = m_part.value(item, err))
            m_run.undo(*value, err);
    }

private:
    HLEmbeddedEditRun<Value> m_run;
    Part m_part;
};

// An edit of one declared property of an item: a property snapshot edit of the item found again by its instance
// reference. Its text is the property's with name for the item and, when unit is not empty, unit for the lowest
// placeholder left. After undo and redo the item is selected and focus runs on its parameters widget.
template <class Kind, class T> class HLDictionaryPropertyOp : public HLPropertySnapshotOp<typename Kind::Item, T>
{
public:
    using Item = typename Kind::Item;

    HLDictionaryPropertyOp(const Item &item, const HLEditProperty<Item, T> &p, const T &value, const QString &name,
                           typename HLDictionaryOpWgtUpdater<Kind>::Focus focus, const QString &unit = QString())
        : HLPropertySnapshotOp<Item, T>(
              [record = HLDictionaryItemRecord(item)](HLConfig *root, AcqError &err) -> Item * {
                  HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(root);
                  return dicts ? static_cast<Item *>(record.find(Kind::items(dicts), err, &Kind::notFound)) : nullptr;
              },
              &item, p, value, Kind::page(), item.instanceId().text(), name)
        , m_name(name)
    {
        if (!unit.isEmpty())
            this->setDescribe(
                [&p, old = p.get(item), value, name, unit] { return hlPropertyText(p, name, old, value, unit); });
        this->addFinishTracker(
            HLDictionariesBgFinishTracker(HLDictionaryOpWgtUpdater<Kind>::show(item.instanceRef(), std::move(focus))));
    }

    // The item's name in the text.
    const QString &subjectText() const { return m_name; }

private:
    QString m_name;
};

#endif // HLDICTIONARYITEMOP_H
