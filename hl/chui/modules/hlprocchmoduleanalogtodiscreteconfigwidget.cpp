/*
 * Lets the user edit an analog-to-discrete module's input channels in a table of name, initial
 * value and two thresholds, with each edit run as an operation. A cell edit goes to
 * Column::setValue, which has the column build the operation and passes it to the modification
 * tracker. The operation reaches its settings through findChannel, by module and channel key, and
 * then selects the channel in the editor. The lower and upper thresholds share one operation
 * template and one column template, told apart by a Threshold constant.
 */
#include "hl/chui/modules/hlprocchmoduleanalogtodiscreteconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"
#include "hl/core/hlerrors.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/delegates/doublespinboxdelegate.h"
#include "hl/widgets/delegates/spinboxdelegate.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>

namespace {
using ChannelConfig = HLProcChModuleAnalogToDiscreteChannelConfig;
using ModuleConfig = HLProcChModuleAnalogToDiscreteConfig;

// The settings of the input channel with configuration key chKey, or null.
ChannelConfig *findChannel(HLConfigProcChModule *module, const QString &chKey)
{
    auto *typed = qobject_cast<ModuleConfig *>(module);
    // Another kind of module, a missing input or a missing channels reference ends in null, which
    // the operations report as channel not found.
    if (!typed || !typed->input() || !typed->input()->channelsRef())
        return nullptr;
    // Searches the channels the input refers to now, so a channel taken out of the reference is
    // not found even if its settings still exist. Null entries are skipped, and the first matching
    // key decides.
    for (HLConfigChannel *ch : typed->input()->channelsRef()->channels()) {
        if (ch && ch->configKey() == chKey)
            return typed->channelsConfig()->channelConfig(ch);
    }
    return nullptr;
}

QString channelKey(const ChannelConfig *cfg)
{
    // Gives the operation a lookup key in place of a channel pointer, so it can find the channel
    // again on a later undo or redo.
    return cfg && cfg->channel() ? cfg->channel()->configKey() : QString();
}

QString opNumber(double value)
{
    // A copy, so that dropping the group separators does not affect the shared locale.
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Six significant digits, not a fixed number of decimals: 1234.5678 becomes 1234.57, and
    // 0.00012 stays readable where the table's three decimals would show 0.000. The decimal sign
    // follows the locale.
    return locale.toString(value, 'g', 6);
}

// A snapshot edit of one setting of an input channel, found again by the module's instance reference and the
// channel's key on every run (a channel gone fails with HLErrors::channelNotFound and changes nothing); after an
// undo or a redo the channel's row in the module's editor is selected. The text gets the module's and the channel's
// names, then the values. Never merges.
template <class T> class HLProcChModuleAnalogToDiscreteChannelOp : public HLProcChModulePartPropertyOp<ChannelConfig, T>
{
public:
    using Text = std::function<QString(const QString &module, const QString &channel)>;

    // Needs non-null settings that belong to a module, because both are read here for the lookup
    // and the text.
    HLProcChModuleAnalogToDiscreteChannelOp(const ChannelConfig *cfg, const HLEditProperty<ChannelConfig, T> &property,
                                            T value, Text text)
        : HLProcChModulePartPropertyOp<ChannelConfig, T>(
              HLProcChModulePartOpBgFinishTracker<ChannelConfig>(
                  cfg->module(), channelKey(cfg), findChannel,
                  [](HLProcessChannelModuleParamWidget *widget, ChannelConfig *found) {
                      // Uses the settings just found and not the cfg given at construction, which
                      // may be gone by the time of an undo.
                      widget->selectInputChannel(found->channel());
                  },
                  HLErrors::channelNotFound()),
              cfg, property, value)
    {
        // The names are copied when the operation is made, so its text keeps the old name after a
        // later rename. The explicit this-> is needed because the base class depends on T.
        this->setDescribe([text, module = cfg->module()->customName(), channel = cfg->displayName()] {
            return text(module, channel);
        });
    }
};

const HLEditProperty<ChannelConfig, bool> &initValueProperty()
{
    // Built on first use and shared by the later initial value operations.
    static const HLEditProperty<ChannelConfig, bool> p(QStringLiteral("InitValue"), &ChannelConfig::initValue,
                                                       &ChannelConfig::setInitValue);
    return p;
}

HLEditProperty<ChannelConfig, double> thresholdProperty(const QString &key, double (ChannelConfig::*get)() const,
                                                        void (ChannelConfig::*set)(double))
{
    // Thresholds are compared with Acq::fuzzyEqual, because an exact comparison would count a mere
    // rounding difference as a new value.
    return HLEditProperty<ChannelConfig, double>(key, get, set).withEqual([](double a, double b) {
        return Acq::fuzzyEqual(a, b);
    });
}

// A threshold: its property, its column's name and its edit's text (translated in context).
struct Threshold
{
    HLEditProperty<ChannelConfig, double> property;
    // This and the text below are source strings; they are translated at each use, so a language
    // change needs no new constants.
    const char *column;
    const char *text;
};

// Both constants have static storage, which lets them serve as reference template arguments. Each
// one therefore yields its own operation type and its own column type from the same code.
const Threshold lower = {
    thresholdProperty(QStringLiteral("Lower"), &ChannelConfig::lowerThreshold, &ChannelConfig::setLowerThreshold),
    QT_TRANSLATE_NOOP("HLProcChModuleAnalogToDiscreteChannelsConfigModel", "Lower Threshold"),
    QT_TRANSLATE_NOOP("HLProcChModuleAnalogToDiscreteChannelsConfigModel",
                      "Change process module '%1' input channel '%2' lower threshold from %3 to %4 %5")};
const Threshold upper = {
    thresholdProperty(QStringLiteral("Upper"), &ChannelConfig::upperThreshold, &ChannelConfig::setUpperThreshold),
    QT_TRANSLATE_NOOP("HLProcChModuleAnalogToDiscreteChannelsConfigModel", "Upper Threshold"),
    QT_TRANSLATE_NOOP("HLProcChModuleAnalogToDiscreteChannelsConfigModel",
                      "Change process module '%1' input channel '%2' upper threshold from %3 to %4 %5")};

// Must stay equal to the context in the QT_TRANSLATE_NOOP entries above; otherwise the lookup
// fails and the untranslated source text is shown.
const char *const context = "HLProcChModuleAnalogToDiscreteChannelsConfigModel";

class HLProcChModuleAnalogToDiscreteChannelOpSetInitValue final : public HLProcChModuleAnalogToDiscreteChannelOp<bool>
{
public:
    // The old value is captured now, before the operation changes the setting. Read later, it
    // would already be the new one.
    HLProcChModuleAnalogToDiscreteChannelOpSetInitValue(const ChannelConfig *cfg, bool value)
        : HLProcChModuleAnalogToDiscreteChannelOp(
              cfg, initValueProperty(), value,
              [from = cfg->initValue(), value](const QString &module, const QString &channel) {
                  // Context and text are literals here so that Qt's lupdate can collect them.
                  // Switching a channel on gives "init value from 0 to 1". The four values go in
                  // through one arg() call, so a percent sign with a digit inside a name is not
                  // taken for a placeholder.
                  return QCoreApplication::translate(
                             "HLProcChModuleAnalogToDiscreteChannelsConfigModel",
                             "Change process module '%1' input channel '%2' init value from %3 to %4")
                      .arg(module, channel, from ? QStringLiteral("1") : QStringLiteral("0"),
                           value ? QStringLiteral("1") : QStringLiteral("0"));
              })
    {}
};

// A threshold change: the text gets the old and new values and the input channel's unit when the operation was made.
template <const auto &which>
class HLProcChModuleAnalogToDiscreteChannelOpThreshold final : public HLProcChModuleAnalogToDiscreteChannelOp<double>
{
public:
    // The unit pointer is used only during construction: its symbol is copied into the text, so
    // the operation does not depend on the channel's description later. A null unit gives an empty
    // symbol.
    HLProcChModuleAnalogToDiscreteChannelOpThreshold(const ChannelConfig *cfg, double value, const Acq::Unit *unit)
        : HLProcChModuleAnalogToDiscreteChannelOp(
              cfg, which.property, value,
              [from = which.property.get(*cfg), value,
               unit = unit ? unit->symbol() : QString()](const QString &module, const QString &channel) {
                  // The first arg() call fills %1 and %2; the second takes the lowest numbers
                  // left, %3 to %5. A change from 1.5 to 2 in volts ends in "from 1.5 to 2 V".
                  return QCoreApplication::translate(context, which.text)
                      .arg(module, channel)
                      .arg(opNumber(from), opNumber(value), unit);
              })
    {}
};

using HLProcChModuleAnalogToDiscreteChannelOpSetLowerThreshold = HLProcChModuleAnalogToDiscreteChannelOpThreshold<lower>;
using HLProcChModuleAnalogToDiscreteChannelOpSetUpperThreshold = HLProcChModuleAnalogToDiscreteChannelOpThreshold<upper>;

ChannelConfig *typed(HLConfigChannelMapped *item)
{
    // Null for null or for another kind of mapped settings, so callers must test the result.
    return qobject_cast<ChannelConfig *>(item);
}

const HLConfigChannelDataDescr *inDescr(const ChannelConfig *cfg)
{
    // Null when the settings, the channel or its description is missing; the threshold column then
    // works without unit and limits.
    return cfg && cfg->channel() ? cfg->channel()->dataDescr() : nullptr;
}

// A column of the input channels' settings, 180 wide; an edit runs the operation makeOp makes.
class Column : public HLChannelsMappedConfigModelParam
{
public:
    int defaultWidth() const override { return 180; }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        // Settings of another type give an empty cell, so cellValue can rely on a non-null cfg.
        const ChannelConfig *cfg = typed(item);
        return cfg ? cellValue(cfg, role) : QVariant();
    }
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        const ChannelConfig *cfg = typed(item);
        // The order of the tests matters: makeOp reads cfg, and no operation is built for null
        // settings or for a role other than editing. The result is what the tracker's execute()
        // returns.
        return cfg && role == Qt::EditRole && HLConfigModificationTracker::instance()->execute(makeOp(cfg, val));
    }

