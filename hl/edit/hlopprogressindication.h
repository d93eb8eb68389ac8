#ifndef HLOPPROGRESSINDICATION_H
#define HLOPPROGRESSINDICATION_H

#include "hl/core/hlbgtask.h"
#include "hl/core/hlopinfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QProgressDialog>

// The one modal progress dialog of the application's long operations; one operation is shown at a time.
class HLOpProgressIndication : public QObject
{
    Q_OBJECT
public:
    // How long an operation runs before its dialog shows up, and after the indication is unblocked again.
    static constexpr int defaultShowDelayMs = 500;
    static constexpr int defaultUnblockedShowDelayMs = 200;

    explicit HLOpProgressIndication(QObject *parent = nullptr);
    ~HLOpProgressIndication() override;

    static HLOpProgressIndication *instance();

    // Keeps events flowing until the operation with this id has finished; result gets its finish state.
    bool waitOpStart(const QString &id, HLFinishState &result);

    bool isEnabled() const { return m_enabled; }
    int showDelayMs() const { return m_showDelayMs; }
    int unblockedShowDelayMs() const { return m_unblockedShowDelayMs; }
    // For tests; applies to the dialogs shown from then on.
    void setShowDelays(int showMs, int unblockedShowMs);
    // The dialog of the shown (or last shown) operation, or null.
    QProgressDialog *dialog() const { return m_dialog.data(); }
    const HLOpInfo &currentOp() const { return m_currentOp; }

signals:
    void opSuccessFinished(QString msg);
    void stateChanged(bool progr);

public slots:
    void setEnabled(bool en);
    void blockIndication(bool block);
    void showOpStart(HLOpInfo opInfo);
    void showOpProgress(QString id, HLProgressState progr);
    void showOpFinish(QString id, HLFinishState state);
    void showOpFinish(QString id);
    void onOpCancelRequest();

private:
    bool m_enabled = false;
    int m_showDelayMs = defaultShowDelayMs;
    int m_unblockedShowDelayMs = defaultUnblockedShowDelayMs;
    QPointer<QProgressDialog> m_dialog;
    HLOpInfo m_currentOp;
    QString m_waitedId;
    HLFinishState m_waitedResult;
    QObject *m_escFilter;
};

#endif // HLOPPROGRESSINDICATION_H
