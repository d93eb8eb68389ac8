#ifndef HLDATAVIEWCONFIGOP_H
#define HLDATAVIEWCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlpropertysnapshotop.h"

#include <QJsonObject>
#include <QString>

#include <type_traits>

class HLBaseConfigWidget;
class HLConfigDataview;
class HLConfigDataviewLayout;
class HLConfigDataviewLayoutElement;
class HLConfigDataviewPage;
class HLConfigDataviewVisualElement;
class HLConfigDataviewWindow;
class HLDataviewConfigPanel;

// The edits of the "Visualization" page. An edit never holds a pointer into the configuration: its address (this
// finish tracker) holds the ids of its target and of the objects above it (data view, window, page, layout, layout
// element and its configuration, as deep as the target is; titles and the element's name for descriptions), and
// every run looks the target up again, so an edit keeps working after its target was removed and restored with the
// same id. After an undo or a redo it brings the data-view page to the front and selects the target's window,
// page, layout and element. GUI thread only.
class HLDataviewOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataview *dataview);
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataviewWindow *window);
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataviewPage *page);
    // A page's own layout or one nested in a group element.
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataviewLayout *layout);
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataviewLayoutElement *element);
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataviewVisualElement *config);
    HLDataviewOpBgFinishTracker(const HLDataviewOpBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    // Lookup failures are ignored here: nothing is selected and nothing reported.
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;
    // Called after an undo or a redo with the editor now showing the element (refreshed already); deeper trackers
    // switch it to the part the operation changed. GUI thread; must not change the configuration.
    virtual void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action);

    // Titles and name when the tracker was made; the kind is empty for an element without configuration.
    const QString &windowTitle() const { return m_windowTitle; }
    const QString &pageTitle() const { return m_pageTitle; }
    const QString &elementName() const { return m_elementName; }
    const QString &elementTypeId() const { return m_elementTypeId; }
    // Same target.
    bool sameAddress(const HLDataviewOpBgFinishTracker &other) const;
    // The ids of the address as one text: equal for the same target.
    QString addressKey() const;

    // The objects of the address, null with the first failure in err ("Dataview <id>", "Dataview window <id>",
    // "Dataview page <id>", "Layout <id>", "Layout element <id>", "Visual element <id>" not found).
    HLConfigDataview *findDataview(HLConfig *target, AcqError &err) const;
    HLConfigDataviewWindow *findWindow(HLConfig *target, AcqError &err) const;
    HLConfigDataviewPage *findPage(HLConfig *target, AcqError &err) const;
    HLConfigDataviewLayout *findLayout(HLConfig *target, AcqError &err) const;
    HLConfigDataviewLayoutElement *findLayoutElement(HLConfig *target, AcqError &err) const;
    HLConfigDataviewVisualElement *findElementConfig(HLConfig *target, AcqError &err) const;
    // One of the six above by type.
    template <class T> T *find(HLConfig *target, AcqError &err) const
    {
        if constexpr (std::is_same<T, HLConfigDataview>::value)
            return findDataview(target, err);
        else if constexpr (std::is_same<T, HLConfigDataviewWindow>::value)
            return findWindow(target, err);
        else if constexpr (std::is_same<T, HLConfigDataviewPage>::value)
            return findPage(target, err);
        else if constexpr (std::is_same<T, HLConfigDataviewLayout>::value)
            return findLayout(target, err);
        else if constexpr (std::is_same<T, HLConfigDataviewLayoutElement>::value)
            return findLayoutElement(target, err);
        else
            return findElementConfig(target, err);
    }

    // The data-view page of the open configurator; null when none is open.
    static HLDataviewConfigPanel *configPanel();

private:
    enum Level { DataviewLevel, WindowLevel, PageLevel, LayoutLevel, ElementLevel };

    Level m_level;
    HLObjectInstanceId m_dataviewId;
    HLObjectInstanceId m_windowId;
    HLObjectInstanceId m_pageId;
    HLObjectInstanceId m_layoutId;
    HLObjectInstanceId m_layoutElementId;
    HLObjectInstanceId m_elementConfigId;
    QString m_windowTitle;
    QString m_pageTitle;
    QString m_elementName;
    QString m_elementTypeId;
};

using HLDataviewOpPageBgFinishTracker = HLDataviewOpBgFinishTracker;

