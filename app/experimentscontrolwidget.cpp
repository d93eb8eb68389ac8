/*
 * Shows one script's experiments in a table and turns the tool-bar actions into requests, a
 * removal or an import. A script set here goes to the model, which fills the table; the table's
 * selection then decides the current experiment, and from that follow the enabled actions and the
 * change signal. Start, view and resume are only announced by signals, while removal and import
 * are carried out here through the database facade. init has to come before setScript: without the
 * facade the model lists nothing, and setting the same script again does not refill it.
 */
#include "app/experimentscontrolwidget.h"

#include "app/axwbrowsertable.h"
#include "app/axwdatabase.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwdirectory.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwexperimentremainer.h"
#include "app/axwscriptsuictl.h"
#include "app/axwstderrors.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
const QString settingsGroup = QStringLiteral("ExperimentsControlWidget");
const QString keyTable = QStringLiteral("ExperimentsTable");

// Fails with "data directory in use" when dir is, lies inside or holds a stored experiment's data directory:
// removing either would take the other's recording with it.
void checkDataDirFree(AXWDbControl *db, const QString &dir, AcqError &err)
{
    // Both paths are normalised before they are compared, and isWithin is asked in both
    // directions: with /data/a stored, /data/a/b and /data are both refused.
    const QString path = AXWDatabase::normalizedDataDir(dir);
    const QList<AXWDbExperiment *> experiments = db->allExperiments(err);
    for (const AXWDbExperiment *experiment : experiments) {
        // A record whose directory is blank claims no place on disk and is not compared.
        if (experiment->dataDir().trimmed().isEmpty())
            continue;
        const QString stored = AXWDatabase::normalizedDataDir(experiment->dataDir());
        if (AXWDirectory::isWithin(path, stored) || AXWDirectory::isWithin(stored, path)) {
            err = AXWStdErrors::dataDirInUse();
            return;
        }
    }
}
} // namespace

