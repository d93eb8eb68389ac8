#ifndef HLEVENTSSELECTORCONFIGCHANNELMODEL_H
#define HLEVENTSSELECTORCONFIGCHANNELMODEL_H

#include "hl/widgets/channels/hlchannelsmodel.h"

// The variants of a per-event setting: row 0 is the default variant ("<Default>", no channel), then one row per
// event channel of the reference. GUI thread only.
class HLEventsSelectorConfigChannelModel : public HLChannelsModel
{
    Q_OBJECT
public:
    explicit HLEventsSelectorConfigChannelModel(QObject *parent = nullptr);

protected:
    int fixedRowCount() const override { return 1; }
};

// "Channel name" of a variant: the channel's display name, "<Default>" for the default variant; the tool tip puts
// every input of a derived channel on its own line.
class HLChannelModelParamEventSelectionName : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 230; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    // Shown in a combo box's list: no read-only shading.
    bool keepsReadOnlyBackground(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

#endif // HLEVENTSSELECTORCONFIGCHANNELMODEL_H
