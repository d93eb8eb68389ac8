#include "hl/chui/modules/hlprocchmodulecountingconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmodulesop.h"
#include "hl/chui/modules/hlprocchmodulechannelassign.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/hlerrors.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/channels/hlconfigchannelselectiondelegate.h"
#include "hl/widgets/delegates/doublespinboxdelegate.h"
#include "hl/widgets/tables/hltableparamenum.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
using CounterChannel = HLProcChModuleEventCounterChannelConfig;
using IntervalChannel = HLProcChModuleEventsPerIntervalChannelConfig;

// Numbers in undo texts: the chosen language's locale, 6 significant digits.
QString opNumber(double value)
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 6);
}

QString unitSymbol(const Acq::Unit *unit)
{
    return unit ? unit->symbol() : QString();
}

HLConfigChannelsMappedCachedInstConfig *channelsOf(HLConfigProcChModule *module)
{
    if (auto *counter = qobject_cast<HLProcChModuleEventCounterConfig *>(module))
        return counter->channelsConfig();
    if (auto *interval = qobject_cast<HLProcChModuleEventsPerIntervalConfig *>(module))
        return interval->channelsConfig();
    return nullptr;
}

template <class Cfg> HLProcChModulePartOpBgFinishTracker<Cfg> countedTracker(const Cfg *cfg)
{
    return hlProcChModuleMappedTracker<Cfg, &channelsOf>(cfg);
}

// A property edit of a counted channel's settings; text gets the module's and the settings' names.
template <class Cfg, class T> class HLProcChModuleCountingChannelOp final : public HLProcChModulePartPropertyOp<Cfg, T>
{
public:
    using Text = std::function<QString(const QString &module, const QString &channel)>;

    HLProcChModuleCountingChannelOp(const Cfg *cfg, const HLEditProperty<Cfg, T> &property, T value, Text text)
        : HLProcChModulePartPropertyOp<Cfg, T>(countedTracker(cfg), cfg, property, value)
    {
        this->setDescribe([text, module = cfg->module()->customName(), channel = cfg->displayName()] {
            return text(module, channel);
        });
    }
};

template <class Cfg> const HLEditProperty<Cfg, QString> &edgeProperty()
{
    static const HLEditProperty<Cfg, QString> p(
        QStringLiteral("Edge"), [](const Cfg &cfg) { return cfg.edgeType().id(); },
        [](Cfg &cfg, const QString &id) {
            if (const HLConfigEdgeType *edge = findEnumValue(id, Cfg::edgeTypes()))
                cfg.setEdgeType(*edge);
        });
    return p;
}

template <class Cfg> HLConfigModificationOp *edgeOp(const Cfg *cfg, const HLConfigEdgeType &edge)
{
    return new HLProcChModuleCountingChannelOp<Cfg, QString>(
        cfg, edgeProperty<Cfg>(), edge.id(),
        [from = cfg->edgeType().displayName(), to = edge.displayName()](const QString &module, const QString &ch) {
            return QCoreApplication::translate(
                       "HLProcChModuleEventCounterChannelsConfigModel",
                       "Change process module '%1' input channel '%2' detection edge type '%3' to '%4'")
                .arg(module, ch, from, to);
        });
}

HLEditProperty<CounterChannel, double> counterInitProperty()
{
    return HLEditProperty<CounterChannel, double>(QStringLiteral("InitValue"), &CounterChannel::initValue,
                                                  &CounterChannel::setInitValue)
        .withEqual([](double a, double b) { return HLConfigProcIntervalParam::fuzzyEqual(a, b); });
}

HLEditProperty<IntervalChannel, double> intervalStepProperty()
{
    return HLEditProperty<IntervalChannel, double>(QStringLiteral("ValueStep"), &IntervalChannel::valueStep,
                                                   &IntervalChannel::setValueStep)
        .withEqual([](double a, double b) { return HLConfigProcIntervalParam::fuzzyEqual(a, b); });
}

