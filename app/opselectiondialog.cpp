/*
 * Shows the scripts above the experiments, each browser beside an information pane, and turns a
 * browser's request into an operation for the caller. The current script flows from the script
 * browser to its pane and to the experiment browser, whose current experiment flows on to its own
 * pane; a script change in the experiment browser goes back to the script browser. A request slot
 * stores its operation and accepts the dialog, so the caller runs the dialog and then reads
 * operation() and the selected objects while it still exists. Size and splitter positions are
 * restored in the constructor and saved in the destructor.
 */
#include "app/opselectiondialog.h"

#include "app/experimentinfowidget.h"
#include "app/experimentscontrolwidget.h"
#include "app/scriptinfowidget.h"
#include "app/scriptscontrolwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The group and key texts are persistent names in the user's settings: changing one, even the odd
// one for the experiment splitter, cuts users off from the positions they have saved.
const QString settingsGroup = QStringLiteral("AXWOpSelectionDialog");
const QString keyMainSplitter = QStringLiteral("MainSplitterState");
const QString keyScriptSplitter = QStringLiteral("ScriptInfoSplitterState");
const QString keyExperimentSplitter = QStringLiteral("ScriptInfoExperimentState");

// The content may arrive without a parent, as both horizontal splitters do. It becomes a child of
// the new pane, which parent owns, so neither needs deleting by hand.
QWidget *pane(const char *name, const char *layoutName, QWidget *content, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(w);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(w);
    layout->addWidget(content);
    return w;
}
} // namespace

OpSelectionDialog::OpSelectionDialog(QWidget *parent, AXWDbControl *db, AXWModeExecution *mode)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("OpSelectionDialog"));
    resize(760, 522);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_mainSplitter = new QSplitter(Qt::Vertical, this);
    m_mainSplitter->setObjectName(QStringLiteral("mainSplitter"));

    m_scriptInfoSplitter = new QSplitter(Qt::Horizontal);
    m_scriptInfoSplitter->setObjectName(QStringLiteral("scriptInfoSplitter"));
    m_scriptsCtl = new ScriptsControlWidget(m_scriptInfoSplitter);
    m_scriptsCtl->setObjectName(QStringLiteral("scriptsCtl"));
    m_scriptInfo = new ScriptInfoWidget(m_scriptInfoSplitter);
    m_scriptInfo->setObjectName(QStringLiteral("scriptInfo"));
    m_scriptInfoSplitter->addWidget(m_scriptsCtl);
    m_scriptInfoSplitter->addWidget(m_scriptInfo);
    m_mainSplitter->addWidget(pane("script", "verticalLayout", m_scriptInfoSplitter, m_mainSplitter));

    m_experimentInfoSplitter = new QSplitter(Qt::Horizontal);
    m_experimentInfoSplitter->setObjectName(QStringLiteral("experimentInfoSplitter"));
    m_experimentsCtl = new ExperimentsControlWidget(m_experimentInfoSplitter);
    m_experimentsCtl->setObjectName(QStringLiteral("experimentsCtl"));
    m_experimentInfo = new ExperimentInfoWidget(m_experimentInfoSplitter);
    m_experimentInfo->setObjectName(QStringLiteral("experimentInfo"));
    m_experimentInfoSplitter->addWidget(m_experimentsCtl);
    m_experimentInfoSplitter->addWidget(m_experimentInfo);
    m_mainSplitter->addWidget(pane("experiments", "verticalLayout_3", m_experimentInfoSplitter, m_mainSplitter));
    layout->addWidget(m_mainSplitter);

    // Close has the reject role, so it ends in reject() and leaves the operation at None. There is
    // no OK button: accepting takes a request from a browser.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &OpSelectionDialog::reject);
    // A virtual call from a constructor runs this class's version, even when the object is of a
    // subclass that overrides it.
    retranslateUi();

    {
        // Restored after the splitters have received their panes, because a splitter's state
        // describes the widgets it holds.
        HLUiStateWidgetSettings settings(settingsGroup);
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(1024, 800));
        HLUiStateHelpers::restoreSplitter(m_mainSplitter, settings, keyMainSplitter, {});
        HLUiStateHelpers::restoreSplitter(m_scriptInfoSplitter, settings, keyScriptSplitter, {700, 250});
        HLUiStateHelpers::restoreSplitter(m_experimentInfoSplitter, settings, keyExperimentSplitter, {700, 250});
    }

    // The connections come before the init() calls below, so a selection made while a browser
    // fills already reaches the panes.
    connect(m_scriptsCtl, &ScriptsControlWidget::currentScriptChanged, m_scriptInfo, &ScriptInfoWidget::setScript);
    connect(m_scriptsCtl, &ScriptsControlWidget::currentScriptChanged, m_experimentsCtl,
            &ExperimentsControlWidget::setScript);
    connect(m_experimentsCtl, &ExperimentsControlWidget::currentExperimentChanged, m_experimentInfo,
            &ExperimentInfoWidget::setExperiment);
    // Closes a circle with the connection to setScript above: each browser passes its script to
    // the other. It comes to rest only if a browser stays quiet when given the script it already
    // has.
    connect(m_experimentsCtl, &ExperimentsControlWidget::currentScriptChanged, m_scriptsCtl,
            &ScriptsControlWidget::selectScript);
    // The request slots take no arguments and record just the kind of operation; the script or
    // experiment it applies to is read from the browsers afterwards.
    connect(m_scriptsCtl, &ScriptsControlWidget::configurationRequest, this, &OpSelectionDialog::startConfig);
    connect(m_experimentsCtl, &ExperimentsControlWidget::startExperimentRequest, this,
            &OpSelectionDialog::startExperiment);
    connect(m_experimentsCtl, &ExperimentsControlWidget::viewExperimentDataRequest, this,
            &OpSelectionDialog::startDataview);
    connect(m_experimentsCtl, &ExperimentsControlWidget::resumeExperimentRequest, this,
            &OpSelectionDialog::startExperimentResume);

    // The experiment browser is set up before the script browser, so a script selected during the
    // latter's init() finds a receiver that already has its database and mode.
    m_experimentsCtl->init(db, mode);
    m_scriptInfo->setMode(mode);
    m_scriptsCtl->init(db, mode);
}

