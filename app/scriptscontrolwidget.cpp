/*
 * Lets the user pick a stored script in a table and add, remove, import, export, clone or
 * configure scripts from a side tool bar. The table's selection is the source of truth: a change
 * of it runs updateCurScript, which sets m_current, loads that script's experiments and emits
 * currentScriptChanged. The operations work on m_current, or on a temporary configuration document
 * that is stored in the database, and then bring the selection in line. init has to come after
 * construction and before any of this, as it connects the table, the model and the actions.
 */
#include "app/scriptscontrolwidget.h"

#include "app/axwbrowsertable.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwexperimentremainer.h"
#include "app/axwmodeexecution.h"
#include "app/axwscriptsuictl.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
const QString settingsGroup = QStringLiteral("AXWScriptsControlWidget");
const QString keyTable = QStringLiteral("ScriptsTable");
// Limits the names listed in the removal question: 12 experiments give the total 12, ten names and
// a line with dots.
constexpr int shownExperiments = 10;
} // namespace

ScriptsControlWidget::ScriptsControlWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("ScriptsControlWidget"));
    // Actions are made without text; retranslateUi supplies it, so a new action needs a line there
    // too.
    const auto action = [this](const char *name, const QString &icon) {
        auto *a = new QAction(QIcon(icon), QString(), this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_add = action("actionAddNewScript", QStringLiteral(":/hlicons/add.png"));
    m_remove = action("actionRemoveScript", QStringLiteral(":/hlicons/remove.png"));
    m_configure = action("actionConfigureScript", QStringLiteral(":/icons/script-config.png"));
    m_import = action("actionImportScript", QStringLiteral(":/icons/import.png"));
    m_export = action("actionExportScript", QStringLiteral(":/icons/export.png"));
    m_clone = action("actionCloneScript", QStringLiteral(":/icons/clone.png"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *row = new QHBoxLayout(m_group);
    m_table = new TableParamsView(m_group);
    m_table->setObjectName(QStringLiteral("scriptsTable"));
    AXWBrowserTable::setup(m_table);
    row->addWidget(m_table);
    outer->addWidget(m_group);
    // Needs all actions and the group box to exist, since it dereferences each of them.
    retranslateUi();
}

ScriptsControlWidget::~ScriptsControlWidget()
{
    // The table and its model are both still alive here: m_model is destroyed after this body, and
    // the table later still, with the base class's children.
    HLUiStateWidgetSettings settings(settingsGroup);
    m_table->saveState(settings.settings(), keyTable);
}

void ScriptsControlWidget::retranslateUi()
{
    m_add->setText(tr("Add new script..."));
    m_remove->setText(tr("Remove script"));
    m_configure->setText(tr("Configure script"));
    m_import->setText(tr("Import script from file..."));
    m_export->setText(tr("Export script to file..."));
    m_clone->setText(tr("Clone script..."));
    m_group->setTitle(tr("Experiment Scripts"));
}

void ScriptsControlWidget::init(AXWDbControl *db, AXWModeExecution *mode)
{
    m_db = db;
    // The model gets its columns and rows first, then the table takes the model, and only then is
    // the saved table state applied.
    m_model.init(db, mode);
    m_table->setParamsModel(&m_model);
    AXWBrowserTable::addCopyAction(m_table);
    {
        HLUiStateWidgetSettings settings(settingsGroup);
        m_table->restoreState(settings.settings(), keyTable);
    }
    m_toolBar = new HLSideToolBarCtl(m_group, m_table, Qt::AlignBottom);
    for (QAction *a : {m_add, m_remove, m_import, m_export, m_clone, m_configure})
        m_toolBar->addAction(a);

    connect(m_add, &QAction::triggered, this, &ScriptsControlWidget::addNewScripts);
    connect(m_remove, &QAction::triggered, this, &ScriptsControlWidget::removeScript);
    connect(m_import, &QAction::triggered, this, &ScriptsControlWidget::importScript);
    connect(m_export, &QAction::triggered, this, &ScriptsControlWidget::exportScript);
    connect(m_clone, &QAction::triggered, this, &ScriptsControlWidget::cloneScript);
    connect(m_configure, &QAction::triggered, this, &ScriptsControlWidget::configScript);
    // Connected after the table has its model, because a Qt view gets a new selection model with
    // each setModel and a connection to the former one would be lost.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ScriptsControlWidget::updateCurScript);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &ScriptsControlWidget::configScript);
    // Nothing is current yet, so the four actions that need a script start disabled.
    updateActionsState();

    if (m_model.rowCount() == 0) {
        updateCurScript();
        return;
    }
    // The script open in the mode wins over the remembered one. If neither is found, selectScript
    // gets null and clears the selection.
    AXWDbExperimentScript *select = mode ? mode->script() : nullptr;
    if (!select && db)
        select = AXWExperimentRemainer::instance().lastScript(db->scripts());
    selectScript(select);
}

void ScriptsControlWidget::selectScript(AXWDbExperimentScript *script)
{
    // The index in the facade's list is used as the table row, which holds only while the model
    // keeps the facade's order. A null or unlisted script gives -1 and ends in a cleared
    // selection.
    const int row = script && m_db ? m_db->scripts().indexOf(script) : -1;
    QItemSelectionModel *sel = m_table->selectionModel();
    if (!sel)
        return;
    if (row < 0) {
        sel->clearSelection();
        return;
    }
    // Spans every column, so the whole row is marked. The change of selection calls
    // updateCurScript directly, so m_current is already up to date when this method returns.
    const QItemSelection range(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1));
    sel->select(range, QItemSelectionModel::ClearAndSelect);
    m_table->scrollTo(m_model.index(row, 0), QAbstractItemView::EnsureVisible);
}

void ScriptsControlWidget::showStored(AXWDbExperimentScript *script)
{
    // The store may have renamed the record after its row was shown, or written a file into the selected
    // script: selecting it again changes nothing, so its row and its followers are told.
    m_model.updateScript(script);
    if (script == m_current)
        emit currentScriptChanged(m_current);
    else
        selectScript(script);
}

void ScriptsControlWidget::updateCurScript()
{
    AXWDbExperimentScript *script = nullptr;
    if (QItemSelectionModel *sel = m_table->selectionModel()) {
        // A selected row yields one index per column, all with the same row number, so the first
        // is enough. The comparison with the item count keeps a selection that is out of step with
        // the model from reading past its end.
        const QModelIndexList selected = sel->selectedIndexes();
        if (!selected.isEmpty() && selected.first().row() < m_model.items.size())
            script = m_model.items.at(selected.first().row());
    }
    // Selecting the same script again neither reloads its experiments nor notifies the followers.
    if (script == m_current)
        return;
    // Set before the signal, so currentScript() already returns the new script inside the
    // followers' slots.
    m_current = script;
    if (script) {
        AXWExperimentRemainer::instance().setLastScript(script);
        AcqError err;
        // m_db cannot be null here: a script comes from a model row, and the model has rows only
        // when it was given a database. A failed load is reported, but the script still becomes
        // current.
        m_db->loadExperiments(script, err);
        if (!err.isSuccess())
            HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot load script experiments"), err);
    }
    updateActionsState();
    emit currentScriptChanged(m_current);
}

void ScriptsControlWidget::updateActionsState()
{
    const bool has = m_current != nullptr;
    // Adding and importing need no selected script, so their actions are left alone.
    for (QAction *a : {m_remove, m_export, m_clone, m_configure})
        a->setEnabled(has);
}

void ScriptsControlWidget::configScript()
{
    // Also reached by a double click in the table, which does not go through the action's enabled
    // state.
    if (m_current)
        emit configurationRequest();
}

void ScriptsControlWidget::addNewScripts()
{
    if (!m_db)
        return;
    const QString base = tr("New script");
    // The existing names go in so that the new name can be made to differ from them.
    const QString name = HLConfigInstanceIDNamedObjectList::makeUniqueName(m_db->scriptNames(), base, base, 1,
                                                                          QStringLiteral(" "), QString());
    AXWDbExperimentScript *script = m_db->addScript(name);
    if (!script)
        return;
    script->generateGuid();
    // The model must have taken in the new script by now, as its row is looked up through the
    // facade. The selection makes it current, and the configuration request then refers to
    // m_current.
    selectScript(script);
    if (m_current)
        emit configurationRequest();
}

void ScriptsControlWidget::removeScript()
{
    // Kept in a local, because m_current is nulled before the database call needs the pointer.
    AXWDbExperimentScript *script = m_current;
    if (!script || !m_db)
        return;
    QString text = tr("Do your really want to remove script '%1'?").arg(script->name());
    const QList<AXWDbExperiment *> experiments = m_db->experiments(script);
    if (!experiments.isEmpty()) {
        text += QStringLiteral("\n\n") + tr("All script experiments data will be lost!") + QLatin1Char('\n') +
                tr("Total %1 experiments will be removed:").arg(experiments.size()) + QLatin1Char('\n');
        for (int n = 0; n < experiments.size() && n < shownExperiments; ++n)
            text += QStringLiteral("\n    ") + experiments.at(n)->name();
        if (experiments.size() > shownExperiments)
            text += QStringLiteral("\n    ...");
    }
    // No is the default button, and any answer other than Yes leaves everything untouched.
    if (HLMessageBox::warning(HLMainWindowTracker::instance()->topWindow(), tr("Script remove"), text,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Those who follow the current script let go of it before it is removed.
    m_current = nullptr;
    updateActionsState();
    emit currentScriptChanged(nullptr);
    AcqError err;
    m_db->removeScript(script, err);
    if (!err.isSuccess())
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot remove script from database"), err);
    // m_current was nulled above, so whatever is selected now becomes current through the normal
    // path. If the removal failed and the row is still selected, its script is made current again.
    updateCurScript();
    updateActionsState();
}

void ScriptsControlWidget::exportScript()
{
    if (!m_current)
        return;
    // A temporary document filled from the script's record is what gets exported; the record
    // itself is not handed to the file saver.
    AXWExperimentConfig doc;
    AcqError err;
    doc.loadFromScript(m_current, err);
    if (!err.isSuccess())
        return;
    if (AXWExperimentConfigFileSaver::exportConfig(&doc))
        HLMessageBox::information(HLMainWindowTracker::instance()->topWindow(), tr("Script export"),
                                  tr("Script was exported successfully"));
}

void ScriptsControlWidget::importScript()
{
    if (!m_db)
        return;
    AXWExperimentConfig doc;
    // A false result ends the import before the database is touched.
    if (!AXWExperimentConfigFileSaver::importConfig(&doc))
        return;
    AcqError err;
    AXWDbExperimentScript *script = AXWScriptsUiCtl::storeScriptConfig(m_db, &doc, err);
    if (!err.isSuccess()) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Save imported script to database error"), err);
        return;
    }
    // The store routine can return neither an error nor a script; then nothing is selected and no
    // success is reported.
    if (script) {
        showStored(script);
        HLMessageBox::information(HLMainWindowTracker::instance()->topWindow(), tr("Script import"),
                                  tr("Script was imported successfully"));
    }
}

void ScriptsControlWidget::cloneScript()
{
    if (!m_current || !m_db)
        return;
    AXWExperimentConfig doc;
    AcqError err;
    // The copy is made from the record's stored configuration text, not from a document being
    // edited.
    doc.parse(m_current->config(), err);
    // A newer program's document is refused as well: it reads as an empty configuration.
    if (!err.isSuccess())
        return;
    // Without this the copy would reach the store under the source script's identity. The name in
    // the document is left as it is.
    doc.info()->setGuid(QString());
    AXWDbExperimentScript *script = AXWScriptsUiCtl::storeScriptConfig(m_db, &doc, err);
    if (!err.isSuccess()) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Save cloned script to database error"), err);
        return;
    }
    if (script) {
        showStored(script);
        HLMessageBox::information(HLMainWindowTracker::instance()->topWindow(), tr("Script clone"),
                                  tr("Script was cloned successfully"));
    }
}
