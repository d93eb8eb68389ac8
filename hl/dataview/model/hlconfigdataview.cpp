/*
 * Holds the configuration tree of a data view: windows contain pages, a page has a layout, and a
 * layout has elements whose visual configuration may bring a nested layout. Beside the windows
 * stands a list of shared objects, which pointer objects follow by reference and by the list's
 * signals. The tree's objects have ids in a register owned by the data view, so an object must be
 * registered when it joins a list and unregistered before it goes. The lists do this through the
 * hooks given to their constructors. Loading reads the register's own data first, then the shared
 * objects, then the windows, and saving writes the same three parts.
 */
#include "hl/dataview/model/hlconfigdataview.h"

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "acq/core/acqlog.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/hldataviewlog.h"
#include "hl/dataview/hldataviewplugins.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

#include <algorithm>

namespace {
QString keyTypeKey()
{
    return HLConfigKeys::typeKey();
}

QString keyTitle()
{
    return HLConfigKeys::title();
}

// The text, or the text and the first number from 2 up that no taken name has.
QString uniqueName(const QString &base, const QStringList &taken)
{
    // With "Page" and "Page 2" taken, the base is refused, n = 2 is refused and "Page 3" is
    // returned. The loop ends because the list of taken names is finite.
    if (!taken.contains(base))
        return base;
    for (int n = 2;; ++n) {
        const QString name = QStringLiteral("%1 %2").arg(base).arg(n);
        if (!taken.contains(name))
            return name;
    }
}

// Registers obj with an error value of its own; true when it is registered.
bool registerObject(HLConfigInstanceIDObject *obj, AcqError &err)
{
    // A separate error value is needed because err may already hold an earlier failure, which
    // would make a good registration look failed.
    AcqError own;
    obj->registerInstance(own);
    if (!own.isSuccess() || !obj->isRegistered()) {
        // An object can hold its own id although something nested in it failed, as with a group
        // and its layout. It is then taken out again, so a refused object leaves no id behind.
        if (obj->isRegistered())
            obj->unregisterInstance();
        // Registration can also end without an error and without an id; the caller then gets the
        // invalid id error, so a false result always comes with a reason.
        err.keepFirst(own.isSuccess() ? HLErrors::invalidObjectId() : own);
        return false;
    }
    return true;
}

// Release hook of the lists whose objects hold only their own ids (and what their registerInstance covers).
void unregisterObject(HLConfigInstanceIDObject *obj)
{
    obj->unregisterInstance();
}

// Tells the developer log what was lost and passes the message with its error to the application
// log. The caller goes on loading afterwards.
void reportDropped(const QString &what, const AcqError &err)
{
    qCWarning(lcHlDataview) << "dropped while loading a data view:" << what;
    Acq::Log::instance()->error(HLConfigDataview::tr("The data view's %1 could not be loaded and was left out").arg(what),
                               err);
}
} // namespace

// HLConfigDataviewObject

HLConfigDataviewObject::HLConfigDataviewObject(HLConfigDataview *dataview, const QString &objType, QObject *parent)
    : HLConfigInstanceIDObject(dataview->objectsRegister(), objType, parent), m_dataview(dataview)
{
}

HLConfigDataviewObject::~HLConfigDataviewObject() = default;

// Passes loading on to loadObjectConfig, the hook that windows, pages, layouts and elements
// implement for their own data; saveInstConfig does the same for saving.
void HLConfigDataviewObject::loadInstConfig(const QJsonObject &json, AcqError &err)
{
    loadObjectConfig(json, err);
}

void HLConfigDataviewObject::saveInstConfig(QJsonObject &json)
{
    saveObjectConfig(json);
}

// HLConfigDataviewVisualElement

HLConfigDataviewVisualElement::HLConfigDataviewVisualElement(const HLVisualElementPlugin *plugin,
                                                             HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewObject(element->dataview(), QStringLiteral("elem_") + plugin->typeId(), element),
      m_plugin(plugin), m_element(element)
{
}

HLConfigDataviewVisualElement::~HLConfigDataviewVisualElement() = default;

HLConfigDataviewPage *HLConfigDataviewVisualElement::page() const
{
    return m_element->page();
}

QString HLConfigDataviewVisualElement::typeId() const
{
    return m_plugin->typeId();
}

// An element whose plugin is fixed belongs permanently to its layout, and this is how callers
// learn that it must not be offered for removal.
bool HLConfigDataviewVisualElement::isRemovable() const
{
    return !m_plugin->isFixed();
}

// Static, because the type must be known before a plugin can be chosen to create the object; it
// reads the key that saveObjectConfig writes.
QString HLConfigDataviewVisualElement::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(keyTypeKey()).toString();
}

