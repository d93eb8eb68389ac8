/*
 * Lets the user edit a session's name, directory, completed flag and description without touching
 * the session itself. The constructor takes two copies, fills the fields from the session and then
 * connects them, so each edit goes straight into the edited copy while the original stays as the
 * yardstick for isModified(). The caller runs the dialog and, once it is accepted, takes
 * editedSession(); checking the values and moving data are left to the caller.
 */
#include "app/recording/experimentfinishdialog.h"

#include "app/recording/experimentstoragedirconfigwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString settingsGroup = QStringLiteral("ExperimentFinishDialog");

// An empty path stays empty, since QDir would take it for the current directory. Otherwise
// different spellings of one directory become equal: "/data/x/../run1/" gives "/data/run1".
QString cleanDir(const QString &dir)
{
    return dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}
} // namespace

ExperimentFinishDialog::ExperimentFinishDialog(QWidget *parent, const HLExecSessionInfo &session)
    : HLDialog(parent)
    , m_original(session)
    , m_edited(session)
{
    setObjectName(QStringLiteral("ExperimentFinishDialog"));
    setWindowTitle(tr("Save experiment results"));
    resize(676, 388);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    m_name = new HLLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_baseDir = new ExperimentStorageDirConfigWidget(this);
    m_baseDir->setObjectName(QStringLiteral("baseDataDir"));
    m_dirName = new HLLineEdit(this);
    m_dirName->setObjectName(QStringLiteral("experimentDirName"));
    m_completed = new QCheckBox(this);
    m_completed->setObjectName(QStringLiteral("completed"));
    form->addRow(tr("Experiment name"), m_name);
    form->addRow(tr("Base data directory"), m_baseDir);
    form->addRow(tr("Experiment subdirectory name"), m_dirName);
    form->addRow(tr("Completed"), m_completed);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Description"), this));
    m_description = new QTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    // The description is stored as plain text, so pasted formatting is not accepted.
    m_description->setAcceptRichText(false);
    layout->addWidget(m_description);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);

    // The fields show the session; only the user's edits reach the edited copy.
    const QFileInfo dir(cleanDir(session.storageDir()));
    // The directory is split into base and last part: "/data/run1" shows as "/data" and "run1".
    // Without a session directory both fields stay empty.
    m_name->setText(session.name());
    m_baseDir->setFileName(session.storageDir().isEmpty() ? QString() : dir.absolutePath());
    m_dirName->setText(dir.fileName());
    m_completed->setChecked(session.isCompleted());
    m_description->setPlainText(session.description());

    // Connected after the fields are filled. Otherwise filling them would run setStorageDir() on
    // half-filled fields, and two empty ones would yield the current directory instead of an empty
    // path.
    connect(m_name, &QLineEdit::textChanged, &m_edited, &HLExecSessionInfo::setName);
    connect(m_baseDir, &FileSelectionWidget::fileNameChanged, this, &ExperimentFinishDialog::setStorageDir);
    connect(m_dirName, &QLineEdit::textChanged, this, &ExperimentFinishDialog::setStorageDir);
    connect(m_completed, &QCheckBox::toggled, this, &ExperimentFinishDialog::setCompleted);
    connect(m_description, &QTextEdit::textChanged, this, &ExperimentFinishDialog::setDescription);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ExperimentFinishDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ExperimentFinishDialog::reject);

    HLUiStateWidgetSettings settings(settingsGroup);
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(800, 600));
}

ExperimentFinishDialog::~ExperimentFinishDialog()
{
    // The size is kept after Cancel as well as after OK.
    HLUiStateWidgetSettings settings(settingsGroup);
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

bool ExperimentFinishDialog::isModified() const
{
    // Directories are compared in cleaned form, because setStorageDir() writes a cleaned path
    // while the session may hold another spelling of it. Typing a change and undoing it therefore
    // counts as unmodified.
    return m_edited.name() != m_original.name() ||
           cleanDir(m_edited.storageDir()) != cleanDir(m_original.storageDir()) ||
           m_edited.isCompleted() != m_original.isCompleted() || m_edited.description() != m_original.description();
}

void ExperimentFinishDialog::setDescription()
{
    m_edited.setDescription(m_description->toPlainText());
}

void ExperimentFinishDialog::setCompleted()
{
    m_edited.setCompleted(m_completed->isChecked());
}

void ExperimentFinishDialog::setStorageDir()
{
    // Both fields are read whichever of them changed. Base "/data" with "run2" gives "/data/run2",
    // but "../old" gives "/old", an absolute name replaces the base and an empty name gives the
    // base itself. ExperimentStoreControl::saveExperiment() refuses such results when the
    // directory has changed.
    m_edited.setStorageDir(QDir::cleanPath(QDir(m_baseDir->fileName()).absoluteFilePath(m_dirName->text())));
}
