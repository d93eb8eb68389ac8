/*
 * Looks after the results of the current experiment: saves them under the name and directory the
 * user confirms, or removes them. setCurrent() takes the session and its database record, and
 * clear() forgets both; the two actions are enabled just while there is a record. checkSave() is
 * the gate to pass before the results are left behind, and leads to saveExperiment() or
 * dropExperiment() by the user's answer. Dialogs run their own event loop in which the current
 * objects can change, so they are tested again afterwards.
 */
#include "app/recording/experimentstorecontrol.h"

#include "app/axwdatabase.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdirectory.h"
#include "app/axwexperimentremainer.h"
#include "app/axwstderrors.h"
#include "app/recording/experimentfinishdialog.h"
#include "app/recording/experimentstoragedirconfigwidget.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

namespace {
QString cleanDir(const QString &dir)
{
    return dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

// Something other than hidden and system entries is in the directory.
bool holdsEntries(const QString &dir)
{
    const QDir d(dir);
    // A directory that does not exist yet counts as empty, so it can be a target.
    return d.exists() && !d.entryList(QDir::AllEntries | QDir::Drives | QDir::NoDotAndDotDot).isEmpty();
}

// Fails with "data directory in use" when target is, lies inside or holds the data directory of a stored
// experiment other than own: removing either would take the other's recording with it.
AcqError checkOthersDataDirs(AXWDbControl *db, const AXWDbExperiment *own, const QString &target)
{
    AcqError err;
    const QList<AXWDbExperiment *> experiments = db->allExperiments(err);
    for (const AXWDbExperiment *experiment : experiments) {
        // The experiment's own directory is no conflict, and a record with a blank directory has
        // nothing to protect.
        if (experiment == own || experiment->dataDir().trimmed().isEmpty())
            continue;
        const QString dir = AXWDatabase::normalizedDataDir(experiment->dataDir());
        // Both directions count. With "/data/a" stored, target "/data/a/sub" lies inside it and
        // target "/data" holds it.
        if (AXWDirectory::isWithin(target, dir) || AXWDirectory::isWithin(dir, target))
            return AXWStdErrors::dataDirInUse();
    }
    // This is still the result of allExperiments(), so a failed listing refuses the move instead
    // of passing for "no conflict".
    return err;
}
} // namespace

ExperimentStoreControl::ExperimentStoreControl(QObject *parent, AXWDbControl *db)
    : QObject(parent)
    , m_db(db)
    , m_saveAction(new QAction(QIcon(QStringLiteral(":/icons/finish.png")), QString(), this))
    , m_dropAction(new QAction(QIcon(QStringLiteral(":/icons/clear-data.png")), QString(), this))
{
    connect(m_saveAction, &QAction::triggered, this, &ExperimentStoreControl::saveExperiment);
    // The checked flag of triggered() arrives as force. The action is not checkable, so the flag
    // is false and the user is asked; a checkable action could skip the question.
    connect(m_dropAction, &QAction::triggered, this, qOverload<bool>(&ExperimentStoreControl::dropExperiment));
    retranslate();
    updateActionsState(false);
}

ExperimentStoreControl::~ExperimentStoreControl() = default;

QWidget *ExperimentStoreControl::dialogParent()
{
    return HLMainWindowTracker::instance()->topWindow();
}

void ExperimentStoreControl::setCurrent(HLExecSessionInfo *session, AXWDbExperiment *experiment)
{
    // Drops the connection to the former session first, so its later renames are no longer passed
    // on. Listeners get an empty name for the old session, then the new name.
    clear();
    m_session = session;
    m_experiment = experiment;
    updateActionsState(true);
    if (session) {
        emit nameChanged(session->name());
        m_nameConnection = connect(session, &HLExecSessionInfo::nameChanged, this, &ExperimentStoreControl::nameChanged);
    }
}

bool ExperimentStoreControl::hasUnsavedResults() const
{
    // A record marked saved whose last database write failed does not count here; checkSave()
    // retries that write.
    return m_experiment && !m_experiment->isSaved();
}

void ExperimentStoreControl::updateActionsState(bool en)
{
    // Asking for enabled actions has no effect without a record, so callers may pass true at any
    // time.
    m_saveAction->setEnabled(en && m_experiment);
    m_dropAction->setEnabled(en && m_experiment);
}

void ExperimentStoreControl::updateActionsState()
{
    updateActionsState(true);
}

void ExperimentStoreControl::retranslate()
{
    m_saveAction->setText(tr("Save experiment results"));
    m_dropAction->setText(tr("Remove experiment results"));
}

// Repeats the dialog until its values pass or the user cancels, moves the data if the directory
// changed, then writes the session file and after it the database record. True means that all of
// it was stored.
bool ExperimentStoreControl::saveExperiment()
{
    if (!m_experiment || !m_session || !m_db)
        return false;
    HLErrorIndication *errors = HLErrorIndication::msgBoxIndication();
    // Made once outside the loop, so after a refusal the dialog opens again with the user's
    // entries still in it.
    ExperimentFinishDialog dialog(dialogParent(), *m_session);
    bool store = false;
    while (dialog.exec() == QDialog::Accepted) {
        if (!m_experiment || !m_session)
            return false;
        AcqError nameErr;
        // Checked before any data is moved, so a refused name leaves the files where they are.
        m_db->checkExperimentName(m_experiment, dialog.editedSession().name(), nameErr);
        if (!nameErr.isSuccess()) {
            errors->showErrorMsg(tr("Cannot save experiment results to database!"), nameErr);
            continue;
        }
        const QString target = cleanDir(dialog.editedSession().storageDir());
        // An unchanged directory skips these checks; the recording already in it would make
        // holdsEntries() refuse it.
        if (target != cleanDir(m_session->storageDir())) {
            // The name is resolved inside the base directory: ".." or an absolute path must not leave it.
            const QString base = QDir::cleanPath(QDir(dialog.baseDirEdit()->fileName()).absolutePath());
            // With base "/data", the name "run2" passes as "/data/run2"; "../old" gives "/old" and
            // is refused, as is an empty name, which gives the base itself.
            if (target == base || !AXWDirectory::isWithin(target, base)) {
                errors->showErrorMsg(tr("Invalid storage directory is specified"), AcqError());
                continue;
            }
            if (holdsEntries(target)) {
                errors->showErrorMsg(tr("Invalid storage directory is specified"), HLErrors::dirNotEmpty(target));
                continue;
            }
            const AcqError inUse = checkOthersDataDirs(m_db, m_experiment, target);
            if (!inUse.isSuccess()) {
                errors->showErrorMsg(tr("Invalid storage directory is specified"), inUse);
                continue;
            }
            AcqError err;
            m_db->moveExperimentData(m_experiment, target, err);
            if (!err.isSuccess()) {
                errors->showErrorMsg(tr("Cannot move experiment data!"), err);
                continue;
            }
        }
        // A record marked saved still has changes when its last write to the database failed.
        store = !m_experiment->isSaved() || m_experiment->isModified() || dialog.isModified();
        break;
    }
    // Cancel ends here, and so does OK on a saved record with nothing changed: false then means
    // that nothing was written, not that something failed.
    if (!store || !m_experiment || !m_session)
        return false;

    // saveToStorageDir() takes no path, so the session must have its new directory before the
    // call.
    m_session->assign(dialog.editedSession());
    AcqError err;
    m_session->saveToStorageDir(err);
    if (!err.isSuccess()) {
        errors->showErrorMsg(tr("Cannot save session info!"), err);
        return false;
    }
    m_experiment->setSessionInfo(*m_session);
    // Marked before the write, so the record goes to the database as saved. If the write fails the
    // mark stays, and the record's remaining changes are what lets a later save or checkSave() try
    // again.
    m_experiment->setSaved();
    m_db->saveExperiment(m_experiment, err);
    if (!err.isSuccess()) {
        errors->showErrorMsg(tr("Cannot save experiment results to database!"), err);
        return false;
    }
    AXWExperimentRemainer::instance().setLastExperiment(m_experiment);
    updateActionsState(true);
    emit saved();
    HLMessageBox::information(dialogParent(), tr("Experiment results storage"),
                             tr("Experiment results were stored in database successfully"));
    return true;
}

// With force the question is skipped. False means that the user declined, there was nothing to
// remove or the removal failed; the experiment then stays current.
bool ExperimentStoreControl::dropExperiment(bool force)
{
    if (!m_experiment || !m_db)
        return false;
    if (!force &&
        HLMessageBox::warning(dialogParent(), tr("Remove experiment resulst"),
                             tr("Do you really want to remove last experiment results?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (!m_experiment)
        return false;
    AcqError err;
    m_db->removeExperiment(m_experiment, true, err);
    if (!err.isSuccess())
        return false;
    // Cleared before the signal, so a receiver of dropped() finds no current experiment.
    clear();
    emit dropped();
    return true;
}

bool ExperimentStoreControl::dropExperiment()
{
    return dropExperiment(false);
}

// True tells the caller that it may go on: there is no experiment, it is already saved, or the
// user has just saved or removed it.
bool ExperimentStoreControl::checkSave(bool isCancelable)
{
    if (!m_experiment)
        return true;
    if (m_experiment->isSaved()) {
        // Retries an earlier failed write. Another failure is shown but does not hold the caller
        // back.
        if (m_experiment->isModified() && m_db) {
            AcqError err;
            m_db->saveExperiment(m_experiment, err);
            if (!err.isSuccess())
                HLErrorIndication::msgBoxIndication()->showErrorMsg(
                    tr("Cannot save experiment results to database!"), err);
        }
        return true;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (isCancelable)
        buttons |= QMessageBox::Cancel;
    const QString text = tr("There is unsaved last experiment results!") + QLatin1Char('\n') +
                         tr("Do you want save them?");
    switch (HLMessageBox::warning(dialogParent(), tr("Unsaved experiment result"), text, buttons, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        // Cancelling the save dialog gives false, so the caller stays.
        return saveExperiment();
    case QMessageBox::No:
        // Removal asks once more; answering No there also gives false and keeps the results.
        return dropExperiment(false);
    default:
        return false;
    }
}

bool ExperimentStoreControl::checkSave()
{
    return checkSave(true);
}

// Forgets the two objects without deleting them. A repeated call sends no second empty name,
// because the session is already null.
void ExperimentStoreControl::clear()
{
    if (m_session) {
        disconnect(m_nameConnection);
        emit nameChanged(QString());
    }
    m_nameConnection = QMetaObject::Connection();
    m_session = nullptr;
    m_experiment = nullptr;
    updateActionsState(false);
}
