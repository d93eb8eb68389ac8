/*
 * Remembers the place of a dataview edit as a chain of ids instead of pointers, and finds it again
 * in whichever HLConfig it is given. The find functions go down that chain from the dataview, each
 * asking the one above it first, and opFinished() uses them to bring the edited place into view.
 * The list operations for adding, removing and moving windows, pages and layout elements stand on
 * the same addresses. What differs between the three item kinds is kept in ListOf, so the
 * operations themselves are written once.
 */
#include "hl/dataview/editors/hldataviewconfigop.h"

#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// found, or null with "<what> <id>" not found in err.
template <class T> T *found(T *object, const char *what, HLObjectInstanceId id, AcqError &err)
{
    if (!object) {
        // The text arrives untranslated, marked with the same context that is used here, and the
        // number goes in after translation: id 7 gives "Dataview window 7".
        const QString name = QCoreApplication::translate("HLDataviewConfigPanel", what).arg(id.value());
        err.keepFirst(HLErrors::objectNotFound(name));
    }
    return object;
}
} // namespace

// The dataview may be null, which leaves a default id. The constructors below dereference their
// argument and need a real object.
HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataview *dataview)
    : m_level(DataviewLevel)
    , m_dataviewId(dataview ? dataview->instanceId() : HLObjectInstanceId())
{}

// Each constructor first lets the owner's constructor fill in the upper part of the address, then
// overwrites the level with its own. A page's tracker so ends at PageLevel with the dataview,
// window and page ids set and the deeper ids left at their defaults.
HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataviewWindow *window)
    : HLDataviewOpBgFinishTracker(window->dataview())
{
    m_level = WindowLevel;
    m_windowId = window->instanceId();
    m_windowTitle = window->title();
}

HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataviewPage *page)
    : HLDataviewOpBgFinishTracker(page->window())
{
    m_level = PageLevel;
    m_pageId = page->instanceId();
    m_pageTitle = page->title();
}

HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataviewLayout *layout)
    : HLDataviewOpBgFinishTracker(layout->page())
{
    m_level = LayoutLevel;
    m_layoutId = layout->instanceId();
}

HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataviewLayoutElement *element)
    : HLDataviewOpBgFinishTracker(element->layout())
{
    m_level = ElementLevel;
    m_layoutElementId = element->instanceId();
    m_elementName = element->name();
    // An element without a config keeps the default type and config ids.
    if (const HLConfigDataviewVisualElement *config = element->elementConfig()) {
        m_elementTypeId = config->typeId();
        m_elementConfigId = config->instanceId();
    }
}

// Addresses the element that holds the config, at ElementLevel; the config's id is read back
// through that element.
HLDataviewOpBgFinishTracker::HLDataviewOpBgFinishTracker(const HLConfigDataviewVisualElement *config)
    : HLDataviewOpBgFinishTracker(config->layoutElement())
{}

// Copies as exactly this class, so a derived tracker has to override it to keep its own part.
HLModificationOpBgFinishTracker *HLDataviewOpBgFinishTracker::clone() const
{
    return new HLDataviewOpBgFinishTracker(*this);
}

// Walks from the window down to the element and shows each level, stopping at the tracker's own
// level or at the first object that is not found. What was shown by then stays shown: a tracker at
// LayoutLevel opens window, page and layout, and no element. The comparisons need the level values
// to grow from dataview to element.
void HLDataviewOpBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                             const HLConfigModificationOpAction &action)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    if (pages && pages->dataviewsPage())
        pages->showPage(pages->dataviewsPage());
    HLDataviewConfigPanel *panel = configPanel();
    // Local on purpose of the walk: a missing object just ends it, and no error reaches the
    // caller.
    AcqError err;
    HLConfigDataviewWindow *window = panel && m_level >= WindowLevel ? findWindow(target, err) : nullptr;
    if (!window)
        return;
    panel->showWindow(window);
    HLConfigDataviewPage *page = m_level >= PageLevel ? findPage(target, err) : nullptr;
    if (!page)
        return;
    panel->showPage(page);
    HLConfigDataviewLayout *layout = m_level >= LayoutLevel ? findLayout(target, err) : nullptr;
    if (!layout)
        return;
    panel->showLayout(layout);
    HLConfigDataviewLayoutElement *element = m_level >= ElementLevel ? findLayoutElement(target, err) : nullptr;
    HLBaseConfigWidget *widget = element ? panel->showElement(element) : nullptr;
    if (widget) {
        // Refreshed first, so that showIn() works on controls that are up to date.
        widget->uiUpdate();
        showIn(widget, op, action);
    }
}