// Takes the element's own id first and goes on to a group's nested layout only if that worked. If
// the layout fails, the element stays registered and err tells; registerObject then undoes both.
void HLConfigDataviewVisualElement::registerInstance(AcqError &err)
{
    HLConfigDataviewObject::registerInstance(err);
    if (isRegistered()) {
        if (HLConfigDataviewLayout *layout = childLayout())
            layout->registerInstance(err);
    }
}

void HLConfigDataviewVisualElement::unregisterInstance()
{
    // Releases in the opposite order of registerInstance, the nested layout before the element
    // that holds it. The elements inside that layout are not reached here; releaseElement clears
    // them beforehand.
    if (HLConfigDataviewLayout *layout = childLayout())
        layout->unregisterInstance();
    HLConfigDataviewObject::unregisterInstance();
}

void HLConfigDataviewVisualElement::loadObjectConfig(const QJsonObject &json, AcqError &err)
{
    loadElementConfig(json, err);
}

void HLConfigDataviewVisualElement::saveObjectConfig(QJsonObject &json)
{
    // The type is stored here for every element kind, so saveElementConfig has to write just the
    // data of its own kind.
    json.insert(keyTypeKey(), typeId());
    saveElementConfig(json);
}

// HLDataviewSharedObjectRef

HLDataviewSharedObjectRef::HLDataviewSharedObjectRef(const HLDataviewSharedObjectPlugin *plugin, const QString &scope,
                                                     HLObjectInstanceId id)
    : HLObjectInstanceRef(plugin->typeId(), scope, true, id)
{
}

// HLConfigDataviewSharedObject

HLConfigDataviewSharedObject::HLConfigDataviewSharedObject(const HLDataviewSharedObjectPlugin *plugin,
                                                           HLConfigDataview *dataview, QObject *parent)
    : HLConfigDataviewObject(dataview, plugin->typeId(), parent ? parent : dataview), m_plugin(plugin)
{
}

HLConfigDataviewSharedObject::~HLConfigDataviewSharedObject() = default;

HLDataviewSharedObjectRef HLConfigDataviewSharedObject::ref() const
{
    // Combines the plugin's type with the scope and id this object has now, so the result is what
    // a pointer must hold to find it. A reference taken before the id changes, for example by
    // loading, no longer matches.
    return HLDataviewSharedObjectRef(m_plugin, instanceRef().scope(), instanceId());
}

QString HLConfigDataviewSharedObject::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(keyTypeKey()).toString();
}

void HLConfigDataviewSharedObject::loadObjectConfig(const QJsonObject &json, AcqError &err)
{
    loadSharedObjConfig(json, err);
}

void HLConfigDataviewSharedObject::saveObjectConfig(QJsonObject &json)
{
    // The type key goes in ahead of the object's own data, and typeKeyFromJson reads it back, also
    // for naming an object that could not be loaded.
    json.insert(keyTypeKey(), m_plugin->typeId());
    saveSharedObjConfig(json);
}

// HLConfigDataviewSharedObjectPointer

HLConfigDataviewSharedObjectPointer::HLConfigDataviewSharedObjectPointer(HLConfigDataview *dataview,
                                                                         const HLDataviewSharedObjectPlugin *plugin,
                                                                         bool clearOnRemove)
    : HLConfigObject(dataview->root(), dataview->root()), m_dataview(dataview), m_clearOnRemove(clearOnRemove),
      m_ref(plugin, dataview->objectsRegister()->scope())
{
    // The two signals keep the pointer in step with the shared list, so it need not search again
    // when objects come and go. The pointer's parent is the root and not the data view.
    connect(dataview, &HLConfigDataview::sharedObjectAppend, this, &HLConfigDataviewSharedObjectPointer::onObjectAppend);
    connect(dataview, &HLConfigDataview::sharedObjectRemoved, this,
            &HLConfigDataviewSharedObjectPointer::onObjectRemoved);
}

