#ifndef HLMOUSECTL_H
#define HLMOUSECTL_H

#include <QObject>

// Counts the requests to lock the mouse tracing of graphs.
class HLMouseCtl : public QObject
{
    Q_OBJECT
public:
    explicit HLMouseCtl(QObject *parent = nullptr);

    static HLMouseCtl *instance();

    void traceLock();
    void traceUnlock();
    int lockCount() const { return m_lockCount; }
    bool isTraceLocked() const { return m_lockCount > 0; }

signals:
    void traceLocked();
    void traceUnlocked();

private:
    int m_lockCount = 0;
};

#endif // HLMOUSECTL_H
