#ifndef HLTEXTEDIT_H
#define HLTEXTEDIT_H

#include <QTextEdit>

class HLTextChangeTracker;

// A multi-line edit whose changes come as change records and whose Undo and Redo keys reach the window.
class HLTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit HLTextEdit(QWidget *parent = nullptr);

    HLTextChangeTracker *tracker() const { return m_tracker; }

public slots:
    void removeSelectedText();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void onTextChanged();
    void onCursorPosChanged();

private:
    HLTextChangeTracker *m_tracker;
    int m_curPos = 0;
    int m_prevPos = 0;
};

#endif // HLTEXTEDIT_H