void HLConfigDataviewSharedObjectPointer::lookUp()
{
    // Resolves the stored reference again. It gives null when the data view is gone or no object
    // matches, and the signal is sent just when the result differs from the object held before.
    HLConfigDataviewSharedObject *found = m_dataview ? m_dataview->findSharedObject(m_ref) : nullptr;
    if (found != m_object) {
        m_object = found;
        emit pointerChanged();
    }
}

void HLConfigDataviewSharedObjectPointer::setObject(HLConfigDataviewSharedObject *object)
{
    if (object == m_object)
        return;
    // Only the id changes; type and scope of the reference stay. The reference is updated before
    // the signal, so a listener sees reference and object agree.
    m_ref.setId(object ? object->instanceId() : HLObjectInstanceId());
    m_object = object;
    emit pointerChanged();
}

void HLConfigDataviewSharedObjectPointer::setRef(const HLDataviewSharedObjectRef &ref)
{
    if (ref == m_ref)
        return;
    // The new reference is kept even if nothing matches it yet; onObjectAppend completes it when
    // the object arrives.
    m_ref = ref;
    lookUp();
}

// Resolves a reference that was set or loaded before its object existed, by comparing each newly
// added object with it.
void HLConfigDataviewSharedObjectPointer::onObjectAppend(HLConfigDataviewSharedObject *object)
{
    if (object != m_object && object->ref() == m_ref) {
        m_object = object;
        emit pointerChanged();
    }
}

void HLConfigDataviewSharedObjectPointer::onObjectRemoved(HLConfigDataviewSharedObject *object)
{
    if (object != m_object)
        return;
    m_object = nullptr;
    // With m_clearOnRemove the id is forgotten for good. Without it the id remains, so an object
    // that is added later with the same reference is picked up again by onObjectAppend.
    if (m_clearOnRemove)
        m_ref.setId(HLObjectInstanceId());
    emit pointerChanged();
}

void HLConfigDataviewSharedObjectPointer::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_ref, HLConfigKeys::ref(), err);
    // The reference has just been read, so the object held until now may be the wrong one and has
    // to be looked up again.
    lookUp();
}

void HLConfigDataviewSharedObjectPointer::saveConfig(QJsonObject &json)
{
    saveChild(json, m_ref, HLConfigKeys::ref());
}

// HLConfigDataviewWindowPosition

HLConfigDataviewWindowPosition::HLConfigDataviewWindowPosition(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent),
      m_screen(int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen())))
{
}

// Copies the values alone; the target keeps its root and its parent, which is why setPosition of a
// window can use it on its existing position object.
void HLConfigDataviewWindowPosition::assign(const HLConfigDataviewWindowPosition &other)
{
    m_screen = other.m_screen;
    m_state = other.m_state;
    m_x = other.m_x;
    m_y = other.m_y;
    m_width = other.m_width;
    m_height = other.m_height;
}

// Keeps the rectangle inside a 0 to 100 area, with the position taking priority over the size. An
// x of 95 with width 50 becomes x = 90, and since 90 + 50 exceeds 100 the width shrinks to 10. The
// limit of 90 for x and y leaves room for at least 10 units.
void HLConfigDataviewWindowPosition::normalize()
{
    m_x = std::clamp(m_x, 0.0, 90.0);
    m_y = std::clamp(m_y, 0.0, 90.0);
    m_width = std::clamp(m_width, 0.0, 100.0);
    m_height = std::clamp(m_height, 0.0, 100.0);
    if (m_x + m_width > 100)
        m_width = 100 - m_x;
    if (m_y + m_height > 100)
        m_height = 100 - m_y;
}

void HLConfigDataviewWindowPosition::setScreenNumber(int screen)
{
    m_screen = std::max(0, screen);
}

void HLConfigDataviewWindowPosition::setWindowState(int state)
{
    m_state = state;
}

// Normalizing at once can shrink the width: x = 50 turns a width of 100 into 50, and going back to
// x = 0 does not restore it. When changing both, set the position before the size; the same holds
// for y and height.
void HLConfigDataviewWindowPosition::setX(double x)
{
    m_x = x;
    normalize();
}

void HLConfigDataviewWindowPosition::setY(double y)
{
    m_y = y;
    normalize();
}

void HLConfigDataviewWindowPosition::setWidth(double width)
{
    m_width = width;
    normalize();
}

void HLConfigDataviewWindowPosition::setHeight(double height)
{
    m_height = height;
    normalize();
}

