#ifndef HLTEXTCHANGETRACKER_H
#define HLTEXTCHANGETRACKER_H

#include "hl/widgets/edits/hltextchangeinfo.h"

#include <QObject>
#include <QTimer>

// Turns a text widget's text and cursor signals into change records: a change followed by a cursor move is
// reported at once with both positions, one without a cursor move 2 ms later at the last known position.
class HLTextChangeTracker : public QObject
{
    Q_OBJECT
public:
    explicit HLTextChangeTracker(QObject *widget);

    // Forgets a pending change and the last report; called after the editor set the widget's text from
    // the configuration. The next change, whatever its text, is reported.
    void reset();

signals:
    void textChanged(HLTextChangeInfo textChange);

public slots:
    void onWidgetTextChanged(const QString &text);
    void onWidgetPosChanged(int oldPos, int newPos);
    void onPosTimeout();

private:
    void report(int before, int after);

    bool m_pending = false;
    QString m_currentText;
    HLTextChangeInfo m_lastChange;
    // Whether m_lastChange holds a report that was not reset since.
    bool m_reported = false;
    QTimer m_posTimer;
    int m_lastPos = 0;
};

#endif // HLTEXTCHANGETRACKER_H
