/*
 * Assembles the editor of a time integration module from a channel table and the output range of
 * the module's first calculated parameter. The outer widget creates both parts, binds the table to
 * the module and the range editor to the parameter. Edits climb a chain of hosts: the range editor
 * reports to the parameter widget's m_execRange, that widget to m_paramHost, and the outer widget
 * to m_execParam, where they become edits of the module. Each host finds its value anew through
 * editedValue() or a lookup function, so these must lead to the same objects the widgets show.
 */
#include "hl/chui/modules/hlprocchmoduletimeintegrationconfigwidget.h"

#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/edit/hluistatesettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

HLProcChModuleTimeIntegrationChannelsConfigModel::HLProcChModuleTimeIntegrationChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLChannelsMappedConfigModelParamChannelDataType);
    addParam(new HLChannelsMappedConfigModelParamChannelMaxValue);
    addParam(new HLChannelsMappedConfigModelParamChannelMinValue);
    addParam(new HLChannelsMappedConfigModelParamChannelValueUnit);
    addParam(new HLChannelsMappedConfigModelParamChannelFreq);
}

HLProcChModuleTimeIntegrationChannelsConfigModel::~HLProcChModuleTimeIntegrationChannelsConfigModel() = default;

HLProcChModuleTimeIntegrationChannelsConfigWidget::HLProcChModuleTimeIntegrationChannelsConfigWidget(QWidget *parent)
    : HLProcChModuleMappedChannelsConfigWidget(parent,
                                               QStringLiteral("HLProcChModuleTimeIntegrationChannelsConfigWidget"),
                                               new HLProcChModuleTimeIntegrationChannelsConfigModel,
                                               QStringLiteral("HLProcChModuleTimeIntegrationChannelsConfigWidget"))
{
    // Called here because a virtual call from the base constructor would not reach this class's
    // override.
    retranslateUi();
}

void HLProcChModuleTimeIntegrationChannelsConfigWidget::setModuleConfig(HLConfigProcChModuleInstPerCh *module,
                                                                        bool editEnabled)
{
    // For a module of another class the table is still bound to the module, but with a null
    // channel configuration.
    auto *typed = qobject_cast<HLProcChModuleTimeIntegrationConfig *>(module);
    bind(module, typed ? typed->channelsConfig() : nullptr, editEnabled);
}

void HLProcChModuleTimeIntegrationChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

