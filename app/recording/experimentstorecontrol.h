#ifndef EXPERIMENTSTORECONTROL_H
#define EXPERIMENTSTORECONTROL_H

#include "app/axwdbexperiment.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class AXWDbControl;
class QAction;
class QWidget;

// Holds the results of one experiment (its record and session information) until the user stores them (the
// finish dialog, an optional move of the data, the session file, the record) or drops them (record and data
// directory removed). GUI thread only.
class ExperimentStoreControl : public QObject
{
    Q_OBJECT
public:
    ExperimentStoreControl(QObject *parent, AXWDbControl *db);
    ~ExperimentStoreControl() override;

    // Holds both (after a clear); the holder keeps the session alive while it is held.
    void setCurrent(HLExecSessionInfo *session, AXWDbExperiment *experiment);
    // An experiment is held and its record is not marked saved.
    bool hasUnsavedResults() const;
    AXWDbExperiment *experiment() const { return m_experiment; }
    HLExecSessionInfo *session() const { return m_session; }
    QAction *saveAction() const { return m_saveAction; }
    QAction *dropAction() const { return m_dropAction; }

signals:
    void saved();
    void dropped();
    void nameChanged(const QString &name);

public slots:
    void updateActionsState(bool en);
    void updateActionsState();
    void retranslate();
    bool saveExperiment();
    bool dropExperiment(bool force);
    bool dropExperiment();
    // Asked before the held results are replaced or left: true when that may happen now.
    bool checkSave(bool isCancelable);
    bool checkSave();
    void clear();

private:
    static QWidget *dialogParent();

    AXWDbControl *m_db;
    QPointer<AXWDbExperiment> m_experiment;
    QPointer<HLExecSessionInfo> m_session;
    QMetaObject::Connection m_nameConnection;
    QAction *m_saveAction;
    QAction *m_dropAction;
};

#endif // EXPERIMENTSTORECONTROL_H
