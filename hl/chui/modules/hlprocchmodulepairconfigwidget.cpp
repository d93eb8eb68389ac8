/*
 * Provides the editors for modules that combine each input channel with a second one, in a logical
 * and a mathematical variant, and the editors for the range parameters of the mathematical one.
 * Each variant supplies its own table model and input widget, while the shared base classes do the
 * layout, binding and view state. A module editor is built from the base outwards: the results are
 * bound first, then the calculation parameters, and last the input table, whose concrete type only
 * the final class knows. Range editors are chosen by the parameter's type in create.
 */
#include "hl/chui/modules/hlprocchmodulepairconfigwidget.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
using PairChannel = HLProcChModulePairChannelConfig;

// Serves as a template argument of the second channel column, which knows only the general module
// type. A module that is not a pair module yields null.
HLConfigChannelsMappedCachedInstConfig *pairChannels(HLConfigProcChModule *module)
{
    auto *pair = qobject_cast<HLProcChModulePairConfig *>(module);
    return pair ? pair->channelsConfig() : nullptr;
}

// Wraps the member call in a plain function, so that the column can be given its address.
HLConfigChannelsRef *secondRef(const PairChannel &cfg)
{
    return cfg.secondChannelsRef();
}

using SecondChannelColumn = HLProcChModuleChannelAssignColumn<PairChannel, &pairChannels>;

// The shared texts of the second channel columns in their contexts.
[[maybe_unused]] const char *const assignTexts[] = {
    QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpChannelsConfigModel", "Not Assigned"),
    QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpChannelsConfigModel", "process module '%1' input channel '%2'"),
    QT_TRANSLATE_NOOP("HLProcChModulePairMathOpChannelsConfigModel", "Not Assigned"),
    QT_TRANSLATE_NOOP("HLProcChModulePairMathOpChannelsConfigModel", "process module '%1' input channel '%2'")};

// The content sits in cell (0, 0); the expanding spacers to its right and below it take up the
// spare room, which keeps it in the top left corner instead of stretching it over the owner.
void placeRange(QWidget *owner, QWidget *content)
{
    auto *grid = new QGridLayout(owner);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(content, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}
} // namespace

// The tables

HLProcChModulePairChannelsConfigModel::HLProcChModulePairChannelsConfigModel(
    const HLProcChModuleChannelAssignTexts &texts, QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    // The column reads and assigns through what it is given here: a pointer to the secondChannel
    // member and the function that supplies the reference list. Only the texts differ between the
    // two variants.
    addParam(new SecondChannelColumn(texts, &PairChannel::secondChannel, &secondRef, 240));
}

// QT_TRANSLATE_NOOP merely marks the literals for the translation tools and leaves them
// untranslated. The first entry names their context and must stay equal to the context in the
// macros, or a lookup at run time finds no translation.
HLProcChModulePairLogicalOpChannelsConfigModel::HLProcChModulePairLogicalOpChannelsConfigModel(QObject *parent)
    : HLProcChModulePairChannelsConfigModel(
          {"HLProcChModulePairLogicalOpChannelsConfigModel",
           QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpChannelsConfigModel", "Second channel"),
           QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpChannelsConfigModel", "second channel assignment"),
           "procmodule_pairLogical_assign_ch"},
          parent)
{}

// Has the same columns as the logical variant, but its own translation context and its own last
// entry, so the two sets of texts can be translated separately.
HLProcChModulePairMathOpChannelsConfigModel::HLProcChModulePairMathOpChannelsConfigModel(QObject *parent)
    : HLProcChModulePairChannelsConfigModel(
          {"HLProcChModulePairMathOpChannelsConfigModel",
           QT_TRANSLATE_NOOP("HLProcChModulePairMathOpChannelsConfigModel", "Second channel"),
           QT_TRANSLATE_NOOP("HLProcChModulePairMathOpChannelsConfigModel", "second channel assignment"),
           "procmodule_pairmath_assign_ch"},
          parent)
{}

// The first string is the object name, the second the view-state group. They are equal here but
// independent; changing the second one makes the table lose its stored columns.
HLProcChModulePairLogicalOpChannelsConfigWidget::HLProcChModulePairLogicalOpChannelsConfigWidget(QWidget *parent)
    : HLProcChModuleMappedChannelsConfigWidget(parent,
                                               QStringLiteral("HLProcChModulePairLogicalOpChannelsConfigWidget"),
                                               new HLProcChModulePairLogicalOpChannelsConfigModel,
                                               QStringLiteral("HLProcChModulePairLogicalOpChannelsConfigWidget"))
{
    retranslateUi();
}

