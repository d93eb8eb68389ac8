#ifndef WIDGETSSTACKTEMPLATE_H
#define WIDGETSSTACKTEMPLATE_H

#include <QHash>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QWidget>

// Shows one editor page per object in a QStackedWidget: a page is made the first time its object is shown and
// kept until released, so switching between objects rebuilds nothing. Page 0 of the stacked widget is the blank
// page shown for no object or for an object whose page is null. Cached pages are children of the stacked widget
// and die with it; the stack itself deletes them only when released. GUI thread only.
template <class Object, class Widget> class WidgetsStackTemplate
{
public:
    // The stacked widget is not owned; it gets the blank page and an expanding size policy.
    explicit WidgetsStackTemplate(QStackedWidget *stack)
        : m_stack(stack)
        , m_blank(new QWidget(stack))
    {
        m_stack->addWidget(m_blank);
        m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    WidgetsStackTemplate(const WidgetsStackTemplate &) = delete;
    WidgetsStackTemplate &operator=(const WidgetsStackTemplate &) = delete;
    virtual ~WidgetsStackTemplate() = default;

    // Shows object's page (null: the blank page), making it on first display.
    void setCurrentObject(Object *object)
    {
        if (m_currentWidget) {
            widgetHidden(m_currentWidget);
            m_currentWidget = nullptr;
        }
        if (!object) {
            showBlank();
            return;
        }
        auto it = m_cache.find(object);
        if (it == m_cache.end()) {
            Widget *widget = createWidget(object, m_editEnabled);
            if (widget)
                m_stack->addWidget(widget);
            it = m_cache.insert(object, widget);
        }
        Widget *widget = it.value();
        if (!widget) {
            showBlank();
            return;
        }
        widgetShown(widget);
        m_stack->setCurrentWidget(widget);
        m_currentWidget = widget;
        m_currentObject = object;
    }

    // Deletes every cached page, then shows the current object again on a new page.
    void releaseAll()
    {
        Object *object = m_currentObject;
        m_stack->setCurrentWidget(m_blank);
        m_currentWidget = nullptr;
        for (Widget *widget : qAsConst(m_cache)) {
            if (!widget)
                continue;
            m_stack->removeWidget(widget);
            delete widget;
        }
        m_cache.clear();
        m_currentObject = nullptr;
        setCurrentObject(object);
    }

    // The object is going away: forgets it (without saving its page's state) and deletes its page.
    void releaseObject(Object *object)
    {
        if (object && object == m_currentObject) {
            m_currentWidget = nullptr;
            showBlank();
        }
        const auto it = m_cache.find(object);
        if (it == m_cache.end())
            return;
        if (Widget *widget = it.value()) {
            m_stack->removeWidget(widget);
            delete widget;
        }
        m_cache.erase(it);
    }

    // The mode new pages are made in; the caller releases the pages made in the other mode.
    void setEditEnabled(bool enabled) { m_editEnabled = enabled; }
    bool isEditEnabled() const { return m_editEnabled; }
    Widget *currentWidget() const { return m_currentWidget; }
    Object *currentObject() const { return m_currentObject; }
    QStackedWidget *stackedWidget() const { return m_stack; }
    QWidget *blankPage() const { return m_blank; }
    bool isCached(Object *object) const { return m_cache.contains(object); }

protected:
    // Called right before widget becomes the shown page, and right after it stopped being it.
    virtual void widgetShown(Widget *widget) { Q_UNUSED(widget) }
    virtual void widgetHidden(Widget *widget) { Q_UNUSED(widget) }
    // A new page for object without parent, or null when the object has none.
    virtual Widget *createWidget(Object *object, bool editEnabled) = 0;

private:
    void showBlank()
    {
        m_stack->setCurrentWidget(m_blank);
        m_currentObject = nullptr;
    }

    bool m_editEnabled = true;
    Widget *m_currentWidget = nullptr;
    Object *m_currentObject = nullptr;
    QStackedWidget *m_stack;
    QWidget *m_blank;
    QHash<Object *, Widget *> m_cache;
};

#endif // WIDGETSSTACKTEMPLATE_H