protected:
    virtual QVariant cellValue(const ChannelConfig *cfg, int role) const = 0;
    // Makes a new operation from the settings as they are before the edit and the value entered;
    // cfg is never null here.
    virtual HLConfigModificationOp *makeOp(const ChannelConfig *cfg, const QVariant &val) const = 0;
};

class HLProcChModuleAnalogToDiscreteChannelsConfigModelInitValue final : public Column
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    QString name() const override { return tr("Init Value"); }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new SpinBoxDelegate(parent); }

protected:
    QVariant cellValue(const ChannelConfig *cfg, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            // Shown as a digit, matching the 0 and 1 used in the operation's text.
            return cfg->initValue() ? QStringLiteral("1") : QStringLiteral("0");
        case Qt::EditRole:
            // An int and not text, so that the spin box editor gets a number.
            return cfg->initValue() ? 1 : 0;
        case Qt::UserRole + 1:
            return 1;
        case Qt::UserRole + 2:
            return 1;
        case Qt::UserRole + 3:
            return 0;
        default:
            return QVariant();
        }
    }
    HLConfigModificationOp *makeOp(const ChannelConfig *cfg, const QVariant &val) const override
    {
        // Turns the number back into the flag: 0 gives false and other integers give true. A value
        // that does not convert counts as 0, so it gives false.
        return new HLProcChModuleAnalogToDiscreteChannelOpSetInitValue(cfg, val.toInt() != 0);
    }
};

