#ifndef HLCONFIGMODIFICATIONTRACKER_H
#define HLCONFIGMODIFICATIONTRACKER_H

#include "acq/core/acqerror.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

class QAction;
class HLConfig;
class HLConfigModificationOp;

// The one undo history of the configurator: runs every edit of the configuration, merges quick successive edits
// (an undo or redo between two edits ends the run), drives the Undo, Redo and Restore actions and knows whether
// the configuration equals the saved one.
class HLConfigModificationTracker : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultMaxOpCount = 32768;

    explicit HLConfigModificationTracker(QObject *parent = nullptr);
    ~HLConfigModificationTracker() override;

    static HLConfigModificationTracker *instance();

    // Shows "Cannot execute operation '%1'" (or without a name) with err through the message-box indication.
    static void showExecError(const QString &description, const AcqError &err);

    void setConfig(HLConfig *config);
    HLConfig *config() const { return m_target; }

    // Takes ownership of op in every case. err receives the failure; it is left alone when nothing ran. An
    // operation without effect (asked before it runs and again after a successful execution) is dropped.
    void exec(HLConfigModificationOp *op, AcqError &err);
    // True unless the operation failed.
    bool execute(HLConfigModificationOp *op);

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QAction *restoreAction() const { return m_restoreAction; }
    bool isModified() const { return m_modified; }

    int historySize() const { return m_history.size(); }
    int position() const { return m_position; }
    int savedPosition() const { return m_savedPosition; }
    int maxOpCount() const { return m_maxOpCount; }
    bool isBgOpUiUpdateEnabled() const { return m_uiUpdateEnabled; }
    // True while an operation executes, undoes or redoes: a change of the configuration made now is part of it.
    bool isRunning() const { return m_running > 0; }

public slots:
    void retranslate();
    void clear();
    void saveDone();
    // The configuration no longer equals any state of the history (it was replaced outside it): modified until
    // the next saveDone.
    void markUnsaved();
    bool undo();
    bool redo();
    bool restore();
    void setMaxOpCount(int max_ops);
    void setBgOpUiUpdateEn(bool en);

signals:
    void modifyStateChanged(bool mod);

private:
    void undoOne(bool uiUpdate, AcqError &err);
    void redoOne(bool uiUpdate, AcqError &err);
    void updateActions();

    QAction *m_undoAction;
    QAction *m_redoAction;
    QAction *m_restoreAction;
    HLConfig *m_target = nullptr;
    QList<HLConfigModificationOp *> m_history;
    int m_position = 0;
    int m_savedPosition = 0;
    bool m_modified = false;
    int m_maxOpCount = defaultMaxOpCount;
    QElapsedTimer m_mergeTimer;
    bool m_uiUpdateEnabled = true;
    int m_running = 0;
};

#endif // HLCONFIGMODIFICATIONTRACKER_H
