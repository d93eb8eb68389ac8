#include "hl/chui/modules/hlprocchmoduleanalogtodiscreteconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"
#include "hl/core/hlerrors.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/delegates/doublespinboxdelegate.h"
#include "hl/widgets/delegates/spinboxdelegate.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
using ChannelConfig = HLProcChModuleAnalogToDiscreteChannelConfig;
using ModuleConfig = HLProcChModuleAnalogToDiscreteConfig;

// The settings of the input channel with configuration key chKey, or null.
ChannelConfig *findChannel(HLConfigProcChModule *module, const QString &chKey)
{
    auto *typed = qobject_cast<ModuleConfig *>(module);
    if (!typed || !typed->input() || !typed->input()->channelsRef())
        return nullptr;
    for (HLConfigChannel *ch : typed->input()->channelsRef()->channels()) {
        if (ch && ch->configKey() == chKey)
            return typed->channelsConfig()->channelConfig(ch);
    }
    return nullptr;
}

QString channelKey(const ChannelConfig *cfg)
{
    return cfg && cfg->channel() ? cfg->channel()->configKey() : QString();
}

QString opNumber(double value)
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 6);
}

// After an undo or a redo: the channel's row in the module's editor.
class HLProcChModuleAnalogToDiscreteChannelOpBgFinishTracker final : public HLProcChModuleSpecOpBgFinishTracker
{
public:
    HLProcChModuleAnalogToDiscreteChannelOpBgFinishTracker(const HLConfigProcChModule *module, const QString &chKey)
        : HLProcChModuleSpecOpBgFinishTracker(module)
        , m_chKey(chKey)
    {}
    HLModificationOpBgFinishTracker *clone() const override
    {
        return new HLProcChModuleAnalogToDiscreteChannelOpBgFinishTracker(*this);
    }
    void showInModuleWidget(HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCtl *modules,
                            HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
    {
        HLProcChModuleSpecOpBgFinishTracker::showInModuleWidget(widget, modules, op, action);
        AcqError err;
        if (ChannelConfig *cfg = findChannel(findModule(modules, err), m_chKey))
            widget->selectInputChannel(cfg->channel());
    }
    const QString &chKey() const { return m_chKey; }

private:
    QString m_chKey;
};

// A change of one input channel's settings, found again by channel key on every run; a channel gone fails with
// HLErrors::channelNotFound and changes nothing. Never merges.
class HLProcChModuleAnalogToDiscreteChannelOp : public HLProcChModuleSpecOp
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    explicit HLProcChModuleAnalogToDiscreteChannelOp(const ChannelConfig *cfg)
        : HLProcChModuleSpecOp(HLProcChModuleAnalogToDiscreteChannelOpBgFinishTracker(cfg->module(), channelKey(cfg)))
        , m_chKey(channelKey(cfg))
        , m_chName(cfg->displayName())
    {}
    bool isMergeable() const override { return false; }
    void redo(HLConfig *target, AcqError &err) override { exec(target, err); }

protected:
    virtual void execChannel(ChannelConfig *cfg) = 0;
    virtual void undoChannel(ChannelConfig *cfg) = 0;
    void execModule(HLConfigProcChModule *module, AcqError &err) override
    {
        if (ChannelConfig *cfg = find(module, err))
            execChannel(cfg);
    }
    void undoModule(HLConfigProcChModule *module, AcqError &err) override
    {
        if (ChannelConfig *cfg = find(module, err))
            undoChannel(cfg);
    }
    QString describe(const QString &text) const { return text.arg(specTracker().moduleName(), m_chName); }

private:
    ChannelConfig *find(HLConfigProcChModule *module, AcqError &err) const
    {
        ChannelConfig *cfg = findChannel(module, m_chKey);
        if (!cfg)
            err = HLErrors::channelNotFound();
        return cfg;
    }

    QString m_chKey;
    QString m_chName;
};

class HLProcChModuleAnalogToDiscreteChannelOpSetInitValue final : public HLProcChModuleAnalogToDiscreteChannelOp
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    HLProcChModuleAnalogToDiscreteChannelOpSetInitValue(const ChannelConfig *cfg, bool value)
        : HLProcChModuleAnalogToDiscreteChannelOp(cfg)
        , m_old(cfg->initValue())
        , m_new(value)
    {}
    QString mergeKey() const override { return QStringLiteral("procmodule_atod_initval"); }
    bool hasEffect() const override { return m_old != m_new; }
    QString description() const override
    {
        return describe(tr("Change process module '%1' input channel '%2' init value from %3 to %4"))
            .arg(m_old ? QStringLiteral("1") : QStringLiteral("0"), m_new ? QStringLiteral("1") : QStringLiteral("0"));
    }

