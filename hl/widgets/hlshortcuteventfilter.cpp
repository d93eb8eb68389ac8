/*
 * Swallows matching ShortcutOverride events, so the watched widget cannot claim the keys as its
 * own, and matching KeyPress events, so it cannot act on them.
 */
#include "hl/widgets/hlshortcuteventfilter.h"

#include <QKeyEvent>

bool HLShortcutEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((m_ignoreUndo && key->matches(QKeySequence::Undo)) || (m_ignoreRedo && key->matches(QKeySequence::Redo)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