// A value column within the parameter's range, the range's unit as suffix.
template <class Cfg> class CountingValueColumn : public HLChannelsMappedConfigModelParam
{
public:
    CountingValueColumn(const char *title, int decimals, double (Cfg::*get)() const)
        : m_title(title)
        , m_decimals(decimals)
        , m_get(get)
    {}
    QString name() const override
    {
        return QCoreApplication::translate(std::is_same<Cfg, CounterChannel>::value
                                               ? "HLProcChModuleEventCounterChannelsConfigModel"
                                               : "HLProcChModuleEventsPerIntervalChannelsConfigModel",
                                           m_title);
    }
    int defaultWidth() const override { return 150; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new DoubleSpinBoxDelegate(parent); }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        const HLConfigDataManualValueRange *range = rangeOf(cfg);
        if (!cfg)
            return QVariant();
        const QString symbol = range ? unitSymbol(range->unit()) : QString();
        switch (role) {
        case Qt::DisplayRole: {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale.toString((cfg->*m_get)(), 'f', m_decimals) + QLatin1Char(' ') + symbol;
        }
        case Qt::EditRole:
            return (cfg->*m_get)();
        case Qt::UserRole + 1:
            return m_decimals;
        case Qt::UserRole + 2:
            return 0.001;
        case Qt::UserRole + 3:
            return range ? QVariant(range->maxValue()) : QVariant();
        case Qt::UserRole + 4:
            return range ? QVariant(range->minValue()) : QVariant();
        case Qt::UserRole + 6:
            return QString(QLatin1Char(' ') + symbol);
        default:
            return QVariant();
        }
    }
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        bool ok = false;
        const double v = val.toDouble(&ok);
        if (!cfg || role != Qt::EditRole || !ok)
            return false;
        const HLConfigDataManualValueRange *range = rangeOf(cfg);
        return HLConfigModificationTracker::instance()->execute(makeOp(cfg, v, range ? range->unit() : nullptr));
    }

protected:
    virtual HLConfigModificationOp *makeOp(const Cfg *cfg, double value, const Acq::Unit *unit) const = 0;

    static const HLConfigDataManualValueRange *rangeOf(const Cfg *cfg)
    {
        auto *param = cfg ? qobject_cast<HLConfigProcIntervalParam *>(cfg->module()->firstParam()) : nullptr;
        return param ? param->manualRange() : nullptr;
    }

private:
    const char *m_title;
    int m_decimals;
    double (Cfg::*m_get)() const;
};

class HLProcChModuleEventCounterChannelsConfigModelParamInitialValue final : public CountingValueColumn<CounterChannel>
{
public:
    HLProcChModuleEventCounterChannelsConfigModelParamInitialValue()
        : CountingValueColumn(QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "Initial Value"), 6,
                              &CounterChannel::initValue)
    {}

protected:
    HLConfigModificationOp *makeOp(const CounterChannel *cfg, double value, const Acq::Unit *unit) const override
    {
        static const HLEditProperty<CounterChannel, double> property = counterInitProperty();
        return new HLProcChModuleCountingChannelOp<CounterChannel, double>(
            cfg, property, value,
            [from = cfg->initValue(), value, symbol = unitSymbol(unit)](const QString &module, const QString &ch) {
                return QCoreApplication::translate(
                           "HLProcChModuleEventCounterChannelsConfigModel",
                           "Change process module '%1' input channel '%2' initial value from %3 to %4 %5")
                    .arg(module, ch, opNumber(from), opNumber(value), symbol);
            });
    }
};

class HLProcChModuleEventsPerIntervalChannelsConfigModelParamIncStep final : public CountingValueColumn<IntervalChannel>
{
public:
    HLProcChModuleEventsPerIntervalChannelsConfigModelParamIncStep()
        : CountingValueColumn(QT_TRANSLATE_NOOP("HLProcChModuleEventsPerIntervalChannelsConfigModel", "Increment Step"),
                              6, &IntervalChannel::valueStep)
    {}

protected:
    HLConfigModificationOp *makeOp(const IntervalChannel *cfg, double value, const Acq::Unit *unit) const override
    {
        static const HLEditProperty<IntervalChannel, double> property = intervalStepProperty();
        return new HLProcChModuleCountingChannelOp<IntervalChannel, double>(
            cfg, property, value,
            [from = cfg->valueStep(), value, symbol = unitSymbol(unit)](const QString &module, const QString &ch) {
                return QCoreApplication::translate(
                           "HLProcChModuleEventsPerIntervalChannelsConfigModel",
                           "Change process module '%1' input channel '%2' increment step value from %3 to %4 %5")
                    .arg(module, ch, opNumber(from), opNumber(value), symbol);
            });
    }
};

