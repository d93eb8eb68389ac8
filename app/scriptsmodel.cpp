/*
 * Presents the facade's scripts as table rows, with one parameter object per column turning a
 * script into cell values. init copies the facade's list, and the facade's signals then drive
 * insertions, moves and removals. Rows must match the facade's list position for position, because
 * ScriptsControlWidget uses an index in that list as a row number.
 */
#include "app/scriptsmodel.h"

#include "app/axwbrowsertable.h"
#include "app/axwdbcontrol.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwmodeexecution.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Shared base of the columns: a new column derived from it is read-only without further code.
class ScriptsModelParam : public TableParameter<AXWDbExperimentScript *>
{
public:
    bool isReadOnly(AXWDbExperimentScript *) const override { return true; }
    bool keepsReadOnlyBackground(AXWDbExperimentScript *) const override { return true; }
};

class ScriptsModelParamName final : public ScriptsModelParam
{
public:
    explicit ScriptsModelParamName(AXWModeExecution *mode)
        : curMode(mode)
    {}
    QString name() const override { return QCoreApplication::translate("ScriptsModel", "Name"); }
    int defaultWidth() const override { return 200; }
    QVariant value(AXWDbExperimentScript *script, int role) const override
    {
        // An invalid value for the other roles leaves fonts, colours and alignment to the view's
        // defaults.
        if (role != Qt::DisplayRole)
            return QVariant();
        // The main window deletes a mode it replaces: a gone mode edits nothing.
        if (curMode && curMode->script() == script && curMode->config())
            return curMode->config()->info()->name();
        return script->name();
    }

    QPointer<AXWModeExecution> curMode;
};

class ScriptsModelParamCreationTime final : public ScriptsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ScriptsModel", "Creation time"); }
    int defaultWidth() const override { return 150; }
    QVariant value(AXWDbExperimentScript *script, int role) const override
    {
        return role == Qt::DisplayRole ? AXWBrowserTable::timeText(script->creationTime()) : QVariant();
    }
};

class ScriptsModelParamModifyTime final : public ScriptsModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("ScriptsModel", "Modify time"); }
    int defaultWidth() const override { return 150; }
    QVariant value(AXWDbExperimentScript *script, int role) const override
    {
        return role == Qt::DisplayRole ? AXWBrowserTable::timeText(script->modifyTime()) : QVariant();
    }
};
} // namespace

ScriptsModel::ScriptsModel(QObject *parent)
    : TableParamsModel<AXWDbExperimentScript>(parent)
{}

ScriptsModel::~ScriptsModel() = default;

void ScriptsModel::init(AXWDbControl *db, AXWModeExecution *curMode)
{
    // The reset brackets columns and rows together, so an attached view sees one change and not a
    // half-filled table.
    beginResetModel();
    clearItems();
    addParam(new ScriptsModelParamName(curMode));
    addParam(new ScriptsModelParamCreationTime);
    addParam(new ScriptsModelParamModifyTime);
    m_db = db;
    if (m_db) {
        const QList<AXWDbExperimentScript *> scripts = m_db->scripts();
        for (AXWDbExperimentScript *script : scripts) {
            items.append(script);
            // items is filled directly here, so the hook is called by hand with the index just
            // appended: for the third script the size is 3 and the index 2.
            itemAdded(items.size() - 1, script);
        }
        connect(m_db, &AXWDbControl::scriptAppend, this, &ScriptsModel::addScript);
        connect(m_db, &AXWDbControl::scriptMoved, this, &ScriptsModel::moveScript);
        connect(m_db, &AXWDbControl::scriptRemoved, this, &ScriptsModel::removeScript);
    }
    endResetModel();
}

int ScriptsModel::facadePosition(AXWDbExperimentScript *script) const
{
    // Gives -1 without a database or for a script the facade does not list.
    return m_db ? m_db->scripts().indexOf(script) : -1;
}

void ScriptsModel::addScript(AXWDbExperimentScript *script)
{
    // The facade lists a script before it announces it; anything else would put the rows out of step.
    const int row = facadePosition(script);
    // With 3 rows, positions 0 to 3 are accepted and 3 appends; 4 would leave a gap. A script that
    // already has a row is not added twice.
    if (row < 0 || row > items.size() || itemRow(script) >= 0)
        return;
    insertItem(row, script);
}

void ScriptsModel::moveScript(AXWDbExperimentScript *script)
{
    // Relies on the facade having reordered its list before the signal: itemRow still gives the
    // old row, facadePosition the new one.
    moveItem(itemRow(script), facadePosition(script));
}

void ScriptsModel::updateScript(AXWDbExperimentScript *script)
{
    const int row = itemRow(script);
    if (row >= 0)
        rowChanged(row);
}

void ScriptsModel::removeScript(AXWDbExperimentScript *script)
{
    // Looks in the model's own rows, since the facade may no longer list the script.
    removeItemAt(itemRow(script));
}