protected:
    void execChannel(ChannelConfig *cfg) override { cfg->setInitValue(m_new); }
    void undoChannel(ChannelConfig *cfg) override { cfg->setInitValue(m_old); }

private:
    bool m_old;
    bool m_new;
};

// A threshold change: the unit is the input channel's when the operation was made.
class HLProcChModuleAnalogToDiscreteChannelOpThreshold : public HLProcChModuleAnalogToDiscreteChannelOp
{
public:
    HLProcChModuleAnalogToDiscreteChannelOpThreshold(const ChannelConfig *cfg, double oldValue, double newValue,
                                                     const Acq::Unit *unit)
        : HLProcChModuleAnalogToDiscreteChannelOp(cfg)
        , m_old(oldValue)
        , m_new(newValue)
        , m_unit(unit ? unit->symbol() : QString())
    {}
    bool hasEffect() const override { return !Acq::fuzzyEqual(m_old, m_new); }

protected:
    QString describeValues(const QString &text) const
    {
        return describe(text).arg(opNumber(m_old), opNumber(m_new), m_unit);
    }

    double m_old;
    double m_new;

private:
    QString m_unit;
};

class HLProcChModuleAnalogToDiscreteChannelOpSetLowerThreshold final
    : public HLProcChModuleAnalogToDiscreteChannelOpThreshold
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    HLProcChModuleAnalogToDiscreteChannelOpSetLowerThreshold(const ChannelConfig *cfg, double value,
                                                             const Acq::Unit *unit)
        : HLProcChModuleAnalogToDiscreteChannelOpThreshold(cfg, cfg->lowerThreshold(), value, unit)
    {}
    QString mergeKey() const override { return QStringLiteral("procmodule_atod_lower"); }
    QString description() const override
    {
        return describeValues(tr("Change process module '%1' input channel '%2' lower threshold from %3 to %4 %5"));
    }

protected:
    void execChannel(ChannelConfig *cfg) override { cfg->setLowerThreshold(m_new); }
    void undoChannel(ChannelConfig *cfg) override { cfg->setLowerThreshold(m_old); }
};

class HLProcChModuleAnalogToDiscreteChannelOpSetUpperThreshold final
    : public HLProcChModuleAnalogToDiscreteChannelOpThreshold
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    HLProcChModuleAnalogToDiscreteChannelOpSetUpperThreshold(const ChannelConfig *cfg, double value,
                                                             const Acq::Unit *unit)
        : HLProcChModuleAnalogToDiscreteChannelOpThreshold(cfg, cfg->upperThreshold(), value, unit)
    {}
    QString mergeKey() const override { return QStringLiteral("procmodule_atod_upper"); }
    QString description() const override
    {
        return describeValues(tr("Change process module '%1' input channel '%2' upper threshold from %3 to %4 %5"));
    }

protected:
    void execChannel(ChannelConfig *cfg) override { cfg->setUpperThreshold(m_new); }
    void undoChannel(ChannelConfig *cfg) override { cfg->setUpperThreshold(m_old); }
};

ChannelConfig *typed(HLConfigChannelMapped *item)
{
    return qobject_cast<ChannelConfig *>(item);
}

const HLConfigChannelDataDescr *inDescr(const ChannelConfig *cfg)
{
    return cfg && cfg->channel() ? cfg->channel()->dataDescr() : nullptr;
}

class HLProcChModuleAnalogToDiscreteChannelsConfigModelInitValue final : public HLChannelsMappedConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    QString name() const override { return tr("Init Value"); }
    int defaultWidth() const override { return 180; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new SpinBoxDelegate(parent); }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        ChannelConfig *cfg = typed(item);
        if (!cfg)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return cfg->initValue() ? QStringLiteral("1") : QStringLiteral("0");
        case Qt::EditRole:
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
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        ChannelConfig *cfg = typed(item);
        if (!cfg || role != Qt::EditRole)
            return false;
        return HLConfigModificationTracker::instance()->execute(
            new HLProcChModuleAnalogToDiscreteChannelOpSetInitValue(cfg, val.toInt() != 0));
    }
};

