#include "hl/widgets/edits/hltextchangetracker.h"

HLTextChangeTracker::HLTextChangeTracker(QObject *widget)
    : QObject(widget)
{
    static const int registered = qRegisterMetaType<HLTextChangeInfo>("HLTextChangeInfo");
    Q_UNUSED(registered)
    m_posTimer.setSingleShot(true);
    m_posTimer.setInterval(2);
    connect(&m_posTimer, &QTimer::timeout, this, &HLTextChangeTracker::onPosTimeout);
}

void HLTextChangeTracker::reset()
{
    m_pending = false;
    m_posTimer.stop();
    m_lastChange.clear();
    m_reported = false;
}

// Only a repeat of the text last reported is swallowed: a change to the empty text right after a reset, or
// while another change is pending, is the user's and must reach the configuration.
void HLTextChangeTracker::onWidgetTextChanged(const QString &text)
{
    if (!m_pending && m_reported && text == m_lastChange.text)
        return;
    m_currentText = text;
    m_pending = true;
    m_lastChange.clear();
    m_reported = false;
    m_posTimer.start();
}

void HLTextChangeTracker::onWidgetPosChanged(int oldPos, int newPos)
{
    // A line edit's first move comes from -1: the cursor stood at the last position seen (0 at first).
    const int before = oldPos < 0 ? m_lastPos : oldPos;
    m_lastPos = newPos;
    if (m_pending)
        report(before, newPos);
}

void HLTextChangeTracker::onPosTimeout()
{
    if (m_pending)
        report(m_lastPos, m_lastPos);
}

void HLTextChangeTracker::report(int before, int after)
{
    m_posTimer.stop();
    m_lastChange = HLTextChangeInfo(m_currentText, before, after);
    m_reported = true;
    m_pending = false;
    emit textChanged(m_lastChange);
}
