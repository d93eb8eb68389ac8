#ifndef HLMAINWINDOWTRACKER_H
#define HLMAINWINDOWTRACKER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Stack of the top-level windows in front; the top one parents message boxes and progress dialogs.
class HLMainWindowTracker : public QObject
{
    Q_OBJECT
public:
    explicit HLMainWindowTracker(QObject *parent = nullptr);

    static HLMainWindowTracker *instance();

    void pushWindow(QWidget *window);
    // Null: removes the top; otherwise removes the top only when it is window.
    void popWindow(QWidget *window = nullptr);
    // Null when the stack is empty (or its top window is gone).
    QWidget *topWindow() const;
    int depth() const { return m_windows.size(); }

signals:
    void windowChanged(QWidget *window);

private:
    QList<QPointer<QWidget>> m_windows;
};

#endif // HLMAINWINDOWTRACKER_H
