#ifndef HLDATAVIEWSTORAGEMANUALWRITECTRL_H
#define HLDATAVIEWSTORAGEMANUALWRITECTRL_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/engine/hlexecscheme.h"

#include <QAction>
#include <QObject>
#include <QPointer>

// The checkable "Storage Writing" tool-bar action of an experiment: a click asks the scheme's storage write
// control to start or stop writing at the current execution time, and the control's notices check and uncheck
// it. Made by the controller in every build; offers the action only in acquisition mode with a write control.
// GUI thread.
class HLDataviewStorageManualWriteCtrl : public QObject, public HLDataviewVisualItem
{
    Q_OBJECT
public:
    explicit HLDataviewStorageManualWriteCtrl(QObject *parent = nullptr);
    ~HLDataviewStorageManualWriteCtrl() override;

    QAction *action() const { return m_action; }
    bool isWriting() const { return m_writing; }
    bool isEnabled() const { return m_enabled; }

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    void setSession(const HLExecSessionInfo *session) override;
    void storageWriteStarted(HLRelTime time) override;
    void storageWriteStopped(HLRelTime time) override;
    void retranslate() override;
    void clearSession() override;
    void cleanup() override;

signals:
    void writeStartRequest(HLRelTime time);
    void writeStopRequest(HLRelTime time);

public slots:
    void onActionActivated(bool en);

private:
    QPointer<HLExecScheme> m_scheme;
    QPointer<QAction> m_action;
    bool m_writing = false;
    bool m_enabled = false;
};

#endif // HLDATAVIEWSTORAGEMANUALWRITECTRL_H
