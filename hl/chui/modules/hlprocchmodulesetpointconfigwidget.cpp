/*
 * Builds the editor of a setpoint module: a table with a row per input channel and a condition
 * column per enabled setpoint, placed over the setpoints themselves, plus the level editor of a
 * single setpoint. A condition committed in a cell passes from the column's setValue into an
 * undoable operation, which finds its target again by channel key and setpoint instance number
 * instead of keeping the row. The columns follow the module through its append and remove signals.
 * Condition columns start right after the fixed ones, and the code that searches or casts them
 * depends on that offset.
 */
#include "hl/chui/modules/hlprocchmodulesetpointconfigwidget.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/values/hlsetpointconditionconfigdelegate.h"
#include "hl/widgets/values/hlsetpointlevelconfigwidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
using ChannelConfig = HLProcChModuleSetpointChannelConfig;

// The settings of the input channel with configuration key chKey, or null.
ChannelConfig *findChannel(HLConfigProcChModule *module, const QString &chKey)
{
    auto *typed = qobject_cast<HLProcChModuleSetpointConfig *>(module);
    // A module of another type, or one without an input or a channel list, gives the same null as
    // an unknown key, so callers need only one check.
    if (!typed || !typed->input() || !typed->input()->channelsRef())
        return nullptr;
    for (HLConfigChannel *ch : typed->input()->channelsRef()->channels()) {
        if (ch && ch->configKey() == chKey)
            return typed->channelsConfig()->setpointConfig(ch);
    }
    return nullptr;
}

// Records the row by its channel's key, not by its address, and passes findChannel as the way back
// to the settings. A row without a channel is recorded with an empty key.
HLProcChModuleSetpointChannelConfigOpBgFinishTracker channelTracker(const ChannelConfig *cfg)
{
    return HLProcChModuleSetpointChannelConfigOpBgFinishTracker(
        cfg->module(), cfg->channel() ? cfg->channel()->configKey() : QString(), findChannel,
        [](HLProcessChannelModuleParamWidget *widget, ChannelConfig *found) {
            widget->selectInputChannel(found->channel());
        },
        HLErrors::channelNotFound());
}

// One condition column: the condition of the row's channel for one setpoint, edited in the condition dialog.
class HLProcChModuleSetpointChannelsConfigModelParamCondition final : public HLChannelsMappedConfigModelParam
{
public:
    explicit HLProcChModuleSetpointChannelsConfigModelParamCondition(HLProcChModuleSetpointConfigParam *setpoint)
        : m_setpoint(setpoint)
    {}

    const HLConfigProcChModuleCalcParam *setpoint() const { return m_setpoint; }

    QString name() const override { return m_setpoint ? m_setpoint->displayName() : QString(); }
    int defaultWidth() const override { return 160; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new HLSetpointConditionConfigDelegate(parent);
    }
    // A cell can be edited only while the row has an entry for this setpoint; without one, value()
    // is empty as well.
    bool isReadOnly(HLConfigChannelMapped *item) const override { return !entry(item); }
    QVariant value(HLConfigChannelMapped *item, int role) const override
    {
        HLProcChModuleSetpointChannelParamConfig *e = entry(item);
        if (!e)
            return QVariant();
        if (role == Qt::DisplayRole)
            return e->condition()->displayText();
        // The dialog gets the condition together with the channel's data description, which is
        // null for a row without a channel.
        if (role == Qt::EditRole) {
            HLSetpointConditionConfigDelegate::Params params;
            params.condition = e->condition();
            params.dataDescr = item->channel() ? item->channel()->dataDescr() : nullptr;
            return QVariant::fromValue(params);
        }
        return QVariant();
    }
    // A value that is no condition is ignored.
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override
    {
        auto *cfg = qobject_cast<ChannelConfig *>(item);
        if (role != Qt::EditRole || !val.isValid() || !cfg || !m_setpoint)
            return false;
        const auto result = val.value<HLSetpointConditionConfigDelegate::Result>();
        if (!result)
            return false;
        // The entry is not written here: the change goes through the tracker as an operation so
        // that it can be undone, and the tracker's answer becomes the result of the edit.
        return HLConfigModificationTracker::instance()->execute(
            new HLProcChModuleSetpointChannelsConfigOpParamCond(cfg, m_setpoint, *result));
    }

private:
    // Looks the condition up by the setpoint's instance number, so the order of the columns has no
    // influence on which condition a cell shows.
    HLProcChModuleSetpointChannelParamConfig *entry(HLConfigChannelMapped *item) const
    {
        auto *cfg = qobject_cast<ChannelConfig *>(item);
        return cfg && m_setpoint ? cfg->paramEntry(m_setpoint->instanceNum()) : nullptr;
    }