bool isDiscrete(const CounterChannel *cfg)
{
    return cfg->isCountedChannelDiscrete();
}

bool isDiscrete(const IntervalChannel *cfg)
{
    return cfg->channel() && cfg->channel()->dataDescr() &&
           &cfg->channel()->dataDescr()->dataType() == &HLChannelDataTypes::discrete();
}

// "Detect Edge": the edges of a discrete channel; empty and fixed for other channels.
template <class Cfg>
class HLProcChModuleCountingChannelsConfigModelParamDetectEdge final
    : public HLTableParamEnum<HLConfigChannelMapped *, HLConfigEdgeType>
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("HLProcChModuleEventCounterChannelsConfigModel", "Detect Edge");
    }
    int defaultWidth() const override { return 120; }
    QList<const HLConfigEdgeType *> values(HLConfigChannelMapped *item) const override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        return cfg && isDiscrete(cfg) ? Cfg::edgeTypes() : QList<const HLConfigEdgeType *>();
    }
    const HLConfigEdgeType *currentValue(HLConfigChannelMapped *item) const override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        return cfg && isDiscrete(cfg) ? &cfg->edgeType() : nullptr;
    }
    bool setCurrentValue(HLConfigChannelMapped *item, const HLConfigEdgeType *edge) override
    {
        auto *cfg = qobject_cast<Cfg *>(item);
        return cfg && edge && isDiscrete(cfg) && HLConfigModificationTracker::instance()->execute(edgeOp(cfg, *edge));
    }
};

HLConfigChannelsRef *pointerRef(const CounterChannel &cfg, HLConfigChannelPtr *(CounterChannel::*pointer)() const)
{
    return (cfg.*pointer)()->channelsRef();
}

// The direction, reset and count enable columns.
using AssignColumn = HLProcChModuleChannelAssignColumn<CounterChannel, &channelsOf>;
const char *const counterContext = "HLProcChModuleEventCounterChannelsConfigModel";
// The shared texts of the assignment columns in this context.
[[maybe_unused]] const char *const assignTexts[] = {
    QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "Not Assigned"),
    QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "process module '%1' input channel '%2'")};

} // namespace

// Parameter sub-operations

HLProcChModuleIntervalParamSubOpUpdateInterval::HLProcChModuleIntervalParamSubOpUpdateInterval(
    const HLConfigProcIntervalParam &param, double dt)
{
    const double old = param.dt();
    key = QStringLiteral("upd_interval");
    describe = [old, dt](const QString &name, const std::any &) {
        return HLProcChModuleIntervalParamConfigWidget::tr("Change %1 output channels update interval from %2 to %3 %4")
            .arg(name, opNumber(old), opNumber(dt), Acq::Units::Time::s().symbol());
    };
    apply = [dt](HLConfigProcIntervalParam &p, AcqError &) { p.setDt(dt); };
    show = [](QWidget &w, const HLConfigModificationOpAction &action) {
        if (!action.isUndo())
            static_cast<HLProcChModuleIntervalParamConfigWidget &>(w).updateInterval()->setFocusToValue();
    };
    changes = !HLConfigProcIntervalParam::fuzzyEqual(old, dt);
}

HLProcChModuleEventCounterParamSubOpIncStep::HLProcChModuleEventCounterParamSubOpIncStep(
    const HLProcChModuleEventCounterParamConfig &param, double step, const Acq::Unit *unit)
{
    const double old = param.valueStep();
    key = QStringLiteral("inc_step");
    describe = [old, step, symbol = unitSymbol(unit)](const QString &name, const std::any &) {
        return HLProcChModuleIntervalParamConfigWidget::tr(
                   "Change %1 output channels value increment step value from %2 to %3 %4")
            .arg(name, opNumber(old), opNumber(step), symbol);
    };
    apply = [step](HLConfigProcIntervalParam &p, AcqError &) {
        if (auto *counter = qobject_cast<HLProcChModuleEventCounterParamConfig *>(&p))
            counter->setValueStep(step);
    };
    show = [](QWidget &w, const HLConfigModificationOpAction &action) {
        auto &editor = static_cast<HLProcChModuleIntervalParamConfigWidget &>(w);
        if (!action.isUndo() && editor.stepValue())
            editor.stepValue()->setFocus(Qt::OtherFocusReason);
    };
    changes = !HLConfigProcIntervalParam::fuzzyEqual(old, step);
}

