/*
 * Keeps a stack of windows through QPointer, so a destroyed window reads as null while its entry
 * stays until popped.
 */
#include "hl/edit/hlmainwindowtracker.h"

HLMainWindowTracker::HLMainWindowTracker(QObject *parent)
    : QObject(parent)
{}

HLMainWindowTracker *HLMainWindowTracker::instance()
{
    static HLMainWindowTracker tracker;
    return &tracker;
}

void HLMainWindowTracker::pushWindow(QWidget *window)
{
    // Only a repeat of the top is dropped: pushing A, B, A stores three entries.
    if (!m_windows.isEmpty() && m_windows.last() == window)
        return;
    m_windows.append(window);
    emit windowChanged(window);
}

void HLMainWindowTracker::popWindow(QWidget *window)
{
    if (m_windows.isEmpty())
        return;
    if (!window || m_windows.last() == window)
        m_windows.removeLast();
}

QWidget *HLMainWindowTracker::topWindow() const
{
    return m_windows.isEmpty() ? nullptr : m_windows.last().data();
}
