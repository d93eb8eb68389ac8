#ifndef TABLECOPYACTION_H
#define TABLECOPYACTION_H

#include <QAction>

class QTableView;

// Copies the selected cells of a table view to the clipboard: cells of a row separated by tabs, rows by line
// feeds. Fires on the standard Copy keys while the view has the focus once it is added to the view's actions.
class TableCopyAction : public QAction
{
    Q_OBJECT
public:
    explicit TableCopyAction(QTableView *view);

    // The text that copy() puts on the clipboard.
    QString selectedText() const;

public slots:
    void copy();
    void retranslate();

private:
    QTableView *m_view;
};

#endif // TABLECOPYACTION_H
