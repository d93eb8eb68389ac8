/*
 * Lays out an input editor above the result channels in one splitter and binds both to the module.
 * The constructor does the work in a fixed order: make the panes, add them, bind them, then
 * restore the splitter, whose position the destructor saves. The concrete editors differ only in
 * object names and, for one, the initial size. They save and restore through the same settings
 * calls, so they share one stored position.
 */
#include "hl/chui/modules/hlprocchmoduleinoutchsconfigwidget.h"

#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatesettings.h"

#include <QSplitter>
#include <QVBoxLayout>

// The input editor's type is known only to the derived template, whose overrides could not be
// reached from this constructor. It therefore hands over two plain functions, one to create the
// editor and one to bind it.
HLProcChModuleInOutChsEditor::HLProcChModuleInOutChsEditor(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled, const Layout &layout,
    QWidget *(*makeInput)(QWidget *), void (*bindInput)(QWidget *, HLConfigProcChModuleInstPerCh *, bool))
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
{
    setObjectName(layout.name);
    resize(400, 300);
    auto *box = new QVBoxLayout(this);
    // An empty layout name also means no margins; a named layout keeps the style's default ones.
    if (layout.layoutName.isEmpty())
        box->setContentsMargins(0, 0, 0, 0);
    else
        box->setObjectName(layout.layoutName);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(layout.splitterName);
    m_splitter->setChildrenCollapsible(false);
    m_input = makeInput(m_splitter);
    m_input->setObjectName(QStringLiteral("input"));
    QSizePolicy inPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // QSplitter multiplies a pane's stretch by its initial size, so 2 here and outStretch below
    // are weights, not fixed shares of the height.
    inPolicy.setVerticalStretch(2);
    m_input->setSizePolicy(inPolicy);
    m_outputs = new HLProcChModuleOutputChsWidget(m_splitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    if (layout.outStretch) {
        QSizePolicy outPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        outPolicy.setVerticalStretch(layout.outStretch);
        m_outputs->setSizePolicy(outPolicy);
    }
    // The order of these two calls decides which pane is on top.
    m_splitter->addWidget(m_input);
    m_splitter->addWidget(m_outputs);
    box->addWidget(m_splitter);

    bindInput(m_input, qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
    m_outputs->setModuleConfig(module, editEnabled);
    HLProcModuleConfigWidgetStateSettings().restoreInChSplitter(m_splitter);
}

HLProcChModuleInOutChsEditor::~HLProcChModuleInOutChsEditor()
{
    // No null test is needed, as the constructor creates the splitter on every path.
    HLProcModuleConfigWidgetStateSettings().saveInChSplitter(m_splitter);
}

void HLProcChModuleInOutChsEditor::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

// The empty layout name selects the layout without margins, and 6 is the results' stretch against
// the inputs' 2.
HLProcChModuleInOutChsConfigWidget::HLProcChModuleInOutChsConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                                       bool editEnabled, const QString &name,
                                                                       const QString &splitterName)
    : HLProcChModuleInOutChsOf(parent, module, editEnabled, {name, splitterName, QString(), 6})
{}

HLProcChModuleAvgConfigWidget::HLProcChModuleAvgConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                             bool editEnabled)
    : HLProcChModuleInOutChsConfigWidget(parent, module, editEnabled, QStringLiteral("HLProcChModuleAvgConfigWidget"),
                                         QStringLiteral("splitter"))
{}

HLProcChModuleValueChangeParamsConfigWidget::HLProcChModuleValueChangeParamsConfigWidget(QWidget *parent,
                                                                                         HLConfigProcChModule *module,
                                                                                         bool editEnabled)
    : HLProcChModuleInOutChsConfigWidget(parent, module, editEnabled,
                                         QStringLiteral("HLProcChModuleValueChangeParamsConfigWidget"),
                                         QStringLiteral("chSplitter"))
{}

HLProcChModuleLogicalNotConfigWidget::HLProcChModuleLogicalNotConfigWidget(QWidget *parent,
                                                                           HLConfigProcChModule *module,
                                                                           bool editEnabled)
    : HLProcChModuleInOutChsConfigWidget(parent, module, editEnabled,
                                         QStringLiteral("HLProcChModuleLogicalNotConfigWidget"),
                                         QStringLiteral("splitter"))
{
    // Replaces the 400 by 300 set by the base constructor.
    resize(514, 329);
}