// HLProcChModuleIntervalParamConfigWidget

HLProcChModuleIntervalParamConfigWidget::HLProcChModuleIntervalParamConfigWidget(QWidget *parent, const QString &name,
                                                                                 bool withStep)
    : HLBaseConfigWidget(parent)
    , m_intervalLabel(new QLabel)
    , m_interval(new HLMultiUnitValueEdit)
    , m_range(new HLDataRangeConfigWidget)
    , m_execRange(
          this, QStringLiteral("outch_range_"),
          [](const QString &parentName) { return tr("%1 output channels range").arg(parentName); },
          [](HLConfigProcIntervalParam &p, AcqError &) { return p.manualRange(); },
          [](QWidget &w) -> QWidget * {
              HLDataRangeConfigWidget *range = static_cast<HLProcChModuleIntervalParamConfigWidget &>(w).manualRange();
              range->updateManualRange();
              return range;
          })
{
    setObjectName(name);
    resize(640, 407);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(0, 0, margins.right(), 0);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(box);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    auto *formPart = new QWidget(box);
    formPart->setObjectName(QStringLiteral("widget_2"));
    auto *form = new QFormLayout(formPart);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, form->contentsMargins().right(), 0);
    m_intervalLabel->setObjectName(QStringLiteral("label"));
    m_interval->setObjectName(QStringLiteral("updateInterval"));
    m_interval->setMinimum(0);
    m_interval->setMaximum(10000000);
    form->addRow(m_intervalLabel, m_interval);
    if (withStep) {
        m_stepLabel = new QLabel(formPart);
        m_stepLabel->setObjectName(QStringLiteral("label_2"));
        m_step = new HLUnitValueEdit(formPart);
        m_step->setObjectName(QStringLiteral("stepValue"));
        m_step->setKeyboardTracking(false);
        m_step->setDecimals(6);
        m_step->setRange(0, 1e9);
        form->addRow(m_stepLabel, m_step);
    }
    m_range->setObjectName(QStringLiteral("manualRange"));
    row->addWidget(formPart);
    row->addWidget(m_range);
    grid->addWidget(box, 0, 0);
    grid->addItem(new QSpacerItem(452, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 340, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    retranslateUi();
}

HLProcChModuleIntervalParamConfigWidget::~HLProcChModuleIntervalParamConfigWidget() = default;

void HLProcChModuleIntervalParamConfigWidget::setParamConfig(HLConfigProcIntervalParam *param, bool editEnabled)
{
    m_param = param;
    HLBaseConfigWidget::setConfig(param, editEnabled, false);
    m_interval->setUnits(param ? param->root() : nullptr, &Acq::Units::Time::s(),
                         {&Acq::Units::Time::s(), &Acq::Units::Time::ms(), &Acq::Units::Time::us()},
                         &Acq::Units::Time::ms());
    if (param) {
        m_range->setRange(param->manualRange());
        m_range->setEditHost(&m_execRange);
    }
    m_range->setReadOnly(!editEnabled);
    m_interval->setReadOnly(!editEnabled);
    if (m_step)
        m_step->setReadOnly(!editEnabled);
    if (editEnabled) {
        connect(m_interval, &HLMultiUnitValueEdit::valueChangedFromUi, this,
                &HLProcChModuleIntervalParamConfigWidget::setUpdateInterval, Qt::UniqueConnection);
        if (m_step)
            connect(m_step, &HLDoubleSpinBox::currentNumberChanged, this,
                    &HLProcChModuleIntervalParamConfigWidget::setValueStep, Qt::UniqueConnection);
    }
    uiUpdate();
    m_range->updateManualRange();
}

void HLProcChModuleIntervalParamConfigWidget::updateFromConfig()
{
    if (!m_param)
        return;
    m_interval->setValue(m_param->dt());
    if (m_step) {
        if (const Acq::Unit *unit = m_param->manualRange()->unit())
            m_step->setUnit(*unit);
        if (auto *counter = qobject_cast<HLProcChModuleEventCounterParamConfig *>(m_param.data()))
            m_step->setValue(counter->valueStep());
    }
}

void HLProcChModuleIntervalParamConfigWidget::retranslateUi()
{
    m_intervalLabel->setText(tr("Update interval"));
    if (m_stepLabel)
        m_stepLabel->setText(tr("Increment step"));
}

void HLProcChModuleIntervalParamConfigWidget::setUpdateInterval()
{
    if (!modifyAllowed() || !m_param)
        return;
    // An interval of 0 or less is no setting: the field shows the stored one again.
    const double dt = m_interval->value();
    if (!(dt > 0) || !submitEdit(HLProcChModuleIntervalParamSubOpUpdateInterval(*m_param, dt)))
        uiUpdate();
}

void HLProcChModuleIntervalParamConfigWidget::setValueStep()
{
    auto *counter = qobject_cast<HLProcChModuleEventCounterParamConfig *>(m_param.data());
    if (!modifyAllowed() || !counter || !m_step)
        return;
    const double step = m_step->value();
    if (!(step > 0) || !submitEdit(HLProcChModuleEventCounterParamSubOpIncStep(*counter, step, m_step->unit())))
        uiUpdate();
}

HLProcChModuleEventCounterParamConfigWidget::HLProcChModuleEventCounterParamConfigWidget(QWidget *parent)
    : HLProcChModuleIntervalParamConfigWidget(parent, QStringLiteral("HLProcChModuleEventCounterParamConfigWidget"),
                                              true)
{}

HLProcChModuleEventsPerIntervalParamConfigWidget::HLProcChModuleEventsPerIntervalParamConfigWidget(QWidget *parent)
    : HLProcChModuleIntervalParamConfigWidget(parent,
                                              QStringLiteral("HLProcChModuleEventsPerIntervalParamConfigWidget"), false)
{}

// The tables

HLProcChModuleEventCounterChannelsConfigModel::HLProcChModuleEventCounterChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new AssignColumn(
        {counterContext, QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "Direction channel"),
         QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "direction channel assignment"),
         "procmodule_evt_cnt_assign_dir_ch"},
        &CounterChannel::dirChannel,
        [](const CounterChannel &cfg) { return pointerRef(cfg, &CounterChannel::dirChannel); }, 200));
    addParam(new AssignColumn(
        {counterContext, QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "Reset channel"),
         QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "reset channel assignment"),
         "procmodule_evt_cnt_assign_rst_ch"},
        &CounterChannel::resetChannel,
        [](const CounterChannel &cfg) { return pointerRef(cfg, &CounterChannel::resetChannel); }, 200));
    addParam(new AssignColumn(
        {counterContext, QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "Count enable channel"),
         QT_TRANSLATE_NOOP("HLProcChModuleEventCounterChannelsConfigModel", "count enable channel assignment"),
         "procmodule_evt_cnt_assign_en_ch"},
        &CounterChannel::enableChannel,
        [](const CounterChannel &cfg) { return pointerRef(cfg, &CounterChannel::enableChannel); }, 200));
    addParam(new HLProcChModuleEventCounterChannelsConfigModelParamInitialValue);
    addParam(new HLProcChModuleCountingChannelsConfigModelParamDetectEdge<CounterChannel>);
}