// A threshold column: 3 decimals and the input's unit, spin limits the input's range.
template <const auto &which> class ThresholdColumn final : public Column
{
public:
    QString name() const override { return QCoreApplication::translate(context, which.column); }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new DoubleSpinBoxDelegate(parent); }

protected:
    QVariant cellValue(const ChannelConfig *cfg, int role) const override
    {
        // Reads through the same property the operation writes, so a column cannot show one
        // threshold and change the other.
        const double threshold = which.property.get(*cfg);
        const HLConfigChannelDataDescr *descr = inDescr(cfg);
        // Without a description the symbol is empty, and the value is still shown.
        const QString symbol = descr ? descr->valueUnit().symbol() : QString();
        switch (role) {
        case Qt::DisplayRole: {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            // Always three decimals: 2.5 on an input in volts reads "2.500 V".
            return locale.toString(threshold, 'f', 3) + QLatin1Char(' ') + symbol;
        }
        case Qt::EditRole:
            // The unrounded value, so the delegate is offered 0.12345 where the cell reads 0.123.
            return threshold;
        case Qt::UserRole + 1:
            return 3;
        case Qt::UserRole + 2:
            return 0.001;
        case Qt::UserRole + 3:
            // The input's upper limit, with the lower one below. With no description an invalid
            // value is returned, so the delegate is not given a made-up range.
            return descr ? QVariant(descr->maxValue()) : QVariant();
        case Qt::UserRole + 4:
            return descr ? QVariant(descr->minValue()) : QVariant();
        case Qt::UserRole + 6:
            // Built like the end of the displayed text, so that the unit looks the same while
            // editing.
            return QString(QLatin1Char(' ') + symbol);
        default:
            return QVariant();
        }
    }
    HLConfigModificationOp *makeOp(const ChannelConfig *cfg, const QVariant &val) const override
    {
        const HLConfigChannelDataDescr *descr = inDescr(cfg);
        // Passing the address of the unit is enough, since the operation copies the symbol while
        // it is being constructed.
        return new HLProcChModuleAnalogToDiscreteChannelOpThreshold<which>(cfg, val.toDouble(),
                                                                            descr ? &descr->valueUnit() : nullptr);
    }
};