// Base of every typed data-view edit of a Target (one of the six object types of the address): its address is its
// first finish tracker. A failed lookup changes nothing. Merges only with an edit of the same target (and equal
// non-empty merge keys).
template <class Target> class HLDataviewTargetOp : public HLConfigModificationOp
{
public:
    explicit HLDataviewTargetOp(const Target *target)
        : HLDataviewTargetOp(HLDataviewOpBgFinishTracker(target))
    {}
    // For edits whose address subclass shows more after undo and redo.
    explicit HLDataviewTargetOp(const HLDataviewOpBgFinishTracker &address)
    {
        addFinishTracker(address);
        m_address = static_cast<const HLDataviewOpBgFinishTracker *>(finishTrackers().last());
    }

    const HLDataviewOpBgFinishTracker &finishTracker() const { return *m_address; }

    void exec(HLConfig *target, AcqError &err) override
    {
        if (Target *t = m_address->find<Target>(target, err); t && err.isSuccess())
            execOn(t, err);
    }
    void undo(HLConfig *target, AcqError &err) override
    {
        if (Target *t = m_address->find<Target>(target, err); t && err.isSuccess())
            undoOn(t, err);
    }
    bool canMergeWith(const HLConfigModificationOp *previous) const override
    {
        const auto *other = dynamic_cast<const HLDataviewTargetOp *>(previous);
        return other && HLConfigModificationOp::canMergeWith(previous) && other->m_address->sameAddress(*m_address);
    }

protected:
    // Run by the modification tracker in the GUI thread with the target found; a failure goes into err and must
    // leave the configuration as it was.
    virtual void execOn(Target *target, AcqError &err) = 0;
    virtual void undoOn(Target *target, AcqError &err) = 0;

private:
    // The first finish tracker.
    const HLDataviewOpBgFinishTracker *m_address;
};

// An edit of one page.
using HLDataviewOpPageSpec = HLDataviewTargetOp<HLConfigDataviewPage>;

// The list edits of windows (in a data view), pages (in a window) and layout elements (in a layout): an addition or
// a removal, addressed to the parent, and a move, addressed to the item. Taking an item out keeps its stored form,
// so putting it back (an undo of the removal, a redo of the addition) brings back the same ids; a form that fails to
// load gives back the ids its children took. None merges.
template <class Parent, class Item> class HLDataviewListEditOp : public HLDataviewTargetOp<Parent>
{
public:
    // An addition at a list position (negative: the end): a window or page titled by the parent's next free title
    // the first time, by insertNew for other kinds. A position past the end fails with "Invalid configuration
    // object position" before anything is made.
    HLDataviewListEditOp(const Parent *parent, int position);
    // The removal of item; undo puts it back at its index.
    explicit HLDataviewListEditOp(const Item *item);

    QString description() const override;
    // The added item's; 0 until the first execution.
    HLObjectInstanceId itemId() const { return m_id; }

protected:
    // An addition's new item, inserted at position; null with err set.
    virtual Item *insertNew(Parent *parent, int position, AcqError &err);
    void execOn(Parent *parent, AcqError &err) override { m_adds ? put(parent, err) : take(parent, err); }
    void undoOn(Parent *parent, AcqError &err) override { m_adds ? take(parent, err) : put(parent, err); }

private:
    void put(Parent *parent, AcqError &err);
    void take(Parent *parent, AcqError &err);

    bool m_adds;
    int m_index;
    // The new window's or page's title, the removed item's.
    QString m_title;
    HLObjectInstanceId m_id;
    QJsonObject m_snapshot;
};

template <class Item> class HLDataviewMoveOp : public HLDataviewTargetOp<Item>
{
public:
    HLDataviewMoveOp(const Item *item, int newIndex);

    QString description() const override;
    // An element left where it is makes no history entry.
    bool hasEffect() const override;
    int oldIndex() const { return m_oldIndex; }
    int newIndex() const { return m_newIndex; }

protected:
    void execOn(Item *item, AcqError &err) override;
    void undoOn(Item *item, AcqError &err) override;

private:
    int m_oldIndex;
    int m_newIndex;
};

// A declared property of a window, page or layout element: a snapshot edit of the object found again from its
// address (the first failed lookup is the error); undo and redo select it. name is the object's name in the text.
// always: an unchanged value is recorded as well.
template <class Object, class T> class HLDataviewPropertyOp : public HLPropertySnapshotOp<Object, T>
{
public:
    HLDataviewPropertyOp(const Object *object, const HLEditProperty<Object, T> &property, const T &value,
                         const QString &name = QString(), bool always = false)
        : HLPropertySnapshotOp<Object, T>(
              [this](HLConfig *root, AcqError &err) { return address().template find<Object>(root, err); }, object,
              property, value, QString(), QString(), name)
        , m_always(always)
    {
        if (always)
            this->setUnchanged(false);
        this->addFinishTracker(HLDataviewOpBgFinishTracker(object));
    }

    bool hasEffect() const override { return m_always || HLPropertySnapshotOp<Object, T>::hasEffect(); }

private:
    // The first finish tracker.
    const HLDataviewOpBgFinishTracker &address() const
    {
        return *static_cast<const HLDataviewOpBgFinishTracker *>(this->finishTrackers().first());
    }

    bool m_always;
};

#endif // HLDATAVIEWCONFIGOP_H