void HLProcChModulePairLogicalOpChannelsConfigWidget::setModuleConfig(HLProcChModulePairConfig *module,
                                                                      bool editEnabled)
{
    // A null module also gives null channels; bind then leaves the model without a mapped
    // configuration.
    bind(module, module ? module->channelsConfig() : nullptr, editEnabled);
}

// The texts are set here and not in the base class because tr looks them up in the context of this
// class.
void HLProcChModulePairLogicalOpChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

// The model is created without a parent, since the base constructor takes it over. The separate
// view-state group keeps this table's columns apart from those of the logical variant.
HLProcChModulePairMathOpChannelsConfigWidget::HLProcChModulePairMathOpChannelsConfigWidget(QWidget *parent)
    : HLProcChModuleMappedChannelsConfigWidget(parent, QStringLiteral("HLProcChModulePairMathOpChannelsConfigWidget"),
                                               new HLProcChModulePairMathOpChannelsConfigModel,
                                               QStringLiteral("HLProcChModulePairMathOpChannelsConfigWidget"))
{
    retranslateUi();
}

void HLProcChModulePairMathOpChannelsConfigWidget::setModuleConfig(HLProcChModulePairConfig *module, bool editEnabled)
{
    bind(module, module ? module->channelsConfig() : nullptr, editEnabled);
}

void HLProcChModulePairMathOpChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

// The module editors

HLProcChModulePairConfigWidget::HLProcChModulePairConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                               bool editEnabled, const QString &name,
                                                               HLProcChModuleMappedChannelsConfigWidget *input)
    : HLProcChModuleMappedSplitConfigWidget(parent, module, editEnabled, name, QSize(400, 300), input,
                                            new HLProcChModuleCalcParamsConfigWidget)
{
    // The base constructor has already stored and placed the parameter widget, so it can be bound
    // here. The input cannot: its common base type keeps bind protected, and setModuleConfig
    // exists only in the concrete classes.
    calcParams()->setModuleConfig(module, editEnabled);
}

// The cast needs no check, because the constructor accepts no other type of input widget.
HLProcChModuleMappedChannelsConfigWidget *HLProcChModulePairConfigWidget::input() const
{
    return static_cast<HLProcChModuleMappedChannelsConfigWidget *>(inputWidget());
}

// The cast holds because the constructor itself creates the widget with this type and passes it on
// as params.
HLProcChModuleCalcParamsConfigWidget *HLProcChModulePairConfigWidget::calcParams() const
{
    return static_cast<HLProcChModuleCalcParamsConfigWidget *>(paramsWidget());
}

HLProcChModulePairLogicalOpParamsConfigWidget::HLProcChModulePairLogicalOpParamsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled)
    : HLProcChModulePairConfigWidget(parent, module, editEnabled,
                                     QStringLiteral("HLProcChModulePairLogicalOpParamsConfigWidget"),
                                     new HLProcChModulePairLogicalOpChannelsConfigWidget)
{
    // input returns the common base type, so it is cast back to the class created in the
    // initializer above; the two must be changed together. A module that is not a pair module is
    // passed on as null, which leaves the table unmapped.
    static_cast<HLProcChModulePairLogicalOpChannelsConfigWidget *>(input())->setModuleConfig(
        qobject_cast<HLProcChModulePairConfig *>(module), editEnabled);
}

HLProcChModulePairMathOpParamsConfigWidget::HLProcChModulePairMathOpParamsConfigWidget(QWidget *parent,
                                                                                       HLConfigProcChModule *module,
                                                                                       bool editEnabled)
    : HLProcChModulePairConfigWidget(parent, module, editEnabled,
                                     QStringLiteral("HLProcChModulePairMathOpParamsConfigWidget"),
                                     new HLProcChModulePairMathOpChannelsConfigWidget)
{
    // As in the logical editor, this cast must match the widget class created in the initializer
    // above.
    static_cast<HLProcChModulePairMathOpChannelsConfigWidget *>(input())->setModuleConfig(
        qobject_cast<HLProcChModulePairConfig *>(module), editEnabled);
}

// The parameter editors