    // Turns null when the setpoint is destroyed. The header is then empty and the cells are
    // read-only and blank, with no access to the dead object.
    QPointer<HLProcChModuleSetpointConfigParam> m_setpoint;
};

using ConditionColumn = HLProcChModuleSetpointChannelsConfigModelParamCondition;

} // namespace

// HLProcChModuleSetpointChannelsConfigOpParamCond

HLProcChModuleSetpointChannelsConfigOpParamCond::HLProcChModuleSetpointChannelsConfigOpParamCond(
    const HLProcChModuleSetpointChannelConfig *cfg, const HLProcChModuleSetpointConfigParam *setpoint,
    const HLConfigSetpointCondition &condition)
    : HLProcChModulePartSnapshotOp(channelTracker(cfg),
                                   HLEditFocusKey{QString(), cfg->channel() ? cfg->channel()->configKey() : QString(),
                                                  QStringLiteral("procmodule_sp_param_cond")})
    , m_instanceNum(setpoint->instanceNum())
    , m_condition(new HLConfigSetpointCondition(condition))
{
    // The old text and the comparison are taken here, while the entry still holds the old
    // condition. A missing entry is not marked as unchanged, which leaves it to findEntry to
    // report the error.
    const HLProcChModuleSetpointChannelParamConfig *entry = cfg->paramEntry(m_instanceNum);
    const QString from = entry ? entry->condition()->displayText() : QString();
    setUnchanged(entry && entry->condition()->isEqual(condition));
    // The names and condition texts are captured by value, so the description still reads as it
    // did at the time of the edit after a rename or removal. Translation happens when the text is
    // asked for.
    setDescribe([module = cfg->module()->customName(), channel = cfg->displayName(), name = setpoint->displayName(),
                 from, to = condition.displayText()] {
        return QCoreApplication::translate("HLProcChModuleSetpointChannelsConfigModel",
                                           "Change process module '%1' input channel '%2' %3 condition from '%4' to "
                                           "'%5'")
            .arg(module, channel, name, from, to);
    });
}

// The common path of saving, loading and applying: first the row by its key, then the entry by
// instance number. Null at either step makes the three callers leave the target as it is.
HLProcChModuleSetpointChannelParamConfig *
HLProcChModuleSetpointChannelsConfigOpParamCond::findEntry(HLConfig *target, AcqError &err) const
{
    ChannelConfig *cfg = findPart(target, err);
    if (!cfg)
        return nullptr;
    HLProcChModuleSetpointChannelParamConfig *entry = cfg->paramEntry(m_instanceNum);
    if (!entry)
        err.keepFirst(HLErrors::calcParamNotFound());
    return entry;
}

void HLProcChModuleSetpointChannelsConfigOpParamCond::saveState(HLConfig *target, QJsonObject &state,
                                                                AcqError &err) const
{
    // The state holds just this one condition, so undo leaves the conditions of the other
    // setpoints and channels alone.
    if (HLProcChModuleSetpointChannelParamConfig *entry = findEntry(target, err))
        entry->condition()->save(state);
}

