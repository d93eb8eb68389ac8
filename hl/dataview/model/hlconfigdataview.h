#ifndef HLCONFIGDATAVIEW_H
#define HLCONFIGDATAVIEW_H

#include "hl/config/hlconfiginstanceidobject.h"
#include "hl/core/hlownedlist.h"
#include "hl/dataview/model/hlconfigappearobjects.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>

#include <memory>

class HLConfigDataview;
class HLConfigDataviewLayout;
class HLConfigDataviewLayoutElement;
class HLConfigDataviewPage;
class HLConfigDataviewSharedObject;
class HLConfigDataviewWindow;
class HLDataviewSharedObjectPlugin;
class HLVisualElementPlugin;

// The data-view tree: data view > windows > pages > layout > layout elements > element configuration (a group
// element holds a nested layout). Every object has an instance id in its data view's register (scope
// "dataview_cfg"); it is registered while it is in a list and keeps its id while it exists. The four lists
// (windows, shared objects, pages, elements) are HLOwnedLists (contract in hl/core/hlownedlist.h), handed out by
// windowList(), sharedObjectList(), pageList() and elementList() for changes: insert takes the object (a refused one
// is deleted at once, err says why), remove signals "...Removed" and deletes the object only later. Main thread only.

// The objects of list saved in order, one JSON object each.
template <typename T> QJsonArray hlDataviewSaveList(const QList<T *> &list)
{
    QJsonArray array;
    for (T *item : list) {
        QJsonObject obj;
        item->save(obj);
        array.append(obj);
    }
    return array;
}

// Base of everything inside a data view.
class HLConfigDataviewObject : public HLConfigInstanceIDObject
{
    Q_OBJECT
public:
    HLConfigDataviewObject(HLConfigDataview *dataview, const QString &objType, QObject *parent);
    ~HLConfigDataviewObject() override;

    HLConfigDataview *dataview() const { return m_dataview; }

    void loadInstConfig(const QJsonObject &json, AcqError &err) final;
    void saveInstConfig(QJsonObject &json) final;
    // The object's own members after "InstanceRef"; called through load / save in the main thread, contract
    // of HLConfigObject::loadConfig / saveConfig.
    virtual void loadObjectConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveObjectConfig(QJsonObject &json) = 0;

private:
    HLConfigDataview *m_dataview;
};

// The configuration of one visual element, made by its kind's plugin; stored as {"TypeKey", ...}.
class HLConfigDataviewVisualElement : public HLConfigDataviewObject
{
    Q_OBJECT
public:
    HLConfigDataviewVisualElement(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLConfigDataviewVisualElement() override;

    const HLVisualElementPlugin *plugin() const { return m_plugin; }
    HLConfigDataviewLayoutElement *layoutElement() const { return m_element; }
    HLConfigDataviewPage *page() const;
    QString typeId() const;
    bool isRemovable() const;
    static QString typeKeyFromJson(const QJsonObject &json);

    // Registers the element, then its nested layout; unregisters in the reverse order.
    void registerInstance(AcqError &err) override;
    void unregisterInstance() override;
    void loadObjectConfig(const QJsonObject &json, AcqError &err) final;
    void saveObjectConfig(QJsonObject &json) final;

    // The nested layout of a group element; null for other kinds. Main thread.
    virtual HLConfigDataviewLayout *childLayout() const { return nullptr; }
    // The kind's own members beside "TypeKey"; contract of HLConfigObject::loadConfig / saveConfig.
    virtual void loadElementConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveElementConfig(QJsonObject &json) = 0;

private:
    const HLVisualElementPlugin *m_plugin;
    HLConfigDataviewLayoutElement *m_element;
};

// A reference to a shared object: the kind's type id as its fixed object type.
class HLDataviewSharedObjectRef : public HLObjectInstanceRef
{
public:
    HLDataviewSharedObjectRef() = default;
    HLDataviewSharedObjectRef(const HLDataviewSharedObjectRef &other) = default;
    HLDataviewSharedObjectRef(const HLDataviewSharedObjectPlugin *plugin, const QString &scope,
                              HLObjectInstanceId id = HLObjectInstanceId());
    HLDataviewSharedObjectRef &operator=(const HLDataviewSharedObjectRef &other) = default;
};

// An object several elements share, made by its kind's plugin; stored as {"TypeKey", ...}.
class HLConfigDataviewSharedObject : public HLConfigDataviewObject
{
    Q_OBJECT
public:
    HLConfigDataviewSharedObject(const HLDataviewSharedObjectPlugin *plugin, HLConfigDataview *dataview,
                                 QObject *parent);
    ~HLConfigDataviewSharedObject() override;

    const HLDataviewSharedObjectPlugin *plugin() const { return m_plugin; }
    HLDataviewSharedObjectRef ref() const;
    static QString typeKeyFromJson(const QJsonObject &json);

