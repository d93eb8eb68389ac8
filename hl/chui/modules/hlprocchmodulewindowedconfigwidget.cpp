/*
 * Provides the general settings box of modules that use a math window, and the FFT and ACDC
 * editors that embed it. The shared base class builds the box and the window editor, while each
 * subclass supplies the title and the executor that carries out window changes. An editor creates
 * its box, places it with build() and then binds the module through setModuleConfig(), which
 * creates the executor and passes it to the window editor. That binding happens once per box.
 */
#include "hl/chui/modules/hlprocchmodulewindowedconfigwidget.h"

#include "hl/chui/modules/hlprocchmodulewindowparamsop.h"
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/widgets/values/hlmathwindowconfigwidget.h"
#include "hl/widgets/hlgroupframe.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>

// HLProcChModuleWindowGenConfigWidget

HLProcChModuleWindowGenConfigWidget::HLProcChModuleWindowGenConfigWidget(QWidget *parent, const QString &name)
    : QWidget(parent)
{
    setObjectName(name);
    m_group = new QGroupBox(this);
    auto *inner = hlGroupFrame<QHBoxLayout>(this, m_group, "horizontalLayout", "horizontalLayout_2");
    m_window = new HLMathWindowConfigWidget(m_group);
    m_window->setObjectName(QStringLiteral("winType"));
    inner->addWidget(m_window);
    // The expanding spacer takes the spare width, so the window editor stays at the left.
    inner->addItem(new QSpacerItem(143, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

HLProcChModuleWindowGenConfigWidget::~HLProcChModuleWindowGenConfigWidget() = default;

void HLProcChModuleWindowGenConfigWidget::setModuleConfig(HLConfigProcChModuleWindowed *module, bool editEnabled)
{
    // m_executor doubles as the mark of a bound widget. A second call is ignored, even for another
    // module, while a null module leaves the widget free to be bound later.
    if (!module || m_executor)
        return;
    // createExecutor() is virtual and needs the module, so it runs here and not in the base
    // constructor, where the subclass override could not be reached. The executor is owned by
    // m_executor; the window editor gets the bare pointer, so it must exist before setConfig() and
    // outlast the editor's use of it.
    m_executor.reset(createExecutor(module));
    m_window->setConfig(module->window(), m_executor.get(), editEnabled);
}

void HLProcChModuleWindowGenConfigWidget::changeEvent(QEvent *event)
{
    // A language switch at run time reaches the widget as this event; the title is renewed and the
    // event still goes on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// FFT

HLProcChModuleFFTGenConfigWidget::HLProcChModuleFFTGenConfigWidget(QWidget *parent)
    : HLProcChModuleWindowGenConfigWidget(parent, QStringLiteral("HLProcChModuleFFTGenConfigWidget"))
{
    resize(457, 62);
    // Called by the subclass because the base constructor cannot dispatch to this override.
    retranslateUi();
}

void HLProcChModuleFFTGenConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("General module configuration"));
}

HLConfigWindowParamChangeOpExecutor *
HLProcChModuleFFTGenConfigWidget::createExecutor(HLConfigProcChModuleWindowed *module) const
{
    // Ownership passes to the caller, which keeps the executor in m_executor.
    return new HLProcChModuleFFTWindowParamChangeExecutor(module);
}

HLProcChModuleFFTConfigWidget::HLProcChModuleFFTConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                             bool editEnabled)
    : HLProcChModuleGenParamsWidget(parent, module, editEnabled)
    , m_gen(new HLProcChModuleFFTGenConfigWidget)
{
    setObjectName(QStringLiteral("HLProcChModuleFFTConfigWidget"));
    resize(510, 425);
    m_gen->setObjectName(QStringLiteral("gen"));
    build(m_gen, false);
    // A module that is not windowed casts to null, and setModuleConfig() then returns at once,
    // leaving the window editor unconfigured.
    m_gen->setModuleConfig(qobject_cast<HLConfigProcChModuleWindowed *>(module), editEnabled);
}

// ACDC

HLProcChModuleACDCGenConfigWidget::HLProcChModuleACDCGenConfigWidget(QWidget *parent)
    : HLProcChModuleWindowGenConfigWidget(parent, QStringLiteral("HLProcChModuleACDCGenConfigWidget"))
{
    resize(403, 62);
    retranslateUi();
}

void HLProcChModuleACDCGenConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("General module configuration"));
}

HLConfigWindowParamChangeOpExecutor *
HLProcChModuleACDCGenConfigWidget::createExecutor(HLConfigProcChModuleWindowed *module) const
{
    // The executor's class is what ties window changes to this kind of module; a new windowed
    // module needs its own override here.
    return new HLProcChModuleACDCWindowParamChangeExecutor(module);
}

HLProcChModuleACDCConfigWidget::HLProcChModuleACDCConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                               bool editEnabled)
    : HLProcChModuleGenParamsWidget(parent, module, editEnabled)
    , m_gen(new HLProcChModuleACDCGenConfigWidget)
{
    setObjectName(QStringLiteral("HLProcChModuleACDCConfigWidget"));
    resize(542, 414);
    m_gen->setObjectName(QStringLiteral("gen"));
    build(m_gen, true);
    // m_gen was created by this constructor, so it is still unbound and a windowed module is
    // accepted.
    m_gen->setModuleConfig(qobject_cast<HLConfigProcChModuleWindowed *>(module), editEnabled);
}
