/*
 * Takes a data export from the remembered settings to a reported outcome. The constructor loads
 * the settings from the UI state and binds the editor to them, so an edit lands directly in the
 * object that accept later hands to the job. Accept prepares a job, asks for a target, clears or
 * creates the directory, settles which existing files may be replaced, then starts the task and
 * waits for its outcome. A refusal or error before the start returns with the dialog still open.
 * The destructor writes size and settings back to the same group.
 */
#include "hl/storageui/export/hldataexportdialog.h"

#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlopinfo.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storageui/export/hldataexportconfigwidget.h"
#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportstoreddata.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
const QString keyDialogSize = QStringLiteral("DialogSize");
const QString keyExportConfig = QStringLiteral("ExportConfig");
const QString keyLastFile = QStringLiteral("LastFile");
// The filter number stored below is an index into one format's filter list, so the format's id is
// kept with it and must match before the number is used again.
const QString keyLastFormat = QStringLiteral("LastExportFormat");
const QString keyLastFilter = QStringLiteral("LastFileFilterNum");

class DataExportOp final : public HLOpTypeDescription
{
public:
    // The class has no tr of its own, so the dialog's translation context is named here. The
    // lookup runs at each call and follows the current language.
    QString name() const override { return QCoreApplication::translate("HLDataExportDialog", "Data export"); }
};

// The extension a filter such as "CSV file (*.csv)" gives a name typed without one; empty when none. The pattern is
// the last parenthesis: the description may hold some of its own ("Mera (WinPOS) file (*.mera)").
QString filterExtension(const QString &filter)
{
    // In "CSV file (*.csv)" the parenthesis is at 9, the dot at 11 and the closing one at 15, so
    // three characters from 12 give "csv". A pattern "(*.*)" gives "*", which the callers treat as
    // no extension.
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const int dot = filter.indexOf(QLatin1Char('.'), open);
    const int close = filter.indexOf(QLatin1Char(')'), open);
    // A filter without a dot in its pattern, such as "Directories (-)", ends here with an empty
    // result.
    if (open < 0 || dot < 0 || close < 0 || dot >= close)
        return QString();
    return filter.mid(dot + 1, close - dot - 1);
}
} // namespace