using HLProcChModuleAnalogToDiscreteChannelsConfigModelParamLower = ThresholdColumn<lower>;
using HLProcChModuleAnalogToDiscreteChannelsConfigModelParamUpper = ThresholdColumn<upper>;
} // namespace

HLProcChModuleAnalogToDiscreteChannelsConfigModel::HLProcChModuleAnalogToDiscreteChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    // The name column comes from the shared mapped channels model; the other three are the local
    // columns, whose edits become operations.
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLProcChModuleAnalogToDiscreteChannelsConfigModelInitValue);
    addParam(new HLProcChModuleAnalogToDiscreteChannelsConfigModelParamLower);
    addParam(new HLProcChModuleAnalogToDiscreteChannelsConfigModelParamUpper);
}

HLProcChModuleAnalogToDiscreteChannelsConfigModel::~HLProcChModuleAnalogToDiscreteChannelsConfigModel() = default;

HLProcChModuleAnalogToDiscreteChannelsConfigWidget::HLProcChModuleAnalogToDiscreteChannelsConfigWidget(QWidget *parent)
    : HLProcChModuleMappedChannelsConfigWidget(parent,
                                               QStringLiteral("HLProcChModuleAnalogToDiscreteChannelsConfigWidget"),
                                               new HLProcChModuleAnalogToDiscreteChannelsConfigModel,
                                               QStringLiteral("HLProcChModuleAnalogToDiscreteChannelsConfigWidget"))
{
    retranslateUi();
}

void HLProcChModuleAnalogToDiscreteChannelsConfigWidget::setModuleConfig(HLConfigProcChModuleInstPerCh *module,
                                                                         bool editEnabled)
{
    // For a module of another kind the cast gives null, and the table is bound to the module
    // without settings.
    auto *typedModule = qobject_cast<ModuleConfig *>(module);
    bind(module, typedModule ? typedModule->channelsConfig() : nullptr, editEnabled);
}

void HLProcChModuleAnalogToDiscreteChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

HLProcChModuleAnalogToDiscreteParamsConfigWidget::HLProcChModuleAnalogToDiscreteParamsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled)
    : HLProcChModuleInOutChsOf(parent, module, editEnabled,
                               {QStringLiteral("HLProcChModuleAnalogToDiscreteParamsConfigWidget"),
                                QStringLiteral("inChSplitter"), QStringLiteral("verticalLayout"), 0})
{
    setWindowTitle(QString());
}

void HLProcChModuleAnalogToDiscreteParamsConfigWidget::selectInputChannel(HLConfigChannel *channel)
{
    // The channel operations end up here after an undo or redo, through the callback that gets the
    // editor and the settings found; the input table then does the selecting.
    input()->selectChannel(channel);
}