OpSelectionDialog::~OpSelectionDialog()
{
    // Runs however the dialog ended. The child widgets are deleted later, by the base class
    // destructor, so the splitters can still be read here.
    HLUiStateWidgetSettings settings(settingsGroup);
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveSplitter(m_mainSplitter, settings, keyMainSplitter);
    HLUiStateHelpers::saveSplitter(m_scriptInfoSplitter, settings, keyScriptSplitter);
    HLUiStateHelpers::saveSplitter(m_experimentInfoSplitter, settings, keyExperimentSplitter);
}

AXWDbExperimentScript *OpSelectionDialog::selectedScript() const
{
    // Asked from the browser at each call rather than remembered when the dialog is accepted.
    return m_scriptsCtl->currentScript();
}

AXWDbExperiment *OpSelectionDialog::selectedExperiment() const
{
    return m_experimentsCtl->currentExperiment();
}

void OpSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Operation selection"));
}

// The operation is set before accept() ends the dialog, so whoever is told of the end can read it.
// Example: startDataview() passes ViewData, exec() returns Accepted and operation() gives 3.
// Nothing sets it back to None, so a dialog run a second time and then closed would still report
// 3.
void OpSelectionDialog::finish(Operation op)
{
    m_operation = op;
    accept();
}

void OpSelectionDialog::startConfig()
{
    finish(Configure);
}

void OpSelectionDialog::startExperiment()
{
    finish(StartExperiment);
}

void OpSelectionDialog::startDataview()
{
    finish(ViewData);
}

void OpSelectionDialog::startExperimentResume()
{
    finish(ResumeExperiment);
}
