#ifndef HLSHORTCUTEVENTFILTER_H
#define HLSHORTCUTEVENTFILTER_H

#include <QObject>

// Keeps the Undo and Redo keys away from a text widget so that they reach the window's Undo and Redo actions.
class HLShortcutEventFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void setIgnoreUndo(bool ignore) { m_ignoreUndo = ignore; }
    void setIgnoreRedo(bool ignore) { m_ignoreRedo = ignore; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_ignoreUndo = true;
    bool m_ignoreRedo = true;
};

#endif // HLSHORTCUTEVENTFILTER_H
