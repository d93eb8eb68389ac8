#ifndef HLSTORAGECHANNELSCONFIGPAGE_H
#define HLSTORAGECHANNELSCONFIGPAGE_H

#include <QWidget>

class HLConfig;
class HLStorageChannelsConfigModel;
class TableParamsView;

// The "All channels" tab: whether each storage channel is recorded, its group, its own sample store format and
// its subdirectory. Without editing the table takes no edit at all. GUI thread only.
class HLStorageChannelsConfigPage : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageChannelsConfigPage(QWidget *parent = nullptr);
    ~HLStorageChannelsConfigPage() override;

    // config may be null (an empty table).
    void setConfig(HLConfig *config, bool editEnabled);
    // Selects the row of the channel with that key (instance 0), when there is one.
    void selectChannel(const QString &channelKey);

    HLStorageChannelsConfigModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }

private:
    HLStorageChannelsConfigModel *m_model;
    TableParamsView *m_view;
};

#endif // HLSTORAGECHANNELSCONFIGPAGE_H