void HLProcChModuleSetpointChannelsConfigOpParamCond::loadState(HLConfig *target, const QJsonObject &state,
                                                                AcqError &err) const
{
    if (HLProcChModuleSetpointChannelParamConfig *entry = findEntry(target, err)) {
        // Loads into a copy and assigns it only on success; loading straight into the entry could
        // leave it half changed when the state is faulty.
        HLConfigSetpointCondition loaded(*entry->condition());
        loaded.load(state, err);
        if (err.isSuccess())
            entry->setCondition(loaded);
    }
}

void HLProcChModuleSetpointChannelsConfigOpParamCond::apply(HLConfig *target, AcqError &err)
{
    // The condition comes from the operation's own copy and the entry is looked up on each run, so
    // nothing depends on the cell or dialog that started the edit.
    if (HLProcChModuleSetpointChannelParamConfig *entry = findEntry(target, err))
        entry->setCondition(*m_condition);
}

// HLProcChModuleSetpointChannelsConfigModel

HLProcChModuleSetpointChannelsConfigModel::HLProcChModuleSetpointChannelsConfigModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    // These four columns are what fixedColumns counts. Adding or dropping one here requires
    // changing that constant, or the casts to ConditionColumn would hit a column of another type.
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLChannelsMappedConfigModelParamChannelMaxValue);
    addParam(new HLChannelsMappedConfigModelParamChannelMinValue);
    addParam(new HLChannelsMappedConfigModelParamChannelValueUnit);
}

HLProcChModuleSetpointChannelsConfigModel::~HLProcChModuleSetpointChannelsConfigModel() = default;

void HLProcChModuleSetpointChannelsConfigModel::setModule(HLProcChModuleSetpointConfig *module)
{
    if (!module)
        return;
    setMappedConfig(module->channelsConfig());
    // Setpoints that are already enabled go through the same slot as later ones, so position and
    // duplicates are handled in one place.
    for (HLConfigProcChModuleCalcParam *param : module->enabledCalcParams())
        onCalcParameterAppend(param);
    connect(module, &HLConfigProcChModule::enabledCalcParameterAppend, this,
            &HLProcChModuleSetpointChannelsConfigModel::onCalcParameterAppend);
    connect(module, &HLConfigProcChModule::enabledCalcParameterRemoved, this,
            &HLProcChModuleSetpointChannelsConfigModel::onCalcParameterRemoved);
    // A renamed setpoint renames its column.
    connect(module, &HLStoredObject::modified, this, [this] {
        // With two setpoints there are 6 columns and the range is 4 to 5. With none it would be 4
        // to 3, which is no valid range, so nothing is emitted.
        if (columnCount() > fixedColumns)
            emit headerDataChanged(Qt::Horizontal, fixedColumns, columnCount() - 1);
    });
}

void HLProcChModuleSetpointChannelsConfigModel::onCalcParameterAppend(HLConfigProcChModuleCalcParam *param)
{
    auto *setpoint = qobject_cast<HLProcChModuleSetpointConfigParam *>(param);
    if (!setpoint)
        return;
    // A setpoint that already has a column is skipped, which keeps it to one column at most. The
    // cast relies on only condition columns being inserted from fixedColumns on.
    for (int i = fixedColumns; i < params.size(); ++i) {
        if (static_cast<ConditionColumn *>(params.at(i))->setpoint() == setpoint)
            return;
    }
    // The column follows the module's order: enabled index 1 gives 4 + 1 = 5, moving later columns
    // right. If only the four fixed columns exist, the cap gives 4, as an insert position may not
    // lie beyond the end.
    const int pos = std::min(fixedColumns + setpoint->module()->enabledParamIndex(setpoint), int(params.size()));
    beginInsertColumns(QModelIndex(), pos, pos);
    params.insert(pos, new ConditionColumn(setpoint));
    endInsertColumns();
}