void HLConfigDataviewWindowPosition::loadConfig(const QJsonObject &json, AcqError &)
{
    m_screen = json.value(HLConfigKeys::screenNum()).toInt(0);
    const QString state = json.value(HLConfigKeys::winState()).toString();
    // Any text other than "max" or "full", a missing one included, gives the normal state.
    m_state = state == QLatin1String("max") ? Maximized : state == QLatin1String("full") ? FullScreen : Normal;
    m_x = json.value(HLConfigKeys::x()).toDouble(0);
    m_y = json.value(HLConfigKeys::y()).toDouble(0);
    m_width = json.value(HLConfigKeys::width()).toDouble(100);
    m_height = json.value(HLConfigKeys::height()).toDouble(100);
    // All four numbers are read before they are normalized once, so the result does not depend on
    // the order of reading as it does with the setters.
    normalize();
}

void HLConfigDataviewWindowPosition::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::screenNum(), m_screen);
    // setWindowState takes any int, so a state outside the three known ones is saved as an empty
    // text and comes back as Normal.
    const QString state = m_state == Normal       ? QStringLiteral("normal")
                          : m_state == Maximized  ? QStringLiteral("max")
                          : m_state == FullScreen ? QStringLiteral("full")
                                                  : QString();
    json.insert(HLConfigKeys::winState(), state);
    json.insert(HLConfigKeys::x(), m_x);
    json.insert(HLConfigKeys::y(), m_y);
    json.insert(HLConfigKeys::width(), m_width);
    json.insert(HLConfigKeys::height(), m_height);
}

// HLConfigDataviewWindow

HLConfigDataviewWindow::HLConfigDataviewWindow(HLConfigDataview *dataview, const QString &title, bool withDefaultPage)
    : HLConfigDataviewObject(dataview, QStringLiteral("window"), dataview)
    , m_title(title)
    , m_position(new HLConfigDataviewWindowPosition(dataview->root(), this))
    , m_pages(
          this, registerObject,
          [](HLConfigDataviewPage *page) {
              // The elements must give up their ids first, because the page's unregisterInstance
              // covers the page and its layout but not the elements in it.
              page->layout()->elementList().clear();
              page->unregisterInstance();
          },
          &HLConfigDataviewWindow::pageAppend, &HLConfigDataviewWindow::pageMoved, &HLConfigDataviewWindow::pageRemoved)
{
    if (withDefaultPage) {
        AcqError err;
        // Goes through the list rather than a plain member, so the default page is registered like
        // any other. The local error is not passed on.
        m_pages.insert(std::make_unique<HLConfigDataviewPage>(this, tr("Main Page")), err);
    }
}

HLConfigDataviewWindow::~HLConfigDataviewWindow() = default;

void HLConfigDataviewWindow::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

// Copies into the position object the window already has, so pointers to it stay valid. The signal
// is sent on every call, even for equal values.
void HLConfigDataviewWindow::setPosition(const HLConfigDataviewWindowPosition &position)
{
    m_position->assign(position);
    emit positionChanged();
}

QString HLConfigDataviewWindow::newPageTitle() const
{
    QStringList taken;
    for (const HLConfigDataviewPage *p : pages())
        taken << p->title();
    return uniqueName(tr("Page"), taken);
}

void HLConfigDataviewWindow::loadObjectConfig(const QJsonObject &json, AcqError &err)
{
    // Empties the list first, so a default page or the pages of an earlier load do not stay beside
    // the loaded ones.
    m_pages.clear();
    m_title = json.value(keyTitle()).toString();
    loadChild(json, m_position, QStringLiteral("Pos"), err);
    const QJsonArray pages = json.value(QStringLiteral("Pages")).toArray();
    for (const QJsonValue &v : pages) {
        auto page = std::make_unique<HLConfigDataviewPage>(this, QString());
        // A page is loaded before it is inserted, because inserting registers it and its stored id
        // must be known by then. While loading, the page's layout already registers its elements,
        // so ids can be in use before the page itself is in the list.
        page->load(v.toObject(), err);
        m_pages.insert(std::move(page), err);
    }
}

void HLConfigDataviewWindow::saveObjectConfig(QJsonObject &json)
{
    json.insert(keyTitle(), m_title);
    saveChild(json, m_position, QStringLiteral("Pos"));
    json.insert(QStringLiteral("Pages"), hlDataviewSaveList(pages()));
}

// HLConfigDataviewPageAppear

