#ifndef TABLEHEIGHTUPDATER_H
#define TABLEHEIGHTUPDATER_H

#include <QObject>
#include <QPointer>

class QTableView;

// Keeps a table's height at what its rows need.
class TableHeightUpdater : public QObject
{
    Q_OBJECT
public:
    enum Flag {
        FixMinimumHeight = 1, // also fix the minimum height and turn the vertical scroll bar off
        ResizeRows = 2,       // resize the rows to their contents before measuring
    };

    TableHeightUpdater(QTableView *view, int flags);

    int flags() const { return m_flags; }
    int lastHeight() const { return m_lastHeight; }

signals:
    void heightChanged(int height);

public slots:
    void updateHeight();
    void onTableRemove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QTableView> m_view;
    int m_flags;
    int m_lastHeight = 0;
};

#endif // TABLEHEIGHTUPDATER_H
