#ifndef TABLEAUTOSCROLLER_H
#define TABLEAUTOSCROLLER_H

#include <QObject>

class QAbstractItemView;

// When and how a table scrolls to new rows.
class TableAutoScrollMode
{
public:
    virtual ~TableAutoScrollMode() = default;
    // Asked before rows are inserted: should the view scroll after the insertion.
    virtual bool needsScroll(QAbstractItemView *view) const = 0;
    virtual void scroll(QAbstractItemView *view) const = 0;
};

// Scrolls to the bottom exactly when the view showed the bottom before new rows came.
class TableAutoScroller : public QObject
{
    Q_OBJECT
public:
    // The mode is not owned.
    TableAutoScroller(QAbstractItemView *view, const TableAutoScrollMode *mode);

    // The process-wide default: scroll to the bottom when the scroll bar stood at its maximum.
    static const TableAutoScrollMode *scrollMode();

public slots:
    void checkScroll();
    void scrollExec();

private:
    QAbstractItemView *m_view;
    const TableAutoScrollMode *m_mode;
    bool m_connected = false;
};

#endif // TABLEAUTOSCROLLER_H
