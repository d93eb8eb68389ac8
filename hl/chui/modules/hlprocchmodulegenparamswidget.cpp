/*
 * Builds the shared frame of module editors with general settings, keeps its splitter positions
 * and passes selections on to the right part. The constructor creates nothing yet; the derived
 * editor then calls build() with its own settings widget, and build() assembles the panes, binds
 * them to the module and restores the splitters. The destructor stores the positions again. Until
 * build() has run the part pointers are null, so the destructor and the select methods test them
 * first.
 */
#include "hl/chui/modules/hlprocchmodulegenparamswidget.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatesettings.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {
// A stretch weighs only against siblings in the same splitter or layout. build() gives the inputs
// 2 and the results 6, but the two never share a parent, so this is not a 2 to 6 split.
QSizePolicy stretched(int stretch)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setVerticalStretch(stretch);
    return policy;
}

QVBoxLayout *plainLayout(QWidget *widget, const QString &name)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setObjectName(name);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

HLProcChModuleGenParamsWidget::HLProcChModuleGenParamsWidget(QWidget *parent, HLConfigProcChModule *module,
                                                             bool editEnabled)
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
{}

HLProcChModuleGenParamsWidget::~HLProcChModuleGenParamsWidget()
{
    // The child splitters still exist here, as QWidget deletes its children only after this body
    // has run.
    HLProcModuleConfigWidgetStateSettings settings;
    if (m_inChSplitter)
        settings.saveInChSplitter(m_inChSplitter);
    if (m_outChSplitter)
        settings.saveOutChSplitter(m_outChSplitter);
}

void HLProcChModuleGenParamsWidget::build(QWidget *gen, bool withCalcParams)
{
    HLConfigProcChModule *m = module();
    const bool editEnabled = isEditEnabled();
    QVBoxLayout *top =
        plainLayout(this, withCalcParams ? QStringLiteral("verticalLayout_3") : QStringLiteral("verticalLayout_2"));
    m_inChSplitter = new QSplitter(Qt::Vertical, this);
    m_inChSplitter->setObjectName(QStringLiteral("inChSplitter"));
    m_inChSplitter->setChildrenCollapsible(false);
    m_input = new HLProcChModulePerChInstRefConfigWidget(m_inChSplitter);
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setSizePolicy(stretched(2));
    m_inChSplitter->addWidget(m_input);

    auto *genPart = new QWidget;
    genPart->setObjectName(QStringLiteral("widget"));
    QVBoxLayout *genLayout = plainLayout(genPart, QStringLiteral("verticalLayout"));
    genLayout->addWidget(gen);
    // With calculated parameters the panes nest: the inputs above a wrapper holding the second
    // splitter, and in that the general part above the results. Otherwise the results follow gen
    // in one layout and m_outChSplitter stays null.
    if (withCalcParams) {
        m_calcParams = new HLProcChModuleCalcParamsConfigWidget(genPart);
        m_calcParams->setObjectName(QStringLiteral("calcParams"));
        genLayout->addWidget(m_calcParams);
        auto *lower = new QWidget(m_inChSplitter);
        lower->setObjectName(QStringLiteral("widget_2"));
        m_outChSplitter = new QSplitter(Qt::Vertical, lower);
        m_outChSplitter->setObjectName(QStringLiteral("outChSplitter"));
        m_outChSplitter->setChildrenCollapsible(false);
        plainLayout(lower, QStringLiteral("verticalLayout_2"))->addWidget(m_outChSplitter);
        m_outChSplitter->addWidget(genPart);
        m_outputs = new HLProcChModuleOutputChsWidget(m_outChSplitter);
        m_outChSplitter->addWidget(m_outputs);
        m_inChSplitter->addWidget(lower);
    } else {
        genPart->setParent(m_inChSplitter);
        m_outputs = new HLProcChModuleOutputChsWidget(genPart);
        genLayout->addWidget(m_outputs);
        m_inChSplitter->addWidget(genPart);
    }
    m_outputs->setObjectName(QStringLiteral("outputs"));
    m_outputs->setSizePolicy(stretched(6));
    top->addWidget(m_inChSplitter);

    // The cast gives null for a module that is not an HLConfigProcChModuleInstPerCh, and the input
    // part is then bound to null.
    m_input->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(m), editEnabled);
    if (m_calcParams)
        m_calcParams->setModuleConfig(m, editEnabled);
    m_outputs->setModuleConfig(m, editEnabled);
    // Restoring comes last, since stored sizes can only be applied to panes the splitter already
    // holds.
    HLProcModuleConfigWidgetStateSettings settings;
    settings.restoreInChSplitter(m_inChSplitter);
    if (m_outChSplitter)
        settings.restoreOutChSplitter(m_outChSplitter);
}

void HLProcChModuleGenParamsWidget::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    if (m_calcParams)
        m_calcParams->selectParam(param);
}

void HLProcChModuleGenParamsWidget::selectOutputChannel(HLConfigChannel *channel)
{
    if (m_outputs)
        m_outputs->selectChannel(channel);
}
