#ifndef HLSHAREDACTION_H
#define HLSHAREDACTION_H

#include <QAction>
#include <QObject>
#include <QSharedPointer>
#include <QWeakPointer>

// Gives several owners the same QAction while any of them holds it; a new one is made after all let go.
class HLSharedAction : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QSharedPointer<QAction> action();

public slots:
    void retranslate();

protected:
    // Called by action() in the GUI thread to prepare a newly created action (icon, shortcut, connections).
    virtual void initAction(QAction *action) = 0;
    // The translated text of the action; asked at creation and by retranslate().
    virtual QString actionText() const = 0;

private:
    QWeakPointer<QAction> m_action;
};

#endif // HLSHAREDACTION_H