HLDataExportDialog::HLDataExportDialog(QWidget *parent, HLConfig *config, HLDataExportStoredData *data,
                                       const HLStorageSourceTable &channels)
    : HLDialog(parent)
    , m_settings(std::make_unique<HLConfigDataExport>(config))
    , m_data(data)
    , m_channels(channels)
{
    setObjectName(QStringLiteral("HLDataExportDialog"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_editor = new HLDataExportConfigWidget(this);
    m_editor->setObjectName(QStringLiteral("config"));
    layout->addWidget(m_editor);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &HLDataExportDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &HLDataExportDialog::reject);

    {
        HLUiStateWidgetSettings settings(settingsGroup());
        // Without a stored size the dialog opens at 1000 by 800.
        resize(settings.value(keyDialogSize, QSize(1000, 800)).toSize());
        // A missing entry reads as an empty string, which parses to no object; the settings then
        // stay as they were constructed.
        const QJsonDocument doc = QJsonDocument::fromJson(settings.value(keyExportConfig).toString().toUtf8());
        if (doc.isObject()) {
            // Settings of another version that do not load fully still give what they can.
            AcqError ignored;
            m_settings->loadConfig(doc.object(), ignored);
        }
    }
    // Binding comes after loading, so the editor starts from the remembered settings, and before
    // setStoredData, which the editor expects second.
    m_editor->setConfig(m_settings.get(), true);
    if (m_data)
        m_editor->setStoredData(*m_data);
    retranslateUi();
}

// This body runs before the members are destroyed, so m_settings is still there to be saved.
// Cancel does not undo edits: they went into m_settings directly and are stored here.
HLDataExportDialog::~HLDataExportDialog()
{
    QJsonObject json;
    m_settings->saveConfig(json);
    HLUiStateWidgetSettings settings(settingsGroup());
    settings.setValue(keyDialogSize, size());
    settings.setValue(keyExportConfig, QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

QString HLDataExportDialog::settingsGroup()
{
    return QStringLiteral("HLDataExportDialog");
}

QString HLDataExportDialog::exportOpId()
{
    return QStringLiteral("axw_manual_export");
}

// The object is created on the first call and lives until the program ends, so the pointer given
// to a progress tracker stays valid after the dialog is gone.
const HLOpTypeDescription *HLDataExportDialog::exportOpType()
{
    static const DataExportOp type;
    return &type;
}

void HLDataExportDialog::retranslateUi()
{
    setWindowTitle(tr("Data Export"));
}

// Returns an empty string when the user cancels and leaves chosenFilter untouched then. The
// filters and the preselected one count only for a file; a directory gets a single filter of its
// own.
QString HLDataExportDialog::askTarget(bool directory, const QStringList &filters, const QString &startDir,
                                      const QString &preselected, QString &chosenFilter)
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(startDir);
    if (directory) {
        dialog.setWindowTitle(tr("Choice of directory to export"));
        // AnyFile accepts a name that does not exist yet, so the user can type a new directory;
        // the existing ones are dealt with in accept.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("%1 (-)").arg(tr("Directories")));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    } else {
        dialog.setWindowTitle(tr("Choice of file to export"));
        dialog.setNameFilters(filters);
        if (!preselected.isEmpty())
            dialog.selectNameFilter(preselected);
        // The dialog adds the filter's extension itself, so that it asks about the file that will be written.
        const auto followFilter = [&dialog](const QString &filter) {
            const QString extension = filterExtension(filter);
            dialog.setDefaultSuffix(extension.startsWith(QLatin1Char('*')) ? QString() : extension);
        };
        // Called once by hand, because filterSelected reports only later choices and the first
        // filter would otherwise give no suffix.
        followFilter(dialog.selectedNameFilter());
        connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

void HLDataExportDialog::accept()
{
    HLErrorIndication *errors = HLErrorIndication::msgBoxIndication();
    AcqError err;
    auto job = std::make_unique<HLDataExportJob>(m_data);
    // The job is set up before the user is asked for a target, so an error found at this point
    // costs no needless choice. Its exporter is asked for companion files further down.
    job->run(m_data, m_channels, m_settings.get(), err);
    if (!err.isSuccess() || !m_settings->format()) {
        errors->showErrorMsg(tr("Data export error"), err);
        return;
    }
    const HLDataExportFormatPlugin *format = m_settings->format()->plugin();
    const bool directory = m_settings->format()->exportsToDirectory();
    const QString formatId = format->typeId();
    // One string holds all filters of a format: "A (*.a);;B (*.b)" becomes a list of two, and
    // positions in this list are what LastFileFilterNum stores.
    const QStringList filters = format->fileFilter().split(QStringLiteral(";;"));

    QString startDir;
    QString preselected;
    {
        HLUiStateWidgetSettings settings(settingsGroup());
        startDir = settings.value(keyLastFile).toString();
        if (settings.value(keyLastFormat).toString() == formatId) {
            bool ok = false;
            const int n = settings.value(keyLastFilter, -1).toInt(&ok);
            // The range test also drops the -1 that is stored when the chosen filter was not in
            // the list, as with a directory export.
            if (ok && n >= 0 && n < filters.size())
                preselected = filters.at(n);
        }
    }
    if (startDir.isEmpty())
        startDir = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);

    QString chosenFilter;
    QString target = askTarget(directory, filters, startDir, preselected, chosenFilter);
    if (target.isEmpty())
        return;

    // exportDir is what gets remembered, createDir what must exist before the export. For the
    // directory /data/run1 they are /data and /data/run1; for the file /data/run1.csv both are
    // /data.
    QString exportDir;
    QString createDir;
    const QFileInfo targetInfo(target);
    if (directory) {
        if (targetInfo.exists()) {
            const QString text =
                tr("Specified directory (%1) exists!\n All previos content will be lost. Proceed?").arg(target);
            if (HLMessageBox::warning(this, tr("Existing directory"), text, QMessageBox::Yes | QMessageBox::No) !=
                QMessageBox::Yes)
                return;
            // Exporting among leftovers would mix old files with new ones.
            if (!QDir(target).removeRecursively()) {
                errors->showErrorMsg(tr("Data export error"), HLErrors::cannotRemoveDir(target));
                return;
            }
        }
        exportDir = targetInfo.absolutePath();
        createDir = targetInfo.absoluteFilePath();
    } else {
        exportDir = targetInfo.absolutePath();
        createDir = exportDir;
    }
    // An existing target directory was removed above and is made anew here, empty. mkpath also
    // creates missing parents.
    if (!QDir(createDir).exists() && !QDir().mkpath(createDir)) {
        errors->showErrorMsg(tr("Data export directory creation"),
                             HLErrors::cannotCreateDir(QFileInfo(createDir).absoluteFilePath()));
        return;
    }

    {
        QString last = exportDir;
        const int dot = last.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && chosenFilter.contains(last.mid(dot)))
            last.truncate(dot);
        // Stored before the remaining questions and the export itself, so the choice is remembered
        // even if the user then refuses or the export fails.
        HLUiStateWidgetSettings settings(settingsGroup());
        settings.setValue(keyLastFile, last);
        settings.setValue(keyLastFilter, filters.indexOf(chosenFilter));
        settings.setValue(keyLastFormat, formatId);
    }

    // An existing file is replaced only when the user agrees.
    const auto replaceAgreed = [this](const QString &text) {
        return HLMessageBox::warning(this, tr("Existing file"), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // With the filter "CSV file (*.csv)" a name "run" becomes "run.csv", while "run.v2" already
    // has a dot and stays. A pattern of "*" adds nothing.
    if (!directory && !targetInfo.fileName().contains(QLatin1Char('.'))) {
        const QString extension = filterExtension(chosenFilter);
        if (!extension.isEmpty() && !extension.startsWith(QLatin1Char('*')))
            target += QLatin1Char('.') + extension;
        // The file dialog did not see this name.
        if (target != targetInfo.filePath() && QFileInfo::exists(target) &&
            !replaceAgreed(tr("Specified file (%1) exists!\n All previous content will be lost. Proceed?").arg(target)))
            return;
    }
    // Files the export writes beside the target (Mera's channel files).
    QStringList existing;
    // This needs the final target, so it follows the extension step. The files found are put into
    // one question instead of one each.
    for (const QString &path : job->exporter()->companionFiles(target)) {
        if (QFileInfo::exists(path))
            existing << QFileInfo(path).fileName();
    }
    if (!existing.isEmpty() &&
        !replaceAgreed(tr("Channel files (%1) exist!\n All previous content will be lost. Proceed?")
                           .arg(existing.join(QStringLiteral(", ")))))
        return;

    // The job outlives its task: it stays until the next export or the dialog's end.
    m_job = std::move(job);
    // The tracker and the wait below are tied together by the same operation id; both must use
    // exportOpId.
    auto *progress = new HLOpTaskProgressTracker(exportOpType(), exportOpId(), true);
    m_job->startTask(target, progress);
    HLFinishState state;
    HLOpProgressIndication::instance()->waitOpStart(exportOpId(), state);
    // The task may still touch the tracker while it winds down after the finish came.
    progress->deleteLater();

    // A cancel may come while the export is already closing a complete file: the outcome is what the export did.
    if (!state.error.isSuccess()) {
        // After an error or a cancel the dialog stays open with its settings, so the user can
        // change them and press OK again.
        errors->showErrorMsg(tr("Data export error"), state.error);
    } else if (state.canceled && !m_job->exporter()->isFinished()) {
        HLMessageBox::information(this, tr("Data export"), tr("Data export operation is canceled"));
    } else {
        HLMessageBox::information(this, tr("Data export"), tr("Data export done successfully"));
        HLDialog::accept();
    }
}
