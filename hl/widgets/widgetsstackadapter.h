#ifndef WIDGETSSTACKADAPTER_H
#define WIDGETSSTACKADAPTER_H

#include <QObject>
#include <QWidget>

class QStackedWidget;

// A page stack of objects seen as QObjects, for a page base that serves several families' stacks (see
// WidgetsStackTemplate for what each call does).
class WidgetsStackIface
{
public:
    virtual ~WidgetsStackIface() = default;
    virtual void setEditEnabled(bool enabled) = 0;
    virtual void setCurrentObject(QObject *object) = 0;
    virtual void releaseObject(QObject *object) = 0;
    virtual void releaseAll() = 0;
    virtual QWidget *currentWidget() const = 0;
    virtual QObject *currentObject() const = 0;
    virtual QWidget *blankPage() const = 0;
};

// A family's WidgetsStackTemplate Stack of Object behind WidgetsStackIface; the objects it is handed are Objects.
template <class Stack, class Object> class WidgetsStackAdapter final : public WidgetsStackIface
{
public:
    explicit WidgetsStackAdapter(QStackedWidget *stack)
        : m_stack(stack)
    {}

    void setEditEnabled(bool enabled) override { m_stack.setEditEnabled(enabled); }
    void setCurrentObject(QObject *object) override { m_stack.setCurrentObject(static_cast<Object *>(object)); }
    void releaseObject(QObject *object) override { m_stack.releaseObject(static_cast<Object *>(object)); }
    void releaseAll() override { m_stack.releaseAll(); }
    QWidget *currentWidget() const override { return m_stack.currentWidget(); }
    QObject *currentObject() const override { return m_stack.currentObject(); }
    QWidget *blankPage() const override { return m_stack.blankPage(); }

private:
    Stack m_stack;
};

#endif // WIDGETSSTACKADAPTER_H