void HLProcChModuleSetpointChannelsConfigModel::onCalcParameterRemoved(HLConfigProcChModuleCalcParam *param)
{
    // Compares addresses without using the parameter, so one that is not a setpoint simply matches
    // no column. The setpoint must still exist at this point, because a destroyed one has already
    // cleared the column's pointer.
    for (int i = fixedColumns; i < params.size(); ++i) {
        if (static_cast<ConditionColumn *>(params.at(i))->setpoint() != param)
            continue;
        beginRemoveColumns(QModelIndex(), i, i);
        // takeAt only takes the pointer out of the list, so the column is deleted explicitly. This
        // has to stay between the begin and end calls, which tell the views about the change.
        delete params.takeAt(i);
        endRemoveColumns();
        return;
    }
}

// HLProcChModuleSetpointChannelsConfigWidget

HLProcChModuleSetpointChannelsConfigWidget::HLProcChModuleSetpointChannelsConfigWidget(QWidget *parent)
    : HLProcChModuleMappedChannelsConfigWidget(parent, QStringLiteral("HLProcChModuleSetpointChannelsConfigWidget"),
                                               new HLProcChModuleSetpointChannelsConfigModel,
                                               QStringLiteral("HLProcChModuleSetpointChannelsConfigWidget"))
{
    resize(449, 336);
    // Called here because a base class constructor cannot reach this override.
    retranslateUi();
}

void HLProcChModuleSetpointChannelsConfigWidget::setModuleConfig(HLProcChModuleSetpointConfig *module, bool editEnabled)
{
    // The cast relies on the constructor having handed this model type to the base.
    static_cast<HLProcChModuleSetpointChannelsConfigModel *>(model())->setModule(module);
    bind(module, nullptr, editEnabled);
}

void HLProcChModuleSetpointChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}

// HLProcChModuleSetpointConfigWidget

HLProcChModuleSetpointConfigWidget::HLProcChModuleSetpointConfigWidget(QWidget *parent, HLConfigProcChModule *module,
                                                                       bool editEnabled)
    : HLProcChModuleMappedSplitConfigWidget(
          parent, module, editEnabled, QStringLiteral("HLProcChModuleSetpointConfigWidget"), QSize(547, 410),
          new HLProcChModuleSetpointChannelsConfigWidget, new HLProcChModuleCalcParamsConfigWidget)
{
    // A module of another type becomes null here, and the table model then ignores it; the
    // parameter list below gets the module uncast.
    input()->setModuleConfig(qobject_cast<HLProcChModuleSetpointConfig *>(module), editEnabled);
    calcParams()->setModuleConfig(module, editEnabled);
}

HLProcChModuleSetpointChannelsConfigWidget *HLProcChModuleSetpointConfigWidget::input() const
{
    return static_cast<HLProcChModuleSetpointChannelsConfigWidget *>(inputWidget());
}

HLProcChModuleCalcParamsConfigWidget *HLProcChModuleSetpointConfigWidget::calcParams() const
{
    return static_cast<HLProcChModuleCalcParamsConfigWidget *>(paramsWidget());
}

void HLProcChModuleSetpointConfigWidget::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    calcParams()->selectParam(param);
}

// HLProcChModuleSetpointParamConfigWidget

HLProcChModuleSetpointParamConfigWidget::HLProcChModuleSetpointParamConfigWidget(QWidget *parent,
                                                                                 HLConfigProcChModuleCalcParam *param,
                                                                                 bool editEnabled)
    : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
    , m_level(new HLSetpointLevelConfigWidget(this))
{
    setObjectName(QStringLiteral("HLProcChModuleSetpointParamConfigWidget"));
    resize(400, 300);
    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_level->setObjectName(QStringLiteral("level"));
    layout->addWidget(m_level, 0, 0);
    // The expanding spacer in the second row takes the spare height and keeps the level editor at
    // the top.
    layout->addItem(new QSpacerItem(20, 281, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    // A parameter that is no setpoint leaves the level editor without a configuration.
    if (auto *setpoint = qobject_cast<HLProcChModuleSetpointConfigParam *>(param))
        m_level->setConfig(setpoint->level(), editEnabled);
}
