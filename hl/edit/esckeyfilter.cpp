/*
 * Returning true ends delivery of the key press; the key release still passes.
 */
#include "hl/edit/esckeyfilter.h"

#include <QKeyEvent>

bool EscKeyFilter::eventFilter(QObject *, QEvent *event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
}
