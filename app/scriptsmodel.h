#ifndef SCRIPTSMODEL_H
#define SCRIPTSMODEL_H

#include "app/axwdbexperimentscript.h"
#include "hl/edit/tableparamsmodel.h"

class AXWDbControl;
class AXWModeExecution;

// The scripts the database facade has loaded, in its order: name, creation and modification time, read-only.
// Follows the facade's append, move and remove signals. GUI thread only.
class ScriptsModel : public TableParamsModel<AXWDbExperimentScript>
{
    Q_OBJECT
public:
    explicit ScriptsModel(QObject *parent = nullptr);
    ~ScriptsModel() override;

    // Once per model: makes the columns, fills the rows from db and follows it. Either may be null; the name
    // column shows the name being edited in curMode's document for curMode's script.
    void init(AXWDbControl *db, AXWModeExecution *curMode);
    AXWDbControl *db() const { return m_db; }

public slots:
    void addScript(AXWDbExperimentScript *script);
    void removeScript(AXWDbExperimentScript *script);
    void moveScript(AXWDbExperimentScript *script);
    // The script's record changed under its row (a store of a file into it): the row is shown again.
    void updateScript(AXWDbExperimentScript *script);

private:
    int facadePosition(AXWDbExperimentScript *script) const;

    AXWDbControl *m_db = nullptr;
};

#endif // SCRIPTSMODEL_H
