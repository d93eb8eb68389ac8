/*
 * Defines the columns of the output channel table and finds rows by configuration key. Each column
 * is a parameter object that is handed the channel of a row and reads the configuration anew on
 * every call, so nothing here is cached. The three columns defined here first narrow the channel
 * to the output class. Of these only the custom name takes edits, and it passes them to the
 * modification tracker as a rename operation instead of writing to the channel.
 */
#include "hl/chui/hlprocchmoduleoutputchannelsmodel.h"

#include "hl/chui/hlprocchmoduleoutputchannelop.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/edit/hlconfigmodificationtracker.h"

namespace {
// Null for a null channel as well as for one of another class, so callers need a single test.
HLConfigProcChannel *procChannel(HLConfigChannel *ch)
{
    return qobject_cast<HLConfigProcChannel *>(ch);
}

// "Source channel": what the output is computed from.
class HLProcChModuleOutputChannelInstanceName final : public TableParameter<HLConfigChannel *>
{
    // Makes tr() look the texts up in the model's translation context, which the three columns
    // share.
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleOutputChannelsModel)
public:
    QString name() const override { return tr("Source channel"); }
    int defaultWidth() const override { return 300; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    // Repeats the cell's text, so a long list of inputs can be read even where the column cuts it
    // off.
    QString toolTip(HLConfigChannel *ch) const override { return text(ch); }
    QVariant value(HLConfigChannel *ch, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(text(ch)) : QVariant();
    }

private:
    static QString text(HLConfigChannel *ch)
    {
        HLConfigProcChannel *out = procChannel(ch);
        return out ? out->inputsDisplayText() : QString();
    }
};

// "Parameter": the kind of the calculated parameter, its description as tool tip.
class HLProcChModuleOutputChannelParamName final : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleOutputChannelsModel)
public:
    QString name() const override { return tr("Parameter"); }
    int defaultWidth() const override { return 170; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QString toolTip(HLConfigChannel *ch) const override
    {
        const HLConfigProcChModuleCalcParamPlugin *kind = paramKind(ch);
        return kind ? kind->description() : QString();
    }
    QVariant value(HLConfigChannel *ch, int role) const override
    {
        const HLConfigProcChModuleCalcParamPlugin *kind = paramKind(ch);
        return role == Qt::DisplayRole && kind ? QVariant(kind->displayName()) : QVariant();
    }

private:
    // Goes from the output to its calculated parameter and on to that parameter's plugin. A gap at
    // any step gives null, which leaves both the cell and the tool tip empty.
    static const HLConfigProcChModuleCalcParamPlugin *paramKind(HLConfigChannel *ch)
    {
        HLConfigProcChannel *out = procChannel(ch);
        HLConfigProcChModuleCalcParam *param = out ? out->param() : nullptr;
        return param ? param->plugin() : nullptr;
    }
};

// "Custom name": committing an edit renames the output through an operation.
class HLProcChModuleOutputChannelCustomName final : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleOutputChannelsModel)
public:
    QString name() const override { return tr("Custom name"); }
    int defaultWidth() const override { return 200; }
    // Matches setValue, which refuses the same rows.
    bool isReadOnly(HLConfigChannel *ch) const override { return !procChannel(ch); }
    QVariant value(HLConfigChannel *ch, int role) const override
    {
        // Display and edit roles give the same text, so an editor opens with the custom name, or
        // empty while the generated name is in use.
        if (!ch || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return ch->customName();
    }
    bool setValue(HLConfigChannel *ch, const QVariant &value, int role) override
    {
        HLConfigProcChannel *out = procChannel(ch);
        if (!out || role != Qt::EditRole)
            return false;
        // The cell's text goes in unaltered, so committing an empty cell clears the custom name.
        // The tracker's result is handed back as the outcome of the edit.
        return HLConfigModificationTracker::instance()->execute(
            new HLProcChModuleOutputChannelOpRename(out, value.toString()));
    }
};
} // namespace

HLProcChModuleOutputChannelsModel::HLProcChModuleOutputChannelsModel(QObject *parent)
    : HLChannelsModel(parent)
{
    addParam(new HLProcChModuleOutputChannelInstanceName);
    addParam(new HLProcChModuleOutputChannelParamName);
    addParam(new HLProcChModuleOutputChannelCustomName);
    addParam(new HLChannelModelParamDataType);
    addParam(new HLChannelModelParamFreq);
    addParam(new HLChannelModelParamMinValue);
    addParam(new HLChannelModelParamMaxValue);
    addParam(new HLChannelModelParamValueUnit);
}

HLProcChModuleOutputChannelsModel::~HLProcChModuleOutputChannelsModel() = default;

int HLProcChModuleOutputChannelsModel::rowByConfigKey(const QString &key) const
{
    // Without this test an empty key would match the first channel whose own key is empty.
    if (key.isEmpty())
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        const HLConfigChannel *ch = rowChannel(row);
        // A row may have no channel, so the pointer is tested before the key is read.
        if (ch && ch->configKey() == key)
            return row;
    }
    return -1;
}
