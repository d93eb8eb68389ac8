#ifndef HLLINEEDIT_H
#define HLLINEEDIT_H

#include <QLineEdit>

class HLShortcutEventFilter;
class HLTextChangeTracker;

// A line edit whose changes come as change records and whose Undo and Redo keys reach the window.
class HLLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HLLineEdit(QWidget *parent = nullptr);

    HLTextChangeTracker *tracker() const { return m_tracker; }
    HLShortcutEventFilter *shortcutFilter() const { return m_shortcutFilter; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    HLTextChangeTracker *m_tracker;
    HLShortcutEventFilter *m_shortcutFilter;
};

#endif // HLLINEEDIT_H
