#ifndef HLDEVCHANNELSCONFIGMODEL_H
#define HLDEVCHANNELSCONFIGMODEL_H

#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/edit/tableparamsmodel.h"

// The table of one kind of channel of a configured device: one row object per channel (owned), one column object
// per column (owned; the constructor makes En, Channel and Custom name, derived models add more). Every edit in a
// cell becomes a device channel operation submitted to the modification tracker. Derived models rebuild their
// rows between beginRebuild and endRebuild, in channel order. GUI thread only.
class HLDevChannelsConfigModel : public TableParamsModel<HLDevChannelConfigUI>
{
    Q_OBJECT
public:
    explicit HLDevChannelsConfigModel(QObject *parent = nullptr);
    ~HLDevChannelsConfigModel() override;

    // Takes the row and wires it; only between beginRebuild and endRebuild. Returns its index.
    int appendChannelUI(HLDevChannelConfigUI *row);
    // The first row whose channel has that configuration key, or -1.
    int rowByChannelKey(const QString &configKey) const;
    HLDevChannelConfigUI *channelUI(int row) const { return items.value(row); }
    int channelUICount() const { return items.size(); }
    // The edit flag of the page: a read-only table's rows never write the configuration by themselves. Set before
    // the rows are built; true by default.
    void setEditEnabled(bool en);
    bool isEditEnabled() const { return m_editEnabled; }

signals:
    // A row's channel changed.
    void modified();
    // A row's channel was enabled or disabled (pages recount channels and frequency limits).
    void enabledChannelCountChanged();
    void freqParamsChanged();

public slots:
    // Every row's update, then every row reported changed.
    void updateAllData();
    // Reports the sending row changed; a sender that is not a row of this model changes nothing.
    void onChannelParamChanged();

protected:
    // A rebuild: one model reset around taking the old rows out (and deleting them) and appending the new ones.
    void beginRebuild();
    void endRebuild();

    void itemAdded(int row, HLDevChannelConfigUI *item) override;
    void itemRemoved(int row, HLDevChannelConfigUI *item) override;

private:
    void dropRows();

    bool m_editEnabled = true;
};

#endif // HLDEVCHANNELSCONFIGMODEL_H