    void loadObjectConfig(const QJsonObject &json, AcqError &err) final;
    void saveObjectConfig(QJsonObject &json) final;
    // The kind's own members beside "TypeKey"; contract of HLConfigObject::loadConfig / saveConfig.
    virtual void loadSharedObjConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveSharedObjConfig(QJsonObject &json) = 0;

private:
    const HLDataviewSharedObjectPlugin *m_plugin;
};

// An element's pointer to a shared object ("Ref"); follows the data view's shared objects as they come and go.
class HLConfigDataviewSharedObjectPointer : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigDataviewSharedObjectPointer(HLConfigDataview *dataview, const HLDataviewSharedObjectPlugin *plugin,
                                        bool clearOnRemove);

    const HLDataviewSharedObjectRef &ref() const { return m_ref; }
    HLConfigDataviewSharedObject *object() const { return m_object; }
    void setObject(HLConfigDataviewSharedObject *object);
    void setRef(const HLDataviewSharedObjectRef &ref);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void pointerChanged();

public slots:
    void onObjectAppend(HLConfigDataviewSharedObject *object);
    void onObjectRemoved(HLConfigDataviewSharedObject *object);

private:
    void lookUp();

    QPointer<HLConfigDataview> m_dataview; // the pointer lives under the root and may outlast its data view
    bool m_clearOnRemove;
    HLDataviewSharedObjectRef m_ref;
    HLConfigDataviewSharedObject *m_object = nullptr;
};

// Where a window opens: percent of the screen's available area, screen number and window state.
class HLConfigDataviewWindowPosition : public HLConfigObject
{
    Q_OBJECT
public:
    enum WindowState { Normal = 0, Maximized = 1, FullScreen = 2 };

    explicit HLConfigDataviewWindowPosition(HLConfig *root, QObject *parent = nullptr);

    int screenNumber() const { return m_screen; }
    int windowState() const { return m_state; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // Copies the six values; marks nothing.
    void assign(const HLConfigDataviewWindowPosition &other);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    void setScreenNumber(int screen);
    void setWindowState(int state);
    void setX(double x);
    void setY(double y);
    void setWidth(double width);
    void setHeight(double height);

private:
    void normalize();

    int m_screen;
    double m_x = 0;
    double m_y = 0;
    double m_width = 100;
    double m_height = 100;
    int m_state = Maximized;
};

class HLConfigDataviewWindow : public HLConfigDataviewObject
{
    Q_OBJECT
public:
    // withDefaultPage: a new window gets its "Main Page"; a window about to be loaded gets none.
    HLConfigDataviewWindow(HLConfigDataview *dataview, const QString &title, bool withDefaultPage = true);
    ~HLConfigDataviewWindow() override;

    const QString &title() const { return m_title; }
    HLConfigDataviewWindowPosition *position() const { return m_position; }
    const QList<HLConfigDataviewPage *> &pages() const { return m_pages.items(); }
    // Signals pageAppend, pageMoved, pageRemoved.
    HLOwnedList<HLConfigDataviewPage> &pageList() { return m_pages; }
    const HLOwnedList<HLConfigDataviewPage> &pageList() const { return m_pages; }
    QString newPageTitle() const;

    void loadObjectConfig(const QJsonObject &json, AcqError &err) override;
    void saveObjectConfig(QJsonObject &json) override;

signals:
    void pageAppend(HLConfigDataviewPage *page);
    void pageRemoved(HLConfigDataviewPage *page);
    void pageMoved(HLConfigDataviewPage *page);
    void titleChanged(const QString &title);
    void positionChanged();

public slots:
    void setTitle(const QString &title);
    void setPosition(const HLConfigDataviewWindowPosition &position);

private:
    QString m_title;
    HLConfigDataviewWindowPosition *m_position;
    HLOwnedList<HLConfigDataviewPage> m_pages;
};

class HLConfigDataviewPageAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigDataviewPageAppear(HLConfig *root, QObject *parent = nullptr);

    HLConfigOptionalBackground *background() const { return m_background; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigOptionalBackground *m_background;
};

class HLConfigDataviewPage : public HLConfigDataviewObject
{
    Q_OBJECT
public:
    HLConfigDataviewPage(HLConfigDataviewWindow *window, const QString &title);
    ~HLConfigDataviewPage() override;

    HLConfigDataviewWindow *window() const { return m_window; }
    const QString &title() const { return m_title; }
    HLConfigDataviewLayout *layout() const { return m_layout; }
    HLConfigDataviewPageAppear *appearance() const { return m_appear; }
    // The page's layout or a nested one with that id (depth first).
    HLConfigDataviewLayout *layoutById(HLObjectInstanceId id) const;

    // Registers the page, then its layout; unregisters in the reverse order.
    void registerInstance(AcqError &err) override;
    void unregisterInstance() override;
    void loadObjectConfig(const QJsonObject &json, AcqError &err) override;
    void saveObjectConfig(QJsonObject &json) override;

signals:
    void titleChanged(const QString &title);

public slots:
    void setTitle(const QString &title);

private:
    HLConfigDataviewWindow *m_window;
    QString m_title;
    HLConfigDataviewLayout *m_layout;
    HLConfigDataviewPageAppear *m_appear;
};

class HLConfigDataviewLayout : public HLConfigDataviewObject
{
    Q_OBJECT
public:
    // The layout of a page.
    explicit HLConfigDataviewLayout(HLConfigDataviewPage *page);
    // The nested layout of a group element's configuration.
    explicit HLConfigDataviewLayout(HLConfigDataviewVisualElement *groupElement);
    ~HLConfigDataviewLayout() override;