ExperimentsControlWidget::ExperimentsControlWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("ExperimentsControlWidget"));
    resize(665, 368);
    const auto action = [this](const char *name, const QString &icon) {
        auto *a = new QAction(QIcon(icon), QString(), this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_start = action("actionStartExperiment", QStringLiteral(":/icons/experiment-mode.png"));
    m_view = action("actionViewExperimentData", QStringLiteral(":/icons/dataview.png"));
    m_resume = action("actionResumeExperiment", QStringLiteral(":/icons/resume.png"));
    m_remove = action("actionRemoveExperiment", QStringLiteral(":/hlicons/remove.png"));
    m_import = action("actionImportExperiment", QStringLiteral(":/icons/import.png"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("group"));
    auto *row = new QHBoxLayout(m_group);
    m_table = new TableParamsView(m_group);
    m_table->setObjectName(QStringLiteral("experimentsTable"));
    AXWBrowserTable::setup(m_table);
    m_table->setParamsModel(&m_model);
    AXWBrowserTable::addCopyAction(m_table);
    row->addWidget(m_table);
    outer->addWidget(m_group);
    m_toolBar = new HLSideToolBarCtl(m_group, m_table, Qt::AlignBottom);
    for (QAction *a : {m_start, m_view, m_resume, m_remove, m_import})
        m_toolBar->addAction(a);

    connect(m_start, &QAction::triggered, this, &ExperimentsControlWidget::startScriptExperiment);
    connect(m_view, &QAction::triggered, this, &ExperimentsControlWidget::viewExperimentData);
    connect(m_resume, &QAction::triggered, this, &ExperimentsControlWidget::resumeExperiment);
    connect(m_remove, &QAction::triggered, this, &ExperimentsControlWidget::removeExperiment);
    connect(m_import, &QAction::triggered, this, &ExperimentsControlWidget::importExperiment);
    // Connected only after the model is in place: a Qt item view gets its selection model together
    // with its model, so an earlier connection would miss the one in use.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ExperimentsControlWidget::updateCurExperiment);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &ExperimentsControlWidget::viewExperimentData);
    retranslateUi();
    updateTitle();
    // No script or experiment is set yet, so start, view, resume and remove begin disabled. Import
    // stays enabled, and its slot checks for the facade itself.
    updateActionsState();
}

ExperimentsControlWidget::~ExperimentsControlWidget()
{
    // The table still exists here, because child widgets go only with the QWidget base. init reads
    // the state back under the same group and key.
    HLUiStateWidgetSettings settings(settingsGroup);
    m_table->saveState(settings.settings(), keyTable);
}

void ExperimentsControlWidget::retranslateUi()
{
    m_start->setText(tr("Start new experiment"));
    m_view->setText(tr("View experiment data"));
    m_resume->setText(tr("Resume experiment"));
    m_remove->setText(tr("Remove experiment"));
    m_import->setText(tr("Import Experiment..."));
    // The group title contains the script's name, so it is rebuilt by its own method, which
    // setScript uses too.
    updateTitle();
}

QString ExperimentsControlWidget::title() const
{
    return m_group->title();
}

void ExperimentsControlWidget::updateTitle()
{
    m_group->setTitle(m_script ? tr("Complted experiments for script '%1'").arg(m_script->name())
                               : tr("Complted experiments for selected script"));
}

// Connects the model to the facade but loads no rows; those come with setScript.
void ExperimentsControlWidget::init(AXWDbControl *db, AXWModeExecution *)
{
    m_model.setDbControl(db);
    m_db = db;
    HLUiStateWidgetSettings settings(settingsGroup);
    m_table->restoreState(settings.settings(), keyTable);
}

void ExperimentsControlWidget::setScript(AXWDbExperimentScript *script)
{
    if (script == m_script) {
        // The same script may come back renamed.
        updateTitle();
        return;
    }
    // Stored before an experiment is selected: selectExperiment calls setScript again with the
    // experiment's own script, and the comparison above ends that inner call only when m_script is
    // already the new one.
    m_script = script;
    m_model.setScript(script);
    updateTitle();
    // Takes up the experiment remembered for this script; a null answer is ignored by
    // selectExperiment.
    if (m_model.rowCount() > 0 && m_db)
        selectExperiment(AXWExperimentRemainer::instance().lastExperiment(script, m_db->experiments(script)));
    // Needed even after selectExperiment, which may have selected nothing: an experiment of the
    // previous script must then be dropped. If the selection signal has already done the work,
    // this call changes nothing.
    updateCurExperiment();
    // updateCurExperiment returns early when the experiment stays the same, for example null
    // before and after, but the start action depends on the script and must be updated all the
    // same.
    updateActionsState();
    emit currentScriptChanged(script);
}

void ExperimentsControlWidget::selectExperiment(AXWDbExperiment *experiment)
{
    if (!experiment)
        return;
    // The row is looked up among the current script's rows only, so the list has to show the
    // experiment's script first.
    setScript(experiment->script());
    const int row = m_model.itemRow(experiment);
    if (row < 0)
        return;
    // Selects the whole row: for row 3 and five columns the range runs from (3, 0) to (3, 4). The
    // selection signal then leads to updateCurExperiment, so m_experiment is not set here.
    m_table->selectionModel()->select(
        QItemSelection(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    m_table->scrollTo(m_model.index(row, 0), QAbstractItemView::EnsureVisible);
}

void ExperimentsControlWidget::updateCurExperiment()
{
    AXWDbExperiment *experiment = nullptr;
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    // A row outside the list counts as no selection instead of being read.
    if (!selected.isEmpty() && selected.first().row() < m_model.items.size())
        experiment = m_model.items.at(selected.first().row());
    // The selection signal and a direct call can both arrive for one change; this keeps it from
    // being announced twice.
    if (experiment == m_experiment)
        return;
    m_experiment = experiment;
    // Only a real choice is remembered. Clearing the selection leaves the earlier memory in place
    // for the next time the script is shown.
    if (experiment)
        AXWExperimentRemainer::instance().setLastExperiment(experiment);
    updateActionsState();
    // Sent last, so a receiver that asks currentExperiment() or looks at the actions finds the new
    // state.
    emit currentExperimentChanged(experiment);
}

void ExperimentsControlWidget::updateActionsState()
{
    m_start->setEnabled(m_script != nullptr);
    m_view->setEnabled(m_experiment != nullptr);
    // The completion state is read only at this moment; a later change of it shows after another
    // call of this method.
    m_resume->setEnabled(m_experiment && !m_experiment->isCompleted());
    m_remove->setEnabled(m_experiment != nullptr);
}

void ExperimentsControlWidget::startScriptExperiment()
{
    if (m_script)
        emit startExperimentRequest();
}

void ExperimentsControlWidget::viewExperimentData()
{
    // A double click on the table arrives here without passing through the action, so the action's
    // enabled state is no substitute for this check.
    if (m_experiment)
        emit viewExperimentDataRequest();
}

void ExperimentsControlWidget::resumeExperiment()
{
    if (m_experiment)
        emit resumeExperimentRequest();
}

void ExperimentsControlWidget::removeExperiment()
{
    // Held in a local because the message box runs its own event loop, during which the selection
    // may change: the experiment named in the question is the one removed.
    AXWDbExperiment *experiment = m_experiment;
    if (!m_db || !experiment)
        return;
    const QString text = tr("Do your really want to remove experiment '%1' results?").arg(experiment->name()) +
                         QLatin1Char('\n') + tr("All experiments data will be lost!");
    if (HLMessageBox::warning(this, tr("Experiment remove"), text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes) != QMessageBox::Yes)
        return;
    AcqError err;
    // The table is not touched here; the model drops the row when the facade signals the removal.
    m_db->removeExperiment(experiment, true, err);
    if (!err.isSuccess())
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Remove experiment error"), err);
}

void ExperimentsControlWidget::importExperiment()
{
    if (!m_db)
        return;
    QString path;
    {
        HLUiStateWidgetSettings settings(settingsGroup);
        path = QFileDialog::getOpenFileName(
            this, tr("Choice of experiment to import"), settings.value(HLUiStateKeys::lastFile()).toString(),
            QStringLiteral("%1 (%2)").arg(tr("Experiment information"), HLExecSessionInfo::fileName()));
        if (path.isEmpty())
            return;
        // Kept before the file is read, so the next dialog starts from this file even if the
        // import fails.
        settings.setValue(HLUiStateKeys::lastFile(), path);
    }
    importExperimentFile(path);
}

// Needs init to have run, since m_db is used here without a check. Nothing is added to the
// database until the file has loaded, its guid is present and its directory is found free.
void ExperimentsControlWidget::importExperimentFile(const QString &path)
{
    HLExecSessionInfo session;
    AcqError err;
    session.loadFile(path, err);
    // The storage directory is wherever the session file lies now: a file opened from /data/run7
    // gives /data/run7, and that path is the one checked against the stored experiments.
    session.setStorageDir(QFileInfo(path).absolutePath());
    AXWExperimentConfig config;
    if (err.isSuccess()) {
        config.load(session.config(), err);
        // The guid is the only link between the recording and a script in the database, so without
        // one the import ends here.
        if (err.isSuccess() && config.info()->guid().isEmpty())
            err = AXWStdErrors::emptyScriptGuid();
    }
    if (!err.isSuccess()) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Load experiment configuration error"), err);
        return;
    }
    // Two records sharing one directory would lose both recordings when either is removed.
    checkDataDirFree(m_db, session.storageDir(), err);
    if (!err.isSuccess()) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Import experiment error"), err);
        return;
    }

    AXWDbExperimentScript *script = m_db->scriptByGuid(config.info()->guid());
    if (!script) {
        const QString text = tr("No script found in database that correspond to imported experiment!") +
                             QLatin1Char('\n') + tr("Import new script to database?");
        if (HLMessageBox::question(this, tr("New script import"), text, QMessageBox::Yes | QMessageBox::Cancel,
                                  QMessageBox::Yes) != QMessageBox::Yes)
            return;
        AcqError storeErr;
        script = AXWScriptsUiCtl::storeScriptConfig(m_db, &config, storeErr);
        // The error alone does not end the import: it is shown, and only a null script stops the
        // work.
        if (!storeErr.isSuccess())
            HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Save imported script to database error"),
                                                                storeErr);
        if (!script)
            return;
    }
    // Made current before the record is added, because the model takes in an appended experiment
    // only when its script is the one shown.
    setScript(script);
    AXWDbExperiment *record = m_db->addExperiment(script);
    if (!record)
        return;
    record->setSessionInfo(session);
    ExperimentStoreControl store(this, m_db);
    // The store control is given the address of the local session, which outlives it: locals are
    // destroyed in reverse order of declaration.
    store.setCurrent(&session, record);
    if (store.saveExperiment()) {
        selectExperiment(record);
    } else {
        AcqError removeErr;
        // Takes back the record added above, so that a failed save leaves no experiment without
        // stored data in the list.
        m_db->removeExperiment(record, false, removeErr);
    }
}
