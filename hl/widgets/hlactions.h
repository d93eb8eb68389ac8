#ifndef HLACTIONS_H
#define HLACTIONS_H

#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

namespace HLActions {
// An action of a tool bar or context menu: its object name, icon and keys; the text is set where it is translated.
// Where several lists with the same keys are on screen together, Qt::WidgetWithChildrenShortcut makes only the one
// holding the focus react.
QAction *make(QObject *parent, const char *name, const QString &icon, const QKeySequence &shortcut = QKeySequence(),
              Qt::ShortcutContext context = Qt::WindowShortcut);
} // namespace HLActions

#endif // HLACTIONS_H