HLConfigDataviewPageAppear::HLConfigDataviewPageAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_background(new HLConfigOptionalBackground(root, false, this))
{
    // Makes a changed background count as a change of the appearance, which the page in turn
    // forwards to itself.
    connect(m_background, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

void HLConfigDataviewPageAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_background, HLConfigKeys::background(), err);
}

void HLConfigDataviewPageAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_background, HLConfigKeys::background());
}

// HLConfigDataviewPage

HLConfigDataviewPage::HLConfigDataviewPage(HLConfigDataviewWindow *window, const QString &title)
    : HLConfigDataviewObject(window->dataview(), QStringLiteral("page"), window), m_window(window), m_title(title),
      m_layout(new HLConfigDataviewLayout(this)), m_appear(new HLConfigDataviewPageAppear(window->root(), this))
{
    // Changes in the layout or the appearance travel up to the page through these two connections,
    // so a listener on the page need not know its parts.
    connect(m_layout, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_appear, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigDataviewPage::~HLConfigDataviewPage() = default;

void HLConfigDataviewPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

namespace {
// Searches depth first: the given layout itself, then the nested layouts of its elements in list
// order. Ids are compared by value alone, and null is returned when none matches.
HLConfigDataviewLayout *findLayout(HLConfigDataviewLayout *layout, HLObjectInstanceId id)
{
    if (layout->instanceId().value() == id.value())
        return layout;
    for (HLConfigDataviewLayoutElement *e : layout->elements()) {
        if (e->elementConfig() && e->elementConfig()->childLayout()) {
            if (HLConfigDataviewLayout *found = findLayout(e->elementConfig()->childLayout(), id))
                return found;
        }
    }
    return nullptr;
}
} // namespace

HLConfigDataviewLayout *HLConfigDataviewPage::layoutById(HLObjectInstanceId id) const
{
    return findLayout(m_layout, id);
}

void HLConfigDataviewPage::registerInstance(AcqError &err)
{
    HLConfigDataviewObject::registerInstance(err);
    // The layout is registered only below a registered page, and its error lands in the same err,
    // by which registerObject notices the failure and undoes both.
    if (isRegistered())
        m_layout->registerInstance(err);
}

void HLConfigDataviewPage::unregisterInstance()
{
    // The layout leaves the register before its page, the reverse of registerInstance.
    m_layout->unregisterInstance();
    HLConfigDataviewObject::unregisterInstance();
}

void HLConfigDataviewPage::loadObjectConfig(const QJsonObject &json, AcqError &err)
{
    m_title = json.value(keyTitle()).toString();
    // Layout and appearance exist since construction and are loaded in place, so their addresses
    // and the modified connections stay valid.
    loadChild(json, m_layout, HLConfigKeys::layout(), err);
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
}

void HLConfigDataviewPage::saveObjectConfig(QJsonObject &json)
{
    json.insert(keyTitle(), m_title);
    saveChild(json, m_layout, HLConfigKeys::layout());
    saveChild(json, m_appear, HLConfigKeys::appearance());
}

// HLConfigDataviewLayout

namespace {
// An element joins with its configuration's ids (a group's nested layout included); both or neither.
bool registerElement(HLConfigDataviewLayoutElement *element, AcqError &err)
{
    if (!registerObject(element, err))
        return false;
    // An element without a configuration is accepted. If the configuration's registration fails,
    // the element's own id, taken just before, is given back so that the list can refuse the
    // element cleanly.
    if (element->elementConfig() && !registerObject(element->elementConfig(), err)) {
        element->unregisterInstance();
        return false;
    }
    return true;
}

// A group's nested elements first, then the configuration's ids and the element's.
void releaseElement(HLConfigDataviewLayoutElement *element)
{
    if (HLConfigDataviewVisualElement *config = element->elementConfig()) {
        // Clearing the nested list runs this same hook for the nested elements, so groups within
        // groups are released from the inside out.
        if (HLConfigDataviewLayout *child = config->childLayout())
            child->elementList().clear();
        config->unregisterInstance();
    }
    element->unregisterInstance();
}
} // namespace

HLConfigDataviewLayout::HLConfigDataviewLayout(HLConfigDataviewPage *page)
    : HLConfigDataviewObject(page->dataview(), QStringLiteral("layout"), page)
    , m_page(page)
    , m_elements(this, registerElement, releaseElement, &HLConfigDataviewLayout::elementAppend,
                 &HLConfigDataviewLayout::elementMoved, &HLConfigDataviewLayout::elementRemoved)
{
}

HLConfigDataviewLayout::HLConfigDataviewLayout(HLConfigDataviewVisualElement *groupElement)
    : HLConfigDataviewObject(groupElement->dataview(), QStringLiteral("layout"), groupElement)
    , m_groupElement(groupElement)
    , m_elements(this, registerElement, releaseElement, &HLConfigDataviewLayout::elementAppend,
                 &HLConfigDataviewLayout::elementMoved, &HLConfigDataviewLayout::elementRemoved)
{
}

HLConfigDataviewLayout::~HLConfigDataviewLayout() = default;

HLConfigDataviewPage *HLConfigDataviewLayout::page() const
{
    // A layout belongs either to a page or to a group element. In the second case the question
    // goes up through the group's own layout, level by level, until one belongs to a page.
    return m_page ? m_page : m_groupElement->page();
}

HLConfigDataviewLayoutElement *HLConfigDataviewLayout::addNewElement(const HLVisualElementPlugin *plugin,
                                                                     AcqError &err, int pos, bool spanToEnd)
{
    // A null plugin is tolerated, so the result of a plugin lookup can be passed in directly.
    if (!plugin)
        return nullptr;
    QStringList taken;
    for (const HLConfigDataviewLayoutElement *e : elements())
        taken << e->name();
    auto element = std::make_unique<HLConfigDataviewLayoutElement>(this, uniqueName(plugin->displayName(), taken));
    // The configuration is created and attached before the insert, so the element and its
    // configuration are registered together.
    element->setElementConfig(plugin->createConfig(element.get(), true));
    // The new element goes one row below the last one in list order, which need not be the lowest
    // on screen: with rows 0, 4 and 2 in the list it gets row 3. In an empty layout it keeps its
    // initial row.
    if (!m_elements.isEmpty())
        element->cellPosition().setRow(m_elements.last()->cellPosition().row() + 1);
    // A column span of 0 stretches the element to the last column, however many there are.
    if (spanToEnd)
        element->cellPosition().setColumnSpan(0);
    return m_elements.insert(std::move(element), err, pos);
}

// Looks at this layout's direct elements and does not descend into groups. Type and id must both
// match.
HLConfigDataviewVisualElement *HLConfigDataviewLayout::visualElementById(const QString &typeId,
                                                                         HLObjectInstanceId id) const
{
    for (const HLConfigDataviewLayoutElement *e : elements()) {
        HLConfigDataviewVisualElement *config = e->elementConfig();
        if (config && config->typeId() == typeId && config->instanceId().value() == id.value())
            return config;
    }
    return nullptr;
}

void HLConfigDataviewLayout::loadObjectConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonArray elements = json.value(QStringLiteral("Elements")).toArray();
    for (int i = 0; i < elements.size(); ++i) {
        // Elements that already exist, such as those a group creates for itself, are reused by
        // position instead of being replaced; those beyond the stored count are left as they are.
        if (i < m_elements.size()) {
            // Loaded in place: it leaves the register while its stored id is read.
            HLConfigDataviewLayoutElement *element = m_elements.items().at(i);
            // Has to happen before the load, which deletes the old configuration; its id would
            // otherwise stay taken by an object that no longer exists.
            if (HLConfigDataviewVisualElement *config = element->elementConfig())
                config->unregisterInstance();
            element->unregisterInstance();
            element->load(elements.at(i).toObject(), err);
            // Puts the element back under the id just read, and then its new configuration, which
            // may be absent.
            if (registerObject(element, err) && element->elementConfig())
                registerObject(element->elementConfig(), err);
            continue;
        }
        auto element = std::make_unique<HLConfigDataviewLayoutElement>(this, QString());
        element->load(elements.at(i).toObject(), err);
        m_elements.insert(std::move(element), err, i);
    }
}

void HLConfigDataviewLayout::saveObjectConfig(QJsonObject &json)
{
    json.insert(QStringLiteral("Elements"), hlDataviewSaveList(elements()));
}

// HLConfigDataviewLayoutElement

HLConfigDataviewLayoutElement::HLConfigDataviewLayoutElement(HLConfigDataviewLayout *layout, const QString &name)
    : HLConfigDataviewObject(layout->dataview(), QStringLiteral("layout_element"), layout), m_layout(layout),
      m_name(name)
{
    // The cell is a plain value with no link to its element, so a change in it is turned here into
    // the element's positionChanged signal and modified state.
    connect(&m_cell, &HLStoredObject::modified, this, [this]() {
        emit positionChanged();
        setModified();
    });
}

HLConfigDataviewLayoutElement::~HLConfigDataviewLayoutElement() = default;

// The element owns its configuration and deletes the previous one at once, so pointers to it
// become invalid and its id should be released beforehand. Passing null removes it.
void HLConfigDataviewLayoutElement::setElementConfig(HLConfigDataviewVisualElement *config)
{
    if (config == m_config)
        return;
    delete m_config;
    m_config = config;
}

void HLConfigDataviewLayoutElement::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void HLConfigDataviewLayoutElement::loadObjectConfig(const QJsonObject &json, AcqError &err)
{
    setName(json.value(HLConfigKeys::name()).toString());
    // The cell reads from the same object as the name, so its row, column and span keys lie beside
    // the name, while the configuration has an object of its own under "Widget".
    m_cell.load(json, err);
    // Removes the old configuration in any case, so an entry without a "Widget" object leaves the
    // element with none.
    setElementConfig(nullptr);
    const QJsonValue widget = json.value(QStringLiteral("Widget"));
    if (widget.isObject())
        m_config = HLDataviewPlugins::instance().elementConfigFromJson(widget.toObject(), this, err);
}

void HLConfigDataviewLayoutElement::saveObjectConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::name(), m_name);
    m_cell.save(json);
    // Without a configuration the "Widget" key is left out, which loadObjectConfig reads as no
    // configuration.
    if (m_config) {
        QJsonObject widget;
        m_config->save(widget);
        json.insert(QStringLiteral("Widget"), widget);
    }
}