HLProcChModuleEventsPerIntervalChannelsConfigModel::HLProcChModuleEventsPerIntervalChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLProcChModuleEventsPerIntervalChannelsConfigModelParamIncStep);
    addParam(new HLProcChModuleCountingChannelsConfigModelParamDetectEdge<IntervalChannel>);
}

HLProcChModuleCountingChannelsConfigWidget::HLProcChModuleCountingChannelsConfigWidget(
    QWidget *parent, const QString &name, HLChannelsMappedConfigModel *model)
    : HLProcChModuleMappedChannelsConfigWidget(parent, name, model, name)
{
    retranslateUi();
}

void HLProcChModuleCountingChannelsConfigWidget::setModuleConfig(HLConfigProcChModuleInstPerCh *module,
                                                                 HLConfigChannelsMappedCachedInstConfig *channels,
                                                                 bool editEnabled)
{
    bind(module, channels, editEnabled);
}

void HLProcChModuleCountingChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

// HLProcChModuleCountingConfigWidget

HLProcChModuleCountingConfigWidget::HLProcChModuleCountingConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                                       bool editEnabled, const QString &name,
                                                                       HLChannelsMappedConfigModel *model,
                                                                       HLConfigChannelsMappedCachedInstConfig *channels,
                                                                       HLProcChModuleIntervalParamConfigWidget *params)
    : HLProcChModuleMappedSplitConfigWidget(
          parent, module, editEnabled, name, QSize(400, 300),
          new HLProcChModuleCountingChannelsConfigWidget(
              nullptr,
              QString(name).replace(QLatin1String("ParamsConfigWidget"), QLatin1String("ChannelsConfigWidget")), model),
          params)
    , m_execParam(new HLProcChModuleCountingConfigOpExec(this, QStringLiteral("proc_evtcntr_params_"),
                                                         [](HLProcessChannelModuleParamWidget &editor) -> QWidget * {
                                                             return dynamic_cast<HLProcChModuleCountingConfigWidget *>(
                                                                 &editor);
                                                         }))
    , m_paramHost(new HLProcChModuleCountingConfigOpParam(
          this, QString(),
          [](const QString &moduleName) {
              return QCoreApplication::translate("HLProcessChannelModuleParamWidget", "process module '%1'")
                  .arg(moduleName);
          },
          [](HLConfigProcChModuleInstPerCh &config, AcqError &) {
              return qobject_cast<HLConfigProcIntervalParam *>(config.firstParam());
          },
          [](QWidget &editor) -> QWidget * {
              HLProcChModuleIntervalParamConfigWidget *child =
                  static_cast<HLProcChModuleCountingConfigWidget &>(editor).calcParams();
              child->setFocus(Qt::OtherFocusReason);
              return child;
          }))
{
    auto *typed = qobject_cast<HLConfigProcChModuleInstPerCh *>(module);
    input()->setModuleConfig(typed, channels, editEnabled);
    setEditHost(m_execParam.get());
    params->setEditHost(m_paramHost.get());
    params->setParamConfig(typed ? qobject_cast<HLConfigProcIntervalParam *>(typed->firstParam()) : nullptr,
                           editEnabled);
}

