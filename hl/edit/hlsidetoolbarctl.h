#ifndef HLSIDETOOLBARCTL_H
#define HLSIDETOOLBARCTL_H

#include <QObject>
#include <QPointer>

class QAction;
class QToolBar;
class QWidget;

// Puts a tool bar along one side of a widget's existing layout; its actions also go to an optional target widget.
class HLSideToolBarCtl : public QObject
{
    Q_OBJECT
public:
    HLSideToolBarCtl(QWidget *widget, QWidget *actionsTarget, Qt::Alignment side);

    // Appends when position is negative or past the end, else inserts before the action at position.
    void addAction(QAction *action, int position = -1);
    void setVisible(bool visible);
    QToolBar *toolBar() const { return m_toolBar; }

private:
    QToolBar *m_toolBar;
    QPointer<QWidget> m_actionsTarget;
};

#endif // HLSIDETOOLBARCTL_H