// HLConfigDataview

HLConfigDataview::HLConfigDataview(HLConfig *root)
    : HLConfigInstanceIDObject(root->idRegister(), QStringLiteral("dataview"))
    , m_register(new HLConfigObjectsIDTracker(root, QStringLiteral("dataview_cfg")))
    , m_windows(
          this, registerObject,
          [](HLConfigDataviewWindow *window) {
              // Clearing the pages runs the page hook for each of them, which releases their
              // elements, layouts and own ids before the window gives up its id.
              window->pageList().clear();
              window->unregisterInstance();
          },
          &HLConfigDataview::windowAppend, &HLConfigDataview::windowMoved, &HLConfigDataview::windowRemoved)
    , m_shared(this, registerObject, unregisterObject, &HLConfigDataview::sharedObjectAppend,
               &HLConfigDataview::sharedObjectMoved, &HLConfigDataview::sharedObjectRemoved)
{
    // The register was created without a connection to this object's lifetime; as a child it is
    // deleted along with the data view.
    m_register->setParent(this);
    AcqError err;
    // A new data view starts with one window, whose constructor adds the main page, so there is a
    // layout to fill below.
    HLConfigDataviewWindow *window =
        m_windows.insert(std::make_unique<HLConfigDataviewWindow>(this, tr("Main Window")), err);
    const HLDataviewPlugins &plugins = HLDataviewPlugins::instance();
    const auto &family = HLPluginFamily<HLVisualElementPlugin>::instance();
    if (window && !window->pages().isEmpty()) {
        HLConfigDataviewLayout *layout = window->pages().first()->layout();
        // The time panel goes in first and spans all columns; the graph is added after it and so
        // lands one row lower with its normal span.
        layout->addNewElement(family.find(plugins.timePanelId()), err, -1, true);
        layout->addNewElement(family.find(plugins.timeGraphId()), err, -1, false);
    }
}