HLProcChModuleCountingConfigWidget::~HLProcChModuleCountingConfigWidget()
{
    calcParams()->setEditHost(nullptr);
}

HLProcChModuleCountingChannelsConfigWidget *HLProcChModuleCountingConfigWidget::input() const
{
    return static_cast<HLProcChModuleCountingChannelsConfigWidget *>(inputWidget());
}

HLProcChModuleIntervalParamConfigWidget *HLProcChModuleCountingConfigWidget::calcParams() const
{
    return static_cast<HLProcChModuleIntervalParamConfigWidget *>(paramsWidget());
}

HLConfigProcChModuleInstPerCh *HLProcChModuleCountingConfigWidget::editedValue() const
{
    return qobject_cast<HLConfigProcChModuleInstPerCh *>(module());
}

HLProcChModuleEventCounterParamsConfigWidget::HLProcChModuleEventCounterParamsConfigWidget(QWidget *parent,
                                                                                           HLConfigProcChModule *module,
                                                                                           bool editEnabled)
    : HLProcChModuleCountingConfigWidget(parent, module, editEnabled,
                                         QStringLiteral("HLProcChModuleEventCounterParamsConfigWidget"),
                                         new HLProcChModuleEventCounterChannelsConfigModel, channelsOf(module),
                                         new HLProcChModuleEventCounterParamConfigWidget)
{}

HLProcChModuleEventsPerIntervalParamsConfigWidget::HLProcChModuleEventsPerIntervalParamsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled)
    : HLProcChModuleCountingConfigWidget(parent, module, editEnabled,
                                         QStringLiteral("HLProcChModuleEventsPerIntervalParamsConfigWidget"),
                                         new HLProcChModuleEventsPerIntervalChannelsConfigModel, channelsOf(module),
                                         new HLProcChModuleEventsPerIntervalParamConfigWidget)
{}