// Adds nothing here, as opFinished() has already brought up the element's widget.
void HLDataviewOpBgFinishTracker::showIn(HLBaseConfigWidget *, HLConfigModificationOp *,
                                         const HLConfigModificationOpAction &)
{}

// Titles, the element's name and its type id are left out, so renaming a window does not change
// the address.
bool HLDataviewOpBgFinishTracker::sameAddress(const HLDataviewOpBgFinishTracker &other) const
{
    return m_level == other.m_level && m_dataviewId == other.m_dataviewId && m_windowId == other.m_windowId &&
           m_pageId == other.m_pageId && m_layoutId == other.m_layoutId &&
           m_layoutElementId == other.m_layoutElementId && m_elementConfigId == other.m_elementConfigId;
}

// Joins the level and the six ids that sameAddress() compares, so equal addresses give equal keys.
// Levels that were not reached still take their place with a default id, which keeps the positions
// fixed.
QString HLDataviewOpBgFinishTracker::addressKey() const
{
    QStringList ids{QString::number(int(m_level))};
    for (const HLObjectInstanceId &id :
         {m_dataviewId, m_windowId, m_pageId, m_layoutId, m_layoutElementId, m_elementConfigId})
        ids << id.text();
    return ids.join(QLatin1Char('/'));
}

