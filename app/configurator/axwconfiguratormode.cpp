/*
 * Runs one editing session on a script record. start() parses the record into a document, builds
 * the widget over it, files the actions and binds the shared modification tracker; close() decides
 * whether the session may be left; stop() ends it. Document, widget and tracker binding belong
 * together, so stop() and onScriptRemoved() both take them down through cleanup(). Edits stay in
 * the document and reach the record only through the widget's save.
 */
#include "app/configurator/axwconfiguratormode.h"

#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwmainwindow.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>

namespace {
const QString editMenuName = QStringLiteral("config-edit");
const QString experimentMenuName = QStringLiteral("experiment");
const QString fileMenuName = QStringLiteral("file");

// The name is the key under which start() files the save, undo and redo actions. The title is
// looked up in the widget's translation context, not in one of this class.
class AXWConfiguratorEditMenu final : public HLMenuDescription
{
public:
    QString name() const override { return editMenuName; }
    QString title() const override { return QCoreApplication::translate("AXWConfiguratorWidget", "Edit"); }
};
} // namespace

AXWConfiguratorMode::AXWConfiguratorMode(AXWMainWindow *mainWindow, AXWDbControl *db, AXWDbExperimentScript *script)
    : AXWModeExecution(mainWindow)
    , m_db(db)
    , m_script(script)
    , m_executeAction(new QAction(QIcon(QStringLiteral(":/icons/experiment-mode.png")), QString(), this))
{
    m_executeAction->setObjectName(QStringLiteral("actionExperimentExecute"));
    // A null database is tolerated here; start() then refuses to run.
    if (m_db)
        connect(m_db, &AXWDbControl::scriptRemoved, this, &AXWConfiguratorMode::onScriptRemoved);
}

AXWConfiguratorMode::~AXWConfiguratorMode()
{
    // A mode deleted without stop lets go of the tracker and the pages; the window may be going away already, so
    // it is not asked for anything (the actions leave its menus with the widget).
    if (m_document)
        HLConfigModificationTracker::instance()->clear();
    // The widget goes before the document because init() gave it a plain pointer to it. After
    // stop() both are already null and nothing happens here.
    delete m_widget;
    m_document.reset();
}

QString AXWConfiguratorMode::modeId() const
{
    return QStringLiteral("configurator");
}

bool AXWConfiguratorMode::isScriptNew() const
{
    // False once the script is gone, which keeps stop() from removing a record that was already
    // removed.
    return m_script && m_script->storeState() == DbElement::New;
}

bool AXWConfiguratorMode::hasUnsavedChanges() const
{
    return m_script && (isScriptNew() || HLConfigModificationTracker::instance()->isModified());
}

bool AXWConfiguratorMode::start()
{
    if (!m_script || !m_db)
        return false;
    AXWMainWindow *window = mainWindow();
    window->restoreUiState();

    // The document stays local until it has parsed, so a failure leaves m_document and m_widget as
    // they were.
    QSharedPointer<AXWExperimentConfig> document(new AXWExperimentConfig);
    AcqError err;
    document->loadFromScript(m_script, err);
    if (!err.isSuccess()) {
        // A document of a newer program fails here too: nothing is shown, so nothing can be saved over it.
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot parse script configuration"), err);
        return false;
    }

    // A previous widget must go first: the assignment below may release the document it still
    // points to.
    delete m_widget;
    m_document = document;
    m_widget = new AXWConfiguratorWidget(window);
    window->setCentralWidget(m_widget);
    m_widget->init(this, m_document.data(), isScriptNew());

    updateTitle();
    // The handle is kept so that cleanup() can cut exactly this connection.
    m_titleConnection =
        connect(m_document->info(), &AXWExperimentInfoConfig::nameChanged, this, &AXWConfiguratorMode::updateTitle);

    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    if (HLMenuToolBarCtl *actions = window->toolActions()) {
        actions->addAction(m_executeAction, experimentMenuName, true);
        actions->addMenu(new AXWConfiguratorEditMenu, QString());
        actions->addSeparator(QString(), true);
        actions->addAction(m_widget->saveAction(), editMenuName, true);
        tracker->setConfig(m_document->config());
        actions->addAction(tracker->undoAction(), editMenuName, true);
        actions->addAction(tracker->redoAction(), editMenuName, true);
        actions->addAction(m_widget->exportAction(), fileMenuName, false);
        actions->addAction(m_widget->importAction(), fileMenuName, false);
    } else {
        tracker->setConfig(m_document->config());
    }

    // Queued: switching to another mode deletes this mode and its action.
    connect(m_executeAction, &QAction::triggered, this, &AXWConfiguratorMode::experimentExecute,
            Qt::QueuedConnection);
    updateActions();
    return true;
}