HLConfigDataview::~HLConfigDataview() = default;

HLConfigDataviewSharedObject *HLConfigDataview::findSharedObject(const HLObjectInstanceRef &ref) const
{
    for (HLConfigDataviewSharedObject *obj : sharedObjects()) {
        // Tests the type key and then the whole reference, so an object of another type or scope
        // with the same id number is not mistaken for the one wanted.
        if (obj->typeKey() == ref.objType() && obj->instanceRef() == ref)
            return obj;
    }
    return nullptr;
}

QList<HLConfigDataviewSharedObject *> HLConfigDataview::typeSharedObjects(const QString &typeId) const
{
    QList<HLConfigDataviewSharedObject *> list;
    for (HLConfigDataviewSharedObject *obj : sharedObjects()) {
        if (obj->plugin()->typeId() == typeId)
            list << obj;
    }
    return list;
}

// A null plugin gives an empty list, so callers need not check a lookup that failed.
QList<HLConfigDataviewSharedObject *>
HLConfigDataview::pluginSharedObjects(const HLDataviewSharedObjectPlugin *plugin) const
{
    return plugin ? typeSharedObjects(plugin->typeId()) : QList<HLConfigDataviewSharedObject *>();
}

// Collects from the top layout of each page and leaves out elements without a configuration.
// Elements nested in groups are not part of the result.
QList<HLConfigDataviewVisualElement *> HLConfigDataview::visualElements() const
{
    QList<HLConfigDataviewVisualElement *> list;
    for (const HLConfigDataviewWindow *w : windows()) {
        for (const HLConfigDataviewPage *p : w->pages()) {
            for (const HLConfigDataviewLayoutElement *e : p->layout()->elements()) {
                if (e->elementConfig())
                    list << e->elementConfig();
            }
        }
    }
    return list;
}