HLConfigDataview *HLDataviewOpBgFinishTracker::findDataview(HLConfig *target, AcqError &err) const
{
    // A null target, a missing or different module and an unknown id all end in the same
    // "Dataview" not found error.
    auto *ctl = target ? dynamic_cast<HLConfigDataviewCtl *>(target->module(HLConfig::moduleDataview())) : nullptr;
    return found(ctl ? ctl->dataviewById(m_dataviewId) : nullptr,
                 QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Dataview %1"), m_dataviewId, err);
}

// Starts again from the root on every call, because the target need not hold the objects the
// tracker was built from. If the dataview is missing, its error is already in err and none is
// added for the window; the page, layout and element lookups follow the same pattern.
HLConfigDataviewWindow *HLDataviewOpBgFinishTracker::findWindow(HLConfig *target, AcqError &err) const
{
    HLConfigDataview *dataview = findDataview(target, err);
    return dataview ? found(dataview->windowList().byId(m_windowId),
                            QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Dataview window %1"), m_windowId, err)
                    : nullptr;
}

HLConfigDataviewPage *HLDataviewOpBgFinishTracker::findPage(HLConfig *target, AcqError &err) const
{
    HLConfigDataviewWindow *window = findWindow(target, err);
    return window ? found(window->pageList().byId(m_pageId),
                          QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Dataview page %1"), m_pageId, err)
                  : nullptr;
}

HLConfigDataviewLayout *HLDataviewOpBgFinishTracker::findLayout(HLConfig *target, AcqError &err) const
{
    HLConfigDataviewPage *page = findPage(target, err);
    return page ? found(page->layoutById(m_layoutId), QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Layout %1"),
                        m_layoutId, err)
                : nullptr;
}

HLConfigDataviewLayoutElement *HLDataviewOpBgFinishTracker::findLayoutElement(HLConfig *target, AcqError &err) const
{
    HLConfigDataviewLayout *layout = findLayout(target, err);
    return layout ? found(layout->elementList().byId(m_layoutElementId),
                          QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Layout element %1"), m_layoutElementId, err)
                  : nullptr;
}

// Unlike the other lookups it gives up at once when err already holds an error. It searches the
// layout by type id and config id together and does not go through the layout element.
HLConfigDataviewVisualElement *HLDataviewOpBgFinishTracker::findElementConfig(HLConfig *target, AcqError &err) const
{
    HLConfigDataviewLayout *layout = err.isSuccess() ? findLayout(target, err) : nullptr;
    if (!layout || !err.isSuccess())
        return nullptr;
    return found(layout->visualElementById(m_elementTypeId, m_elementConfigId),
                 QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Visual element %1"), m_elementConfigId, err);
}

// Null while there is no pages control, or when its dataviews page is missing or of another class.
HLDataviewConfigPanel *HLDataviewOpBgFinishTracker::configPanel()
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    return pages ? qobject_cast<HLDataviewConfigPanel *>(pages->dataviewsPage()) : nullptr;
}

// The list edits

namespace {
using Address = HLDataviewOpBgFinishTracker;
using Window = HLConfigDataviewWindow;
using Page = HLConfigDataviewPage;
using Element = HLConfigDataviewLayoutElement;

// An item kind's list, its owner, what it is called in errors, its texts, a new one, an empty one to load a stored
// form into and what that gives back when the form does not load.
template <class Item> struct ListOf;
// name stays untranslated until found() uses it. keepsStillMoves makes a window's move to its own
// place still count as having an effect.
template <> struct ListOf<Window>
{
    static constexpr const char *name = QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Dataview window %1");
    static constexpr bool keepsStillMoves = true;
    static HLOwnedList<Window> &of(HLConfigDataview *dataview) { return dataview->windowList(); }
    static HLConfigDataview *owner(const Window *window) { return window->dataview(); }
    static QString title(const Window *window) { return window->title(); }
    static QString newTitle(const HLConfigDataview *dataview) { return dataview->newWindowTitle(); }
    static auto fresh(HLConfigDataview *dataview, const QString &title)
    {
        return std::make_unique<Window>(dataview, title);
    }
    static auto blank(HLConfigDataview *dataview) { return std::make_unique<Window>(dataview, QString(), false); }
    static void dropChildren(Window *window) { window->pageList().clear(); }
    static QString added(const Address &)
    {
        return QCoreApplication::translate("HLDataviewWindowsListConfigWidget", "New dataview window addition");
    }
    static QString removed(const Address &, const QString &title)
    {
        return QCoreApplication::translate("HLDataviewWindowsListConfigWidget", "Dataview window '%1' removal")
            .arg(title);
    }
    // The positions arrive counted from 1. The title is the one the window had when the address
    // was taken.
    static QString moved(const Address &a, int from, int to)
    {
        return QCoreApplication::translate("HLDataviewWindowsListConfigWidget",
                                           "Change window '%1' list position from %2 to %3")
            .arg(a.windowTitle(), QString::number(from), QString::number(to));
    }
};
template <> struct ListOf<Page>
{
    static constexpr const char *name = QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Dataview page %1");
    static constexpr bool keepsStillMoves = true;
    static HLOwnedList<Page> &of(Window *window) { return window->pageList(); }
    static Window *owner(const Page *page) { return page->window(); }
    static QString title(const Page *page) { return page->title(); }
    static QString newTitle(const Window *window) { return window->newPageTitle(); }
    static auto fresh(Window *window, const QString &title) { return std::make_unique<Page>(window, title); }
    static auto blank(Window *window) { return std::make_unique<Page>(window, QString()); }
    // A page owns its elements through its layout, so that is the list to empty.
    static void dropChildren(Page *page) { page->layout()->elementList().clear(); }
    static QString added(const Address &a)
    {
        return QCoreApplication::translate("HLDataviewPagesListConfigWidget",
                                           "New page addition to dataview window '%1'")
            .arg(a.windowTitle());
    }
    // The address is that of the window, the list's owner, so the page's title has to be passed in
    // separately.
    static QString removed(const Address &a, const QString &title)
    {
        return QCoreApplication::translate("HLDataviewPagesListConfigWidget",
                                           "Page '%1' removal from dataview window '%2'")
            .arg(title, a.windowTitle());
    }
    static QString moved(const Address &a, int from, int to)
    {
        return QCoreApplication::translate("HLDataviewPagesListConfigWidget",
                                           "Change page '%1' list position from %2 to %3")
            .arg(a.pageTitle(), QString::number(from), QString::number(to));
    }
};
// An element cannot be made from a title alone, so newTitle() and added() are empty and fresh()
// returns null. A move of an element to its own place has no effect, unlike one of a window or
// page.
template <> struct ListOf<Element>
{
    static constexpr const char *name = QT_TRANSLATE_NOOP("HLDataviewConfigPanel", "Layout element %1");
    static constexpr bool keepsStillMoves = false;
    static HLOwnedList<Element> &of(HLConfigDataviewLayout *layout) { return layout->elementList(); }
    static HLConfigDataviewLayout *owner(const Element *element) { return element->layout(); }
    static QString title(const Element *element) { return element->name(); }
    static QString newTitle(const HLConfigDataviewLayout *) { return QString(); }
    static std::unique_ptr<Element> fresh(HLConfigDataviewLayout *, const QString &) { return nullptr; }
    static auto blank(HLConfigDataviewLayout *layout) { return std::make_unique<Element>(layout, QString()); }
    // Only an element whose config has a child layout holds further elements; for others there is
    // nothing to empty.
    static void dropChildren(Element *element)
    {
        HLConfigDataviewVisualElement *config = element->elementConfig();
        if (config && config->childLayout())
            config->childLayout()->elementList().clear();
    }
    static QString added(const Address &) { return QString(); }
    static QString removed(const Address &a, const QString &name)
    {
        return QCoreApplication::translate("HLDataviewLayoutConfigWidget",
                                           "Element '%1' removal from page '%2' of dataview window '%3'")
            .arg(name, a.pageTitle(), a.windowTitle());
    }
    static QString moved(const Address &a, int from, int to)
    {
        return QCoreApplication::translate(
                   "HLDataviewLayoutConfigWidget",
                   "Change element '%1' from page '%2' of dataview window '%3' list position from %4 to %5")
            .arg(a.elementName(), a.pageTitle(), a.windowTitle(), QString::number(from), QString::number(to));
    }
};
} // namespace

// The title is chosen now, so the item gets the same one whenever the operation runs. m_id stays
// at its default until put() has inserted the item.
template <class Parent, class Item>
HLDataviewListEditOp<Parent, Item>::HLDataviewListEditOp(const Parent *parent, int position)
    : HLDataviewTargetOp<Parent>(Address(parent))
    , m_adds(true)
    , m_index(position)
    , m_title(ListOf<Item>::newTitle(parent))
{}

// The address is the owner's, since the item itself will be gone; the item is kept by id. The
// index of 0 is a placeholder that take() replaces with the real place.
template <class Parent, class Item>
HLDataviewListEditOp<Parent, Item>::HLDataviewListEditOp(const Item *item)
    : HLDataviewTargetOp<Parent>(Address(ListOf<Item>::owner(item)))
    , m_adds(false)
    , m_index(0)
    , m_title(ListOf<Item>::title(item))
    , m_id(item->instanceId())
{}

template <class Parent, class Item> QString HLDataviewListEditOp<Parent, Item>::description() const
{
    return m_adds ? ListOf<Item>::added(this->finishTracker()) : ListOf<Item>::removed(this->finishTracker(), m_title);
}

// Returns null when the insertion fails, which put() checks before it reads the id.
template <class Parent, class Item>
Item *HLDataviewListEditOp<Parent, Item>::insertNew(Parent *parent, int position, AcqError &err)
{
    return ListOf<Item>::of(parent).insert(ListOf<Item>::fresh(parent, m_title), err, position);
}

// Inserts a new item as long as no form is stored, and otherwise rebuilds the item from the form
// that take() saved. The rebuilt item has to carry its old id, because a later take() searches by
// m_id.
template <class Parent, class Item> void HLDataviewListEditOp<Parent, Item>::put(Parent *parent, AcqError &err)
{
    HLOwnedList<Item> &list = ListOf<Item>::of(parent);
    // Checked first: a new item's children would take ids from the register before the insertion fails.
    if (m_index > list.size()) {
        // An index equal to the size is allowed and appends: with 3 items, 3 passes and 4 is
        // refused.
        err.keepFirst(HLErrors::invalidObjectPosition());
    } else if (m_snapshot.isEmpty()) {
        if (Item *added = insertNew(parent, m_index, err))
            m_id = added->instanceId();
    } else {
        auto item = ListOf<Item>::blank(parent);
        // A separate error, so that the load is judged by itself even if err already holds
        // something.
        AcqError loadErr;
        item->load(m_snapshot, loadErr);
        if (loadErr.isSuccess()) {
            list.insert(std::move(item), err, m_index);
        } else {
            // The partly loaded item never enters the list: its children are removed first, and
            // the item goes with its unique_ptr.
            ListOf<Item>::dropChildren(item.get());
            err.keepFirst(loadErr);
        }
    }
}

// If the id is not in the list, the error is recorded and the list, index and snapshot stay as
// they were.
template <class Parent, class Item> void HLDataviewListEditOp<Parent, Item>::take(Parent *parent, AcqError &err)
{
    // The form and place it has the first time, whatever happened to it since the operation was made; the
    // history brings it back to that form before every later time.
    HLOwnedList<Item> &list = ListOf<Item>::of(parent);
    if (Item *item = found(list.byId(m_id), ListOf<Item>::name, m_id, err)) {
        // Index and form have to be read before remove(), while the item is still in the list.
        m_index = int(list.items().indexOf(item));
        if (m_snapshot.isEmpty())
            item->save(m_snapshot);
        list.remove(item);
    }
}

// The old place is read from the owner's list now, so the item must already be in it. The
// const_cast only satisfies indexOf(), which compares pointers and changes nothing.
template <class Item>
HLDataviewMoveOp<Item>::HLDataviewMoveOp(const Item *item, int newIndex)
    : HLDataviewTargetOp<Item>(Address(item))
    , m_oldIndex(int(ListOf<Item>::of(ListOf<Item>::owner(item)).items().indexOf(const_cast<Item *>(item))))
    , m_newIndex(newIndex)
{}

// Indexes count from 0 and the text from 1: a move from index 0 to 2 reads "from 1 to 3".
template <class Item> QString HLDataviewMoveOp<Item>::description() const
{
    return ListOf<Item>::moved(this->finishTracker(), m_oldIndex + 1, m_newIndex + 1);
}

// A move from 2 to 2 counts for windows and pages, but not for layout elements.
template <class Item> bool HLDataviewMoveOp<Item>::hasEffect() const
{
    return ListOf<Item>::keepsStillMoves || m_oldIndex != m_newIndex;
}

// m_newIndex is the index the item should end at: moving A from 0 to 2 in A, B, C gives B, C, A.
template <class Item> void HLDataviewMoveOp<Item>::execOn(Item *item, AcqError &)
{
    ListOf<Item>::of(ListOf<Item>::owner(item)).move(item, m_newIndex);
}

// Moves the item straight back, which restores the order only if the list is as execOn() left it:
// B, C, A with A moved to 0 is A, B, C again.
template <class Item> void HLDataviewMoveOp<Item>::undoOn(Item *item, AcqError &)
{
    ListOf<Item>::of(ListOf<Item>::owner(item)).move(item, m_oldIndex);
}

// The template bodies and ListOf are visible only in this file, so the operations other files use
// must be instantiated here. A further item kind needs its own ListOf and its own lines below.
template class HLDataviewListEditOp<HLConfigDataview, Window>;
template class HLDataviewListEditOp<Window, Page>;
template class HLDataviewListEditOp<HLConfigDataviewLayout, Element>;
template class HLDataviewMoveOp<Window>;
template class HLDataviewMoveOp<Page>;
template class HLDataviewMoveOp<Element>;