bool AXWConfiguratorMode::close()
{
    if (!m_script || !m_widget)
        return true;
    // The widget's save is on the stack, waiting for the database.
    if (m_widget->isSaving())
        return false;
    // An editor that commits on focus loss does it now.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    // Asked only after the focus was cleared, since an edit committed by that can turn an
    // unmodified document into a modified one.
    if (!hasUnsavedChanges())
        return true;
    const QString text = QStringLiteral("%1\n%2\n%3")
                             .arg(tr("There is unsaved changes in script configuration!"),
                                  tr("They would be lost if you proceed!"), tr("Do you want save them?"));
    switch (HLMessageBox::warning(m_widget, tr("Unsaved changes"), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // A failed save returns false, so the user stays in the configurator with the edits
        // intact.
        return m_widget->saveChanges();
    case QMessageBox::No:
        // Nothing has to be undone: the record was not touched, and the edits vanish with the
        // document in cleanup().
        return true;
    default:
        return false;
    }
}

void AXWConfiguratorMode::stop()
{
    mainWindow()->saveUiState();
    // The session is taken down before the record is removed, so the widget and the document are
    // already gone if onScriptRemoved() is called in response.
    cleanup();
    // A script the browser made for this configurator and never saved does not outlive it.
    if (isScriptNew()) {
        AcqError err;
        m_db->removeScript(m_script, err);
    }
}

void AXWConfiguratorMode::retranslate()
{
    HLConfigModificationTracker::instance()->retranslate();
    // The action was created without a text; this is where it gets one.
    m_executeAction->setText(tr("&Execute new experiment"));
    updateTitle();
}

void AXWConfiguratorMode::experimentExecute()
{
    // The trigger arrives queued, so the script may have been removed in the meantime.
    if (!m_script || !m_document)
        return;
    // The window asks this mode to close first: unsaved changes are settled before the switch.
    mainWindow()->startOperation(AXWMainWindow::StartExperiment, m_script, nullptr);
}

void AXWConfiguratorMode::updateTitle()
{
    mainWindow()->setModeTitle(m_document ? tr("Configure script '%1'").arg(m_document->info()->name()) : QString());
}

void AXWConfiguratorMode::updateActions()
{
    m_executeAction->setEnabled(m_script && m_document);
}

// Ends the session when its own script is deleted; removals of other scripts are ignored. With
// m_script null afterwards, close() agrees at once, stop() removes nothing and the execute action
// is disabled.
void AXWConfiguratorMode::onScriptRemoved(AXWDbExperimentScript *script)
{
    if (!script || script != m_script)
        return;
    cleanup();
    m_script = nullptr;
    updateTitle();
    updateActions();
}

void AXWConfiguratorMode::cleanup()
{
    // The tracker lets go first, while the configuration it is bound to still exists. Running
    // cleanup() a second time is harmless: the widget is checked and the other steps accept an
    // empty state.
    HLConfigModificationTracker::instance()->clear();
    disconnect(m_titleConnection);
    if (m_widget) {
        if (HLMenuToolBarCtl *actions = mainWindow()->toolActions()) {
            // These actions are children of the widget, so they leave the menus before it is
            // deleted.
            actions->removeAction(m_widget->saveAction());
            actions->removeAction(m_widget->exportAction());
            actions->removeAction(m_widget->importAction());
        }
        delete m_widget;
    }
    m_widget = nullptr;
    m_document.reset();
}
