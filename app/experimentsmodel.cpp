/*
 * Lists one script's experiments as read-only rows, with a small parameter class for each column.
 * Setting a script reads its experiments from the facade; afterwards the facade's append and
 * removal signals, filtered by script, keep the rows in step. The facade has to be set before the
 * script, because changing it loads no rows.
 */
#include "app/experimentsmodel.h"

#include "app/axwbrowsertable.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"

#include <QCoreApplication>

namespace {
using Exp = AXWDbExperiment *;

// Holds the answers that are the same for the columns below, which then differ only in name,
// width, tool tip and value.
class ExperimentsModelParam : public TableParameter<Exp>
{
public:
    bool isReadOnly(Exp) const override { return true; }
    bool keepsReadOnlyBackground(Exp) const override { return true; }
};

class ExperimentsModelParamName final : public ExperimentsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ExperimentsModel", "Name"); }
    int defaultWidth() const override { return 200; }
    QString toolTip(Exp e) const override { return e->name(); }
    QVariant value(Exp e, int role) const override { return role == Qt::DisplayRole ? e->name() : QVariant(); }
};

class ExperimentsModelParamStartTime final : public ExperimentsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ExperimentsModel", "Start time"); }
    int defaultWidth() const override { return 150; }
    QVariant value(Exp e, int role) const override
    {
        return role == Qt::DisplayRole ? AXWBrowserTable::timeText(e->startTime()) : QVariant();
    }
};

class ExperimentsModelParamFinishTime final : public ExperimentsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ExperimentsModel", "Finish time"); }
    int defaultWidth() const override { return 150; }
    QVariant value(Exp e, int role) const override
    {
        return role == Qt::DisplayRole ? AXWBrowserTable::timeText(e->finishTime()) : QVariant();
    }
};

class ExperimentsModelParamIsCompleted final : public ExperimentsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ExperimentsModel", "Completed"); }
    int defaultWidth() const override { return 80; }
    QVariant value(Exp e, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        // Both words are looked up in the BoolBoxEditorDelegate context, so their translations
        // belong there and not under ExperimentsModel.
        return e->isCompleted() ? QCoreApplication::translate("BoolBoxEditorDelegate", "Yes")
                                : QCoreApplication::translate("BoolBoxEditorDelegate", "No");
    }
};

class ExperimentsModelParamDataDir final : public ExperimentsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ExperimentsModel", "Data directory"); }
    int defaultWidth() const override { return 200; }
    QString toolTip(Exp e) const override { return e->dataDir(); }
    QVariant value(Exp e, int role) const override { return role == Qt::DisplayRole ? e->dataDir() : QVariant(); }
};
} // namespace

ExperimentsModel::ExperimentsModel(QObject *parent)
    : TableParamsModel<AXWDbExperiment>(parent)
{
    addParam(new ExperimentsModelParamName);
    addParam(new ExperimentsModelParamStartTime);
    addParam(new ExperimentsModelParamFinishTime);
    addParam(new ExperimentsModelParamIsCompleted);
    addParam(new ExperimentsModelParamDataDir);
}

ExperimentsModel::~ExperimentsModel() = default;

void ExperimentsModel::setDbControl(AXWDbControl *db)
{
    // Without this, a replaced facade would go on feeding the list, and setting the same facade
    // twice would handle each signal twice.
    if (m_db)
        disconnect(m_db, nullptr, this, nullptr);
    m_db = db;
    if (m_db) {
        // The signal's integer is left unused; addExperiment finds the row itself from the
        // facade's list.
        connect(m_db, &AXWDbControl::experimentAppend, this,
                [this](AXWDbExperimentScript *s, AXWDbExperiment *e, int) { addExperiment(s, e); });
        connect(m_db, &AXWDbControl::experimentRemoved, this,
                [this](AXWDbExperimentScript *s, AXWDbExperiment *e, int) { removeExperiment(s, e); });
    }
}

void ExperimentsModel::setScript(AXWDbExperimentScript *script)
{
    m_script = script;
    // Without a script or a facade the list becomes empty. Setting the same script again reads its
    // experiments anew.
    resetItems(script && m_db ? m_db->experiments(script) : QList<AXWDbExperiment *>());
}

void ExperimentsModel::addExperiment(AXWDbExperimentScript *script, AXWDbExperiment *experiment)
{
    // An experiment may already be listed if setScript read the facade's list before the signal
    // arrived; a second row for it is prevented here.
    if (!script || script != m_script || !m_db || itemRow(experiment) >= 0)
        return;
    // Keeps the facade's order. With three rows shown, positions 0 to 3 are accepted, 3 meaning at
    // the end; 4 would leave a gap and is skipped.
    const int row = m_db->experiments(script).indexOf(experiment);
    if (row < 0 || row > items.size())
        return;
    insertItem(row, experiment);
}

void ExperimentsModel::removeExperiment(AXWDbExperimentScript *script, AXWDbExperiment *experiment)
{
    // The signal comes for whichever script lost an experiment, and only the shown script's rows
    // are affected.
    if (!script || script != m_script)
        return;
    removeItemAt(itemRow(experiment));
}