HLProcChModuleTimeIntegrationParamConfigWidget::HLProcChModuleTimeIntegrationParamConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
    , m_range(new HLDataRangeConfigWidget)
    , m_execRange(
          this, QStringLiteral("outch_range_"),
          [](const QString &parentName) { return tr("%1 output channels range").arg(parentName); },
          [](HLProcChModuleTimeIntegrationParamConfig &param, AcqError &) { return param.manualRange(); },
          [](QWidget &editor) -> QWidget * {
              // The cast is unchecked, so this host may only be given an editor of this class.
              HLDataRangeConfigWidget *range =
                  static_cast<HLProcChModuleTimeIntegrationParamConfigWidget &>(editor).manualRange();
              range->updateManualRange();
              return range;
          })
{
    setObjectName(QStringLiteral("HLProcChModuleTimeIntegrationParamConfigWidget"));
    resize(640, 407);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(box);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    m_range->setObjectName(QStringLiteral("manualRange"));
    row->addWidget(m_range);
    grid->addWidget(box, 0, 0);
    // The two expanding spacers take the spare width in column 1 and the spare height in row 1,
    // which keeps the range editor at its own size in the top left corner.
    grid->addItem(new QSpacerItem(452, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 340, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

HLProcChModuleTimeIntegrationParamConfigWidget::~HLProcChModuleTimeIntegrationParamConfigWidget() = default;

void HLProcChModuleTimeIntegrationParamConfigWidget::setConfig(HLProcChModuleTimeIntegrationParamConfig *param,
                                                               bool editEnabled)
{
    // Stored first, so editedValue() already answers with the new parameter during the calls
    // below.
    m_param = param;
    HLBaseConfigWidget::setConfig(param, editEnabled, false);
    // With a null param the range editor gets no range and no host, but its read-only state and
    // display are still updated.
    if (param) {
        m_range->setRange(param->manualRange());
        m_range->setEditHost(&m_execRange);
    }
    m_range->setReadOnly(!editEnabled);
    m_range->updateManualRange();
}

HLProcChModuleTimeIntegrationParamConfig *HLProcChModuleTimeIntegrationParamConfigWidget::editedValue() const
{
    // m_param is a QPointer: once the parameter is destroyed this returns null instead of a
    // dangling pointer.
    return m_param;
}

namespace {
// The integral is taken to be the first calculated parameter. An empty list gives null, and so
// does a first entry of another class, so callers must check.
HLProcChModuleTimeIntegrationParamConfig *integral(HLProcChModuleTimeIntegrationConfig &module)
{
    return module.calcParams().isEmpty()
               ? nullptr
               : qobject_cast<HLProcChModuleTimeIntegrationParamConfig *>(module.calcParams().first());
}
} // namespace

HLProcChModuleTimeIntegrationParamsConfigWidget::HLProcChModuleTimeIntegrationParamsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled)
    : HLProcChModuleMappedSplitConfigWidget(parent, module, editEnabled,
                                            QStringLiteral("HLProcChModuleTimeIntegrationParamsConfigWidget"),
                                            QSize(400, 300), new HLProcChModuleTimeIntegrationChannelsConfigWidget,
                                            new HLProcChModuleTimeIntegrationParamConfigWidget)
    , m_execParam(new HLProcChModuleTimeIntegrationParamsConfigOpParamExec(
          this, QStringLiteral("proc_evtcntr_params_"),
          [](HLProcessChannelModuleParamWidget &editor) -> QWidget * {
              // The page knows its editor only by the general parameter widget class, so the cast
              // is checked at run time and gives null for an editor of another class.
              return dynamic_cast<HLProcChModuleTimeIntegrationParamsConfigWidget *>(&editor);
          }))
    , m_paramHost(new HLProcChModuleTimeIntegrationParamsConfigOpParam(
          this, QString(),
          [](const QString &moduleName) {
              // The context is spelled out so that the translation is looked up under
              // HLProcessChannelModuleParamWidget; plain tr() would search under this class.
              return QCoreApplication::translate("HLProcessChannelModuleParamWidget", "process module '%1'")
                  .arg(moduleName);
          },
          [](HLProcChModuleTimeIntegrationConfig &config, AcqError &) { return integral(config); },
          [](QWidget &editor) -> QWidget * {
              // Unchecked like the cast in the range host: m_paramHost must be used with this
              // widget class alone.
              HLProcChModuleTimeIntegrationParamConfigWidget *child =
                  static_cast<HLProcChModuleTimeIntegrationParamsConfigWidget &>(editor).calcParams();
              child->setFocus(Qt::OtherFocusReason);
              return child;
          }))
{
    // A module of another class gives null here; the table and the parameter editor are then both
    // set up without a configuration.
    auto *typed = qobject_cast<HLProcChModuleTimeIntegrationConfig *>(module);
    input()->setModuleConfig(typed, editEnabled);
    // The outer link of the chain is set first, then the inner one, and the parameter is bound
    // last, so the whole path to the module stands before the range editor has anything to edit.
    setEditHost(m_execParam.get());
    calcParams()->setEditHost(m_paramHost.get());
    calcParams()->setConfig(typed ? integral(*typed) : nullptr, editEnabled);
}

// The hosts are destroyed before the base classes, m_paramHost ahead of m_execParam as the reverse
// of their declaration. Code run by the base destructors must therefore not use either of them.
HLProcChModuleTimeIntegrationParamsConfigWidget::~HLProcChModuleTimeIntegrationParamsConfigWidget() = default;

HLProcChModuleTimeIntegrationChannelsConfigWidget *HLProcChModuleTimeIntegrationParamsConfigWidget::input() const
{
    // The base class stores plain widgets. This cast, and the one in calcParams(), hold only as
    // long as the constructor passes exactly these two classes, in this order.
    return static_cast<HLProcChModuleTimeIntegrationChannelsConfigWidget *>(inputWidget());
}

HLProcChModuleTimeIntegrationParamConfigWidget *HLProcChModuleTimeIntegrationParamsConfigWidget::calcParams() const
{
    return static_cast<HLProcChModuleTimeIntegrationParamConfigWidget *>(paramsWidget());
}

HLProcChModuleTimeIntegrationConfig *HLProcChModuleTimeIntegrationParamsConfigWidget::editedValue() const
{
    // The cast is repeated on each call and gives null when the module is of another class.
    return qobject_cast<HLProcChModuleTimeIntegrationConfig *>(module());
}