    HLConfigDataviewPage *page() const;
    HLConfigDataviewVisualElement *groupElement() const { return m_groupElement; }
    const QList<HLConfigDataviewLayoutElement *> &elements() const { return m_elements.items(); }
    // Signals elementAppend, elementMoved, elementRemoved.
    HLOwnedList<HLConfigDataviewLayoutElement> &elementList() { return m_elements; }
    const HLOwnedList<HLConfigDataviewLayoutElement> &elementList() const { return m_elements; }
    HLConfigDataviewLayoutElement *addNewElement(const HLVisualElementPlugin *plugin, AcqError &err, int pos = -1,
                                                 bool spanToEnd = false);
    HLConfigDataviewVisualElement *visualElementById(const QString &typeId, HLObjectInstanceId id) const;

    void loadObjectConfig(const QJsonObject &json, AcqError &err) override;
    void saveObjectConfig(QJsonObject &json) override;

signals:
    void elementAppend(HLConfigDataviewLayoutElement *element);
    void elementRemoved(HLConfigDataviewLayoutElement *element);
    void elementMoved(HLConfigDataviewLayoutElement *element);

private:
    HLConfigDataviewPage *m_page = nullptr;
    HLConfigDataviewVisualElement *m_groupElement = nullptr;
    HLOwnedList<HLConfigDataviewLayoutElement> m_elements;
};

class HLConfigDataviewLayoutElement : public HLConfigDataviewObject
{
    Q_OBJECT
public:
    HLConfigDataviewLayoutElement(HLConfigDataviewLayout *layout, const QString &name);
    ~HLConfigDataviewLayoutElement() override;

    HLConfigDataviewLayout *layout() const { return m_layout; }
    HLConfigDataviewPage *page() const { return m_layout->page(); }
    const QString &name() const { return m_name; }
    HLConfigDataviewVisualElement *elementConfig() const { return m_config; }
    // Takes a configuration made for this element (the previous one is deleted).
    void setElementConfig(HLConfigDataviewVisualElement *config);
    HLConfigCellPosition &cellPosition() { return m_cell; }
    const HLConfigCellPosition &cellPosition() const { return m_cell; }

    void loadObjectConfig(const QJsonObject &json, AcqError &err) override;
    void saveObjectConfig(QJsonObject &json) override;

signals:
    void nameChanged(const QString &name);
    void positionChanged();

public slots:
    void setName(const QString &name);

private:
    HLConfigDataviewLayout *m_layout;
    QString m_name;
    HLConfigDataviewVisualElement *m_config = nullptr;
    HLConfigCellPosition m_cell;
};

class HLConfigDataview : public HLConfigInstanceIDObject
{
    Q_OBJECT
public:
    // A new data view holds the default content: "Main Window" / "Main Page" with the time panel and a time graph.
    explicit HLConfigDataview(HLConfig *root);
    ~HLConfigDataview() override;

    HLConfigObjectsIDTracker *objectsRegister() const { return m_register; }
    const QList<HLConfigDataviewWindow *> &windows() const { return m_windows.items(); }
    const QList<HLConfigDataviewSharedObject *> &sharedObjects() const { return m_shared.items(); }
    // Signal windowAppend, windowMoved, windowRemoved; sharedObjectAppend, sharedObjectMoved, sharedObjectRemoved.
    HLOwnedList<HLConfigDataviewWindow> &windowList() { return m_windows; }
    const HLOwnedList<HLConfigDataviewWindow> &windowList() const { return m_windows; }
    HLOwnedList<HLConfigDataviewSharedObject> &sharedObjectList() { return m_shared; }

    HLConfigDataviewSharedObject *findSharedObject(const HLObjectInstanceRef &ref) const;
    QList<HLConfigDataviewSharedObject *> typeSharedObjects(const QString &typeId) const;
    QList<HLConfigDataviewSharedObject *> pluginSharedObjects(const HLDataviewSharedObjectPlugin *plugin) const;
    QList<HLConfigDataviewVisualElement *> visualElements() const;
    QString newWindowTitle() const;
    // Removes every window and shared object.
    void clear();

    void loadInstConfig(const QJsonObject &json, AcqError &err) override;
    void saveInstConfig(QJsonObject &json) override;

signals:
    void windowAppend(HLConfigDataviewWindow *window);
    void windowRemoved(HLConfigDataviewWindow *window);
    void windowMoved(HLConfigDataviewWindow *window);
    void sharedObjectAppend(HLConfigDataviewSharedObject *object);
    void sharedObjectMoved(HLConfigDataviewSharedObject *object);
    void sharedObjectRemoved(HLConfigDataviewSharedObject *object);

private:
    HLConfigObjectsIDTracker *m_register;
    HLOwnedList<HLConfigDataviewWindow> m_windows;
    HLOwnedList<HLConfigDataviewSharedObject> m_shared;
};

#endif // HLCONFIGDATAVIEW_H