HLProcChModulePairMathOpParamRangeConfigWidget::HLProcChModulePairMathOpParamRangeConfigWidget(
    QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
    : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
    , m_range(new HLDataRangeConfigWidget(this))
{
    setObjectName(QStringLiteral("HLProcChModulePairMathOpParamRangeConfigWidget"));
    m_range->setObjectName(QStringLiteral("manualRange"));
    placeRange(this, m_range);
    // A parameter of another type leaves the range widget without a range. updateManualRange
    // follows once range and read-only state are set.
    if (auto *math = qobject_cast<HLProcChModulePairMathOpParam *>(param))
        m_range->setRange(math->manualRange());
    m_range->setReadOnly(!editEnabled);
    m_range->updateManualRange();
}

// Picks the editor by the run-time type of the parameter. The result is null for a parameter of
// neither type, so the caller has to check it; otherwise the editor belongs to parent, if one is
// given.
HLProcChModuleCalcParamConfigWidget *
HLProcChModulePairMathOpParamRangeConfigWidget::create(HLConfigProcChModuleCalcParam *param, bool editEnabled,
                                                       QWidget *parent)
{
    // qobject_cast also succeeds for subclasses, so the optional range is tested first: a
    // parameter that passes both tests gets the editor with the check box.
    if (qobject_cast<HLProcChModulePairMathOpParamOptRange *>(param))
        return new HLProcChModulePairMathOpParamOptRangeConfigWidget(parent, param, editEnabled);
    if (qobject_cast<HLProcChModulePairMathOpParam *>(param))
        return new HLProcChModulePairMathOpParamRangeConfigWidget(parent, param, editEnabled);
    return nullptr;
}

HLProcChModulePairMathOpParamOptRangeConfigWidget::HLProcChModulePairMathOpParamOptRangeConfigWidget(
    QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
    : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
    , m_group(new QGroupBox(this))
    , m_enable(new QCheckBox(m_group))
    , m_range(new HLDataRangeConfigWidget(m_group))
{
    setObjectName(QStringLiteral("HLProcChModulePairMathOpParamOptRangeConfigWidget"));
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *layout = new QVBoxLayout(m_group);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_enable->setObjectName(QStringLiteral("manualRangeEn"));
    m_range->setObjectName(QStringLiteral("manualRange"));
    layout->addWidget(m_enable);
    layout->addWidget(m_range);
    placeRange(this, m_group);
    auto *opt = qobject_cast<HLProcChModulePairMathOpParamOptRange *>(param);
    // The check box is filled before its signal is connected below, so showing the stored state
    // does not write it back to the parameter.
    if (opt) {
        m_enable->setChecked(opt->isManualRangeEnabled());
        m_range->setRange(opt->manualRange());
    }
    // Without a parameter of the right type there is nothing to switch, so the box stays disabled
    // even when editing is allowed.
    m_enable->setEnabled(editEnabled && opt);
    m_range->setReadOnly(!editEnabled);
    m_range->updateManualRange();
    connect(m_enable, &QCheckBox::stateChanged, this,
            &HLProcChModulePairMathOpParamOptRangeConfigWidget::setManualRangeEnabled);
    // Filling the check box reached no slot, so the initial state of the range has to be set
    // explicitly.
    uiStateUpdate();
    retranslateUi();
}

void HLProcChModulePairMathOpParamOptRangeConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Manual Range"));
    m_enable->setText(tr("Enable"));
}

// Runs on each change of the check box. The parameter is written only if editing is allowed, and
// the display is then refreshed in either case.
void HLProcChModulePairMathOpParamOptRangeConfigWidget::setManualRangeEnabled()
{
    if (auto *opt = qobject_cast<HLProcChModulePairMathOpParamOptRange *>(param()); opt && isEditEnabled())
        opt->setManualRangeEnabled(m_enable->isChecked());
    uiStateUpdate();
}

// Follows the flag stored in the parameter, not the check box, so the range shows what the
// parameter really holds. Enabled and read-only are separate: with editing off and the flag set,
// the range is enabled but read-only; with the flag clear or no matching parameter, it is
// disabled.
void HLProcChModulePairMathOpParamOptRangeConfigWidget::uiStateUpdate()
{
    auto *opt = qobject_cast<HLProcChModulePairMathOpParamOptRange *>(param());
    m_range->setEnabled(opt && opt->isManualRangeEnabled());
}