QString HLConfigDataview::newWindowTitle() const
{
    QStringList taken;
    for (const HLConfigDataviewWindow *w : windows())
        taken << w->title();
    return uniqueName(tr("Window"), taken);
}

void HLConfigDataview::clear()
{
    // Windows go before the shared objects, so the elements are released while the objects they
    // may refer to still exist.
    m_windows.clear();
    m_shared.clear();
}

void HLConfigDataview::loadInstConfig(const QJsonObject &json, AcqError &err)
{
    // The lists must be emptied before the register is reset, since releasing their objects uses
    // the ids in it. The register's stored state is then read before any object asks for an id.
    clear();
    m_register->reset();
    loadChild(json, m_register, HLConfigObjectsIDTracker::staticModuleName(), err);

    const HLDataviewPlugins &plugins = HLDataviewPlugins::instance();
    // Shared objects come before the windows, so references inside the elements can be resolved as
    // soon as they are loaded.
    const QJsonArray shared = json.value(QStringLiteral("SharedObjs")).toArray();
    for (const QJsonValue &v : shared) {
        // Each object has its own error, so a bad one is reported and left out without failing the
        // whole load or affecting the next one.
        AcqError own;
        std::unique_ptr<HLConfigDataviewSharedObject> obj(plugins.sharedObjectConfigFromJson(v.toObject(), this, own));
        // The insert writes to the same error, so an object that loads but cannot be registered is
        // reported below too.
        if (obj && own.isSuccess())
            m_shared.insert(std::move(obj), own);
        if (!own.isSuccess())
            reportDropped(tr("shared object \"%1\"").arg(HLConfigDataviewSharedObject::typeKeyFromJson(v.toObject())),
                          own);
    }
    // One bad window is dropped and reported; the others load.
    const QJsonArray windows = json.value(QStringLiteral("Windows")).toArray();
    for (const QJsonValue &v : windows) {
        // Created without the default page, because its pages come from the JSON.
        auto window = std::make_unique<HLConfigDataviewWindow>(this, QString(), false);
        AcqError own;
        window->load(v.toObject(), own);
        if (own.isSuccess())
            m_windows.insert(std::move(window), own);
        else
            window->pageList().clear(); // the ids its pages took; the window goes with its pointer
        // Tested again after the insert, so this covers a window that failed to load as well as
        // one that loaded but was refused by the list.
        if (!own.isSuccess())
            reportDropped(tr("window \"%1\"").arg(v.toObject().value(keyTitle()).toString()), own);
    }
}

void HLConfigDataview::saveInstConfig(QJsonObject &json)
{
    saveChild(json, m_register, HLConfigObjectsIDTracker::staticModuleName());
    const HLDataviewPlugins &plugins = HLDataviewPlugins::instance();
    QJsonArray shared;
    for (HLConfigDataviewSharedObject *obj : sharedObjects()) {
        QJsonObject o;
        // The plugins write the object, as the counterpart of sharedObjectConfigFromJson, which
        // reads it back on loading.
        plugins.sharedObjectConfigToJson(o, obj);
        shared.append(o);
    }
    json.insert(QStringLiteral("SharedObjs"), shared);
    json.insert(QStringLiteral("Windows"), hlDataviewSaveList(windows()));
}
