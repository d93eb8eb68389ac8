#ifndef EXPERIMENTSMODEL_H
#define EXPERIMENTSMODEL_H

#include "app/axwdbexperiment.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>

class AXWDbControl;
class AXWDbExperimentScript;

// The experiments of one script in the facade's order: name, start, finish, completed, data directory.
// Read-only; follows the facade's experiment signals. GUI thread only.
class ExperimentsModel : public TableParamsModel<AXWDbExperiment>
{
    Q_OBJECT
public:
    explicit ExperimentsModel(QObject *parent = nullptr);
    ~ExperimentsModel() override;

    void setDbControl(AXWDbControl *db);
    void setScript(AXWDbExperimentScript *script);
    AXWDbExperimentScript *script() const { return m_script; }

public slots:
    void addExperiment(AXWDbExperimentScript *script, AXWDbExperiment *experiment);
    void removeExperiment(AXWDbExperimentScript *script, AXWDbExperiment *experiment);

private:
    QPointer<AXWDbControl> m_db;
    AXWDbExperimentScript *m_script = nullptr;
};

#endif // EXPERIMENTSMODEL_H
