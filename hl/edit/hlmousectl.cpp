/*
 * Counts nested locks and signals only the outermost pair: two traceLock calls emit traceLocked
 * once, and traceUnlocked comes with the second traceUnlock.
 */
#include "hl/edit/hlmousectl.h"

#include "hl/edit/hleditlog.h"

HLMouseCtl::HLMouseCtl(QObject *parent)
    : QObject(parent)
{}

HLMouseCtl *HLMouseCtl::instance()
{
    static HLMouseCtl ctl;
    return &ctl;
}

void HLMouseCtl::traceLock()
{
    const int was = m_lockCount++;
    qCDebug(lcHlEdit) << "trace lock" << m_lockCount;
    if (was == 0)
        emit traceLocked();
}

void HLMouseCtl::traceUnlock()
{
    const int was = m_lockCount--;
    qCDebug(lcHlEdit) << "trace lock" << m_lockCount;
    if (was == 1)
        emit traceUnlocked();
}
