/*
 * Connects the directory line to the stored directory in both directions. Typed text reaches
 * setStorageDir through the change tracker and becomes an undoable operation; a change of the
 * storage comes back through updateDir and showDir. The m_updating flag is shared by both ways and
 * stops one from triggering the other.
 */
#include "hl/storageui/pages/hlstoragedirconfigwidget.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storageui/pages/hlstorageconfigop.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
// Creates the directory when it is missing; a failure is left to the dialog or the writer to meet.
void makeDir(const QString &path)
{
    // An empty path is skipped because QDir takes it for the current directory.
    if (!path.isEmpty())
        QDir(path).mkpath(QStringLiteral("."));
}
} // namespace

HLStorageDirConfigWidget::HLStorageDirConfigWidget(QWidget *parent)
    : HLConfigFileSelectionWidget(parent)
{
    setObjectName(QStringLiteral("HLStorageDirConfigWidget"));
}

HLStorageDirConfigWidget::~HLStorageDirConfigWidget()
{
    // Cuts the connections before the base classes are destroyed, so a late signal cannot reach a
    // slot of a partly destroyed widget.
    disconnectAll();
}

QString HLStorageDirConfigWidget::defaultStoreDir()
{
    // value(0) gives an empty string when the platform reports no location, where indexing would
    // fail.
    return QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);
}

void HLStorageDirConfigWidget::disconnectAll()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}

void HLStorageDirConfigWidget::setConfig(HLConfigStorage *storage, bool editEnabled)
{
    // Binding again without this would leave the old storage connected and run the slots twice for
    // each change.
    disconnectAll();
    m_storage = storage;
    // With editing off none of these connections is made, so typed text cannot become an
    // operation.
    if (storage && editEnabled) {
        m_connections << connect(storage, &HLConfigStorage::storageDirChanged, this,
                                 &HLStorageDirConfigWidget::updateDir);
        m_connections << connect(textChangeTracker(), &HLTextChangeTracker::textChanged, this,
                                 &HLStorageDirConfigWidget::setStorageDir);
        m_connections << connect(this, &HLConfigurableLineEdit::textEditingFinished, this,
                                 &HLStorageDirConfigWidget::onEditingFinished);
    }
    // Only the default directory is created here; a directory chosen by the user is not.
    if (storage && storage->storeDirOrDefault() == defaultStoreDir())
        makeDir(defaultStoreDir());
    if (!m_updating)
        showDir();
}

void HLStorageDirConfigWidget::showDir()
{
    // Setting the text can raise textChanged; with the flag set, setStorageDir ignores it and no
    // operation arises from merely showing the value.
    HLConfigWidgetUpdateGuard guard(m_updating);
    const QString dir = m_storage ? m_storage->storeDirOrDefault() : QString();
    // Writing the same text again would move the cursor of a user typing.
    if (text() == dir)
        return;
    setText(dir, true);
    // The line shows the configuration: no change to report.
    textChangeTracker()->reset();
}

void HLStorageDirConfigWidget::updateDir()
{
    if (!m_updating && m_storage)
        showDir();
}

void HLStorageDirConfigWidget::onEditingFinished()
{
    // Changes are not echoed into the line while typing, so it is brought up to date here: a line
    // the user emptied shows the default directory again once editing ends.
    updateDir();
}

void HLStorageDirConfigWidget::setStorageDir(const HLTextChangeInfo &change)
{
    if (m_updating || !m_storage)
        return;
    // Executing the operation changes the storage, whose signal calls updateDir; the flag makes
    // that call return, so the line and its cursor stay as typed.
    HLConfigWidgetUpdateGuard guard(m_updating);
    HLConfigModificationTracker::instance()->execute(new HLStorageConfigOpSetDir(m_storage, change));
}

QString HLStorageDirConfigWidget::selectFile(QWidget *dialogParent, const QString &currentName)
{
    QString start = currentName;
    // With no current name the dialog starts in the default directory, which is created first so
    // that there is a place to open. Cancelling the dialog gives an empty string.
    if (start.isEmpty()) {
        start = defaultStoreDir();
        makeDir(start);
    }
    return QFileDialog::getExistingDirectory(dialogParent, tr("Select directory to store experiment data"),
                                             start + QLatin1Char('/'), QFileDialog::ShowDirsOnly);
}