// A threshold column: 3 decimals and the input's unit, spin limits the input's range.
class ThresholdColumn : public HLChannelsMappedConfigModelParam
{
public:
    int defaultWidth() const override { return 180; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new DoubleSpinBoxDelegate(parent); }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        ChannelConfig *cfg = typed(item);
        if (!cfg)
            return QVariant();
        const HLConfigChannelDataDescr *descr = inDescr(cfg);
        const QString symbol = descr ? descr->valueUnit().symbol() : QString();
        switch (role) {
        case Qt::DisplayRole: {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale.toString(threshold(cfg), 'f', 3) + QLatin1Char(' ') + symbol;
        }
        case Qt::EditRole:
            return threshold(cfg);
        case Qt::UserRole + 1:
            return 3;
        case Qt::UserRole + 2:
            return 0.001;
        case Qt::UserRole + 3:
            return descr ? QVariant(descr->maxValue()) : QVariant();
        case Qt::UserRole + 4:
            return descr ? QVariant(descr->minValue()) : QVariant();
        case Qt::UserRole + 6:
            return QString(QLatin1Char(' ') + symbol);
        default:
            return QVariant();
        }
    }
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        ChannelConfig *cfg = typed(item);
        if (!cfg || role != Qt::EditRole)
            return false;
        const HLConfigChannelDataDescr *descr = inDescr(cfg);
        return HLConfigModificationTracker::instance()->execute(
            makeOp(cfg, val.toDouble(), descr ? &descr->valueUnit() : nullptr));
    }

protected:
    virtual double threshold(const ChannelConfig *cfg) const = 0;
    virtual HLConfigModificationOp *makeOp(const ChannelConfig *cfg, double value, const Acq::Unit *unit) const = 0;
};

class HLProcChModuleAnalogToDiscreteChannelsConfigModelParamLower final : public ThresholdColumn
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    QString name() const override { return tr("Lower Threshold"); }

protected:
    double threshold(const ChannelConfig *cfg) const override { return cfg->lowerThreshold(); }
    HLConfigModificationOp *makeOp(const ChannelConfig *cfg, double value, const Acq::Unit *unit) const override
    {
        return new HLProcChModuleAnalogToDiscreteChannelOpSetLowerThreshold(cfg, value, unit);
    }
};

class HLProcChModuleAnalogToDiscreteChannelsConfigModelParamUpper final : public ThresholdColumn
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleAnalogToDiscreteChannelsConfigModel)
public:
    QString name() const override { return tr("Upper Threshold"); }

protected:
    double threshold(const ChannelConfig *cfg) const override { return cfg->upperThreshold(); }
    HLConfigModificationOp *makeOp(const ChannelConfig *cfg, double value, const Acq::Unit *unit) const override
    {
        return new HLProcChModuleAnalogToDiscreteChannelOpSetUpperThreshold(cfg, value, unit);
    }
};
} // namespace

HLProcChModuleAnalogToDiscreteChannelsConfigModel::HLProcChModuleAnalogToDiscreteChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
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
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
{
    setObjectName(QStringLiteral("HLProcChModuleAnalogToDiscreteParamsConfigWidget"));
    resize(400, 300);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("inChSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_input = new HLProcChModuleAnalogToDiscreteChannelsConfigWidget(m_splitter);
    m_input->setObjectName(QStringLiteral("input"));
    QSizePolicy inPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    inPolicy.setVerticalStretch(2);
    m_input->setSizePolicy(inPolicy);
    m_outputs = new HLProcChModuleOutputChsWidget(m_splitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    m_splitter->addWidget(m_input);
    m_splitter->addWidget(m_outputs);
    layout->addWidget(m_splitter);

    m_input->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
    m_outputs->setModuleConfig(module, editEnabled);
    HLProcModuleConfigWidgetStateSettings().restoreInChSplitter(m_splitter);
}

HLProcChModuleAnalogToDiscreteParamsConfigWidget::~HLProcChModuleAnalogToDiscreteParamsConfigWidget()
{
    HLProcModuleConfigWidgetStateSettings().saveInChSplitter(m_splitter);
}

void HLProcChModuleAnalogToDiscreteParamsConfigWidget::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

void HLProcChModuleAnalogToDiscreteParamsConfigWidget::selectInputChannel(HLConfigChannel *channel)
{
    m_input->selectChannel(channel);
}
